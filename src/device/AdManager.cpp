/*
 * Obtains the table of ad placements, draws from its weights the network that fills a placement,
 * and passes the plugin's answers to the placement that asked. OnFirstFrame starts the table load,
 * which takes the server's reply or falls back on the copy stored on the device, and then wakes
 * StartExecute and the waiting placements. Judge reads the shared AdTable, so until a table is in
 * use it answers 0 with no row. Placements must be registered before an answer can reach them,
 * because GetAdController finds them by request id in that list. The settings read by FromSettings
 * are what the network drivers send as ids.
 */
#include "device/AdManager.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/JsonManager.h"
#include "online/Url.h"
#include "platform/Clock.h"
#include "platform/Config.h"
#include "platform/PreferenceStore.h"

namespace Morva::Android::Ad {

using Morva::AdTableCache;

Platform::GameObject* AdManager::InstanceObject() {
    AdManager* m = instance.Get();
    return m ? m->gameObject() : nullptr;
}

std::string AdManager::CountryCode() { return Utility::CountryCode(); }

AdManager::AdInfomation AdManager::AdInfomation::FromSettings() {
    // A missing key stays distinct from an empty text: the drivers join an absent value as a bare
    // separator.
    auto text = [](const std::string& key) -> Text {
        const std::string k = "ads." + key;
        if (!Platform::Config::Has(k)) return std::nullopt;
        return Platform::Config::GetString(k);
    };
    auto number = [](const std::string& key, int fallback) {
        return static_cast<int>(std::clamp<long long>(Platform::Config::GetInt("ads." + key, fallback), INT32_MIN, INT32_MAX));
    };
    // One call reads a pair of keys: "banner" gives "ads.nend.banner.apiKey" and
    // "ads.nend.banner.spotID".
    auto nend = [&](const std::string& f) { return Nend{text("nend." + f + ".apiKey"), number("nend." + f + ".spotID", 0)}; };
    AdInfomation a;
    a.mediationBannerAdUnitId = text("mediation.banner.adUnitId");
    a.mediationInterstitialAdUnitId = text("mediation.interstitial.adUnitId");
    a.adMobInterstitialAdUnitId = text("adMob.interstitial.adUnitId");
    a.adMobDialogAdUnitId = text("adMob.dialog.adUnitId");
    // Clamped before the cast so the enum never holds a number outside 0 to 4; a configured 7
    // becomes 4.
    a.adMobDialogSize = static_cast<AdMobSize>(std::clamp(number("adMob.dialog.size", 1), 0, 4));
    a.nendBanner = nend("banner");
    a.nendInterstitial = nend("interstitial");
    a.nendIcon = nend("icon");
    a.nendDialog = nend("dialog");
    a.asterIconMediaCode = text("aster.icon.mediaCode");
    a.gameFeatIconSpan = number("gameFeat.icon.span", 30);
    a.directTapIconAppCode = text("directTap.icon.appCode");
    a.inMobiBannerAppId = text("inMobi.banner.appId");
    a.imobilePublisherID = text("imobile.interstitial.publisherID");
    a.imobileMediaId = text("imobile.interstitial.mediaId");
    a.imobileSpotId = text("imobile.interstitial.spotId");
    return a;
}

// The pointer leads into the manager instance, so use it at once and do not store it. It is null
// while no manager lives.
const AdManager::AdInfomation* AdManager::AdInfomationData() {
    AdManager* m = instance.Get();
    return m ? &m->adInfomation : nullptr;
}

void AdManager::OnFirstFrame() {
    // Captures nothing and works on static state, so it does not depend on the manager that
    // started the load still being alive when the reply comes.
    static const TableResult start = [](const std::optional<Morva::AdTable>& table) {
        if (StartExecute) {
            auto run = StartExecute;
            run(table);
        }
        // Runs over a copy because a waiter may call AddStartWaiter and change the list. Entries
        // stay listed afterwards, and those whose placement is gone are skipped.
        auto waiters = startWaiters;
        for (auto& [c, run] : waiters)
            if (c && run) run();
    };
    LoadAdTable(start);
}

// With a manager and a table present, the result is answered at once without a request. A call
// with an empty result goes on to request the table again. The result may be called more than once
// in a load, so it has to tolerate repeats.
void AdManager::LoadAdTable(TableResult result) {
    if (instance.Get() && AdTable && result) {
        result(AdTable);
        return;
    }
    // Without a table in use: the failure and the final step fall back on the device's copy.
    auto useCopy = [result] {
        if (AdTable) return;
        IsConnect = false;
        AdTable = OldAdTable();
        if (result) result(AdTable);
    };
    auto fallback = [useCopy](JsonOperation&) { useCopy(); };
    auto success = [result](JsonOperation& op) {
        auto reply = op.GetJson<Morva::AdTableReply>();
        if (reply && reply->list) {
            AdTable = Morva::AdTable(*reply->list);
            IsConnect = true;
            SetOldAdTable(*AdTable);
        } else {
            // A reply that does not map leaves the device's copy as it was.
            Debug::LogWarning("AdManager.LoadAdTable : the reply holds no table; the device's copy is kept");
            // Clearing the table lets useCopy take effect in the final step; it returns early
            // while a table is in use.
            AdTable.reset();
            IsConnect = false;
        }
        if (result) result(AdTable);
    };
    const std::string url = Url::LoadAdTable();
    if (url.empty()) {
        // No game server is configured: the request fails at once, as a failed transfer would.
        useCopy();
        // Stands for the final step after the failure. It does nothing if the first call found a
        // copy; otherwise the result hears the absent table again.
        useCopy();
        return;
    }
    auto op = JsonManager::Create(url, std::nullopt, success, fallback, fallback, {FormValue("a"), FormValue("a")});
    if (!op) return;
    op->Start();
}

void AdManager::Judge(Morva::AdSetting setting, const JudgeResult& result) { Judge(static_cast<int>(setting), result); }

// Answers with a network number and the row: 0 and null without a table or row, 0 and the row when
// it is inactive, otherwise the draw. The row points into AdTable, so it must not be kept beyond a
// table change.
void AdManager::Judge(int setting, const JudgeResult& result) {
    if (!result) return;
    if (!AdTable) {
        result(0, nullptr);
        return;
    }
    auto find = [](int id) -> const Morva::AdTable::Status* {
        for (const auto& r : AdTable->list)
            if (r && r->id == id) return &*r;
        return nullptr;
    };
    const Morva::AdTable::Status* row = find(setting);
    // Outside Japanese, a row numbered 1000 higher takes precedence, so setting 5 looks for 1005
    // and keeps row 5 if there is none.
    if (!Utility::Japanese())
        if (const Morva::AdTable::Status* abroad = find(setting + 1000)) row = abroad;
    if (!row) {
        result(0, nullptr);
        return;
    }
    if (row->active == 0) {
        result(0, row);
        return;
    }
    result(DrawCompany(*row), row);
}

// Weights are percentages, tried in the numbering of AdController::Company. With 40 and 30, the
// first wins 40 of 100 draws; the second then wins 30 of the remaining 60, which is 30 percent
// overall. The unassigned 30 percent returns 0, no network.
int AdManager::DrawCompany(const Morva::AdTable::Status& row) {
    long long remaining = 100;
    for (int k = 1; k <= 10; ++k) {
        const int w = row.State(k);
        if (w <= 0) continue;
        if (remaining <= 0) return 0;
        std::uniform_int_distribution<long long> d(0, remaining - 1);
        if (d(Platform::Random::Generator()) < w) return k;
        remaining -= w;
    }
    return 0;
}

void AdManager::RegisterAdController(AdController* c) {
    if (!c || c->gameObject()->IsDestroying()) return;
    // Walks backwards so that erasing a dead entry does not shift those still to be visited.
    // Meeting the same placement ends the walk, which keeps it listed once.
    for (size_t i = adController.size(); i-- > 0;) {
        AdController* e = adController[i].Get();
        if (!e) {
            adController.erase(adController.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (e == c) return;
    }
    adController.emplace_back(c);
}

AdController* AdManager::GetAdController(const std::string& id) {
    for (const auto& r : adController) {
        AdController* c = r.Get();
        if (c && c->RequestId() == id) return c;
    }
    return nullptr;
}

void AdManager::CloseAll() {
    for (const auto& r : adController)
        if (AdController* c = r.Get(); c && c->HasDriver()) c->CloseDriver();
}

// The index is a position in the list, not a placement id as in Judge. An absent row gives null
// just like an index out of range.
const Morva::AdTable::Status* AdManager::GetAdStatus(int index) {
    if (!AdTable || index < 0 || index >= static_cast<int>(AdTable->list.size())) return nullptr;
    const auto& row = AdTable->list[static_cast<size_t>(index)];
    return row ? &*row : nullptr;
}

// A copy that was read is kept in memory and answers later calls. An absent one is not remembered,
// so the store is asked again.
std::optional<Morva::AdTable> AdManager::OldAdTable() {
    if (oldAdTable) return oldAdTable;
    oldAdTable = AdTableCache::Read(Platform::PreferenceStore::GetString(OldAdTableKey));
    return oldAdTable;
}

void AdManager::SetOldAdTable(const Morva::AdTable& table) {
    bool anyRow = false;
    for (const auto& r : table.list) anyRow = anyRow || r.has_value();
    // Every row absent: nothing is written and the stored copy stays.
    if (!table.list.empty() && !anyRow) return;
    Platform::PreferenceStore::SetString(OldAdTableKey, AdTableCache::Write(table));
    Platform::PreferenceStore::Save();
}

// The handler is called by its text name, so it must match an entry in the placement's method
// table. Answers for an unknown id are dropped.
void AdManager::Route(const std::string& handler, const std::string& id) {
    if (AdController* c = GetAdController(id)) c->CallByName(handler, Platform::Value(id));
}

void AdManager::OnShowSuccess(const std::string& id) {
    AdController* c = GetAdController(id);
    if (!c) return;
    // The event runs before the placement's own handler, and only for an interstitial that is
    // still registered.
    if (c->IsInterstitial() && OpenEvent2) OpenEvent2();
    c->CallByName("OnShowSuccess", Platform::Value(id));
}

void AdManager::OnCloseSuccess(const std::string& id) {
    // Runs before the id is looked up, so it is called for any format and even when the placement
    // is no longer registered.
    if (CloseEvent2) CloseEvent2();
    Route("OnCloseSuccess", id);
}

void AdManager::OnCloseFailure(const std::string& id) {
    if (CloseEvent2) CloseEvent2();
    Route("OnCloseFailure", id);
}

void AdManager::AddStartWaiter(AdController* c, std::function<void()> run) {
    // Removes this placement's earlier entry along with dead ones, so a repeated call replaces its
    // callback instead of running two.
    std::erase_if(startWaiters, [c](const auto& w) { return !w.first || w.first.Get() == c; });
    startWaiters.emplace_back(c, std::move(run));
}

void AdManager::ResetForTests() {
    startWaiters.clear();
    AdTable.reset();
    IsConnect = false;
    StartExecute = nullptr;
    adController.clear();
    OpenEvent2 = CloseEvent2 = nullptr;
    oldAdTable.reset();
}

const Platform::MethodTable* AdManager::Methods() const {
    using Platform::Method;
    using M = AdManager;
    // Messages arrive with a handler name as text and are matched against these keys; a handler
    // left out here cannot be reached by name through this table.
    static const Platform::MethodTable t{
        {"OnLoadStart", Method(&M::OnLoadStart)},       {"OnLoadSuccess", Method(&M::OnLoadSuccess)},
        {"OnLoadFailure", Method(&M::OnLoadFailure)},   {"OnShowStart", Method(&M::OnShowStart)},
        {"OnShowSuccess", Method(&M::OnShowSuccess)},   {"OnShowFailure", Method(&M::OnShowFailure)},
        {"OnCloseStart", Method(&M::OnCloseStart)},     {"OnCloseSuccess", Method(&M::OnCloseSuccess)},
        {"OnCloseFailure", Method(&M::OnCloseFailure)}, {"OnClickAd", Method(&M::OnClickAd)},
        {"OnLeaveApplication", Method(&M::OnLeaveApplication)}, {"OnReturnFromAd", Method(&M::OnReturnFromAd)},
    };
    return &t;
}

} // namespace Morva::Android::Ad
