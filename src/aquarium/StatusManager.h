/*
 * Holds the state and handlers of a screen that shows fish cards, sells tank slots and releases
 * fish. The cards are kept in statusFishList, while goodByeShowFlg, goodByeSumCoin and
 * goodByeFishList carry the release mode from one call to the next. OnEnabled and OnFrame are the
 * lifecycle entry points, and the handlers return nothing, so their results show only in this
 * shared state and in the widgets.
 */
#pragma once
#include <vector>

#include "platform/Object.h"
#include "platform/Widgets.h"

class AquariumManager;
class AquariumFish;
class StatusFish;
class StatusDialogNormanl;
class GoodByeFish;

// The status screen: one card per tank slot in two columns, slot purchases and the release mode.
class StatusManager : public Platform::Behaviour {
public:
    static constexpr int ShortTicketNum = 1;
    static constexpr int ShortTicketAsset = 10;
    static constexpr int ReleaseAquariumFirst = 10;
    static constexpr int ReleaseAquariumOne = 1;
    static constexpr int ReleaseAquariumMax = 14;
    // Not constexpr like its neighbours: one value shared by every instance, and it can change
    // while the game runs.
    static inline int ReleaseAquariumPrice = 10;
    // Valid indices are 0 to 14, so ReleaseAquariumMax is also the last index. The price rises by
    // 1 per entry from 2 to 15, and entries 13 and 14 are both 15.
    static constexpr int ReleaseAquariumPriceArray[15] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15};

    Platform::Ref<AquariumManager> aquariumManager;
    Platform::Ref<Platform::GameObject> uIScrollView;  // the content the cards hang under
    Platform::Ref<StatusFish> statusFish;               // the template card
    Platform::Ref<StatusDialogNormanl> statusDialogNormal;
    Platform::Ref<Platform::Label> titleUILabel;
    Platform::Ref<Platform::Sprite> buttonUISprite;
    std::string buttonFishSprite = "aquarium_button_status";
    Platform::Ref<Platform::GameObject> aquariumMaxReleaseDialog;
    Platform::Ref<Platform::Label> aquariumMaxReleaseLabel;
    Platform::Ref<Platform::GameObject> aquariumReleaseButton;
    Platform::Ref<Platform::Label> aquariumReleasePriceLabel;
    Platform::Ref<Platform::GameObject> goodByeCheck;
    Platform::Ref<Platform::GameObject> goodByeDialog;
    Platform::Ref<Platform::GameObject> goodByeDialogOpenButton;
    Platform::Ref<Platform::Label> goodByeSumCoinUILabel;
    Platform::Ref<Platform::Label> goodByeFishNumUILabel;
    std::vector<Platform::Ref<GoodByeFish>> goodByeFishList;
    Platform::Ref<Platform::GameObject> goodByeMaxDialog;

    std::vector<Platform::Ref<StatusFish>> statusFishList;
    bool goodByeShowFlg = false;
    int goodByeSumCoin = 0;

    const Platform::MethodTable* Methods() const override;
    void OnEnabled() override;
    void OnFrame() override;

    void FishButton();
    void StasuShow(StatusFish* pb);
    void AquariumMaxBuyButton();
    void GoodByeCheckButton();
    void GoodByeDialogSetButton();
    void GoodbyeMax();
    void StatusDialogCloseButton();
    void ImageTextSet();
    void AquariumMaxCheck();
    // How many fish of the tank are selected for release.
    int SelectedCount() const;

private:
    // Takes raw pointers, so the list passed in does not by itself keep a card alive.
    void Layout(const std::vector<StatusFish*>& cards);
};
