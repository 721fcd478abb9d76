// The shop screens. Layout in design pixels (450 x 800, origin at the centre, y up): a header with
// the page's title and balances, a row of tabs, the page's clipped list between design y -274
// and 274 (world y +-2.74: the band in which rows answer presses), and sub-tabs and the close
// button below it.
#include "aquarium/ShopScreens.h"

#include <functional>
#include <string>
#include <vector>

#include "aquarium/AquariumManager.h"
#include "aquarium/AssetChangeDialog.h"
#include "aquarium/CurrencyLabels.h"
#include "aquarium/DiamondShopManager.h"
#include "aquarium/ItemAquarium.h"
#include "aquarium/PlacementShopItem.h"
#include "aquarium/ProductButtons.h"
#include "platform/Panel.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"
#include "pond/DavoRevoManager.h"
#include "pond/PondDecoration.h"
#include "pond/PondWidgets.h"
#include "shell/AudioManager.h"
#include "shell/MainManager.h"
#include "ui/DialogOpenClose.h"

using namespace Platform;
using Morva::Android::BillingProductId;
using DetailType = DiamondShopManager::DetailType;

namespace {

// Depths of the shop being built: over the scene's HUD and panels, its dialogs below the
// scene's alerts (the aquarium's not-enough dialogs).
struct Band {
    // Each field is a base that the builders add small offsets to, so the gaps between the bases
    // are part of the design. Rows reach list + 7, the header reaches top + 8, and the dialogs
    // reach dialog + 26 in the pond and dialog + 16 in the aquarium. An offset that runs past the
    // next base would draw over the layer above.
    int shop, list, top, dialog, panel;
};
// With the pond's numbers the veil is at 700, the frame at 701, the list's own collider at 719,
// rows from 720 to 727, the header and tabs from 760, dialogs from 800 and the purchase messages
// at 840 and 841. The aquarium band keeps the same order in tighter steps.
constexpr Band kPondBand{700, 720, 760, 800, 840};
constexpr Band kAquariumBand{360, 370, 390, 460, 490};
// These are working values for the builders, not settings of a live shop. They are read while
// widgets are made and end up as plain depths in those widgets, so building a second shop with
// another band leaves the first one as it was. Click handlers must not read them, because by then
// they hold the band of whichever shop was built last.
int kShop = 0, kList = 0, kShopTop = 0, kDialog = 0, kPanel = 0;
// Must run before MakeShop. Until then the bases are 0 and the veil, the rows and the dialogs
// would all start from the same depth.
void UseBand(const Band& b) {
    kShop = b.shop;
    kList = b.list;
    kShopTop = b.top;
    kDialog = b.dialog;
    kPanel = b.panel;
}

const Color Ink{0.27f, 0.17f, 0.08f, 1};
const Color Soft{0.45f, 0.33f, 0.2f, 1};
const Color White = Color::White();

// The clipped window of every list: world y -2.74 to 2.74.
constexpr float kClipHalf = 274;

// Shop roots, pages and dialogs are made with `active` false and then filled, so they stay out of
// sight until something switches them on.
GameObject* Node(GameObject* parent, const std::string& name, Vector3 pos = {}, bool active = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = pos;
    o->SetActive(active);
    return o;
}

// An empty sprite name is allowed: the row templates start their "Picture" that way and
// PlacementList fills it in afterwards.
Sprite* Pic(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h, int depth,
            Vector3 pos = {}) {
    Sprite* s = AddWidget<Sprite>(parent, name, w, h, depth, pos);
    s->spriteName = sprite;
    return s;
}

// A label on a text key (kept in the current language), or on a plain text when `key` is empty.
Label* Text(GameObject* parent, const std::string& name, const std::string& key, int size, int w, int h, int depth,
            Vector3 pos = {}, Color color = Ink, const std::string& plain = "") {
    Label* l = AddWidget<Label>(parent, name, w, h, depth, pos);
    l->fontSize = size;
    l->color = color;
    // The text is looked up at once as well as being handed to PondText, so the label is right
    // from the moment it is built. When a key is given, `plain` is ignored. Labels that other code
    // writes numbers into must be made without a key, so that no PondText is tied to them.
    if (!key.empty()) {
        l->gameObject()->AddComponent<PondText>()->key = key;
        l->text = PondText::Lookup(key);
    } else {
        l->text = plain;
    }
    return l;
}

// Passing nullptr for `call` gives a button with no handler, for callers that can set it only
// after the button or its companions exist (pack cards, drop packs, equipment sub-tabs). Such a
// caller must also play the click sound itself, because the sound is part of the handler made
// here.
GameObject* Btn(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h, int depth,
                Vector3 pos, std::function<void()> call, const std::string& captionKey = "", int captionSize = 20,
                Color captionColor = White) {
    Sprite* s = Pic(parent, name, sprite, w, h, depth, pos);
    GameObject* o = s->gameObject();
    auto* col = o->AddComponent<Collider>();
    col->depth = depth;
    auto* b = o->AddComponent<Button>();
    if (call) b->onClick = [call] {
        AudioManager::Play(Audio::SeAllButton);
        call();
    };
    // The caption is a child one depth above its picture and 6 pixels smaller each way: a 170 x 56
    // button gets a 164 x 50 caption.
    if (!captionKey.empty()) Text(o, "Caption", captionKey, captionSize, w - 6, h - 6, depth + 1, {}, captionColor);
    return o;
}

// Sets a fixed state and does not flip it: `on` is chosen when the handler is made. The object is
// held through a Ref and checked at each call, so a handler that outlives its object does nothing.
std::function<void()> Toggle(GameObject* o, bool on) {
    Ref<GameObject> ref(o);
    return [ref, on] {
        if (GameObject* g = ref.Get()) g->SetActive(on);
    };
}

// A dialog over the shop: a veil that swallows taps, a frame, a title and a close button.
struct Dlg {
    GameObject* root;
};
// Starts hidden. Offsets from `depth` are 0 for the veil, 1 for the frame, 3 for the title and 6
// for the close button, and callers place their content from 2 to 4. Positions follow the size: a
// 380 x 340 dialog has its title at y 134 and its close button at (162, 142).
Dlg Dialog(GameObject* parent, const std::string& name, const std::string& titleKey, int w, int h, int depth) {
    GameObject* d = Node(parent, name, {}, false);
    Sprite* veil = Pic(d, "Veil", "white", 450, 800, depth);
    veil->color = {0.05f, 0.03f, 0.0f, 0.55f};
    veil->gameObject()->AddComponent<Collider>()->depth = depth;
    Pic(d, "Frame", "shop_dialog", w, h, depth + 1);
    if (!titleKey.empty())
        Text(d, "Title", titleKey, 24, w - 60, 40, depth + 3, {0, float(h) / 2 - 36, 0}, Ink);
    d->AddComponent<DialogOpenClose>();
    // The name is built from the dialog's own, for example "diamondUseDialogClose", so close
    // buttons of different dialogs can be told apart. DialogOpenClose is looked up at the press,
    // and closing is left to its Tap; switching the dialog off directly is the fallback for one
    // without that component.
    Btn(d, name + "Close", "shop_button_close", 46, 46, depth + 6, {float(w) / 2 - 28, float(h) / 2 - 28, 0}, [r = Ref<GameObject>(d)] {
        if (GameObject* g = r.Get()) {
            if (auto* anim = g->GetComponent<DialogOpenClose>()) anim->Tap();
            else g->SetActive(false);
        }
    });
    return {d};
}

// ---- tabs and pages ----

// The shop's pages: one shown at a time, its tab lit. A page shown by any means (a not-enough
// dialog's button, the coin dialog's link) takes the tabs with it.
class ShopTabs : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<ShopTabs>(*this); }
    // Pairs a page with the picture of its tab, so that Select can change both in one pass.
    // AddPage appends the entries.
    struct Page {
        Ref<GameObject> page;
        Ref<Sprite> tab;
    };
    std::vector<Page> pages;
    // Scene objects that would draw over the shop's header (the aquarium's settings gear): hidden
    // while the shop is open.
    std::vector<std::string> hideWhileOpen;
    // Remembers which of the named objects were found and hidden, so that OnDisabled brings back
    // exactly those. A name that is not in the scene is skipped. The list is cleared first so that
    // nothing from an earlier opening is carried over.
    void OnEnabled() override {
        hidden_.clear();
        for (const std::string& name : hideWhileOpen)
            if (GameObject* o = Engine::Current().Find(name)) {
                o->SetActive(false);
                hidden_.emplace_back(o);
            }
    }
    void OnDisabled() override {
        for (auto& r : hidden_)
            if (GameObject* o = r.Get()) o->SetActive(true);
        hidden_.clear();
    }
    // Switching a page on can call back into here through ShopPage::OnEnabled, and `selecting_`
    // makes that inner call return at once while the outer loop finishes. Entered from a tab press
    // the roles are reversed: with Coins shown and Golden pressed, Golden is already on, its
    // OnEnabled calls Select(Golden), and the loop turns Coins off and swaps both tab pictures. A
    // page that was not registered would leave all pages off and all tabs unlit.
    void Select(GameObject* page) {
        if (selecting_) return;
        selecting_ = true;
        for (Page& p : pages) {
            const bool on = p.page.Get() == page;
            // SetActive is called just where the state differs, so a page that is already right is
            // not switched again.
            if (GameObject* g = p.page.Get(); g && g->ActiveSelf() != on) g->SetActive(on);
            if (Sprite* t = p.tab.Get()) t->spriteName = on ? "shop_tab_on" : "shop_tab_off";
        }
        selecting_ = false;
    }
    // The shop is switched on before the page is selected. It may come up with the page it was
    // closed on, and the Select that follows replaces that one: closed on Coins and opened for
    // "ShopPageItems", it ends on Items. An unknown name returns false and leaves the shop as it
    // was, open or closed.
    bool Open(const std::string& name) {
        for (Page& p : pages)
            if (GameObject* g = p.page.Get(); g && g->Name() == name) {
                gameObject()->SetActive(true);
                Select(g);
                return true;
            }
        return false;
    }

