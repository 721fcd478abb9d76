/*
 * Runs a shop list whose rows are copied from a template, one per master item of a category. Build
 * reads the user's items and gives each row its number and three flags: released, owned and in
 * use; Check turns those flags into the buttons, lock and labels that show. A press goes from the
 * row to the manager's Buy, Set or Remove, which first saves inside ShopCommit::Run and only then
 * changes the row flags and the scene. Item numbers start at 0, while sprites and scene hooks use
 * the number plus 1. A separate pair of tabs switches between two placement lists.
 */
#include "aquarium/PlacementShopItem.h"

#include "aquarium/AquariumManager.h"
#include "aquarium/ShopCommit.h"
#include "data/MasterSave.h"
#include "data/ORMAccessMst.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "pond/DavoRevoManager.h"
#include "ui/DialogOpenClose.h"
#include "ui/LocalizeData.h"

using namespace Platform;

namespace {

constexpr int kHistoryItemPurchase = 2;

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

// Several items of these categories can be in use at once and each can be taken out again; in the
// other categories setting one clears the rest.
bool Decoration(int category) { return category == 9 || category == 30 || category == 40; }

template <class Rows>
std::vector<PlacementShopItemManager::MasterItem> Items(const Rows& rows) {
    std::vector<PlacementShopItemManager::MasterItem> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back({r.cost, r.name_jp, r.name_us});
    return out;
}

Button* WireButton(GameObject* o, std::function<void()> call) {
    if (!o) return nullptr;
    Button* b = o->GetComponent<Button>();
    if (!b) b = o->AddComponent<Button>();
    b->onClick = std::move(call);
    return b;
}

} // namespace

// ---- the row ----

void PlacementShopItem::Bind() {
    // The children are found by name, so this has to run before Build renames the three button
    // objects.
    GameObject* o = gameObject();
    auto child = [o](const char* name) { return Ref<GameObject>(o->FindChild(name)); };
    myItems = child("Body");
    buttonBuy = child("BuyButton");
    buttonSet = child("SetButton");
    buttonRemove = child("RemoveButton");
    lockGameObject = child("Lock");
    useCheck = child("UseCheck");
    coinUILabel = ChildWidget<Label>(o, "Price");
    keyUILabel = ChildWidget<Label>(o, "LockText");
    nameUILabel = ChildWidget<Label>(o, "Name");
    setUILabel = ChildWidget<Label>(o, "InUse");
    pictureUISprite = ChildWidget<Sprite>(o, "Picture");
    // The handlers hold a reference and not a bare pointer, so a press after the row is destroyed
    // does nothing.
    Ref<PlacementShopItem> self = this;
    WireButton(buttonBuy.Get(), [self] {
        if (auto* r = self.Get()) r->BuyButton();
    });
    WireButton(buttonSet.Get(), [self] {
        if (auto* r = self.Get()) r->SetButton();
    });
    WireButton(buttonRemove.Get(), [self] {
        if (auto* r = self.Get()) r->RemoveButton();
    });
}

// Stores the state and fills the widgets but switches no object; Check has to follow for the row
// to look right.
void PlacementShopItem::Initialize(int n, int t, int coin, const std::string& keyString, const std::string& spriteName,
                                   const std::string& itemName, bool release, bool buy, bool set) {
    number = n;
    type = t;
    price = coin;
    isRelease = release;
    isBuy = buy;
    isSet = set;
    if (Label* l = coinUILabel.Get()) l->text = "x" + std::to_string(coin);
    if (Label* l = keyUILabel.Get()) l->text = keyString;
    if (Sprite* s = pictureUISprite.Get()) s->spriteName = spriteName;
    if (Label* l = nameUILabel.Get()) l->text = itemName;
}

// A row scrolled out of the band ignores presses on its buttons, even if they are still active.
bool PlacementShopItem::IsPush() const {
    const float y = transform().Position().y;
    return y > -PushBand && y < PushBand;
}

