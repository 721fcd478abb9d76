#pragma once
// The rankings: the four period counters, their daily and weekly reset, the upload of the six
// ranking values, and the ranking screen.
#include <memory>
#include <string>
#include <vector>

#include "framework/PrefProperty.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

namespace Morva::WebService { struct Ranking; }
namespace Platform { class ScrollView; }
class RankingItem;

namespace Morva { class JsonOperation; }

class RankingManager : public Platform::Behaviour {
public:
    enum class RankingType { Dog = 0, Fish = 1 };
    enum class DayType { Daily = 0, Week = 1, Total = 2 };

    // Written without a flush; the writer's caller flushes.
    static inline const PrefInt RankingFishCatchWeek{"RankingFishCatchWeekSave"};
    static inline const PrefInt RankingFishCatchDaily{"RankingFishCatchDailySave"};
    static inline const PrefInt RankingDogStrokeWeek{"RankingDogStrokeWeekSave"};
    static inline const PrefInt RankingDogStrokeDaily{"RankingDogStrokeDailySave"};

    // Once per start of the pond, after the time away has been caught up: the daily reset when the
    // last save lies on an earlier day, the weekly one when a Monday came after it. Flushes nothing.
    // A last-save text that is no 14-digit time stamp (before the first load) resets nothing.
    static void DayJudge();
    // Fire and forget upload of the six values (nothing while DavoRevoManager::DataNotSend).
    static void InsertRanking();

    // Fish caught in total: the catch counts of the normal series.
    static int TotalFishCatch();

    // ---- the ranking screen
    // Cards enabled since the last list request.
    static inline int GenerateCount = 0;
    // Cards show their content only inside this band of world y (just beyond the visible +-4).
    static constexpr float VisibleBand = 4.453f;
    static constexpr float CardStep = 93.0f;
    static constexpr int MaxCards = 100;

    RankingType rankingType = RankingType::Fish;
    DayType dayType = DayType::Daily;
    bool generateFlg = false;

    // Widgets, set by the screen's builder.
    Platform::Ref<Platform::GameObject> loadingLabel;
    // Shown instead of the loading label when a list request brings no list (offline, a server
    // failure, an unreadable reply).
    Platform::Ref<Platform::GameObject> unavailableLabel;
    Platform::Ref<Platform::Label> myRankLabel, myNameLabel, myCountryLabel, myValueLabel;
    Platform::Ref<Platform::Sprite> myFlagSprite;
    Platform::Ref<Platform::ScrollView> scrollView;
    Platform::Ref<RankingItem> itemTemplate;
    // Index 0 the dog tab, 1 the fish tab; the period tabs daily, week, total.
    std::vector<Platform::Ref<Platform::Sprite>> rankingTypeSprites, dayTypeSprites;
    std::string tabOnSprite = "ranking_tab_on", tabOffSprite = "ranking_tab_off";

    const std::vector<Platform::Ref<RankingItem>>& Items() const { return items_; }
    // The number of the latest list request; only its reply is shown.
    int LatestSerial() const { return serial_; }

    void OnEnabled() override;
    void OnFrame() override;
    const Platform::MethodTable* Methods() const override;

    // Upload, then arm the list request.
    void ActiveSet();
    // The upload's finally callback.
    void Set(Morva::JsonOperation& request);
    // Requests and shows one list; only the latest request's reply fills the screen.
    void GenerateItem(DayType day);
    // The result of list request `serial`.
    void ShowReply(int serial, std::shared_ptr<Morva::WebService::Ranking> reply);
    void FishButton();
    void DogButton();
    void DailyButton();
    void WeekButton();
    void TotalButton();
    void UIPanelReset();

    // "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "22nd", "111th".
    static std::string Ordinal(int n);
    // "匹" (fish) or "回" (dog) when the game language is Japanese, else "".
    static std::string Unit(RankingType kind);

private:
    void DestroyItems();
    std::vector<Platform::Ref<RankingItem>> items_;
    int serial_ = 0;  // of the latest list request
};