private:
    bool selecting_ = false;
    std::vector<Ref<GameObject>> hidden_;
};

class ShopPage : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<ShopPage>(*this); }
    Ref<ShopTabs> tabs;
    // This is what lets other code show a page with a plain SetActive(true) and no knowledge of
    // the tabs. The shop root is checked first, so that a page does not become the selected one
    // inside a shop that is switched off.
    void OnEnabled() override {
        if (ShopTabs* t = tabs.Get()) {
            if (!t->gameObject()->ActiveSelf()) t->gameObject()->SetActive(true);
            t->Select(gameObject());
        }
    }
};

// A bundle of raw pointers for use during the build; handlers that live on capture a Ref instead.
// The fields are filled in steps: DiamondDialogs sets `diamonds`, which PackGrid then needs, and
// DropPage sets `dropPage`, which LinkNotEnoughToDrops needs.
struct Shop {
    GameObject* root = nullptr;
    ShopTabs* tabs = nullptr;
    DiamondShopManager* diamonds = nullptr;
    GameObject* dropPage = nullptr;
};

// The shop's frame, header and close button; pages are added with AddPage.
Shop MakeShop(GameObject* parent, const std::string& name) {
    Shop s;
    s.root = Node(parent, name, {}, false);
    Sprite* veil = Pic(s.root, "Veil", "white", 450, 800, kShop);
    veil->color = {0.05f, 0.03f, 0.0f, 0.6f};
    // The collider lies at the bottom of the shop's band and covers the full 450 x 800 design
    // area, so a tap that misses the shop's own controls stops here and does not reach the scene
    // below.
    veil->gameObject()->AddComponent<Collider>()->depth = kShop;
    Pic(s.root, "Frame", "shop_frame", 440, 790, kShop + 1);
    s.tabs = s.root->AddComponent<ShopTabs>();
    // Closing hides the root and leaves the pages as they are, so the shop keeps its selected page
    // while closed.
    Btn(s.root, "ShopClose", "shop_button_close", 52, 52, kShopTop + 8, {184, 370, 0}, Toggle(s.root, false));
    return s;
}

// One page with its tab (x of the tab), title and the balances it spends.
enum class Balance { Coin, Golden, Silver, Drops };
// Creates the page hidden, then its tab on the shop root and not on the page, so that the tabs
// stay visible whichever page is shown. The page's position in `pages` has no meaning; Open finds
// pages by name, so names must be unique within a shop.
GameObject* AddPage(Shop& s, const std::string& name, const std::string& tabName, const std::string& tabKey, float tabX,
                    int tabW, const std::string& titleKey, std::vector<Balance> balances) {
    GameObject* page = Node(s.root, name, {}, false);
    page->AddComponent<ShopPage>()->tabs = s.tabs;
    Text(page, "PageTitle", titleKey, 26, 320, 40, kShopTop + 2, {-20, 372, 0}, Ink);
    // Balances, centred under the title.
    const float step = 128;
    // Starts half the total spread to the left so that the row of chips is centred. One balance
    // sits at x 0; two sit at -64 and 64.
    float x = -step * static_cast<float>(balances.size() - 1) / 2;
    for (Balance b : balances) {
        // Both arrays are indexed by the Balance value, so their order must match the enum. A new
        // balance needs an entry in each of them and a case in the switch below.
        static const char* names[] = {"CoinBalance", "GoldenBalance", "SilverBalance", "DropBalance"};
        static const char* icons[] = {"coin", "aquarium_icon_golden_fish", "aquarium_icon_silver_fish", "shop_icon_drop"};
        const int k = static_cast<int>(b);
        GameObject* chip = Node(page, names[k], {x, 336, 0});
        Pic(chip, "Back", "shop_balance", 120, 34, kShopTop);
        Pic(chip, "Icon", icons[k], 30, 30, kShopTop + 2, {-42, 0, 0});
        // Made with an empty key so that it is a plain label. The "0" stands until the component
        // added in the switch writes the real amount.
        Label* l = Text(chip, "Value", "", 20, 80, 30, kShopTop + 2, {14, 0, 0}, Ink, "0");
        switch (b) {
        case Balance::Coin: l->gameObject()->AddComponent<HaveCoinUILabelSet>(); break;
        case Balance::Golden: l->gameObject()->AddComponent<HaveAsset1UILabelSet>(); break;
        case Balance::Silver: l->gameObject()->AddComponent<HaveAsset2UILabelSet>(); break;
        case Balance::Drops: l->gameObject()->AddComponent<DiamondTextSet>(); break;
        }
        x += step;
    }
    Ref<GameObject> ref(page);
    // The tab just switches its page on; ShopPage::OnEnabled then calls Select, which hides the
    // other page and lights this tab. Pressing the tab of the page already shown changes nothing
    // beyond playing the sound.
    GameObject* tab = Btn(s.root, tabName, "shop_tab_off", tabW, 40, kShopTop + 2, {tabX, 298, 0}, [ref] {
        if (GameObject* p = ref.Get()) p->SetActive(true);
    }, tabKey, 17, Ink);
    s.tabs->pages.push_back({page, tab->GetComponent<Sprite>()});
    return page;
}