void PlacementShopItem::BuyButton() {
    if (!IsPush()) return;
    Debug::Log("Buy");
    PlacementShopItemManager* m = placementShopItemManager.Get();
    if (!m) return;
    // Category 40 asks first: the manager remembers the row, and the dialog's own button calls
    // Buy.
    if (type == 40) m->AquariumDecirationBuyDialogSetButton(this);
    else m->Buy(this);
}

void PlacementShopItem::SetButton() {
    if (!IsPush()) return;
    Debug::Log("Set");
    if (PlacementShopItemManager* m = placementShopItemManager.Get()) m->Set(this);
}

void PlacementShopItem::RemoveButton() {
    if (!IsPush()) return;
    Debug::Log("Remove");
    if (PlacementShopItemManager* m = placementShopItemManager.Get()) m->Remove(this);
}

void PlacementShopItem::Check() {
    // Everything hidden, then what the row's state shows; each object is switched only when its
    // state changes, so a row that stays as it is costs no activation.
    bool buy = false, set = false, remove = false, lock = false, use = false, priceShown = false, key = false;
    // In use is tested first, then owned, then locked, so a row that is owned never shows its
    // lock, even if its release flag is off.
    if (isBuy && isSet) {
        use = true;
        remove = Decoration(type);
    } else if (isBuy) {
        set = true;
    } else if (!isRelease) {
        lock = key = true;
    } else if (type != 30) {
        // Category 30 has no buy button here: Build marks its rows released only once they are
        // owned.
        buy = priceShown = true;
    }
    auto apply = [](GameObject* o, bool on) {
        if (o && o->ActiveSelf() != on) o->SetActive(on);
    };
    apply(buttonBuy.Get(), buy);
    apply(buttonSet.Get(), set);
    apply(buttonRemove.Get(), remove);
    apply(lockGameObject.Get(), lock);
    apply(useCheck.Get(), use);
    apply(coinUILabel ? coinUILabel->gameObject() : nullptr, priceShown);
    apply(keyUILabel ? keyUILabel->gameObject() : nullptr, key);
    apply(setUILabel ? setUILabel->gameObject() : nullptr, isSet);
}

// ---- the list ----

std::vector<PlacementShopItemManager::MasterItem> PlacementShopItemManager::MasterItems(int category) {
    switch (category) {
    case 6: return Items(MasterSave::MstDogHouseList);
    case 7: return Items(MasterSave::MstWaterFilterList);
    case 8: return Items(MasterSave::MstPompList);
    case 9: return Items(MasterSave::MstDecorationList);
    case 30: return Items(MasterSave::MstExDecorationList);
    case 40: return Items(MasterSave::MstAquariumDecorationList);
    default: return {};
    }
}

const char* PlacementShopItemManager::SpritePrefix(int category) {
    switch (category) {
    case 6: return "shop_house_";
    case 7: return "shop_grass_";
    case 8: return "shop_fence_";
    case 9: return "shop_decoration_";
    case 30: return "shop_decoration_ex_";
    case 40: return "shop_decoration_aquarium_";
    default: return "";
    }
}

std::string PlacementShopItemManager::LockText(int category, int k) {
    const bool jp = LocalizeData::LanguageType == 1;
    // k counts from 0, so the row at k 2, the third, names Lv.2, the row before it. The first row
    // needs no text because Build always releases it.
    if ((category == 6 || category == 7 || category == 8) && k >= 1)
        return jp ? "Lv." + std::to_string(k) + "購入" : "Buy the Lv." + std::to_string(k);
    if (category == 30) return jp ? "水槽のアチーブをクリア" : "Clear the Achieve of the fish tank.";
    return "";
}

