#pragma once
// Usage hits in the measurement protocol, version 1: one GET per hit, every value in the query.
// Each hit runs on its own routine on the persistent "___GoogleAnalyticsThread" host; the answer is
// only logged. No queue, no retry, no time limit.
//
// Settings (the deployment configuration):
//   "analytics.collector"              base address of the collector; hits go to <base>/collect.
//                                       Not set: nothing is sent.
//   "analytics.trackingId.android" ... the tracking ids per platform (editor, android, ios, amazon,
//                                       webgl, windows); hits use the android one.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Http.h"
#include "platform/Routine.h"

namespace VQ {

enum class AnalyticsHitType { Screen, Event, Transaction };

class GoogleAnalytics {
public:
    struct Environment {
        std::string editor, android, ios, amazon, webgl, windows;
        const std::string& Id() const { return android; }
    };

    static constexpr const char* DeviceUniqueIdentifierKey = "VQ.GoogleAnalytics.DeviceUniqueIdentifier";
    static constexpr const char* CollectorSetting = "analytics.collector";

    Environment _trackingId;
    std::string collector;

    // The settings, read from the configuration on first use and kept for the run.
    static GoogleAnalytics& Instance();
    // Forgets the loaded settings (a test changed the configuration).
    static void Unload();

    // The client id: made once per installation, a random id (never a device identifier),
    // kept in the preference store.
    static std::string DeviceUniqueIdentifier();

    static void LogScreen(const std::string& screenName);
    static void LogEvent(const std::string& eventName, const std::string& description);
    // One product line of a purchase; `productId` is only logged.
    static void LogPurchase(int productIndex, const std::string& productId, const std::string& itemName,
                            const std::string& sku, const std::string& price, const std::string& itemNum,
                            const std::string& transactionId, const std::string& cu);

    // The routine of one hit: GET the URL, then hand the finished request to `result`.
    static Platform::Routine Thread(std::string url, std::function<void(const Platform::HttpRequest&)> result);
    // "name:value\n" per pair; a null name reads "null", a null value nothing.
    static std::string Joint(const std::vector<std::optional<std::string>>& keyPair);
    // Percent-escaping of the UTF-8 bytes for a query value (a blank is %20).
    static std::string Escape(const std::string& text);

    // The query of a hit, without the leading "?". `clientId` is passed in so logs can hide it.
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    static std::string Query(AnalyticsHitType type, const std::string& clientId, const Pairs& own);

private:
    static void Send(AnalyticsHitType type, const Pairs& own, std::vector<std::optional<std::string>> values);
    static inline std::unique_ptr<GoogleAnalytics> _instance;
    static inline bool warnedNoCollector_ = false;
};

} // namespace VQ
