/*
 * Builds analytics hits as query strings and sends each with a GET request to the configured
 * collector. The three Log methods prepare escaped parameters for the address and plain values for
 * the log, Send adds the common parameters through Query, and Thread runs as a routine on the
 * GoogleAnalyticsThread host until the reply is in. Settings are read once, when Instance() first
 * builds the object, so a changed setting takes effect after Unload.
 */
#include "device/GoogleAnalytics.h"

#include <random>

#include "device/GoogleAnalyticsThread.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "platform/Config.h"
#include "platform/Engine.h"
#include "platform/Locale.h"
#include "platform/PreferenceStore.h"
#include "platform/UserData.h"

namespace VQ {
namespace {

constexpr const char* kAppName = "Velloquin";
// Fixed values of every hit.
constexpr const char* kA = "448166238";
constexpr const char* kU = ".sB";
constexpr const char* kV = "ma1b3";
constexpr const char* kQt = "2500";
constexpr const char* kZ = "185";
constexpr const char* kHiddenClientId = "(hidden)";

const char* TypeText(AnalyticsHitType t) {
    switch (t) {
    case AnalyticsHitType::Screen: return "appview";
    case AnalyticsHitType::Event: return "event";
    case AnalyticsHitType::Transaction: return "transaction";
    }
    return "event";
}

// A version 4 UUID from the system's random source.
std::string RandomId() {
    std::random_device rd;
    unsigned char b[16];
    // Each draw supplies 32 bits, cut into four bytes from the lowest up, so four draws fill the
    // 16 bytes.
    for (int i = 0; i < 16; i += 4) {
        const unsigned v = rd();
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    // The high half of byte 6 becomes the version, 4, and the top two bits of byte 8 become 10: AB
    // turns into 4B, and FF into BF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

} // namespace

GoogleAnalytics& GoogleAnalytics::Instance() {
    if (!_instance) {
        auto ga = std::make_unique<GoogleAnalytics>();
        ga->collector = Platform::Config::GetString(CollectorSetting);
        auto id = [](const char* platform) {
            return Platform::Config::GetString(std::string("analytics.trackingId.") + platform);
        };
        // The order has to match the fields of _trackingId, because they are filled by position.
        ga->_trackingId = {id("editor"), id("android"), id("ios"), id("amazon"), id("webgl"), id("windows")};
        _instance = std::move(ga);
    }
    return *_instance;
}

void GoogleAnalytics::Unload() {
    _instance.reset();
    // Clearing the flag lets the missing-collector message appear once more.
    warnedNoCollector_ = false;
}

std::string GoogleAnalytics::DeviceUniqueIdentifier() {
    std::string id = Platform::PreferenceStore::GetString(DeviceUniqueIdentifierKey);
    // The id is made on first use and saved at once, so later runs report the same client.
    if (id.empty()) {
        id = RandomId();
        Platform::PreferenceStore::SetString(DeviceUniqueIdentifierKey, id);
        Platform::PreferenceStore::Save();
    }
    return id;
}

std::string GoogleAnalytics::Escape(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned because a negative char would index outside the digit table. A
    // two-byte UTF-8 letter such as é becomes %C3%A9, and a space %20.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// Reads the list as key, value, key, value and writes one line per pair, so title and Home give
// title:Home. A null key prints as null; a null or missing value leaves the right side empty.
std::string GoogleAnalytics::Joint(const std::vector<std::optional<std::string>>& keyPair) {
    std::string out;
    for (size_t i = 0; i < keyPair.size(); i += 2) {
        out += keyPair[i] ? *keyPair[i] : "null";
        out += ":";
        if (i + 1 < keyPair.size() && keyPair[i + 1]) out += *keyPair[i + 1];
        out += "\n";
    }
    return out;
}

// The own pairs follow the common ones and are appended as given, so callers escape their values
// first.
std::string GoogleAnalytics::Query(AnalyticsHitType type, const std::string& clientId, const Pairs& own) {
    const GoogleAnalytics& ga = Instance();
    const Pairs common{
        {"v", "1"},
        {"ul", Escape(Platform::Locale::SystemLanguageName())},
        {"t", TypeText(type)},
        {"sr", std::to_string(static_cast<int>(Platform::Engine::ScreenWidth())) + "x" +
                   std::to_string(static_cast<int>(Platform::Engine::ScreenHeight()))},
        {"an", Escape(kAppName)},
        {"a", kA},
        {"tid", ga._trackingId.Id()},
        {"aid", Morva::Android::UserData::PackageName()},
        {"cid", Escape(clientId)},
        {"_u", kU},
        {"av", Utility::VersionName()},
    };
    std::string q;
    for (const auto* list : {&common, &own})
        for (const auto& [name, value] : *list) {
            if (!q.empty()) q += "&";
            q += name + "=" + value;
        }
    return q;
}

void GoogleAnalytics::Send(AnalyticsHitType type, const Pairs& own, std::vector<std::optional<std::string>> values) {
    const GoogleAnalytics& ga = Instance();
    if (ga.collector.empty()) {
        if (!warnedNoCollector_) Debug::Log("GoogleAnalytics: no collector address is set; hits are not sent");
        warnedNoCollector_ = true;
        return;
    }
    GoogleAnalyticsThread* host = GoogleAnalyticsThread::Instance();
    if (!host) return;
    // Trailing slashes are cut so that exactly one stands before collect.
    std::string base = ga.collector;
    while (!base.empty() && base.back() == '/') base.pop_back();
    const std::string endpoint = base + "/collect?";
    const std::string url = endpoint + Query(type, DeviceUniqueIdentifier(), own);
    // The client id stays out of the log.
    const std::string shownUrl = endpoint + Query(type, kHiddenClientId, own);
    // The callback holds its own copies because the reply arrives after Send has returned.
    host->StartRoutine(Thread(url, [shownUrl, values = std::move(values)](const Platform::HttpRequest& www) {
        // The log gets the size of the reply, not its body.
        std::vector<std::optional<std::string>> lines{"url", shownUrl, "text",
                                                      std::to_string(www.Text().size()) + " bytes"};
        if (!www.Error().empty()) {
            lines.push_back("error");
            lines.push_back(www.Error());
        }
        lines.insert(lines.end(), values.begin(), values.end());
        if (www.Error().empty()) Debug::Log(Joint(lines));
        else Debug::LogError(Joint(lines));
    }));
}

void GoogleAnalytics::LogScreen(const std::string& screenName) {
    Send(AnalyticsHitType::Screen, {{"_v", kV}, {"qt", kQt}, {"z", kZ}, {"cd", Escape(screenName)}},
         {"title", screenName});
}

void GoogleAnalytics::LogEvent(const std::string& eventName, const std::string& description) {
    Send(AnalyticsHitType::Event,
         {{"_v", kV}, {"qt", kQt}, {"z", kZ}, {"ec", Escape(eventName)}, {"ea", Escape(description)}},
         {"eventName", eventName, "description", description});
}

void GoogleAnalytics::LogPurchase(int productIndex, const std::string& productId, const std::string& itemName,
                                  const std::string& sku, const std::string& price, const std::string& itemNum,
                                  const std::string& transactionId, const std::string& cu) {
    // The index becomes part of the parameter names: 1 gives pr1id, pr1nm, pr1pr and pr1qt.
    const std::string n = std::to_string(productIndex);
    Pairs own{{"_v", kV}, {"pa", "purchase"}};
    // An empty cu is left out of the hit but still listed in the log values.
    if (!cu.empty()) own.push_back({"cu", cu});
    own.insert(own.end(), {{"pr" + n + "id", Escape(sku)},
                           {"pr" + n + "nm", Escape(itemName)},
                           {"pr" + n + "pr", Escape(price)},
                           {"pr" + n + "qt", Escape(itemNum)},
                           {"ta", "Google%20Store"},
                           {"ti", Escape(transactionId)},
                           {"tr", Escape(price)},
                           {"qt", kQt},
                           {"z", kZ}});
    Send(AnalyticsHitType::Transaction, own,
         {"productIndex", n, "productId", productId, "itemName", itemName, "sku", sku, "price", price, "itemNum",
          itemNum, "transactionId", transactionId, "cu", cu});
}

// Parameters are taken by value since they live in the coroutine's frame across the waits, after
// the caller's strings are gone.
Platform::Routine GoogleAnalytics::Thread(std::string url, std::function<void(const Platform::HttpRequest&)> result) {
    auto www = Platform::HttpRequest::Get(url);
    for (;;) {
        // Polling comes before the test, so a reply that is already in ends the loop without
        // another frame's wait.
        Platform::Http::PollOncePerFrame();
        if (www->IsDone()) break;
        co_await Platform::NextFrame{};
    }
    if (result) result(*www);
}

} // namespace VQ
