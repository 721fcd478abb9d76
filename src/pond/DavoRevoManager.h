#pragma once
// The pond scene's controller: rebuilds the pond from the saved state, catches up the time
// away, runs the pond's checks every frame in a fixed order, saves on pause, quit and the
// switch to the aquarium, and owns the flags other screens share with the pond.
//
// Sources by feature: DavoRevoManager.cpp (life cycle and frame loop), ...Save.cpp (saving,
// catch-up, pause and resume), ...Slots.cpp (slots and hatching), ...Lottery.cpp (kinds and the
// special mark), ...Catch.cpp (catching), ...Food.cpp (food), ...Touch.cpp (touch, depth, buttons).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MasterTables.h"
#include "data/UserTables.h"
#include "framework/PrefProperty.h"
#include "online/Service.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Widgets.h"
#include "pond/Fish.h"

class DecorationItem;
class ExDecorationItem;
class ExAchieveManager;
class FishAchieveManager;

class DavoRevoManager : public Platform::Behaviour {
public:
    // ---- constants
    static constexpr float SecondTutorialStartTime = 600;
    static constexpr const char* MarketURL = "market://details?id=com.brindletoft.velloquin";
    static constexpr const char* AppRateFlgSave = "AppRateFlgSave";
    static constexpr const char* AppRateCountSave = "AppRateCountSave";
    static constexpr const char* SlideHelpSave = "SlideHelpSave";
    static constexpr const char* SocialHelpSave = "SocialHelpSave";
    static constexpr const char* DiamondHelpSave = "DiamondHelpSave";
    // Slot rows beyond this many never get a fish.
    static constexpr int MaxFishRows = 25;

    // ---- preference properties (written without a flush)
    static inline const PrefInt SlideHelp{SlideHelpSave};
    static inline const PrefInt DiamondHelp{DiamondHelpSave};
    static inline const PrefInt SocialHelp{SocialHelpSave};
    static inline const PrefInt AppRateFlg{AppRateFlgSave};
    static inline const PrefInt AppRateCount{AppRateCountSave};

