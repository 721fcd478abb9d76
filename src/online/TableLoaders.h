#pragma once
// Loaders of the game server's campaign tables. Each posts one field "id" (the ids joined by "_",
// "" for none) and needs no player id; the typed overload hands the read table, or none, to result.
#include <memory>
#include <vector>

#include "online/Service.h"
#include "online/TableReplies.h"

namespace Morva::WebService {

class RouletteService {
public:
    using Operation = Service::Operation;
    using Callback = Service::Callback;

    // Kept for callers that want them; the loaders neither set nor read them.
    static inline std::shared_ptr<WebService::RouletteDataObject> RouletteDataObject;
    static inline bool IsConnect = false;
    static inline bool UpdateRouletteTable = false;

    static Operation LoadRoulette();
    static Operation LoadRoulette(Service::Result<WebService::RouletteDataObject> result);
    static Operation LoadRoulette(Callback success, Callback failure, Callback finally);
    static Operation LoadRoulette(Callback success, Callback failure, Callback finally, const std::vector<int>& ids);
};

class IncentiveService {
public:
    using Operation = Service::Operation;
    using Callback = Service::Callback;

    static inline std::shared_ptr<WebService::IncentiveDataObject> IncentiveDataObject;
    static inline bool IsConnect = false;
    static inline bool UpdateIncentiveTable = false;

    static Operation LoadIncentive();
    static Operation LoadIncentive(Service::Result<WebService::IncentiveDataObject> result);
    static Operation LoadIncentive(Callback success, Callback failure, Callback finally);
    static Operation LoadIncentive(Callback success, Callback failure, Callback finally, const std::vector<int>& ids);
};

class AchieveService {
public:
    using Operation = Service::Operation;
    using Callback = Service::Callback;

    static inline std::shared_ptr<WebService::AchieveDataObject> AchieveDataObject;
    static inline bool IsConnect = false;
    static inline bool UpdateAchieveTable = false;

    static Operation LoadAchieve();
    static Operation LoadAchieve(Service::Result<WebService::AchieveDataObject> result);
    static Operation LoadAchieve(Callback success, Callback failure, Callback finally);
    static Operation LoadAchieve(Callback success, Callback failure, Callback finally, const std::vector<int>& ids);
};

} // namespace Morva::WebService
