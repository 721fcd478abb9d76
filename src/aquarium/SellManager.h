/*
 * Declares the stall panel together with its slot limits, its prices and the state that steers the
 * next rebuild. The static values are shared with other classes: SellDialogNormal sets
 * SoldTblAquariumSell and then calls FishButton, which uses it up.
 */
#pragma once
#include <vector>

#include "platform/Object.h"
#include "platform/Widgets.h"

class SellFish;
class SellDialogNormal;
class SellDialogResult;
struct Tbl_Aquarium_Sell;

// The stall: one card per stall row in two columns on shelf boards, collections and slot purchases.
class SellManager : public Platform::Behaviour {
public:
    enum class TabType { fish = 0, dog = 1 };

    static constexpr int ShortTicketNum = 1;
    static constexpr int ShortTicketAsset = 10;
    // Slots available before any purchase; with all 16 bought the stall has 24.
    static constexpr int ReleaseSellFirst = 8;
    static constexpr int ReleaseSellOne = 1;
    // SellMaxBuyButton tests the same limit as a plain 15, so the two must change together.
    static constexpr int ReleaseSellMax = 16;
    static inline int ReleaseSellPrice = 10;
    // Looked up with the number of slots already bought: 0 to 15 when buying, and 16 for the label
    // once everything is bought.
    static constexpr int ReleaseSellPriceArray[17] = {2, 2, 2, 5, 5, 7, 7, 9, 9, 12, 15, 20, 25, 28, 32, 35, 35};
    static inline bool SoldAnimFlg = false;
    // _id of the row whose card starts its sold animation at the next rebuild; 0 for none.
    static inline int SoldTblAquariumSell = 0;

    Platform::Ref<SellFish> sellFish;
    // The leading :: is needed because the methods below reuse the class names.
    Platform::Ref<::SellDialogNormal> sellDialogNormal;
    Platform::Ref<::SellDialogResult> sellDialogResult;
    Platform::Ref<Platform::Label> titleUILabel;
    Platform::Ref<Platform::GameObject> newIcon;
    Platform::Ref<Platform::GameObject> board;
    Platform::Ref<Platform::GameObject> uIScrollView;
    Platform::Ref<Platform::GameObject> aquariumMaxReleaseDialog;
    Platform::Ref<Platform::Label> sellMaxReleaseLabel;
    Platform::Ref<Platform::GameObject> sellReleaseButton;
    Platform::Ref<Platform::Label> sellReleasePriceLabel;

    std::vector<Platform::Ref<SellFish>> sellFishList;
    std::vector<Platform::Ref<Platform::GameObject>> boardList;
    TabType tabType = TabType::fish;
    // Vertical distance between two lines, shared by cards and boards so that they stay aligned.
    float rangeY = 190;

    const Platform::MethodTable* Methods() const override;
    void OnEnabled() override;
    void OnFrame() override;

    void FishButton();
    void SellDialogNormal(SellFish* pb);
    void SellDialogResult(SellFish* pb);
    void SellMaxBuyButton();
    void BookChangeButton();
    void UIPanelReset();
    void ImageTextSet();
    void SellMaxCheck();

private:
    void Layout(const std::vector<SellFish*>& cards);
};