    // ---- shared static fields; they outlive scene loads
    // Developer switches, off in this build and never changed at run time.
    // The history switch lives with the service that honours it.
    static inline bool& DataNotSend = Morva::WebService::Service::DataNotSend;
    static inline bool DebugMode = false;
    static inline bool VideoDebug = false;
    static inline bool TutorialReset = false;
    static inline bool TutorialAquariumDebug = false;
    static inline bool TutorialFlg = false;
    static inline bool FishAddGenerateFlg = false;
    static inline std::vector<int> NewNumberList;
    static inline std::vector<int> NewNumber2List;
    static inline bool VideoFlg = false;
    static inline bool VideoGiftFlg = false;
    static inline float VideoGiftTimer = 0;
    static inline bool RateSelectFlg = false;
    static inline bool MarketUpdateFlg = false;
    static inline float GrowthNoticeTime = 0;
    static inline bool GrowthNoticeFlg = false;
    static inline bool BillingFlg = false;
    static inline bool TapFlg = false;

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }

    // ---- scene references (null when the scene has no such object)
    using ObjRef = Platform::Ref<Platform::GameObject>;
    ObjRef debugPanel, tutorialManager;
    ObjRef socialHelpDialog, scocialNoticeEffectParent, slideHelpDialog, diamondHelpDialog;
    Platform::Ref<Platform::Label> coinUILabel;
    // slots
    ObjRef fishOriginal, fishPlusButton, fishBuyBoard;
    Platform::Ref<Platform::Label> fishPlusUILabel;
    // food
    Platform::Ref<Platform::Sprite> fishFoodGaugeUISprite, fishFoodHeaderUISprite, foodEffectUISprite;
    Platform::Ref<Platform::Label> fishFoodHeaderUILabel;
    Platform::Ref<Platform::Animator> fishFoodNoneAnimator;
    ObjRef fishEggButton, fishFoodDialog, foodEffect, noneFoodEffect, outCoinShopDialog;
    std::vector<ObjRef> fishFoodDialogCloseList, fishFoodNoticeList;
    ObjRef tutorialFoodEffect1, tutorialFoodEffect2, tutorialFoodEffect3, tutorialFoodEffect4,
        tutorialFoodEffect5, tutorialFoodEffect6;
    // catching
    ObjRef catchDummyFish, catchDummyFishAquarium, poi, newFishEffect, newFishGetEffect;
    Platform::Ref<Platform::Sprite> newFishGetSprite;
    ObjRef aquariumMaxMessage, aquariumSendMessage;
    // buttons, markers and the tutorial arrows
    ObjRef aquariumButton, highQualityUseButtonGuard, helpAquariumRock, taArrow, taFirstArrow, videoDialog;
    ObjRef bonuseffect, bonuseffectDialog, shopHelp, shopHelp2, pictureBookFirstOpenIcon, effectItemHaste;
    std::vector<ObjRef> shopHelpBonusList;
    ObjRef configOpen, configClose;
    Platform::Ref<Platform::Sprite> placementItemWaterUISprite;
    // the dog and the cat (built by their own issues; absent until then)
    ObjRef dog, cat;
    Platform::Ref<ExAchieveManager> exAchieveManager;
    Platform::Ref<Platform::Sprite> dogLoveGaugeUISprite;

    // ---- instance state
    std::vector<Platform::Ref<Fish>> fishList;
    std::vector<Platform::Ref<DecorationItem>> decorationItemList;
    std::vector<Platform::Ref<ExDecorationItem>> exDecorationItemList;
    std::vector<Tbl_Aquarium_Fish> localAquariumFishList;
    std::vector<Tbl_Aquarium_Sell> localAquariumSellList;
    float catNextTimer = 10;
    float nowCoin = 0;
    float configTimer = 0;
    bool rareItemFlg = false;
    bool eggVideoFlg = false;
    bool fishTutorialIconFlg = false;
    ObjRef taFish;
    bool strokeDown = false;
    Platform::Vector3 strokePosition{};
    Platform::Vector3 mousePos{};
    float aquariumTimeSeconds = 0, sellTimeSeconds = 0;
    bool resultVideoShown = false;

    // ---- engine calls
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroyed() override;
    const Platform::MethodTable* Methods() const override;

    // ---- life cycle and saving (DavoRevoManagerSave.cpp)
    void Save();
    // The catches of one frame share one transaction and one preference flush: committed as the
    // frame ends, and before a save, a pause, a quit or the pond's teardown. A caller that
    // catches outside a frame (a test, a bench) commits them with this call.
    void CommitCatches();
    void SendServer();
    void Load();
    void PauseResumeRule(bool paused);
    // First-frame step 7: the food, affection, dog-gum and cat-visit catch-up.
    void OfflineCatchUp();
    // Seconds from a stored time text to now: unparsable or in the future counts as now (0), logged.
    static double SecondsSinceDbStamp(const std::string& stamp, const char* what);
    static double SecondsSinceTimeText(const std::string& text, const char* what);
    static std::string NowTimeText();

    // ---- slots and hatching (DavoRevoManagerSlots.cpp)
    void FishGenerate();
    void EggGenerateButton();
    void FishAddGenerateCheck();
    void FishPlusCheck();
    void OutItemShopFishBuy();
    void FishKindCountSet();
    void TestFishPlusBuy();
    void TakeoverFish();
    // A copy of `original` under its parent with its local scale, at a world position, shown;
    // copies destroy themselves after `lifetime` seconds.
    Platform::GameObject* EffectSpawn(Platform::GameObject* original, const Platform::Vector3& world,
                                      float lifetime = 1.0f);
    Fish* MakeFish(int slot);
    void AquariumTutorialStartJudge(bool lookAtTutorialFlg);

    // ---- lottery (DavoRevoManagerLottery.cpp)
    // One ticket per whole percent-hundredth, filled to 10,000 with value-1 tickets.
    static std::vector<int> BuildTickets(const std::vector<float>& row, int firstValue);
    // The drawn value for a random index into the tickets BuildTickets would make.
    static int DrawTicket(const std::vector<float>& row, int firstValue);
    int GenerateKindEx();
    int GenerateKindNormal();
    int SpecialFishCreateJudge(const Fish& fish);

    // ---- catching (DavoRevoManagerCatch.cpp)
    void FishCatch(int fishNum, int typeNum, Fish* fish);
    bool SpecialFishSetJudge(Fish* fish);
    // C 4, B 3, A 2, S 1 by the master weights; C when they are all 0.
    static int AquariumRank(const Mst_Aquarium_Fish& a);

    // ---- food (DavoRevoManagerFood.cpp)
    struct FoodKind {
        int type;
        float seconds;
        int price;
        const char* sprite;
    };
    static const FoodKind* Food(int type);
    void FishFoodGaugeCheck();
    void FishFoodCheck();
    void FishFoodSetButton(int type);
    void FishFoodUse(float sec);
    static float FishFoodSpeed() { return 1; }
    static std::string FoodTimeText(float gauge);

    // ---- touch, depth and buttons (DavoRevoManagerTouch.cpp)
    void CoinCheck();
    void TapCheck();
    void DepthSortCheck();
    void DepthSortCheck2();
    void AquariumButton();
    void AquariumTutotorialButton1();
    void AquariumTutotorialButton2();
    void TutorialEnd();
    void TutorialFinish();
    void TutorialMedicine();
    void LoginBonusClose();
    void ConfigButton();
    void ShopDialogButton();
    void BonusEffectCloseButton();
    void PictureBookOpen();
    void ResetButton();
    void DebugDiamondPlus();
    // Counts one stroke of the dog for the rankings; the dog issue calls it from DogStroke.
    void DogStrokeCount();

    // ---- dog affection, the dog gum and cat visits (DavoRevoManagerDog.cpp)
    // The frame time of the pond's long timers (affection, dog gum, fevers): a stall, or a resume
    // that keeps the scene, hands them at most this much in one frame.
    static constexpr float MaxTimerStep = 0.1f;
    static float TimerStep();
    // The dog gum takes effect: the affection is full and held for the gum's whole time.
    void DogGumStart();
    void DogLoveGaugeCheck();
    void DogFoodCheck();
    void CatAttackCheck();
    // Replays `visits` missed cat visits at once (the time-away catch-up).
    void CatForceAttack(int visits);
    // One stroke: affection up to full, counted even past full, an effect at the dog.
    void DogStroke();
    // The dog started learned motion i (its picture-book row).
    void DogMotion(int i);
    // Asked by the cat at the pond's edge: true when it attacks, else the dog kept it away.
    bool CatAttackJudge();
    // Spoils up to `max` growing fish, from the back of the pond forward.
    void CatAttack(int max);
    // Developer operations (bound by name only in a developer build).
    void DogLoveReset();
    void DogNameReset();
    Platform::GameObject* DogLoveGaugeParent() const;
    ObjRef dogBone, dogBoneGaugeParent, dogStrokeEffect, sprayEffect;
    // The picture book's panel (none yet: the book counts as closed) and its new mark.
    ObjRef pictureBookManager, pictureBookNewIcon;
    Platform::Ref<Platform::Sprite> dogBoneGaugeUISprite, dogFoodUISprite;
    Platform::Ref<Platform::Label> dogBonedHeaderUILabel, dogNameUILabel;
    std::vector<std::string> dogFoodSpriteList;
    long long shownGumSeconds = -3;
    int loggedBowlCount = 0;

    // ---- steps owned by later features (named, empty for now)
    void VideoResultCheck();
    // The mirror of the aquarium's timers (DavoRevoManagerAquarium.cpp).
    bool FishGrowthNotificationTimeCheck();
    void AquariumRestCheck();
    bool AquariumFishGrowthNotificationTimeCheck();
    bool AquariumSellGrowthNotificationTimeCheck();
    void AquariumRestFirstJudge();
    ObjRef aquariumFinishIcon;
    // ---- presents (DavoRevoManagerGift.cpp)
    enum class PresetType : int { None = 0, Item = 1, Fish = 2 };
    enum class ElementType : int {
        None = 0, Coin = 1, ItemHasteGrowth = 2, ItemSuperGrowth = 3, ItemFeverGrowth = 4, ItemDogsBone = 5,
        FishPlus = 6, Special = 7, ItemGrowthThree = 8, ItemRareFeverGrowth = 9, ItemHighQualityGrowth = 10,
        Asset1 = 11, Asset2 = 12, Diamond = 13,
    };
    // Applies a present to the player's state; the caller saves it.
    void GetGift(int presentType, int elementId, int elementVolume);
    // The pond's own present steps: a slot pack and the extra slot.
    static void GiftFishPlus();
    void GiftSpecial();

    // ---- achievements (DavoRevoManagerAchieve.cpp)
    Platform::Ref<FishAchieveManager> fishAchieveManager;
    void AchieveJudge(int type, int subType);
    void ExAchieveJudge(int type, int subType);
    void DeveloperAchieveRun();
    // ---- the rewarded video and the review prompt (DavoRevoManagerVideo.cpp)
    // A watched video's gift that is not paid yet: written with the spent budget, so a gift
    // watched before a crash or a quit pays at the next start.
    static constexpr const char* VideoGiftPendingSave = "VideoGiftPendingSave";
    static inline const PrefInt VideoGiftPending{VideoGiftPendingSave};
    ObjRef rateDialog, rateEffect;
    Platform::Ref<Platform::Label> videoRestNumUILabel;
    bool RateCheck();
    void VideoJudge();
    void VideoShow();
    void GetItem();
    void ResultVideoJudge();
    void RatePositive();
    void RateNegative();
    void RateNeutral();
    void RateIncentiveSend(int /*selectType*/) {}
    // Picks up a gift left unpaid by an earlier run (first frame).
    void VideoGiftResume();
    // The review prompt's reward: one haste growth agent, saved at once.
    void RateGift();

    // What the labels show, so they are rebuilt only on a change.
    long long shownCoin = -1;
    long long shownFoodSeconds = -1;
    int shownPacks = -1;
    // True while frame step 15 ended the frame early (tests).
    bool lastFrameCutShort = false;

    // ---- consumable items and fever (DavoRevoManagerItems.cpp)
    ObjRef consumeItemDialog, outItemShopDialog, achieveGetDialog;
    ObjRef effectItemSuper, effectItemFever, effectItemRareFever, effectItemHighQuality;
    std::vector<ObjRef> consumeItemDialogCloseList;
    // Six labels each, in item type order 1 to 6.
    std::vector<Platform::Ref<Platform::Label>> consumeItemNumInnerList, consumeItemNumOuterList;
    ObjRef feverGaugeParent, rareFeverGaugeParent;
    Platform::Ref<Platform::Sprite> feverGaugeUISprite, rareFeverGaugeUISprite;
    static constexpr float FeverTime = 20, RareFeverTime = 27;
    // Item 1..6. A use is saved whole before its event; an empty stock, an unknown type or a
    // state that cannot be saved uses nothing.
    void ConsumeItemUse(int type);
    void ConsumeItemSet(int type);
    void SuperGrowthFish();
    void ConsumeItemNumCheck();
    void FeverGageCheck();
    // The item's Japanese name, as the history keeps it; "" for an unknown type.
    static const char* ConsumeItemNameJp(int type);
    // The stock of an item type; null for an unknown type or a missing currency record.
    static int* ConsumeItemStock(int type);
    int shownItemStock[6] = {-1, -1, -1, -1, -1, -1};

    // ---- equipment and decorations (DavoRevoManagerDecoration.cpp)
    Platform::Ref<Platform::Sprite> placementItemDogHouseUISprite, placementItemPompUISprite;
    Platform::Ref<DecorationItem> decorationItemOriginal;
    Platform::Ref<ExDecorationItem> exDecorationItemOriginal;
    Platform::Ref<Platform::Camera> cam;
    Platform::Ref<DecorationItem> decorationItemMoving;
    Platform::Ref<ExDecorationItem> exDecorationItemMoving;
    bool decorationFlg = false, exDecorationFlg = false;
    float decorationTimer = 0, exDecorationTimer = 0;
    void PlacementItemCheck();
    void PlacementAndDecorationsSet();
    void DecorationInitialize();
    void ExDecorationInitialize();
    DecorationItem* DecorationItemGenerate(int type, int posX, int posY);
    ExDecorationItem* ExDecorationItemGenerate(int type, int posX, int posY);
    void DecorationItemOn(int type);
    void DecorationItemOff(int type);
    void ExDecorationItemOn(int type);
    void ExDecorationItemOff(int type);
    void DecorationItemTap(DecorationItem* di);
    void ExDecorationItemTap(ExDecorationItem* di);
    void DecorationItemRelease(DecorationItem* dItem);
    void ExDecorationItemRelease(ExDecorationItem* dItem);
    void DecorationItemMoving();
    void ExDecorationItemMoving();
    // The item ids PlacementItemCheck last applied (house, filter, pump), so names are built on a change.
    int shownPlacement[3] = {-1, -1, -1};
    std::vector<Platform::Sprite*> depthSortScratch;
    // Decorations, and the creatures' first motion sprites given in `creatures`, sorted by world
    // y (largest first) onto depths 80 upward.
    void DecorationDepthSort(const std::vector<Platform::Sprite*>& creatures);

private:
    struct CatchBatch;
    std::shared_ptr<CatchBatch> catchBatch_;
    CatchBatch& OpenCatchBatch();
    void FirstFrameHelpDialogs();
    void SlotBoardRoutine(float wait);
};