// A clipping, dragged list in the shop's window.
GameObject* ScrollList(GameObject* page, const std::string& name) {
    // The clip panel, the scroll view and the background collider share one node, and rows are
    // added as its children. The window is 430 wide and 548 high, which matches the band from -274
    // to 274.
    GameObject* content = Node(page, name);
    auto* clip = content->AddComponent<Panel>();
    clip->clipping = Panel::Clipping::SoftClip;
    clip->clipCenter = {0, 0};
    clip->clipSize = {430, 2 * kClipHalf};
    auto* view = content->AddComponent<ScrollView>();
    view->movement = ScrollView::Movement::Vertical;
    // Drags that start between rows move the list too.
    auto* col = content->AddComponent<Collider>();
    // The size is given by hand because this node has no picture of its own. The depth is one
    // below the rows, so a row or a button under the finger gets the press first and this collider
    // catches just the gaps.
    col->size = {430, 2 * kClipHalf};
    col->depth = kList - 1;
    return content;
}

// ---- placement lists ----

// The row template of a list: one column of wide rows, or (aquarium decorations) tiles.
PlacementShopItem* RowTemplate(GameObject* list, bool tile) {
    // The first row is placed 6 pixels below the top of the window: 274 - 60 - 6 = 208 for a 120
    // high row and 274 - 80 - 6 = 188 for a 160 high tile. The tile's x of -110 puts it in the
    // left column, spanning -212 to -8.
    const int w = tile ? 204 : 410, h = tile ? 160 : 120;
    const float top = kClipHalf - static_cast<float>(h) / 2 - 6;
    GameObject* row = Node(list, "Row Template", {tile ? -110.0f : 0.0f, top, 0});
    auto* item = row->AddComponent<PlacementShopItem>();
    // Both layouts below use the same child names ("Picture", "Name", "Price", "BuyButton" and so
    // on), so code that finds the parts by name works with either. A part renamed in one branch
    // has to be renamed in the other too.
    GameObject* body = Node(row, "Body");
    Sprite* back = Pic(body, "Back", tile ? "shop_tile" : "shop_row", w, h, kList);
    back->gameObject()->AddComponent<Collider>()->depth = kList;
    back->gameObject()->AddComponent<DragScrollView>();
    // Makes a row button without a handler. DragScrollView is on the button as well as on the
    // row's back, so a drag that begins on a button still moves the list.
    auto button = [&](const char* name, const char* sprite, const char* key, Vector3 pos, int bw, int bh) {
        GameObject* b = Pic(body, name, sprite, bw, bh, kList + 3, pos)->gameObject();
        b->AddComponent<Collider>()->depth = kList + 3;
        b->AddComponent<Button>();
        b->AddComponent<DragScrollView>();
        Text(b, "Caption", key, 19, bw - 8, bh - 6, kList + 4, {}, White);
    };
    if (tile) {
        Pic(body, "Picture", "", 84, 84, kList + 2, {0, 24, 0});
        Text(body, "Name", "", 17, 190, 24, kList + 2, {0, -30, 0});
        Label* price = Text(body, "Price", "", 18, 80, 26, kList + 2, {-36, -58, 0}, Ink);
        price->pivot = Pivot::Left;
        // The icon is a child of the price label, so it moves and hides together with the price.
        // Its x counts from the label: -62 - 14 puts it at -76 in the tile.
        Pic(price->gameObject(), "Icon", "aquarium_icon_silver_fish", 24, 24, kList + 2, {-14, 0, 0});
        // Set again after the pivot has changed, because with a left pivot the x is where the text
        // begins. Longer prices then grow to the right and keep their distance from the icon.
        price->transform().localPosition = {-62, -58, 0};
        // The three buttons lie on exactly the same spot and depth, so at most one of them may be
        // active at a time. The "InUse" text has its own place on the left of the row.
        button("BuyButton", "shop_button_buy", "Shop_Buy", {56, -58, 0}, 84, 36);
        button("SetButton", "shop_button_set", "Shop_Set", {56, -58, 0}, 84, 36);
        button("RemoveButton", "shop_button_remove", "Shop_Remove", {56, -58, 0}, 84, 36);
        Pic(body, "UseCheck", "shop_in_use", 34, 34, kList + 5, {-78, 56, 0});
        Text(body, "InUse", "Shop_InUse", 16, 80, 22, kList + 5, {-44, -58, 0}, {0.2f, 0.5f, 0.2f, 1});
        GameObject* lock = Node(body, "Lock");
        // Depth + 6 puts the veil over the buttons (+3), their captions (+4) and the in-use marks
        // (+5), while the padlock and the lock text at +7 stay readable. The veil is a picture
        // without a collider, so it dims the row but takes no press itself.
        Pic(lock, "Veil", "shop_lock_veil", w, h, kList + 6);
        Pic(lock, "Padlock", "shop_lock", 40, 40, kList + 7, {0, 10, 0});
        Text(body, "LockText", "", 15, 190, 24, kList + 7, {0, -40, 0}, White);
    } else {
        Pic(body, "Picture", "", 96, 96, kList + 2, {-148, 0, 0});
        Label* name = Text(body, "Name", "", 22, 230, 30, kList + 2, {-90, 26, 0});
        name->pivot = Pivot::Left;
        Label* price = Text(body, "Price", "", 21, 120, 28, kList + 2, {-62, -22, 0}, Ink);
        price->pivot = Pivot::Left;
        Pic(price->gameObject(), "Icon", "coin", 26, 26, kList + 2, {-16, 0, 0});
        price->transform().localPosition = {-62, -22, 0};
        button("BuyButton", "shop_button_buy", "Shop_Buy", {134, -10, 0}, 112, 52);
        button("SetButton", "shop_button_set", "Shop_Set", {134, -10, 0}, 112, 52);
        button("RemoveButton", "shop_button_remove", "Shop_Remove", {134, -10, 0}, 112, 52);
        Pic(body, "UseCheck", "shop_in_use", 40, 40, kList + 5, {-186, 40, 0});
        Label* inUse = Text(body, "InUse", "Shop_InUse", 19, 120, 26, kList + 5, {-90, -22, 0}, {0.2f, 0.5f, 0.2f, 1});
        inUse->pivot = Pivot::Left;
        inUse->transform().localPosition = {-30, -22, 0};
        GameObject* lock = Node(body, "Lock");
        Pic(lock, "Veil", "shop_lock_veil", w, h, kList + 6);
        Pic(lock, "Padlock", "shop_lock", 44, 44, kList + 7, {134, 14, 0});
        Text(body, "LockText", "", 17, 320, 26, kList + 7, {30, -30, 0}, White);
    }
    return item;
}

