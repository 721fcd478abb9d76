#pragma once
// The ad manager: fetches the server's ad table once per run (keeping a copy on the device for
// runs without the server), draws the network for a placement from its row, keeps the list of
// placement controllers and routes the ad plugin's answers (messages to this object by name, each
// with the answering plugin object's request id) to the controller that asked.
// Everything it holds for the placements is static and lasts the whole run.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/AdController.h"
#include "device/AdTable.h"
#include "framework/Singleton.h"
#include "platform/Object.h"

namespace Morva::Android::Ad {

class AdManager : public Morva::Singleton<AdManager> {
public:
    static constexpr const char* OldAdTableKey = "Morva.AdManager.OldAdTableKey";

    // The networks' ids and keys: settings under "ads." (e.g. "ads.nend.banner.apiKey"); an unset
    // text is absent.
    struct AdInfomation {
        using Text = std::optional<std::string>;
        struct Nend {
            Text apiKey;
            int spotID = 0;
        };
        enum class AdMobSize { Banner = 0, MediumRectangle = 1, FullBanner = 2, Leaderboad = 3, SmartBanner = 4 };
        Text mediationBannerAdUnitId, mediationInterstitialAdUnitId;
        Text adMobInterstitialAdUnitId, adMobDialogAdUnitId;
        AdMobSize adMobDialogSize = AdMobSize::MediumRectangle;
        Nend nendBanner, nendInterstitial, nendIcon, nendDialog;
        Text asterIconMediaCode;
        int gameFeatIconSpan = 30;
        Text directTapIconAppCode;
        Text inMobiBannerAppId;
        Text imobilePublisherID, imobileMediaId, imobileSpotId;
        static AdInfomation FromSettings();
    };
    AdInfomation adInfomation = AdInfomation::FromSettings();
    // The registered instance's settings; none without an instance.
    static const AdInfomation* AdInfomationData();

    static inline std::optional<Morva::AdTable> AdTable;
    static inline bool IsConnect = false;
    static inline std::function<void(const std::optional<Morva::AdTable>&)> StartExecute;
    static inline std::vector<Platform::Ref<AdController>> adController;
    static inline std::function<void()> OpenEvent2, CloseEvent2;
    static inline std::optional<Morva::AdTable> oldAdTable;
    // Controllers waiting for the table: each at most once, skipped once it has ended.
    static inline std::vector<std::pair<Platform::Ref<AdController>, std::function<void()>>> startWaiters;
    static void AddStartWaiter(AdController* c, std::function<void()> run);

    static bool IsLoaded() { return AdTable.has_value(); }
    static Platform::GameObject* InstanceObject();
    static std::string CountryCode();

    void OnFirstFrame() override;

    using TableResult = std::function<void(const std::optional<Morva::AdTable>&)>;
    static void LoadAdTable(TableResult result);
    // The draw for one placement: the network number (1 .. 10, 0 for none) and the row, at once.
    using JudgeResult = std::function<void(int, const Morva::AdTable::Status*)>;
    static void Judge(Morva::AdSetting setting, const JudgeResult& result);
    static void Judge(int setting, const JudgeResult& result);
    // The draw over one row's weights (AdCompanyDraw's last step).
    static int DrawCompany(const Morva::AdTable::Status& row);

    static void RegisterAdController(AdController* c);
    static AdController* GetAdController(const std::string& id);
    static void CloseAll();
    static const Morva::AdTable::Status* GetAdStatus(int index);

    // The device's copy: read at most once per run; written only from a table that mapped.
    static std::optional<Morva::AdTable> OldAdTable();
    static void SetOldAdTable(const Morva::AdTable& table);

    // The plugin's answers, each with the request id.
    void OnLoadStart(const std::string& id) { Route("OnLoadStart", id); }
    void OnLoadSuccess(const std::string& id) { Route("OnLoadSuccess", id); }
    void OnLoadFailure(const std::string& id) { Route("OnLoadFailure", id); }
    void OnShowStart(const std::string& id) { Route("OnShowStart", id); }
    void OnShowSuccess(const std::string& id);
    void OnShowFailure(const std::string& id) { Route("OnShowFailure", id); }
    void OnCloseStart(const std::string& id) { Route("OnCloseStart", id); }
    void OnCloseSuccess(const std::string& id);
    void OnCloseFailure(const std::string& id);
    void OnClickAd(const std::string& id) { Route("OnClickAd", id); }
    void OnLeaveApplication(const std::string& id) { Route("OnLeaveApplication", id); }
    void OnReturnFromAd(const std::string& id) { Route("OnReturnFromAd", id); }

    // Forgets the run's state (tests).
    static void ResetForTests();

    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }

private:
    static void Route(const std::string& handler, const std::string& id);
};

} // namespace Morva::Android::Ad