void PlacementShopItemManager::Build() {
    built_ = true;
    PlacementShopItem* tpl = placementShopItem.Get();
    if (!tpl) {
        Debug::LogError("PlacementShopItemManager: no row template");
        return;
    }
    tpl->gameObject()->SetActive(false);
    // Building again replaces the old rows; without this they would stay alongside the new ones.
    for (auto& r : placementShopItemList)
        if (PlacementShopItem* row = r.Get()) Engine::Destroy(row->gameObject());
    placementShopItemList.clear();

    // Pointers into UserItemsList, good only while that list is unchanged; the loop below just
    // reads it.
    std::vector<const Tbl_User_Items*> owned;
    for (const Tbl_User_Items& row : UserSave::UserItemsList)
        if (row.category_id == categoryType) owned.push_back(&row);
    const std::vector<MasterItem> items = MasterItems(categoryType);
    const std::string prefix = SpritePrefix(categoryType);
    const bool jp = LocalizeData::LanguageType == 1;
    const Vector3 origin = tpl->transform().localPosition;
    placementShopItemList.reserve(items.size());
    bool previousOwned = false;
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        GameObject* o = GameObject::Instantiate(tpl->gameObject());
        o->SetParent(tpl->gameObject()->Parent(), false);
        o->transform().localScale = tpl->transform().localScale;
        // Category 40 stands in two columns: k 3 lands at x 110, 170 below the template. The
        // others go down one column at 130 apart, so k 3 is 390 below.
        if (categoryType == 40)
            o->transform().localPosition = {k % 2 == 0 ? -110.0f : 110.0f, origin.y - 170.0f * static_cast<float>(k / 2),
                                            origin.z};
        else
            o->transform().localPosition = {origin.x, origin.y - 130.0f * static_cast<float>(k), origin.z};
        const std::string sprite = prefix + std::to_string(k + 1);
        o->SetName("Row " + sprite);
        bool isBuy = false, isSet = false;
        // The id under which the user's row is stored: category 6 with k 2 gives 602, while its
        // sprite is shop_house_3.
        const int code = k + categoryType * 100;
        for (const Tbl_User_Items* row : owned)
            if (row->item_id == code) {
                isBuy = true;
                if (row->item_param01 == 1) isSet = true;
            }
        bool release = true;
        // Categories 6 to 8 open in a chain: the first is open from the start and each later one
        // needs the one before it owned.
        if (categoryType == 6 || categoryType == 7 || categoryType == 8) release = k == 0 || previousOwned;
        else if (categoryType == 30) release = isBuy;
        previousOwned = isBuy;
        auto* item = o->GetComponent<PlacementShopItem>();
        item->Bind();
        // The last 6 letters, Button, are cut off, so BuyButton becomes, for example, Buy
        // shop_house_3.
        for (const char* b : {"BuyButton", "SetButton", "RemoveButton"})
            if (GameObject* c = o->FindChild(b)) c->SetName(std::string(b).substr(0, std::string(b).size() - 6) + " " + sprite);
        item->placementShopItemManager = this;
        item->Initialize(k, categoryType, items[static_cast<size_t>(k)].cost, LockText(categoryType, k), sprite,
                         jp ? items[static_cast<size_t>(k)].nameJp : items[static_cast<size_t>(k)].nameUs, release,
                         isBuy, isSet);
        o->SetActive(true);
        item->Check();
        // Rows go in by number, so the list index equals the row's number; Buy relies on this to
        // find the next row.
        placementShopItemList.emplace_back(item);
    }
}

void PlacementShopItemManager::OnFrame() {
    for (auto& r : placementShopItemList) {
        PlacementShopItem* row = r.Get();
        if (!row) continue;
        const float y = row->transform().Position().y;
        const bool on = y >= BodyBandLow && y <= BodyBandHigh;
        if (GameObject* body = row->myItems.Get(); body && body->ActiveSelf() != on) body->SetActive(on);
    }
}

