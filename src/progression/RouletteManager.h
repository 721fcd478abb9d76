#pragma once
// The prize wheel. Each watched roulette video earns one wheel: the segments fall in, the player
// starts it, the wheel turns fast, brakes over a fixed number of frames and stops on the segment a
// weighted draw chose before the spin. The prize is saved at once, then reported.
//
// A watched video's wheel is owed until its prize is saved: the owed count lives with the spent
// budget in the preferences, the paid count in the currency record, so a wheel cut off by a kill
// or a reload is prepared again at the next start and never paid twice.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/PrefProperty.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

namespace Morva::WebService {
struct RouletteDataObject;
}

// The view of one segment: every frame its icon holder's world rotation goes back to none, so
// the icons stay upright while the board turns.
class RouletteTarget : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<RouletteTarget>(*this); }
    Platform::Ref<Platform::GameObject> itemObject;
    Platform::Ref<Platform::Sprite> itemSprite;
    Platform::Ref<Platform::Label> itemNum;
    Platform::Ref<Platform::Sprite> frameSprite;
    void OnLateFrame() override;
};

class RouletteManager : public Platform::Behaviour {
public:
    enum class ElementType {
        None = 0,
        Coin = 1,
        ItemHasteGrowth = 2,
        ItemSuperGrowth = 3,
        ItemFeverGrowth = 4,
        ItemDogsBone = 5,
        ItemRareFeverGrowth = 6,
        ItemHighQualityGrowth = 7,
        Asset1 = 8,
        Asset2 = 9,
        Diamond = 10,
    };

    struct RouletteList {
        int id = 0;
        int r_id = 0;
        std::string name;
        int weight = 0;
        int e_cat = 0;
        int e_id = 0;
        int e_vol = 0;
        RouletteList() = default;
        RouletteList(int id_, int rId, std::string name_, int weight_, int eCat, int eId, int eVol)
            : id(id_), r_id(rId), name(std::move(name_)), weight(weight_), e_cat(eCat), e_id(eId), e_vol(eVol) {}
    };

    struct Category {
        int id = 1, r_id = 1, presentId = 1, itemId = 1, itemNum = 1;
        float percentage = 1;
        Category() = default;
        explicit Category(const RouletteList& r)
            : id(r.id), r_id(r.r_id), presentId(r.e_cat), itemId(r.e_id), itemNum(r.e_vol),
              percentage(static_cast<float>(r.weight)) {}
    };

    // Wheels prepared from watched videos and not yet paid (with the paid count of the currency
    // record); stored with the spent budget.
    static inline const PrefInt RouletteOwed{"RouletteOwedSave"};

    static inline bool DispPercentageEqualFlag = true;
    static inline bool RouletteBonusFlag = false;
    static inline bool board3DFlag = true;

    // The eight rows served until the server's reply replaces them.
    static std::vector<RouletteList> BuiltInRows();
    // The reply's rows: none (keep the rows in use) when it has no usable row. A null
    // roulette_id drops its row, a null weight counts 0, a null category coins, a null amount 0.
    static std::optional<std::vector<RouletteList>> RowsOf(const Morva::WebService::RouletteDataObject* reply);
    // The rows of wheel k; wheel 1's when k has none, else the built-in ones.
    static std::vector<RouletteList> WheelRows(const std::vector<RouletteList>& rows, int k);
    // The segment a draw of `ticket` in 0..99 wins: running totals of the weights, the last
    // segment's reaching 100.
    static int WinningSegment(const std::vector<Category>& segments, int ticket);
    // The wheel number after `count`: wheels 1, 2, ... in turn, one per eight rows.
    static int NextWheel(int count, size_t rows);
    // The icon of a prize category; codes outside 1..10 are coins.
    static std::string SetSpriteName(int type);
    // Seconds left of the cool time; at most one cool time, whatever the clock did.
    double RemainingCoolTime() const;
    // The wait is over once the whole seconds left, cut toward zero, are negative.
    static bool CoolTimeOver(double remaining);
    // "h:mm:ss" or "mm:ss", each part at least two digits.
    static std::string CoolTimeText(double remaining);
    static double ToRoundDown(double value, int digits);

    // Scene objects.
    using ObjRef = Platform::Ref<Platform::GameObject>;
    ObjRef activeFalseObject, getItemWindow, backFilter, fillterPanelObject, rouletteButtonParent, rouletteButtonObject;
    ObjRef baloon, startObject, videoButtonGuarud, videoDialog, guardWall;
    ObjRef boardBase, board, finger, targetTemplate;
    Platform::Ref<Platform::Label> videoRestNumUILabel, videoShowMessageUILabel, getItemLabel;
    Platform::Ref<Platform::Sprite> getItemSprite;

    // Rows and segments.
    std::vector<RouletteList> roulette_list = BuiltInRows();
    std::vector<RouletteList> serverRouletteList;
    std::vector<Category> categoryList;
    std::vector<Platform::Ref<RouletteTarget>> targetList;

    // Spin.
    bool RouletteFlag = false;
    float rotSpeed = 20;
    float minusSpeed = -0.1f;
    float rotFrame = 300;
    float rotTotal = 0;
    float rotPrizeZ = 0;
    bool minusStart = false;
    float randomPercentage = 0;
    int targetNo = 0;
    // Pointer flick.
    float fingerTime = 0.2f, fingerMove = 25, timeMin = 0.05f, moveMin = 10;
    float fingerRotZ = 0;
    // Flow.
    bool rouletteOkFlag = false;
    bool getItemFlg = false;
    bool replay = false;
    int fallCount = 0;
    int videoTimeCorrect = 0;
    // Layout.
    float distance = 65;
    Platform::Vector3 board3DRot{66, 0, 0}, finger3DPos{-6, 60, 0}, finger2DPos{-6, 220, 0};
    Platform::Vector3 baloon3DPos{0, -155, 0}, baloon2DPos{0, -250, 0};

    bool rouletteFlag() const { return RouletteFlag; }
    void setRouletteFlag(bool on);

    void OnFirstFrame() override;
    void OnFrame() override;

    // Controls and tween ends.
    void VideoJudge();
    void VideoShow();
    void CatStart();
    void EnterItem() { EnterItemOnce(false); }
    void EndAnime();
    void TwitterSuccsess();
    void Change3D();
    void FallTweenEnd();
    void ReturnFinger();
    void EndFinish();
    // Reward callbacks.
    void GetItem();
    void Error();

    void ServerRouletteGet();
    void OnRows(const Morva::WebService::RouletteDataObject* reply);
    void CreateTarget(int rouletteNum);
    void TouchStart();
    void EnterItemOnce(bool force);
    // Grants and reports segment targetNo's prize once per wheel; false when its save was refused.
    bool GetItem(bool sceneLoadFlag);
    // Applies a prize to the player's state in memory; the category after the 1..10 rule.
    static int GetItem(int type, int num);
    void FallTween(Platform::GameObject* target, float delay, int easeType);
    float GetEqualPercentage(float defaultValue) const;
    void RouletVideoTimerCheck();
    void VideoResultCheck() {}
    // True while a watched video's wheel is not paid yet.
    static bool SpinOwed();

    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }

private:
    // The stored video time as last read, and what the labels show.
    mutable std::string watchedText_;
    mutable std::optional<std::int64_t> watchedSeconds_;
    bool shownValid_ = false, shownOver_ = false, shownJp_ = false;
    long long shownSecond_ = 0;
    int shownLeft_ = 0;
    void ShowPanel();
    void SpinStep();
    void FlickFinger();
    void ApplyPose();
};