// Category 40 is the one laid out as tiles; the others passed in here (6, 7, 8, 9 and 30) get wide
// rows. The manager receives a single template row, and its picture is set to the category's first
// sprite so that the template is complete before it is used.
PlacementShopItemManager* PlacementList(GameObject* page, const std::string& name, int category) {
    GameObject* list = ScrollList(page, name);
    auto* m = list->AddComponent<PlacementShopItemManager>();
    m->categoryType = category;
    m->placementShopItem = RowTemplate(list, category == 40);
    if (Sprite* pic = ChildWidget<Sprite>(m->placementShopItem->gameObject(), "Picture").Get())
        pic->spriteName = std::string(PlacementShopItemManager::SpritePrefix(category)) + "1";
    return m;
}

// ---- diamond packs ----

const char* PackName(int k) {
    // The index is the pack's DetailType value, so the order must not change. The slot pack
    // "sheep_3" sits at 11, between "medicine_lv5" at 10 and "medicine_lv6" at 12, which is why
    // the item page's list of packs jumps over 11. There is no range check: k must be from 0 to
    // 19.
    static const char* names[DiamondShopManager::PackCount] = {
        "coins_lv1",    "coins_lv2",    "coins_lv3",    "coins_lv4",    "coins_lv5",    "coins_lv6",    "medicine_lv1",
        "medicine_lv2", "medicine_lv3", "medicine_lv4", "medicine_lv5", "sheep_3",      "medicine_lv6", "medicine_lv7",
        "goldenfish_1", "goldenfish_2", "goldenfish_3", "goldenfish_4", "goldenfish_5", "goldenfish_6"};
    return names[k];
}

std::string PackSprite(int k) { return std::string("shop_pack_") + PackName(k); }

// A pack card: picture, name, amount, price in drops.
GameObject* PackCard(GameObject* parent, DiamondShopManager* shop, int k, Vector3 pos) {
    // Amount and price are taken from the manager's table when the card is built and written as
    // fixed texts. A later change to the table would not reach cards that already exist.
    const DiamondShopManager::DiamondParameter& p = shop->diamonParameterArray[static_cast<size_t>(k)];
    Ref<DiamondShopManager> ref(shop);
    const auto dt = static_cast<DetailType>(k);
    GameObject* card = Btn(parent, std::string("Pack ") + PackName(k), "shop_pack_card", 196, 168, kList, pos, nullptr);
    auto* use = card->AddComponent<DiamondUseButton>();
    use->diamondShopManager = shop;
    use->detailType = dt;
    // Replaces the handler that Btn was told not to make, so it plays the sound too. The card
    // passes on just its pack type; the manager is shared by all cards of the shop and is checked
    // at each press.
    card->GetComponent<Button>()->onClick = [ref, dt] {
        AudioManager::Play(Audio::SeAllButton);
        if (DiamondShopManager* m = ref.Get()) m->UseButton(dt);
    };
    card->AddComponent<DragScrollView>();
    Pic(card, "Picture", PackSprite(k), 84, 84, kList + 2, {0, 30, 0});
    Text(card, "Name", "Shop_Pack_" + std::to_string(k), 17, 186, 24, kList + 2, {0, -22, 0});
    Text(card, "Amount", "", 18, 186, 24, kList + 2, {0, -44, 0}, Soft, "x" + DiamondUseDialog::Thousands(p.getNum));
    Pic(card, "Price Back", "shop_price_band", 150, 30, kList + 1, {0, -68, 0});
    Pic(card, "Drop", "shop_icon_drop", 24, 24, kList + 3, {-26, -68, 0});
    Text(card, "Price", "", 19, 80, 26, kList + 3, {14, -68, 0}, White, std::to_string(p.useNum));
    return card;
}

// A grid of pack cards in a scrolling list.
GameObject* PackGrid(GameObject* page, const std::string& name, DiamondShopManager* shop, const std::vector<int>& packs,
                     float top = kClipHalf - 90) {
    // Two columns at x -102 and 102, with rows 178 apart for cards 168 high. The default top is
    // 184, which leaves 6 pixels above the first card. With seven packs the last has i = 6, and i
    // / 2 = 3 in whole numbers gives y = 184 - 534 = -350, below the window and reached by
    // dragging.
    GameObject* list = ScrollList(page, name);
    for (size_t i = 0; i < packs.size(); ++i) {
        const float x = i % 2 == 0 ? -102.0f : 102.0f;
        const float y = top - 178.0f * static_cast<float>(i / 2);
        PackCard(list, shop, packs[i], {x, y, 0});
    }
    return list;
}

// The diamond shop's three dialogs, shared by every pack page of one shop.
void DiamondDialogs(Shop& s, GameObject* parent) {
    // The manager lives on the shop root, so there is one for each shop. This has to run before
    // any pack page is built, because PackCard reads the manager's table.
    auto* manager = s.root->AddComponent<DiamondShopManager>();
    s.diamonds = manager;
    Ref<DiamondShopManager> m(manager);

    Dlg confirm = Dialog(parent, "diamondUseDialog", "Shop_ConfirmTitle", 380, 340, kDialog);
    auto* dialog = confirm.root->AddComponent<DiamondUseDialog>();
    // The list is filled in pack order, so a pack's index is also the index of its picture, the
    // same one its card shows.
    for (int k = 0; k < DiamondShopManager::PackCount; ++k) dialog->spriteList.push_back(PackSprite(k));
    Text(confirm.root, "PayText", "Shop_Pay", 18, 120, 24, kDialog + 3, {-96, 84, 0}, Soft);
    Pic(confirm.root, "PayIcon", "shop_icon_drop", 60, 60, kDialog + 3, {-96, 36, 0});
    dialog->useUILabel = Text(confirm.root, "useUILabel", "", 24, 150, 32, kDialog + 3, {-96, -14, 0});
    Pic(confirm.root, "Arrow", "shop_arrow", 46, 36, kDialog + 3, {0, 30, 0});
    Text(confirm.root, "GetText", "Shop_Get", 18, 120, 24, kDialog + 3, {96, 84, 0}, Soft);
    dialog->getItemUISprite = Pic(confirm.root, "getItemUISprite", PackSprite(0), 72, 72, kDialog + 3, {96, 36, 0});
    dialog->getUILabel = Text(confirm.root, "getUILabel", "", 24, 170, 32, kDialog + 3, {96, -14, 0});
    Btn(confirm.root, "DiamondConfirm", "shop_button_buy", 170, 56, kDialog + 4, {0, -100, 0}, [m] {
        if (DiamondShopManager* x = m.Get()) x->UseConfirmButton();
    }, "Shop_Confirm", 22);
    manager->diamondUseDialog = dialog;

    // Ten depths above the confirm dialog, whose highest part is at + 6. This dialog's veil
    // therefore covers an open confirm dialog completely and takes the taps meant for it.
    Dlg notEnough = Dialog(parent, "diamondNotEnumDialog", "Shop_NotEnoughDropsTitle", 380, 300, kDialog + 10);
    Text(notEnough.root, "Text", "Shop_NotEnoughDropsText", 20, 330, 60, kDialog + 13, {0, 30, 0});
    manager->diamondNotEnumDialog = notEnough.root;

    Dlg done = Dialog(parent, "diamondSuccessDialog", "Shop_SuccessTitle", 340, 240, kDialog + 10);
    Pic(done.root, "Sparkle", "shop_sparkle", 120, 70, kDialog + 12, {0, 10, 0});
    Btn(done.root, "SuccessOK", "shop_button_set", 140, 50, kDialog + 14, {0, -70, 0}, Toggle(done.root, false), "Shop_OK", 22);
    manager->successDialog = done.root;
}