void PlacementShopItemManager::Buy(PlacementShopItem* pitem) {
    if (!pitem) return;
    const bool debug = DavoRevoManager::DebugMode;
    if (!debug) {
        // Having exactly the price is enough. A shortage stops here before anything is saved: it
        // opens the coin shop, or for category 40 sets a flag on the aquarium manager.
        if (categoryType != 40 && UserSave::StatusCoin < pitem->price) {
            Show(coinShopDialog, true);
            return;
        }
        if (categoryType == 40 &&
            (UserSave::NewUser2List.empty() || UserSave::NewUser2List[0].status_asset2 < pitem->price)) {
            // An empty NewUser2List counts as too little, which is what lets the payment below
            // index its first entry.
            AquariumManager::NotEnoughAsset2Flg = true;
            return;
        }
    }
    const int code = pitem->number + categoryType * 100;
    // Paid only with the item's row saved, in one transaction.
    const bool saved = ShopCommit::Run([&] {
        // Debug mode skips the payment, but the item's row is still saved.
        if (!debug) {
            if (categoryType == 40) UserSave::NewUser2List[0].status_asset2 -= pitem->price;
            else UserSave::StatusCoin -= pitem->price;
        }
        UserSave::BuyItems(categoryType, code);
        return true;
    });
    // On failure the row keeps its flags and an open purchase dialog stays open.
    if (!saved) return;
    pitem->isBuy = true;
    // Buying number 2 releases row 3 at once, without a rebuild; after the last item there is no
    // row to release.
    const size_t next = static_cast<size_t>(pitem->number) + 1;
    if (next < placementShopItemList.size())
        if (PlacementShopItem* n = placementShopItemList[next].Get()) n->isRelease = true;
    if (dogMotionDialog && categoryType == 6 && pitem->number >= 1 && pitem->number <= 18) {
        // Numbers 1 to 18 map to sprites 0 to 17; number 0 opens no dialog, and a list too short
        // leaves the old picture.
        const size_t motion = static_cast<size_t>(pitem->number - 1);
        if (Sprite* s = uiSprite.Get(); s && motion < dogMotionSpriteList.size()) s->spriteName = dogMotionSpriteList[motion];
        if (auto* d = dogMotionDialog->GetComponent<DialogOpenClose>()) d->Open();
        else dogMotionDialog->SetActive(true);
        if (ORMAccessMst* mst = MasterSave::oRMAccessMst.Get()) MasterSave::MstDogHouseList = mst->GetMstDogHouse();
    }
    int count = 0;
    for (const Tbl_User_Items& row : UserSave::UserItemsList)
        if (row.category_id == categoryType) ++count;
    // The second argument is 4, 5 or 6 for categories 6, 7 and 8; once more than two items of the
    // category are listed the judge is not called.
    if (count <= 2 && (categoryType == 6 || categoryType == 7 || categoryType == 8) && achieveJudge)
        achieveJudge(7, categoryType - 2);
    const bool aquariumList = static_cast<bool>(aquariumDecorationBuyDialog);
    Show(aquariumDecorationBuyDialog, false);
    if (!debug) {
        // Goods names in history events are always Japanese.
        const std::vector<MasterItem> items = MasterItems(categoryType);
        const size_t k = static_cast<size_t>(pitem->number);
        Morva::WebService::CommonHistory h;
        h.type = kHistoryItemPurchase;
        h.string01 = Utility::GenerateId.Get();
        h.string02 = k < items.size() ? items[k].nameJp : std::string();
        h.string03 = UserSave::DogName;
        h.int01 = 1;
        h.int02 = categoryType;
        h.int03 = 1;
        h.int04 = aquariumList ? 1 : 0;
        h.int05 = pitem->number;
        h.int30 = Utility::VersionCode();
        Morva::WebService::Service::InsertCommonHistory(h);
    }
}

