#pragma once
#include <string>
#include <vector>

#include "framework/PrefProperty.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class AquariumFish;
class ItemAquarium;
class ExAchieveManager;

// The controller of the scene "Aquarium": builds the tank's fish and decorations, catches up
// the time away, runs the frame's checks in a fixed order and saves. Its statics are shared
// with the pond, the tank's screens and the notices; they live for the run of the program and
// are never saved.
class AquariumManager : public Platform::Behaviour {
public:
    // A switch between "Game" and "Aquarium" is under way; both scene buttons refuse meanwhile.
    static inline bool SceneChange = false;
    // Requests to open the not-enough-golden-fish / not-enough-silver-fish dialog next frame.
    static inline bool NotEnoughAsset1Flg = false;
    static inline bool NotEnoughAsset2Flg = false;
    // Largest remaining growth time over the tank's fish, -100 when there is none.
    static inline float AquaiumFishNoticeTime = 0;
    static inline bool AquaiumFishNoticeFlg = false;
    // Largest remaining selling time over the occupied stall rows, -100 when there is none.
    static inline float AquaiumSellNoticeTime = 0;
    static inline bool AquaiumSellNoticeFlg = false;
    // Brightness offset of the tank decorations, 0..100.
    static inline float DecorationPositionScaleCorrect = 20;

    static inline const PrefInt DecorationFirstIcon{"DecorationFirstIconSave"};

    // Prize codes of a present, shared with the pond.
    enum class ElementType : int {
        Coin = 1, ItemHasteGrowth = 2, ItemSuperGrowth = 3, ItemFeverGrowth = 4, ItemDogsBone = 5,
        FishPlus = 6, Special = 7, ItemGrowthThree = 8, ItemRareFeverGrowth = 9, ItemHighQualityGrowth = 10,
        Asset1 = 11, Asset2 = 12, Diamond = 13,
    };

    // Scene data.
    Platform::Ref<ExAchieveManager> exAchieveManager;
    Platform::Ref<AquariumFish> aquariumFish;  // the template
    Platform::Ref<Platform::GameObject> notEnoughAsset1Dialog, notEnoughAsset2Dialog;
    Platform::Ref<Platform::GameObject> configOpen, configClose;
    Platform::Ref<Platform::Sprite> soundUISprite;
    std::string onSprite = "aquarium_sound_on", offSprite = "aquarium_sound_off";
    Platform::Ref<Platform::GameObject> exclamationFish, exclamationSell;
    Platform::Ref<Platform::GameObject> decorationFirstIcon1, decorationFirstIcon2, exAchieveFirstIcon, socialHelpDialog;
    Platform::Ref<ItemAquarium> decorationItemOriginal;
    Platform::Ref<Platform::Label> decorationScaleCorrectUILabel;
    Platform::Ref<Platform::Camera> cam;  // turns touch positions into world positions

    // One fish per slot row, in slot order (index = slot number - 1).
    std::vector<Platform::Ref<AquariumFish>> aquariumFishList;
    float sellTimeSec = 0;
    float configTimer = 0;
    int food1UseCount = 0, food1UseNum = 0;
    int food2UseCount = 0, food2UseNum = 0;

    std::vector<Platform::Ref<ItemAquarium>> decorationItemList;
    Platform::Ref<ItemAquarium> decorationItemMoving;
    bool decorationFlg = false;
    float decorationTimer = 0;

    // The current scene's controller, for the screens that reach it by type.
    static AquariumManager* Find();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    const Platform::MethodTable* Methods() const override;

    // Builds the missing fish; the catch-up of the time away runs once per scene load.
    void FishGenerate();
    void SaveAquariumFishAll();
    static void SaveAquariumSellAll();
    bool AquariumFishGrowthNotificationTimeCheck();
    static bool AquariumSellGrowthNotificationTimeCheck();
    void GetGift(int presentType, int elementId, int elementVolume);
    void Save();
    // The rows of a save, in one transaction: player, currency, dog, every fish and stall row.
    void SaveRows();

    // Buttons.
    void GameButton();
    void ConfigButton();
    void ConfigButtonSoundChange();
    void ConfigButtonPushNotice();
    void ConfigButtonDogLovePushNotice();
    void ConfigButtonFishGrowthPushNotice();
    void SocialButton();

    // Decorations.
    void DecorationInitialize();
    ItemAquarium* DecorationItemGenerate(int type, int posX, int posY);
    void DecorationItemOn(int type);
    void DecorationItemOff(int type);
    void DecorationItemTap(ItemAquarium* item);
    void DecorationItemRelease(ItemAquarium* item);
    void UpDecorationButton();
    void DownDecorationButton();

    // Frame steps.
    void DepthSortCheck();
    void DepthSortCheck2();
    void SellFishTimeCheck();
    void NotEnoughCheck();
    void ExclamationCheck();
    void DecorationMoveCheck();
    // The draw order of the last depth sort (the fish list itself keeps slot order).
    const std::vector<AquariumFish*>& DrawOrder() const { return drawOrder_; }

    // Whether the start-up catch-up ran in this scene load.
    bool CatchUpDone() const { return catchUpDone_; }
    // The two developer user ids, from the settings "developer.id1" and "developer.id2".
    static bool IsDeveloperUser();

private:
    void PondCatchUp();
    void StallCatchUp();
    void Resume();
    bool catchUpDone_ = false;
    std::vector<AquariumFish*> drawOrder_;
};
