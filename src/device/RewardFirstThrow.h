#pragma once
// The install report: once per installation the device id and the package id go to the
// install-reward server. It lives on the boot scene's persistent object and keeps its own request
// host there, so a scene change never drops the reply; one report is in flight per run. The mark
// is flushed as soon as a JSON-object reply is judged, so a repeat can only follow a kill before
// that, and carries the same id: a random install id stored as the fallback device id before the
// first post (never a hardware address).
#include "online/JsonManager.h"

class RewardFirstThrow : public Morva::JsonManager {
public:
    static constexpr const char* UserInsertInstallInfoKey = "RewardFirstThrow.UserInsertInstallInfoKey";
    static constexpr const char* Path = "/Pelgrast/rest/user/insert_install_info";

    // The stored fallback device id, made (32 hex digits) and flushed when there is none.
    static std::string InstallId();
    void Send();
    void Success(Morva::JsonOperation& op);

    // Persistent and never the scenes' own request host.
    void OnCreated() override;
    void OnFirstFrame() override { Send(); }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }

private:
    std::shared_ptr<Morva::JsonOperation> inFlight_;
};