void PlacementShopItemManager::Set(PlacementShopItem* pitem) {
    if (!pitem) return;
    const int code = pitem->number + categoryType * 100;
    const bool single = !Decoration(categoryType);
    // A decoration whose object stands in the scene keeps its place.
    Vector2 at{0, 0};
    // The position hook counts items from 1. With no hook or no answer the item is stored at 0, 0.
    if (!single && itemPosition)
        if (auto p = itemPosition(categoryType, pitem->number + 1)) at = *p;
    const bool saved = ShopCommit::Run([&] {
        UserSave::UpdateItemUseOn(categoryType, code, UserSave::Truncate(at.x), UserSave::Truncate(at.y));
        // The chosen one in use, every other one of its kind not, in the same transaction.
        if (single) UserSave::UpdateItemUseOff(categoryType, code, 0, 0);
        UserSave::LoadItems();
        return true;
    });
    if (!saved) return;
    pitem->isSet = true;
    // Brings the rows on screen in line with the saved change: one in use, the others off.
    if (single)
        for (auto& r : placementShopItemList)
            if (PlacementShopItem* row = r.Get(); row && row != pitem) row->isSet = false;
    if (!single) SetDecorationInScene(pitem->number + 1, true);
}

void PlacementShopItemManager::Remove(PlacementShopItem* pitem) {
    if (!pitem) return;
    const int code = pitem->number + categoryType * 100;
    const bool saved = ShopCommit::Run([&] {
        UserSave::UpdateDecorationOff(categoryType, code, 0, 0);
        UserSave::LoadItems();
        return true;
    });
    if (!saved) return;
    // isBuy stays true, so Check offers the set button again.
    pitem->isSet = false;
    SetDecorationInScene(pitem->number + 1, false);
}

void PlacementShopItemManager::SetDecorationInScene(int type, bool on) {
    // With the hook unset, the saved state changes but this call does nothing in the scene.
    const auto& hook = on ? itemOn : itemOff;
    if (hook) hook(categoryType, type);
}

void PlacementShopItemManager::AquariumDecirationBuyDialogSetButton(PlacementShopItem* pitem) {
    if (!pitem) return;
    Show(aquariumDecorationBuyDialog, true);
    if (Sprite* s = aquariumDecprationBuyUISprite.Get())
        if (Sprite* p = pitem->pictureUISprite.Get()) s->spriteName = p->spriteName;
    if (Label* l = aquariumDecprationBuyUILabel.Get())
        if (Label* p = pitem->coinUILabel.Get()) l->text = p->text;
    // Held until the dialog's button calls Buy; if a rebuild destroys the row first, Buy gets null
    // and returns.
    placementShopItemDecorationTemp = pitem;
}

void PlacementShopItemManager::AquariumDecirationBuyButton() { Buy(placementShopItemDecorationTemp.Get()); }

// ---- the decoration tabs ----

void DecorationShopChange::OnEnabled() {
    // Claims the other tab is open, since ChangeButtonNormal returns at once unless nowType is 1;
    // that call then leaves it at 0.
    nowType = 1;
    ChangeButtonNormal();
}

void DecorationShopChange::ChangeButtonNormal() {
    if (nowType != 1) return;
    Show(noDecorationPlacement, true);
    Show(exDecorationPlacement, false);
    if (Sprite* s = noTabUISprite.Get()) s->spriteName = "tab_1";
    if (Sprite* s = exTabUISprite.Get()) s->spriteName = "tab_2";
    nowType = 0;
}

void DecorationShopChange::ChangeButtonEx() {
    // 0 is the normal tab and 1 the ex tab, so pressing the tab already open changes nothing.
    if (nowType != 0) return;
    Show(noDecorationPlacement, false);
    Show(exDecorationPlacement, true);
    if (Sprite* s = noTabUISprite.Get()) s->spriteName = "tab_2";
    if (Sprite* s = exTabUISprite.Get()) s->spriteName = "tab_3";
    nowType = 1;
}

const Platform::MethodTable* DecorationShopChange::Methods() const {
    static const Platform::MethodTable table{
        {"ChangeButtonNormal", Platform::Method(&DecorationShopChange::ChangeButtonNormal)},
        {"ChangeButtonEx", Platform::Method(&DecorationShopChange::ChangeButtonEx)}};
    return &table;
}