// The page of the six drop packs: product buttons behind the store gate, with their panels.
GameObject* DropPage(Shop& s, GameObject* page) {
    Text(page, "StoreUnavailable", "Shop_StoreUnavailable", 20, 380, 60, kList, {0, 60, 0}, Soft);
    // The panel starts hidden and the "StoreUnavailable" label lies on the page beside it, not
    // inside it, so either can be shown without the other. OpenBilling, added to the panel at the
    // end, is given that label.
    GameObject* panel = Node(page, "DropPackPanel", {}, false);
    Sprite* back = Pic(panel, "Back", "shop_row", 420, 540, kList + 1);
    back->color = {1, 1, 1, 1};
    // The three messages are placed at kPanel, above the dialogs. The two result messages carry a
    // PondEffect with a life of 2.5; this one has none, because a purchase has no fixed length,
    // and is handed to each billing button as its `finally` object.
    GameObject* running = Node(page, "PurchaseRunning", {}, false);
    Pic(running, "Plate", "shop_message", 340, 90, kPanel, {0, -10, 0});
    Text(running, "Text", "Shop_PurchaseRunning", 22, 300, 40, kPanel + 1, {0, -10, 0});
    GameObject* ok = Node(page, "PurchaseSuccess", {}, false);
    Pic(ok, "Plate", "shop_message", 340, 90, kPanel, {0, -10, 0});
    Text(ok, "Text", "Shop_PurchaseSuccess", 22, 300, 40, kPanel + 1, {0, -10, 0});
    ok->AddComponent<PondEffect>()->life = 2.5f;
    GameObject* failed = Node(page, "PurchaseFailed", {}, false);
    Pic(failed, "Plate", "shop_message", 340, 90, kPanel, {0, -10, 0});
    Text(failed, "Text", "Shop_PurchaseFailed", 22, 300, 40, kPanel + 1, {0, -10, 0});
    failed->AddComponent<PondEffect>()->life = 2.5f;
    // The amounts are matched to products by position: pack i is product 20 + i, its price is
    // entry 20 + i of PriceJpArray, and its picture is number i + 1. For i = 2 that is product 22,
    // 98 drops and "shop_drop_pack_3". A change of order here must be made in step with those
    // tables.
    static const int drops[6] = {10, 46, 98, 217, 450, 950};
    for (int i = 0; i < 6; ++i) {
        const auto product = static_cast<BillingProductId>(20 + i);
        const float x = i % 2 == 0 ? -102.0f : 102.0f;
        // Rows fall at y 180, 10 and -160, so the lowest card ends at -240. That fits the 540 high
        // back, which is why this page has no scrolling list.
        const float y = 180.0f - 170.0f * static_cast<float>(i / 2);
        GameObject* b = Btn(panel, "DropPack" + std::to_string(i + 1), "shop_pack_card", 196, 160, kList + 2, {x, y, 0}, nullptr);
        auto* button = b->AddComponent<BillingControllerCustom>();
        button->billingProductId = product;
        // A flag of the billing component; it is not the Button's handler of the same name, which
        // is set a few lines below and calls OnClick.
        button->onClick = true;
        button->success = ok;
        button->failure = failed;
        button->finally = running;
        Ref<BillingControllerCustom> br(button);
        b->GetComponent<Button>()->onClick = [br] {
            AudioManager::Play(Audio::SeAllButton);
            if (auto* x2 = br.Get()) x2->OnClick();
        };
        Pic(b, "Picture", "shop_drop_pack_" + std::to_string(i + 1), 80, 80, kList + 4, {0, 26, 0});
        Text(b, "Amount", "", 20, 186, 26, kList + 4, {0, -26, 0}, Ink, "x" + std::to_string(drops[i]));
        Pic(b, "Price Back", "shop_price_band_yen", 150, 30, kList + 3, {0, -56, 0});
        // The price is shown through a text key that contains the number from the price table, so
        // each price used here needs its own "Shop_Yen_" text. A new price in the table without
        // one has no caption to look up.
        Text(b, "Price", "Shop_Yen_" + std::to_string(Morva::Android::PriceJpArray[static_cast<size_t>(20 + i)]), 19, 140,
             26, kList + 4, {0, -56, 0}, White);
    }
    panel->AddComponent<OpenBilling>()->unavailable = page->FindChild("StoreUnavailable");
    s.dropPage = page;
    return page;
}

// The "go to the drop page" button of the not-enough-drops dialog.
void LinkNotEnoughToDrops(Shop& s) {
    // Kept apart from DiamondDialogs because the dialog is made before the drop page exists. It
    // must be called after both DiamondDialogs and DropPage; with either the dialog or the page
    // lacking it returns and the button is simply not added.
    GameObject* d = s.diamonds ? s.diamonds->diamondNotEnumDialog.Get() : nullptr;
    if (!d || !s.dropPage) return;
    Ref<GameObject> dialog(d), drops(s.dropPage), confirm(s.diamonds->diamondUseDialog->gameObject());
    // The confirm dialog may still be open underneath, so both dialogs are switched off before the
    // page appears; left open, their veils would cover it. Switching the page on is enough to move
    // the tabs along.
    Btn(d, "GoToDrops", "shop_button_buy", 200, 54, kDialog + 14, {0, -70, 0}, [dialog, drops, confirm] {
        if (GameObject* g = dialog.Get()) g->SetActive(false);
        if (GameObject* g = confirm.Get()) g->SetActive(false);
        if (GameObject* g = drops.Get()) g->SetActive(true);
    }, "Shop_GoToDrops", 20);
}

