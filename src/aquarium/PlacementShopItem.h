#pragma once
// The placement shop: one scrolling list per category of placed items (dog houses, water filters,
// pumps, pond decorations, Ex decorations, aquarium decorations). A row shows the item's picture,
// name and price and a Buy, Set or Remove button by whether it is owned and in use. Ownership and
// use are rows of tbl_user_items; a purchase, Set and Remove each commit with the player save.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Widgets.h"

class PlacementShopItemManager;

class PlacementShopItem : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<PlacementShopItem>(*this);
    }
    // Rows outside the list's window (|world y| >= this) do not react to presses.
    static constexpr float PushBand = 2.74f;

    int number = 0, type = 0, price = 0;
    bool isRelease = false, isBuy = false, isSet = false;

    Platform::Ref<PlacementShopItemManager> placementShopItemManager;
    using ObjRef = Platform::Ref<Platform::GameObject>;
    ObjRef myItems, buttonBuy, buttonSet, buttonRemove, lockGameObject, useCheck;
    Platform::Ref<Platform::Label> coinUILabel, keyUILabel, nameUILabel, setUILabel;
    Platform::Ref<Platform::Sprite> pictureUISprite;

    // Finds the row's parts by name (after a copy of the template) and wires its buttons.
    void Bind();
    void Initialize(int number, int type, int coin, const std::string& keyString, const std::string& spriteName,
                    const std::string& itemName, bool isRelease, bool isBuy, bool isSet);
    bool IsPush() const;
    void BuyButton();
    void SetButton();
    void RemoveButton();
    // The button and label states.
    void Check();
    void OnFrame() override { Check(); }
};

class PlacementShopItemManager : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<PlacementShopItemManager>(*this);
    }
    // Rows whose world y lies outside this band hide their body.
    static constexpr float BodyBandLow = -4.8f;
    static constexpr float BodyBandHigh = 4.5f;

    int categoryType = 6;
    std::vector<Platform::Ref<PlacementShopItem>> placementShopItemList;
    Platform::Ref<PlacementShopItem> placementShopItemDecorationTemp;

    using ObjRef = Platform::Ref<Platform::GameObject>;
    Platform::Ref<PlacementShopItem> placementShopItem;  // the row template
    ObjRef coinShopDialog, dogMotionDialog, aquariumDecorationBuyDialog;
    std::vector<std::string> dogMotionSpriteList;  // 18 motion pictures
    Platform::Ref<Platform::Sprite> uiSprite, aquariumDecprationBuyUISprite;
    Platform::Ref<Platform::Label> aquariumDecprationBuyUILabel;

    // How the scene shows a placed item (category, item number + 1) and where its object stands;
    // set by the scene that holds the list.
    std::function<void(int category, int type)> itemOn, itemOff;
    std::function<std::optional<Platform::Vector2>(int category, int type)> itemPosition;
    // The pond's achievement judge (quest, sub-type).
    std::function<void(int quest, int subType)> achieveJudge;

    // Whether the list was built (its first frame has run).
    bool Built() const { return built_; }

    void OnFirstFrame() override { Build(); }
    void OnFrame() override;
    void Build();
    void Buy(PlacementShopItem* pitem);
    void Set(PlacementShopItem* pitem);
    void Remove(PlacementShopItem* pitem);
    void AquariumDecirationBuyDialogSetButton(PlacementShopItem* pitem);
    void AquariumDecirationBuyButton();

    // The master list of a category: its size, and row k's cost and names.
    struct MasterItem {
        int cost = 0;
        std::string nameJp, nameUs;
    };
    static std::vector<MasterItem> MasterItems(int category);
    static const char* SpritePrefix(int category);
    // The lock text of row k in the current language.
    static std::string LockText(int category, int k);

private:
    void SetDecorationInScene(int type, bool on);
    bool built_ = false;
};

// The pond decoration page's two tabs: normal decorations and the Ex decorations.
class DecorationShopChange : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<DecorationShopChange>(*this);
    }
    Platform::Ref<Platform::GameObject> noDecorationPlacement, exDecorationPlacement;
    Platform::Ref<Platform::Sprite> noTabUISprite, exTabUISprite;
    int nowType = 0;
    void OnEnabled() override;
    void ChangeButtonNormal();
    void ChangeButtonEx();
    const Platform::MethodTable* Methods() const override;
};
