/*
 * Reports the installation once to a configured server and remembers that it did. Send stops early
 * if the stored mark is set, a request is running or no server is configured; otherwise it posts
 * the install id and package name. Success alone sets the mark, so a failed report can be repeated
 * by a later Send.
 */
#include "device/RewardFirstThrow.h"

#include <cstdio>

#include "framework/Utility.h"
#include "online/Url.h"
#include "platform/Crypto.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/UserData.h"

void RewardFirstThrow::OnCreated() { Platform::Engine::DontDestroyOnLoad(gameObject()); }

std::string RewardFirstThrow::InstallId() {
    std::string id = Utility::DeviceId();
    if (!id.empty()) return id;
    try {
        for (std::uint8_t b : Platform::Crypto::RandomBytes(16)) {
            char hex[3];
            // Two digits per byte, with a leading zero where needed: 10 becomes "0a". The buffer's
            // third char holds the terminator, and 16 bytes give 32 digits.
            std::snprintf(hex, sizeof hex, "%02x", b);
            id += hex;
        }
    } catch (const Platform::Crypto::CryptoError&) {
        Platform::Log::Warning("install report: no random source for an install id");
        // Nothing is stored in this case, so the next call tries again to make an id.
        return "";
    }
    Utility::SetDeviceId(id);
    Platform::PreferenceStore::Save();  // before the first post: a repeat carries the same id
    return id;
}

void RewardFirstThrow::Send() {
    if (Platform::PreferenceStore::GetInt(UserInsertInstallInfoKey) > 0) return;
    if (inFlight_ && !inFlight_->IsComplete) return;
    const std::string base = Morva::Url::InstallBase();
    if (base.empty()) {
        Platform::Log::Message("install report: no install server is set (server.install)");
        return;
    }
    const std::string deviceId = InstallId();
    const std::string package = Morva::Android::UserData::PackageName();
    // The reply may come after this component is gone; the reference then yields null and the
    // reply is ignored.
    Platform::Ref<RewardFirstThrow> self(this);
    inFlight_ = Connect(base + Path, std::nullopt,
                        [self](Morva::JsonOperation& op) {
                            if (RewardFirstThrow* r = self.Get()) r->Success(op);
                        },
                        nullptr, nullptr,
                        {"device_id", deviceId, "package_name", package, "referrer_string", "-1"});
    if (inFlight_) inFlight_->Start();
}

void RewardFirstThrow::Success(Morva::JsonOperation&) {
    Platform::PreferenceStore::SetInt(UserInsertInstallInfoKey, 1);
    Platform::PreferenceStore::Save();
}