// The exchange page: six packs of golden fish for silver fish, and their confirm dialog.
void BuildExchange(GameObject* page, GameObject* dialogs) {
    // In this component the 1 values are the golden fish paid and the 2 values the silver fish
    // received: exChangeNum1Array gives the price on a card and exChangeNum2Array the amount, and
    // the two labels of the confirm dialog follow the same rule.
    auto* exchange = page->AddComponent<AssetChangeDialog>();
    Ref<AssetChangeDialog> ref(exchange);
    GameObject* list = ScrollList(page, "ExchangeList");
    for (int i = 0; i < 6; ++i) {
        const float x = i % 2 == 0 ? -102.0f : 102.0f;
        const float y = kClipHalf - 90 - 178.0f * static_cast<float>(i / 2);
        // The position i is the whole link between a card and its exchange: it picks the numbers
        // shown here and is what ExChangeSelectButton receives. Payment has its own step, the
        // confirm button further down, which calls ExChangeConfirmButton.
        GameObject* card = Btn(list, "Exchange" + std::to_string(i + 1), "shop_pack_card", 196, 168, kList, {x, y, 0},
                               [ref, i] {
                                   if (auto* e = ref.Get()) e->ExChangeSelectButton(i);
                               });
        card->AddComponent<DragScrollView>();
        Pic(card, "Picture", "shop_exchange_" + std::to_string(i + 1), 84, 84, kList + 2, {0, 30, 0});
        Pic(card, "Silver", "aquarium_icon_silver_fish", 24, 24, kList + 3, {-40, -30, 0});
        Text(card, "Amount", "", 18, 120, 24, kList + 3, {14, -30, 0}, Ink,
             "x" + DiamondUseDialog::Thousands(exchange->exChangeNum2Array[static_cast<size_t>(i)]));
        Pic(card, "Price Back", "shop_price_band", 150, 30, kList + 1, {0, -66, 0});
        Pic(card, "Golden", "aquarium_icon_golden_fish", 24, 24, kList + 3, {-26, -66, 0});
        Text(card, "Price", "", 19, 80, 26, kList + 3, {14, -66, 0}, White,
             std::to_string(exchange->exChangeNum1Array[static_cast<size_t>(i)]));
    }
    Dlg confirm = Dialog(dialogs, "exChangeDialog", "Shop_ExchangeConfirmTitle", 380, 320, kDialog);
    Pic(confirm.root, "PayIcon", "aquarium_icon_golden_fish", 60, 60, kDialog + 3, {-96, 40, 0});
    exchange->exChangeAsset1UILabel = Text(confirm.root, "exChangeAsset1UILabel", "", 24, 150, 32, kDialog + 3, {-96, -10, 0});
    Pic(confirm.root, "Arrow", "shop_arrow", 46, 36, kDialog + 3, {0, 30, 0});
    Pic(confirm.root, "GetIcon", "aquarium_icon_silver_fish", 60, 60, kDialog + 3, {96, 40, 0});
    exchange->exChangeAsset2UILabel = Text(confirm.root, "exChangeAsset2UILabel", "", 24, 170, 32, kDialog + 3, {96, -10, 0});
    Btn(confirm.root, "ExchangeConfirm", "shop_button_buy", 170, 56, kDialog + 4, {0, -100, 0}, [ref] {
        if (auto* e = ref.Get()) e->ExChangeConfirmButton();
    }, "Shop_ExchangeConfirm", 22);
    exchange->exChangeDialog = confirm.root;
}

} // namespace

namespace ShopScreens {

// Returns false for a null shop, for an object without ShopTabs and for an unknown page name, so
// callers may pass what they have without checking it first.
bool OpenPage(GameObject* shop, const std::string& page) {
    if (!shop) return false;
    auto* tabs = shop->GetComponent<ShopTabs>();
    return tabs && tabs->Open(page);
}

// The order of the steps matters: the depth band first, then the frame, then the diamond manager
// and its dialogs, then the pages that use them. The shop's root is returned still hidden; it
// comes up when one of the entries wired at the end opens a page.
GameObject* BuildPondShop(GameObject* design, DavoRevoManager* pond) {
    UseBand(kPondBand);
    Shop s = MakeShop(design, "shopDialog");
    // A sibling of the shop root and not a child of it, so the dialogs do not depend on the shop
    // being open. Each dialog has to be closed by itself.
    GameObject* dialogs = Node(design, "ShopDialogs");
    DiamondDialogs(s, dialogs);
    const float x0 = -180, tw = 72;
    // Six tabs from x -180 to 180 in steps of 72; at 70 wide they leave 2 pixels between them.
    auto tabX = [&](int i) { return x0 + static_cast<float>(i) * tw; };

    // Equipment: three lists under sub-tabs.
    GameObject* equip = AddPage(s, "ShopPageEquipment", "ShopTabEquipment", "Shop_TabEquipment", tabX(0), 70,
                                "Shop_TitleEquipment", {Balance::Coin});
    Ref<PlacementShopItemManager> houses, filters, pumps;
    struct Sub {
        const char* list;
        const char* tab;
        const char* key;
        int category;
    };
    const Sub subs[] = {{"HouseList", "EquipTabHouse", "Shop_EquipHouse", 6},
                        {"FilterList", "EquipTabFilter", "Shop_EquipFilter", 7},
                        {"PumpList", "EquipTabPump", "Shop_EquipPump", 8}};
    std::vector<Ref<GameObject>> lists;
    std::vector<Ref<Sprite>> subTabs;
    for (const Sub& sub : subs) lists.emplace_back(PlacementList(equip, sub.list, sub.category)->gameObject());
    for (int i = 0; i < 3; ++i) {
        GameObject* t = Btn(equip, subs[i].tab, i == 0 ? "tab_1" : "tab_2", 130, 46, kShopTop + 2,
                            {-136.0f + 136.0f * static_cast<float>(i), -306, 0}, nullptr, subs[i].key, 19, Ink);
        subTabs.emplace_back(t->GetComponent<Sprite>());
    }
    // A second loop is needed because each handler copies `lists` and `subTabs` as they are at
    // that moment. Set in the loop above, the first handler would hold one tab picture instead of
    // three, and its loop over three entries would read past the end.
    for (int i = 0; i < 3; ++i) {
        equip->FindChild(subs[i].tab)->GetComponent<Button>()->onClick = [lists, subTabs, i] {
            AudioManager::Play(Audio::SeAllButton);
            for (int j = 0; j < 3; ++j) {
                if (GameObject* l = lists[static_cast<size_t>(j)].Get()) l->SetActive(j == i);
                if (Sprite* t = subTabs[static_cast<size_t>(j)].Get()) t->spriteName = j == i ? "tab_1" : "tab_2";
            }
        };
        // Leaves the house list as the one shown at the start, matching the first sub-tab, which
        // was built with the lit picture.
        if (i > 0) lists[static_cast<size_t>(i)]->SetActive(false);
    }

    // Decorations: normal and Ex under DecorationShopChange.
    GameObject* deco = AddPage(s, "ShopPageDecoration", "ShopTabDecoration", "Shop_TabDecoration", tabX(1), 70,
                               "Shop_TitleDecoration", {Balance::Coin});
    PlacementShopItemManager* normal = PlacementList(deco, "DecorationList", 9);
    PlacementShopItemManager* exList = PlacementList(deco, "ExDecorationList", 30);
    auto* change = deco->AddComponent<DecorationShopChange>();
    change->noDecorationPlacement = normal->gameObject();
    change->exDecorationPlacement = exList->gameObject();
    Ref<DecorationShopChange> cr(change);
    change->noTabUISprite = Btn(deco, "DecorationTabNormal", "tab_1", 180, 46, kShopTop + 2, {-96, -306, 0}, [cr] {
        if (auto* c = cr.Get()) c->ChangeButtonNormal();
    }, "Shop_DecoNormal", 19, Ink)->GetComponent<Sprite>();
    change->exTabUISprite = Btn(deco, "DecorationTabEx", "tab_2", 180, 46, kShopTop + 2, {96, -306, 0}, [cr] {
        if (auto* c = cr.Get()) c->ChangeButtonEx();
    }, "Shop_DecoEx", 19, Ink)->GetComponent<Sprite>();

    // Items: growth agents, bones and the slot pack, for drops.
    GameObject* items = AddPage(s, "ShopPageItems", "ShopTabItems", "Shop_TabItems", tabX(2), 70, "Shop_TitleItems",
                                {Balance::Drops});
    GameObject* itemList = PackGrid(items, "ItemPackList", s.diamonds, {6, 7, 8, 9, 10, 12, 13});
    // The slot pack sits on its own board, hidden once three packs are owned.
    GameObject* board = Node(itemList, "fishBuyBoard", {102, kClipHalf - 90 - 178.0f * 3, 0});
    // The card sits at the board's origin, so hiding the board takes the card with it. As a child
    // of the list the board also scrolls and is clipped like the other cards.
    PackCard(board, s.diamonds, 11, {});
    pond->fishBuyBoard = board;

    // Coins, golden fish: packs for drops.
    GameObject* coins = AddPage(s, "coinShopDialog", "ShopTabCoins", "Shop_TabCoins", tabX(3), 70, "Shop_TitleCoins",
                                {Balance::Coin, Balance::Drops});
    PackGrid(coins, "CoinPackList", s.diamonds, {0, 1, 2, 3, 4, 5});
    GameObject* golden = AddPage(s, "ShopPageGolden", "ShopTabGolden", "Shop_TabGolden", tabX(4), 70,
                                 "Shop_TitleGolden", {Balance::Golden, Balance::Drops});
    PackGrid(golden, "GoldenPackList", s.diamonds, {14, 15, 16, 17, 18, 19});
    GameObject* drops = AddPage(s, "ShopPageDrops", "ShopTabDrops", "Shop_TabDrops", tabX(5), 70, "Shop_TitleDrops",
                                {Balance::Drops});
    DropPage(s, drops);
    LinkNotEnoughToDrops(s);

    // The dog's new motion, shown when a dog house is bought.
    Dlg motion = Dialog(dialogs, "dogMotionDialog", "Shop_DogMotionTitle", 360, 380, kDialog + 20);
    Sprite* motionPic = Pic(motion.root, "MotionPicture", "shop_dog_motion_1", 180, 180, kDialog + 23, {0, 10, 0});
    Text(motion.root, "Text", "Shop_DogMotionText", 19, 320, 50, kDialog + 23, {0, -120, 0});
    std::vector<std::string> motions;
    // The numbering of the pictures starts at 1 and the list's at 0, so entry 0 is
    // "shop_dog_motion_1" and entry 17 is "shop_dog_motion_18".
    for (int k = 1; k <= 18; ++k) motions.push_back("shop_dog_motion_" + std::to_string(k));
    for (PlacementShopItemManager* list :
         {lists[0]->GetComponent<PlacementShopItemManager>(), lists[1]->GetComponent<PlacementShopItemManager>(),
          lists[2]->GetComponent<PlacementShopItemManager>(), normal, exList}) {
        // The list gets the coin page itself, not a separate dialog. Whoever switches it on brings
        // up the coin tab, because the page selects itself when enabled.
        list->coinShopDialog = coins;
        list->dogMotionDialog = motion.root;
        list->dogMotionSpriteList = motions;
        list->uiSprite = motionPic;
        // Placed decorations (normal and Ex) show and hide in the pond; a set one keeps its place.
        Ref<DavoRevoManager> pr(pond);
        // All five lists share these callbacks, but just categories 9 and 30 have something to
        // place in the pond. For the equipment lists (6, 7 and 8) the call passes through without
        // effect.
        list->itemOn = [pr](int category, int type) {
            if (DavoRevoManager* p = pr.Get()) {
                if (category == 30) p->ExDecorationItemOn(type);
                else if (category == 9) p->DecorationItemOn(type);
            }
        };
        list->itemOff = [pr](int category, int type) {
            if (DavoRevoManager* p = pr.Get()) {
                if (category == 30) p->ExDecorationItemOff(type);
                else if (category == 9) p->DecorationItemOff(type);
            }
        };
        list->itemPosition = [pr](int category, int type) -> std::optional<Vector2> {
            DavoRevoManager* p = pr.Get();
            if (!p) return std::nullopt;
            // Written as a generic lambda so that one search serves both the normal and the Ex
            // list. It returns the local x and y of the first placed decoration of the type, and
            // nullopt when none is placed; the caller must treat that as "no position", which is
            // different from (0, 0).
            auto find = [type](const auto& placed) -> std::optional<Vector2> {
                for (const auto& r : placed)
                    if (const auto* d = r.Get(); d && d->type == type) {
                        const Vector3& at = d->transform().localPosition;
                        return Vector2{at.x, at.y};
                    }
                return std::nullopt;
            };
            if (category == 30) return find(p->exDecorationItemList);
            if (category == 9) return find(p->decorationItemList);
            return std::nullopt;
        };
        // Quest 7 of the pond achievements: the pond's quest list judges it (it is built after
        // the shop, so it is looked up at the purchase).
        list->achieveJudge = [pr](int quest, int subType) {
            if (DavoRevoManager* p = pr.Get()) p->AchieveJudge(quest, subType);
        };
    }

    // The pond's own entries: the shop button, the slot-pack offer and the coin dialog's link.
    Ref<GameObject> shopRef(s.root);
    Ref<DavoRevoManager> pondRef(pond);
    // The buttons are looked up now, so the pond's own widgets must exist before the shop is
    // built; one that is absent is skipped. Assigning onClick replaces any handler the button had,
    // which is why the sound and the pond's own method are called here before the page is opened.
    if (GameObject* b = design->FindChild("ShopDialogButton"))
        b->GetComponent<Button>()->onClick = [shopRef, pondRef] {
            AudioManager::Play(Audio::SeAllButton);
            if (DavoRevoManager* p = pondRef.Get()) p->ShopDialogButton();
            if (GameObject* g = shopRef.Get()) OpenPage(g, "ShopPageEquipment");
        };
    if (GameObject* plus = pond->fishPlusButton.Get())
        plus->GetComponent<Button>()->onClick = [shopRef, pondRef] {
            AudioManager::Play(Audio::SeAllButton);
            if (DavoRevoManager* p = pondRef.Get()) p->OutItemShopFishBuy();
            if (GameObject* g = shopRef.Get()) OpenPage(g, "ShopPageItems");
        };
    if (GameObject* out = pond->outItemShopDialog.Get()) {
        Ref<GameObject> outRef(out);
        GameObject* frame = out->FindChild("Frame");
        // Attached to the dialog's frame when there is one, so that it moves with the frame, and
        // to the dialog itself otherwise. The fixed depth belongs to the pond's dialog, well below
        // the shop's 700, so it does not come from the band.
        Btn(frame ? frame : out, "GoToItemShop", "shop_button_buy", 220, 54, 350, {0, -95, 0}, [shopRef, outRef] {
            if (GameObject* o = outRef.Get()) o->SetActive(false);
            if (GameObject* g = shopRef.Get()) OpenPage(g, "ShopPageItems");
        }, "Shop_GoToItemShop", 20);
    }
    if (GameObject* out = pond->outCoinShopDialog.Get()) {
        Ref<GameObject> outRef(out);
        GameObject* frame = out->FindChild("Frame");
        Btn(frame ? frame : out, "GoToCoinShop", "shop_button_buy", 220, 54, 330, {0, -95, 0}, [shopRef, outRef] {
            if (GameObject* o = outRef.Get()) o->SetActive(false);
            if (GameObject* g = shopRef.Get()) OpenPage(g, "coinShopDialog");
        }, "Shop_GoToCoinShop", 20);
    }
    // Done after the last AddPage because Select can set just the pages already registered. It
    // gives a closed shop a valid starting page with its tab lit.
    s.tabs->Select(equip);
    return s.root;
}

GameObject* BuildAquariumShop(GameObject* root, AquariumManager* aquarium) {
    UseBand(kAquariumBand);
    Shop s = MakeShop(root, "aquariumShopDialog");
    // Must be set before the shop is first enabled, since the names are read in OnEnabled. The
    // shop is still hidden at this point.
    s.tabs->hideWhileOpen = {"ConfigButton"};
    GameObject* dialogs = Node(root, "ShopDialogs");
    DiamondDialogs(s, dialogs);
    const float x0 = -162, tw = 108;
    auto tabX = [&](int i) { return x0 + static_cast<float>(i) * tw; };

    GameObject* deco = AddPage(s, "ShopPageAquariumDecoration", "ShopTabAquariumDecoration", "Shop_TabDecoration",
                               tabX(0), 104, "Shop_TitleAquariumDecoration", {Balance::Silver});
    PlacementShopItemManager* list = PlacementList(deco, "AquariumDecorationList", 40);
    Ref<AquariumManager> am(aquarium);
    // The category is ignored because this shop has a single placement list, of category 40.
    // Adding a second one would mean telling them apart here, as the pond shop does.
    list->itemOn = [am](int, int type) {
        if (AquariumManager* m = am.Get()) m->DecorationItemOn(type);
    };
    list->itemOff = [am](int, int type) {
        if (AquariumManager* m = am.Get()) m->DecorationItemOff(type);
    };
    // Gives the place of the first decoration of this type now in the tank, or nullopt when there
    // is none or the aquarium is gone.
    list->itemPosition = [am](int, int type) -> std::optional<Vector2> {
        if (AquariumManager* m = am.Get())
            for (auto& r : m->decorationItemList)
                if (ItemAquarium* d = r.Get(); d && d->type == type) {
                    const Vector3& p = d->transform().localPosition;
                    return Vector2{p.x, p.y};
                }
        return std::nullopt;
    };
    // The list is given this dialog along with the picture and the price label inside it, so one
    // dialog serves all the decorations. Its button calls back into the list without naming a
    // decoration, so the list has to know by then which one is being bought.
    Dlg buy = Dialog(dialogs, "aquariumDecorationBuyDialog", "Shop_AquariumDecorationBuyTitle", 360, 320, kDialog);
    list->aquariumDecorationBuyDialog = buy.root;
    list->aquariumDecprationBuyUISprite = Pic(buy.root, "Picture", "shop_decoration_aquarium_1", 110, 110, kDialog + 3, {0, 30, 0});
    Pic(buy.root, "Icon", "aquarium_icon_silver_fish", 30, 30, kDialog + 3, {-40, -48, 0});
    list->aquariumDecprationBuyUILabel = Text(buy.root, "Price", "", 24, 120, 32, kDialog + 3, {20, -48, 0});
    Ref<PlacementShopItemManager> lr(list);
    Btn(buy.root, "AquariumDecorationBuy", "shop_button_buy", 160, 54, kDialog + 4, {0, -110, 0}, [lr] {
        if (auto* l = lr.Get()) l->AquariumDecirationBuyButton();
    }, "Shop_Buy", 22);

    GameObject* exchange = AddPage(s, "ShopPageExchange", "ShopTabExchange", "Shop_TabExchange", tabX(1), 104,
                                   "Shop_TitleExchange", {Balance::Golden, Balance::Silver});
    BuildExchange(exchange, dialogs);

    GameObject* golden = AddPage(s, "ShopPageGolden", "ShopTabGolden", "Shop_TabGolden", tabX(2), 104,
                                 "Shop_TitleGolden", {Balance::Golden, Balance::Drops});
    PackGrid(golden, "GoldenPackList", s.diamonds, {14, 15, 16, 17, 18, 19});
    GameObject* drops = AddPage(s, "ShopPageDrops", "ShopTabDrops", "Shop_TabDrops", tabX(3), 104, "Shop_TitleDrops",
                                {Balance::Drops});
    DropPage(s, drops);
    LinkNotEnoughToDrops(s);

    // The HUD's shop button, above the bottom bar at the tank's left edge.
    Ref<GameObject> shopRef(s.root);
    // A child of the scene root and not of the shop, so it stays when the shop is hidden. Its
    // depths of 202 to 204 are below the shop's veil at 360, so it is covered and cannot be
    // pressed while the shop is open.
    GameObject* button = Btn(root, "ShopButton", "shop_button_hud", 76, 76, 202, {-186, -250, 0}, [shopRef] {
        if (GameObject* g = shopRef.Get()) OpenPage(g, "ShopPageAquariumDecoration");
    });
    Pic(button, "Caption Back", "shop_balance", 70, 24, 203, {0, -36, 0});
    // Built by hand instead of through Btn's caption, which would be centred on the picture. Here
    // the text lies on its own plate, 36 pixels below the button's centre.
    Text(button, "Caption", "Shop_HudButton", 16, 70, 22, 204, {0, -36, 0}, Ink);
    s.tabs->Select(deco);
    return s.root;
}

} // namespace ShopScreens
