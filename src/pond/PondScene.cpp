// The scene "Game": the pond, its HUD, dialogs, messages and effects.
#include "pond/PondScene.h"
#include "shell/DeviceServices.h"

#include <cmath>
#include <memory>

#include "aquarium/ShopScreens.h"
#include "data/MasterSave.h"
#include "data/ServerKeyGet.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Triggers.h"
#include "platform/Widgets.h"
#include "device/AdBanner.h"
#include "device/AdManager.h"
#include "pond/BtInterstitial.h"
#include "pond/CatchDummyFish.h"
#include "pond/DavoRevoManager.h"
#include "pond/Dog.h"
#include "pond/Fish.h"
#include "pond/PondDecoration.h"
#include "pond/PondSceneDog.h"
#include "pond/PondWidgets.h"
#include "progression/AchievePanels.h"
#include "progression/ExAchieveManager.h"
#include "progression/GiftWinodw.h"
#include "progression/FishAchieveManager.h"
#include "progression/IncentiveManager.h"
#include "progression/LoginBonusManager.h"
#include "progression/PictureBookManager.h"
#include "progression/RoulettePanel.h"
#include "progression/LoginTimer.h"
#include "progression/TutorialScene.h"
#include "shell/AudioManager.h"
#include "shell/MainManager.h"
#include "shell/OnlineScreens.h"
#include "shell/Scenes.h"
#include "ui/ConfigManager.h"
#include "ui/ConfigPanel.h"
#include "ui/DialogOpenClose.h"
#include "ui/StorageNotice.h"

using namespace Platform;

namespace {

// Depths: pond picture 0-9, fish 27-60, effects 70-89, HUD 100-199, dialogs 300+.
constexpr int kHud = 100;
// Dialogs take bands of ten from here: food at 300, items 310, coin shop 320, item shop 330, help
// 340, presents 350, video and review 360. The ones filled in below use at most five layers above
// their base, so a dialog of a higher band covers a lower one completely.
constexpr int kDialog = 300;
// The pond's local units are 1.2 design pixels: the swimming area spans most of the width.
constexpr float kPondScale = 1.2f;
// The pond's origin in design pixels. Together with the scale it places a local point: the pump at
// (168, 118) lands at (168 * 1.2, 118 * 1.2 - 30) = (201.6, 111.6).
constexpr float kPondY = -30;

Sprite* AddSprite(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h, int depth,
                  Vector3 pos = {}) {
    Sprite* s = AddWidget<Sprite>(parent, name, w, h, depth, pos);
    s->spriteName = sprite;
    return s;
}

// With a key the label gets a PondText holding it, and the looked-up text at once. With an empty
// key it starts blank and its text is set directly, as for the coin count and the food prices.
Label* AddText(GameObject* parent, const std::string& name, const std::string& key, int w, int h, int depth,
               Vector3 pos, int size, Color color = Color::White()) {
    Label* l = AddWidget<Label>(parent, name, w, h, depth, pos);
    l->fontSize = size;
    l->color = color;
    if (!key.empty()) {
        l->gameObject()->AddComponent<PondText>()->key = key;
        l->text = PondText::Lookup(key);
    }
    return l;
}

// A tappable picture that calls a by-name method of `target`.
GameObject* AddButton(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h, int depth,
                      Vector3 pos, GameObject* target, const std::string& method, Value arg = {}) {
    // A null target with an empty method leaves the press to an onClick set by the caller
    // afterwards, as for the food, item and ad buttons. Otherwise the name must match a method the
    // target answers to; it is a plain string, so the compiler cannot catch a mismatch.
    Sprite* s = AddSprite(parent, name, sprite, w, h, depth, pos);
    s->gameObject()->AddComponent<Collider>();
    auto* b = s->gameObject()->AddComponent<Button>();
    b->target = target;
    b->methodName = method;
    b->argument = arg;
    return s->gameObject();
}

// Returns its argument, so an object can be hidden and stored in a field in one expression.
// Children may still be added afterwards, as the finish mark is to the hidden aquarium button.
GameObject* Hidden(GameObject* o) {
    o->SetActive(false);
    return o;
}

// A dialog: a dimming "Back Filter" that swallows taps, a "Frame" panel, a title and a close
// button that plays the close animation.
struct Dialog {
    GameObject* root;
    GameObject* frame;
};
// Layers from the base: filter, frame at +1, title at +3, close button at +4; callers hang their
// own content on the frame from +2 upwards. For the food dialog, 410 by 560, the halves are 205
// and 280, so the title sits at y 232 and the close button at (175, 250).
Dialog AddDialog(GameObject* parent, const std::string& name, const std::string& titleKey, int w, int h, int depth) {
    GameObject* root = GameObject::Create(name, parent);
    Sprite* filter = AddSprite(root, "Back Filter", "dialog_filter", 450, 800, depth);
    filter->color = {1, 1, 1, 0.6f};
    // The block gets the filter's depth explicitly, which ranks it above the HUD and below the
    // buttons on the frame.
    auto* block = filter->gameObject()->AddComponent<Collider>();
    block->depth = depth;
    Sprite* frame = AddSprite(root, "Frame", "dialog_frame", w, h, depth + 1);
    const float halfW = static_cast<float>(w) / 2, halfH = static_cast<float>(h) / 2;
    AddText(frame->gameObject(), "Title", titleKey, w - 40, 50, depth + 3, {0, halfH - 48, 0}, 30,
            {0.25f, 0.18f, 0.1f, 1});
    root->AddComponent<DialogOpenClose>();
    AddButton(frame->gameObject(), "Close", "btn_close", 56, 56, depth + 4, {halfW - 30, halfH - 30, 0}, root, "Tap");
    // Starts inactive until DialogOpenClose::Open shows it. The callers go on filling the frame
    // while it is hidden.
    root->SetActive(false);
    return {root, frame->gameObject()};
}

// A message that pops in and goes away by itself (or stays, with life 0).
GameObject* AddMessage(GameObject* parent, const std::string& name, const std::string& sprite, const std::string& key,
                       Vector3 pos, float life, int w = 360, int h = 90) {
    // The effect sits on the root with plate and text as children, so both come and go together.
    // Layers 140 and 141 lie over the HUD's buttons and under the dialogs. The default plate
    // leaves a text box of 330 by 70, and longer text is shrunk into it.
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = pos;
    AddSprite(o, "Plate", sprite, w, h, kHud + 40);
    AddText(o, "Text", key, w - 30, h - 20, kHud + 41, {}, 26, {0.25f, 0.18f, 0.1f, 1})->shrinkToFit = true;
    o->AddComponent<PondEffect>()->life = life;
    o->SetActive(false);
    return o;
}

// The inner faces match the fish's own limits: the top wall is centred at 127 and 24 high, so it
// starts at 115, and a side wall at 182 starts at 170. Changing a wall means changing limitX,
// limitTopY or limitBottomY in Fish as well, or walls and limits no longer agree.
void AddWalls(GameObject* pond) {
    struct W {
        float x, y, w, h;
        int vec;
    };
    // Along each side, split in halves: each half blocks its side and the nearer corner's other side.
    const W walls[] = {
        {-100, 127, 220, 24, 1}, {100, 127, 220, 24, 2},  {-100, -127, 220, 24, 4}, {100, -127, 220, 24, 3},
        {-182, 60, 24, 120, 1},  {-182, -60, 24, 120, 4}, {182, 60, 24, 120, 2},    {182, -60, 24, 120, 3},
    };
    // The two top halves overlap: one spans x -210 to 10, the other -10 to 210. A fish at the
    // middle therefore touches both and is blocked up, left and right at once; the bottom works
    // the same way. The side halves only meet, at y 0. Top and bottom also reach past the side
    // walls, which closes the corners.
    int n = 0;
    for (const W& w : walls) {
        GameObject* o = GameObject::Create("PondWall " + std::to_string(++n), pond);
        o->transform().localPosition = {w.x, w.y, 0};
        auto* wall = o->AddComponent<PondWall>();
        wall->size = {w.w, w.h};
        wall->vec = w.vec;
    }
}

// ---- items, fevers, equipment and decorations
void BuildPondItems(GameObject* d, GameObject* pond, GameObject* camera, DavoRevoManager* m, GameObject* managerObject) {
    // Equipment and decoration templates go under the pond and use its local units; gauges,
    // effects and dialogs go under the design root and use design pixels. Moving a part from one
    // parent to the other changes both its place and its size by the pond's scale.
    m->cam = camera->GetComponent<Camera>();
    const Color ink{0.25f, 0.18f, 0.1f, 1};

    // Equipment in the pond's local units: the dog house and the pump on the far bank, the
    // filter at the water's right edge (behind the fish, or in front for the tall ones).
    m->placementItemDogHouseUISprite = AddSprite(pond, "placementItemDogHouseUISprite", "house_1", 96, 88, 26, {-128, 190, 0});
    m->placementItemPompUISprite = AddSprite(pond, "placementItemPompUISprite", "pump_1", 64, 80, 26, {168, 118, 0});
    m->placementItemWaterUISprite = AddSprite(pond, "placementItemWaterUISprite", "clean_water_1", 64, 72, 27, {150, -96, 0});

    // Decoration templates: a copy per placed row, pressed and dragged by its collider.
    for (int ex = 0; ex < 2; ++ex) {
        // The first pass makes the template for bought decorations, the second the one for Ex
        // decorations. Depth 80 draws both over the fish and the scoop net.
        Sprite* s = AddSprite(pond, ex ? "exDecorationItemOriginal" : "decorationItemOriginal",
                              ex ? "decoration_ex_1" : "decoration_1", 72, 72, 80);
        s->gameObject()->AddComponent<Collider>();
        // The component type decides how a press is handled: the Ex one writes the controller's
        // drag fields itself, the other goes through DecorationItemTap.
        if (ex) m->exDecorationItemOriginal = s->gameObject()->AddComponent<ExDecorationItem>();
        else m->decorationItemOriginal = s->gameObject()->AddComponent<DecorationItem>();
        // Hidden so that the template is neither seen nor pressed in the pond itself.
        Hidden(s->gameObject());
    }

    // Fever gauges on the near bank, clear of the dog's gauge; one fever ends the other, so they
    // share the place.
    auto gauge = [&](const std::string& name, const std::string& icon, const std::string& fill, const std::string& key,
                     float y, Ref<Sprite>& fillRef) {
        GameObject* g = GameObject::Create(name, d);
        g->transform().localPosition = {0, y, 0};
        AddSprite(g, "Frame", "fever_gauge_frame", 250, 34, kHud);
        // The fill hangs by its left end, so a change of width moves only the right end. At full
        // width it runs from -84 to 116, inside the frame's -125 to 125 and clear of the icon,
        // which ends at -98.
        Sprite* f = AddSprite(g, "Fill", fill, 200, 20, kHud + 1, {-84, 0, 0});
        f->pivot = Pivot::Left;
        // The field is passed by reference, so one call sets both the gauge's parent and its fill
        // on the manager.
        fillRef = f;
        AddSprite(g, "Icon", icon, 40, 40, kHud + 2, {-118, 0, 0});
        AddText(g, "Text", key, 190, 24, kHud + 3, {16, 0, 0}, 18, Color::White());
        return Hidden(g);
    };
    m->feverGaugeParent = gauge("feverGaugeParent", "item_3", "fever_gauge_fill", "Pond_FeverGauge", -264,
                                m->feverGaugeUISprite);
    m->rareFeverGaugeParent = gauge("rareFeverGaugeParent", "item_5", "rare_fever_gauge_fill", "Pond_RareFeverGauge",
                                    -264, m->rareFeverGaugeUISprite);

    // Effects: the growth agents pop over the pond; the fevers glow around it while they run.
    auto effect = [&](const std::string& name, const std::string& sprite, const std::string& key, float life) {
        // The timed effect is on the parent, so picture and caption end together after `life`
        // seconds. Layers 85 and 86 draw them over the fish, the net and the fever glow.
        GameObject* e = GameObject::Create(name, d);
        e->transform().localPosition = {0, -20, 0};
        e->AddComponent<PondEffect>()->life = life;
        AddSprite(e, "Picture", sprite, 300, 300, 85);
        if (!key.empty()) AddText(e, "Text", key, 320, 40, 86, {0, -120, 0}, 30, Color::White());
        return Hidden(e);
    };
    m->effectItemHaste = effect("effectItemHaste", "effect_item_haste", "Pond_EffectHaste", 1.6f);
    m->effectItemSuper = effect("effectItemSuper", "effect_item_super", "Pond_EffectSuper", 1.6f);
    m->effectItemHighQuality = effect("effectItemHighQuality", "effect_item_high_quality", "Pond_EffectHighQuality", 1.6f);
    auto glow = [&](const std::string& name, const std::string& sprite) {
        GameObject* e = GameObject::Create(name, d);
        // Uses the pond's own offset to stay centred on the water. Unlike the growth effects it
        // has no PondEffect and so no life of its own: it stays until it is switched off.
        e->transform().localPosition = {0, kPondY, 0};
        Sprite* s = AddSprite(e, "Glow", sprite, 450, 420, 78);
        auto* pulse = s->gameObject()->AddComponent<Animator>();
        // The alpha is 0.65 plus or minus 0.35, so the glow swings between 0.3 and 1 and never
        // vanishes while it is on.
        pulse->AddClip("Pulse", {1.2f, true, [](GameObject& g, float t) {
                                     if (auto* sp = g.GetComponent<Sprite>())
                                         sp->color.a = 0.65f + 0.35f * std::sin(t * 2 * 3.14159265f);
                                 }});
        pulse->Play("Pulse");
        return Hidden(e);
    };
    m->effectItemFever = glow("effectItemFever", "effect_fever");
    m->effectItemRareFever = glow("effectItemRareFever", "effect_rare_fever");

    // The item dialog: six rows of picture, name and one-line description, with the stock.
    GameObject* opener = AddButton(d, "ConsumeItemDialogOpen", "btn_item", 60, 60, kHud, {190, 250, 0}, nullptr, "");
    AddText(opener, "Text", "Pond_ItemButton", 80, 22, kHud + 2, {0, -36, 0}, 16, ink);
    Dialog items = AddDialog(d, "consumeItemDialog", "Pond_ItemTitle", 420, 650, kDialog + 10);
    for (int t = 1; t <= 6; ++t) {
        // Rows are 80 high and 86 apart, leaving gaps of 6: the first is at y 205, the sixth at
        // 205 - 5 * 86 = -225. Its lower edge at -265 is still inside the frame, which ends at
        // -325; a seventh row would not fit.
        const float y = 205 - static_cast<float>(t - 1) * 86;
        GameObject* row = AddButton(items.frame, "ConsumeItemUse" + std::to_string(t), "item_row", 380, 80,
                                    kDialog + 12, {0, y, 0}, managerObject, "ConsumeItemUse", t);
        AddSprite(row, "Icon", "item_" + std::to_string(t), 60, 60, kDialog + 13, {-146, 2, 0});
        Sprite* badge = AddSprite(row, "Badge", "item_badge", 30, 24, kDialog + 14, {-122, -24, 0});
        Label* inner = AddText(badge->gameObject(), "consumeItemNumInner" + std::to_string(t), "", 30, 22, kDialog + 15,
                               {}, 16, Color::White());
        // The stock is shown twice, on the icon's badge and at the right of the row. Both lists
        // are filled in item order, so index t - 1 belongs to item t in each; a row added out of
        // order would show another item's stock.
        m->consumeItemNumInnerList.emplace_back(inner);
        AddText(row, "Name", "Pond_Item" + std::to_string(t), 220, 30, kDialog + 13, {-100, 14, 0}, 21, ink)->pivot =
            Pivot::Left;
        AddText(row, "Description", "Pond_ItemDesc" + std::to_string(t), 284, 26, kDialog + 13, {-100, -16, 0}, 14,
                {0.4f, 0.32f, 0.25f, 1})
            ->pivot = Pivot::Left;
        Label* outer = AddText(row, "consumeItemNumOuter" + std::to_string(t), "", 64, 30, kDialog + 13, {150, 14, 0},
                               20, {0.55f, 0.35f, 0.0f, 1});
        m->consumeItemNumOuterList.emplace_back(outer);
    }
    m->consumeItemDialog = items.root;
    Ref<GameObject> itemsRef = items.root;
    // The handler keeps a Ref instead of a raw pointer and does nothing once the dialog is gone.
    opener->GetComponent<Button>()->onClick = [itemsRef] {
        if (GameObject* g = itemsRef.Get()) g->GetComponent<DialogOpenClose>()->Open();
    };

    // Its band lies above the item dialog's, so it can open over that one without closing it
    // first.
    Dialog shop = AddDialog(d, "outItemShopDialog", "Pond_ItemShopTitle", 380, 300, kDialog + 30);
    AddText(shop.frame, "Text", "Pond_ItemShopText", 330, 120, kDialog + 33, {0, -10, 0}, 22, ink);
    m->outItemShopDialog = shop.root;
}

} // namespace

// Builds the whole object tree in one pass and hands the pieces to the manager's fields as they
// are made. The order matters where a later step reads an earlier one: buttons need managerObject,
// the fly-away pictures need their targets, the picture book needs its button and is then given to
// the dog, and the aquarium quests copy the finished dialog list.
void BuildPondScene(Scene&) {
    // Created first: the master data and the player state are loaded before anything starts.
    GameObject::Create("MasterSave")->AddComponent<MasterSave>();
    RegisterSceneArt();
    AudioManager::Create();
    GameObject* camera = AddSceneCamera();
    GameObject* ui = CreateUIRoot();
    GameObject* d = GameObject::Create("Design", ui);

    // Made before the widgets, because buttons store this object as their target and the builders
    // below write straight into `m`.
    GameObject* managerObject = GameObject::Create("DavoRevoManager");
    auto* m = managerObject->AddComponent<DavoRevoManager>();

    // ---- the pond
    AddSprite(d, "Background", "pond_bg", 450, 800, 0);
    GameObject* pond = GameObject::Create("Pond", d);
    pond->transform().localPosition = {0, kPondY, 0};
    pond->transform().localScale = {kPondScale, kPondScale, 1};
    // The water takes presses, so a drag that starts between fish still sweeps over them.
    auto* water = GameObject::Create("Water", pond)->AddComponent<Collider>();
    // In design pixels this is 480 by 360, wider than the 450 of the background and larger than
    // the 340 by 230 local units the fish swim in. Depth 1 keeps it beneath the fish, so a press
    // on a fish goes to the fish.
    water->size = {400, 300};
    water->depth = 1;
    AddWalls(pond);

    GameObject* fish = GameObject::Create("fishOriginal", pond);
    {
        auto* s = fish->AddComponent<Sprite>();
        s->width = 72;
        s->height = 56;
        s->depth = 50;
        s->spriteName = "egg";
        auto* c = fish->AddComponent<Collider>();
        // Presses use the full picture, while the body that meets the walls is smaller, 60 by 44.
        // With half sizes of 30 and 22 it touches a side wall once the fish's centre passes x 140
        // and the top wall past y 93, well before the limits of 170 and 115 hold the centre.
        c->size = {72, 56};
        auto* body = fish->AddComponent<TriggerBody>();
        body->size = {60, 44};
        fish->AddComponent<Fish>();
        // Depth 62 keeps the badge over the fish, whose depths end at 60. It is off in the
        // template, so a copy shows it only after being switched on.
        Sprite* badge = AddSprite(fish, "Special", "badge_special", 30, 30, 62, {24, 22, 0});
        badge->gameObject()->SetActive(false);
    }
    m->fishOriginal = fish;

    // Scoop net and the two fly-away pictures.
    GameObject* poi = AddSprite(pond, "poi", "poi", 90, 90, 70)->gameObject();
    poi->AddComponent<PondEffect>()->appearTime = 0.15f;
    m->poi = Hidden(poi);

    // ---- HUD, top
    AddSprite(d, "CoinPanel", "hud_panel", 196, 56, kHud, {-116, 364, 0});
    // Kept in a variable because the caught fish's fly-away picture below takes this icon as its
    // target.
    Sprite* coinIcon = AddSprite(d, "CoinIcon", "coin", 44, 44, kHud + 1, {-188, 364, 0});
    Label* coin = AddText(d, "coinUILabel", "", 130, 44, kHud + 2, {-96, 364, 0}, 30, {0.3f, 0.2f, 0.05f, 1});
    coin->text = "0";
    m->coinUILabel = coin;

    AddSprite(d, "FoodPanel", "hud_panel", 196, 56, kHud, {116, 364, 0});
    Sprite* foodIcon = AddSprite(d, "fishFoodHeaderUISprite", "food_1", 44, 44, kHud + 1, {44, 364, 0});
    m->fishFoodHeaderUISprite = foodIcon;
    auto* pulse = foodIcon->gameObject()->AddComponent<Animator>();
    pulse->AddClip("Pulse", {0.8f, true, [](GameObject& g, float t) {
                                 const float s = 1.0f + 0.15f * std::sin(t * 2 * 3.14159265f);
                                 g.transform().localScale = {s, s, 1};
                             }});
    pulse->Play("Pulse");
    // Play selects the clip, and disabling the animator then holds it still. Enabling it is enough
    // to start the pulse, a swing of the icon's scale between 0.85 and 1.15.
    pulse->SetEnabled(false);
    m->fishFoodNoneAnimator = pulse;
    AddSprite(d, "FoodGaugeFrame", "pond_gauge_frame", 126, 18, kHud + 1, {136, 374, 0});
    // The frame spans x 73 to 199 and the fill 76 to 196, a border of 3 on each side. The left
    // pivot keeps the start in place while the width changes.
    Sprite* gauge = AddSprite(d, "fishFoodGaugeUISprite", "pond_gauge_fill", 120, 12, kHud + 2, {76, 374, 0});
    gauge->pivot = Pivot::Left;
    m->fishFoodGaugeUISprite = gauge;
    m->fishFoodHeaderUILabel = AddText(d, "fishFoodHeaderUILabel", "", 126, 24, kHud + 2, {136, 352, 0}, 20,
                                       {0.3f, 0.2f, 0.05f, 1});

    GameObject* plus = AddButton(d, "fishPlusButton", "btn_slot", 150, 44, kHud, {-150, 310, 0}, nullptr, "");
    m->fishPlusButton = plus;
    m->fishPlusUILabel = AddText(plus, "fishPlusUILabel", "", 140, 30, kHud + 2, {8, 0, 0}, 20, {0.3f, 0.2f, 0.05f, 1});

    GameObject* book = AddButton(d, "PictureBookOpen", "btn_book", 60, 60, kHud, {-190, 250, 0}, managerObject,
                                 "PictureBookOpen");
    // A child of the book button, so it moves and hides with it while keeping its own switch.
    m->pictureBookFirstOpenIcon = Hidden(AddSprite(book, "pictureBookFirstOpenIcon", "badge_new", 26, 26, kHud + 3,
                                                   {24, 24, 0})
                                             ->gameObject());

    // Settings: the gear toggles the settings panel, which also holds the pond's reset.
    AddButton(d, "ConfigButton", "btn_config", 56, 56, kHud, {194, 310, 0}, managerObject, "ConfigButton");
    GameObject* configOpen = AddConfigPanel(ui, false)->gameObject();
    // Hung on the settings panel rather than on the HUD, so it appears and disappears with the
    // panel. Depths 520 and 521 lie above the dialog bands used in the pond.
    GameObject* reset = AddButton(configOpen, "ResetButton", "btn_reset", 170, 50, 520, {0, -290, 0}, managerObject,
                                  "ResetButton");
    AddText(reset, "ResetText", "Pond_Reload", 120, 40, 521, {14, 0, 0}, 20, {0.3f, 0.2f, 0.05f, 1});
    m->configOpen = configOpen;

    // ---- HUD, bottom
    AddSprite(d, "ButtonBar", "hud_bar", 450, 120, kHud - 1, {0, -345, 0});
    GameObject* foodButton = AddButton(d, "FishFoodDialogOpen", "btn_food", 96, 96, kHud, {-165, -345, 0}, nullptr, "");
    AddText(foodButton, "Text", "Pond_FoodButton", 96, 26, kHud + 2, {0, -36, 0}, 18);
    GameObject* egg = AddButton(d, "fishEggButton", "btn_egg", 96, 96, kHud, {-55, -345, 0}, managerObject,
                                "EggGenerateButton");
    AddText(egg, "Text", "Pond_EggButton", 96, 26, kHud + 2, {0, -36, 0}, 18);
    m->fishEggButton = egg;
    GameObject* aquarium = AddButton(d, "AquariumButton", "btn_aquarium", 96, 96, kHud, {55, -345, 0}, managerObject,
                                     "AquariumButton");
    AddText(aquarium, "Text", "Pond_AquariumButton", 96, 26, kHud + 2, {0, -36, 0}, 18);
    // The button and its locked picture share one place, and both start hidden. Whoever shows one
    // has to keep the other hidden, or they are drawn on top of each other.
    m->aquariumButton = Hidden(aquarium);
    Sprite* finished = AddSprite(aquarium, "aquariumFinishIcon", "aquarium_exclamation", 30, 36, kHud + 3, {34, 36, 0});
    m->aquariumFinishIcon = Hidden(finished->gameObject());
    GameObject* lock = AddSprite(d, "helpAquariumRock", "btn_aquarium_locked", 96, 96, kHud, {55, -345, 0})->gameObject();
    AddText(lock, "Text", "Pond_AquariumLocked", 110, 26, kHud + 2, {0, -36, 0}, 16);
    m->helpAquariumRock = Hidden(lock);
    GameObject* shop = AddButton(d, "ShopDialogButton", "btn_shop", 96, 96, kHud, {165, -345, 0}, managerObject,
                                 "ShopDialogButton");
    AddText(shop, "Text", "Pond_ShopButton", 96, 26, kHud + 2, {0, -36, 0}, 18);
    // The badge is a button of its own with its own method, two layers above the shop button's
    // caption, so a tap on it is handled apart from a tap on the shop.
    m->bonuseffect = Hidden(AddButton(shop, "bonuseffect", "badge_bonus", 34, 34, kHud + 4, {32, 32, 0}, managerObject,
                                      "BonusEffectCloseButton"));
    m->shopHelp = Hidden(AddMessage(d, "shopHelp", "message_plate", "Pond_ShopHelp", {60, -250, 0}, 3));
    m->shopHelp2 = Hidden(AddMessage(d, "shopHelp2", "message_plate", "Pond_ShopHelp2", {60, -250, 0}, 3));

    // The fly-away pictures fly to the coin figure and to the aquarium button.
    GameObject* dummy = AddSprite(pond, "catchDummyFish", "fish1_3", 72, 56, 75)->gameObject();
    dummy->AddComponent<CatchDummyFish>()->targetObject = coinIcon->gameObject();
    m->catchDummyFish = Hidden(dummy);
    GameObject* dummyA = AddSprite(pond, "catchDummyFishAquarium", "fish1_3", 72, 56, 75)->gameObject();
    dummyA->AddComponent<CatchDummyFish>()->targetObject = aquarium;
    m->catchDummyFishAquarium = Hidden(dummyA);

    // ---- the dog, its bowl and gauges, the cat
    BuildPondDogAndCat(d, pond, m);

    // ---- messages and effects
    GameObject* newFish = AddMessage(d, "newFishEffect", "message_plate", "Pond_NewFish", {0, 230, 0}, 2.5f, 300, 70);
    m->newFishEffect = newFish;
    // A child of the new-fish message, so it can be seen only while that message is up, yet it has
    // its own switch. Layers 142 and 143 put it over the message's plate and text.
    GameObject* newGet = GameObject::Create("newFishGetEffect", newFish);
    newGet->transform().localPosition = {0, -80, 0};
    newGet->AddComponent<PondEffect>()->appearTime = 0.35f;
    AddSprite(newGet, "Glow", "effect_glow", 150, 150, kHud + 42);
    m->newFishGetSprite = AddSprite(newGet, "newFishGetSprite", "fish1_3", 108, 84, kHud + 43);
    m->newFishGetEffect = Hidden(newGet);
    m->aquariumMaxMessage = AddMessage(d, "aquariumMaxMessage", "message_plate", "Pond_AquariumFull", {0, 200, 0}, 2);
    m->aquariumSendMessage = AddMessage(d, "aquariumSendMessage", "message_plate", "Pond_AquariumSent", {0, 200, 0}, 2);
    // Low over the water: the bank above it is the dog's.
    m->noneFoodEffect = AddMessage(d, "noneFoodEffect", "message_plate", "Pond_NoFood", {0, -170, 0}, 0, 380, 80);
    GameObject* foodFx = GameObject::Create("foodEffect", d);
    foodFx->transform().localPosition = {0, 60, 0};
    foodFx->AddComponent<PondEffect>()->life = 1.2f;
    m->foodEffectUISprite = AddSprite(foodFx, "foodEffectUISprite", "food_1", 110, 110, 80);
    AddSprite(foodFx, "Sparkle", "effect_sparkle", 200, 120, 79);
    m->foodEffect = Hidden(foodFx);

    // ---- dialogs
    Dialog food = AddDialog(d, "fishFoodDialog", "Pond_FoodTitle", 410, 560, kDialog);
    for (int t = 1; t <= 5; ++t) {
        // The result is used without a check, so Food must know every type from 1 to 5. To add a
        // food, extend that table and this loop together.
        const DavoRevoManager::FoodKind* k = DavoRevoManager::Food(t);
        // Rows are 84 high and 92 apart, leaving gaps of 8. The fifth is at 170 - 4 * 92 = -198
        // and ends at -240, inside the frame's lower edge at -280.
        const float y = 170 - static_cast<float>(t - 1) * 92;
        GameObject* row = AddButton(food.frame, "FishFoodSetButton" + std::to_string(t), "food_row", 370, 84,
                                    kDialog + 2, {0, y, 0}, managerObject, "FishFoodSetButton", t);
        AddSprite(row, "Icon", k->sprite, 66, 66, kDialog + 3, {-140, 0, 0});
        AddText(row, "Name", "Pond_Food" + std::to_string(t), 200, 34, kDialog + 3, {-96, 14, 0}, 22,
                {0.25f, 0.18f, 0.1f, 1})
            ->pivot = Pivot::Left;
        Label* time = AddText(row, "Time", "", 200, 30, kDialog + 3, {-96, -16, 0}, 18, {0.35f, 0.3f, 0.25f, 1});
        time->pivot = Pivot::Left;
        time->text = DavoRevoManager::FoodTimeText(k->seconds);
        // A free food shows a word in place of coin and figure, so its label is wider and further
        // left: 139 with width 66 covers x 106 to 172. A priced one has its figure from 130 to 174
        // and the coin from 108 to 132, filling the same space.
        Label* price = AddText(row, "Price", k->price == 0 ? "Pond_Free" : "", k->price == 0 ? 66 : 44, 34, kDialog + 3,
                               {k->price == 0 ? 139.0f : 152.0f, 0, 0}, 20, {0.55f, 0.35f, 0.0f, 1});
        if (k->price > 0) {
            price->text = std::to_string(k->price);
            AddSprite(row, "Coin", "coin", 24, 24, kDialog + 3, {120, 0, 0});
        }
    }
    m->fishFoodDialog = food.root;
    auto* opener = foodButton->GetComponent<Button>();
    Ref<GameObject> foodDialogRef = food.root;
    // The dialog is looked up again through its Ref at each press, so a press after its end does
    // nothing.
    opener->onClick = [foodDialogRef] {
        if (GameObject* g = foodDialogRef.Get()) g->GetComponent<DialogOpenClose>()->Open();
    };

    // Lies in a band above the food dialog, so running out of coins while choosing food can show
    // this over the list.
    Dialog coinShop = AddDialog(d, "outCoinShopDialog", "Pond_CoinShopTitle", 380, 300, kDialog + 20);
    AddText(coinShop.frame, "Text", "Pond_CoinShopText", 330, 120, kDialog + 23, {0, -10, 0}, 22,
            {0.25f, 0.18f, 0.1f, 1});
    m->outCoinShopDialog = coinShop.root;

    auto help = [&](const std::string& name, const std::string& title, const std::string& text) {
        // The help dialogs share one band and so have no fixed order among themselves, but they
        // cover the food, item and both out-of-stock dialogs.
        Dialog h = AddDialog(d, name, title, 390, 360, kDialog + 40);
        AddText(h.frame, "Text", text, 340, 220, kDialog + 43, {0, -20, 0}, 20, {0.25f, 0.18f, 0.1f, 1});
        return h.root;
    };
    m->slideHelpDialog = help("slideHelpDialog", "Pond_SlideHelpTitle", "Pond_SlideHelpText");
    m->diamondHelpDialog = help("diamondHelpDialog", "Pond_DiamondHelpTitle", "Pond_DiamondHelpText");
    m->socialHelpDialog = help("socialHelpDialog", "Pond_SocialHelpTitle", "Pond_SocialHelpText");

    // The shop and its dialogs (placement lists, diamond packs, drop packs).
    ShopScreens::BuildPondShop(d, m);

    m->debugPanel = GameObject::Create("debugPanel", d);
    BuildPondItems(d, pond, camera, m, managerObject);

    // ---- achievements: the quest list behind the trophy button; other dialogs keep its gift
    // dialog closed.
    FishAchieveManager* achieve = AchievePanels::BuildPond(d, m, -190, 180);
    // The list is completed further down with the login bonus dialog, which does not exist yet
    // here, and is then copied to the aquarium quests.
    achieve->otherDialogList = {food.root, coinShop.root, m->slideHelpDialog, m->diamondHelpDialog,
                                m->socialHelpDialog};

    // Presents from the present server, behind the present button.
    Ref<DavoRevoManager> pondRef = m;
    // Holds a Ref to the manager, so a present arriving after the manager's end is dropped here
    // instead of reaching a dead object.
    AchievePanels::BuildPresents(d, -190, 40, kDialog + 50, kHud, [pondRef](int type, int element, int volume) {
        if (DavoRevoManager* p = pondRef.Get()) p->GetGift(type, element, volume);
    });

    // The picture book behind the book button.
    PictureBookManager* bookManager = AchievePanels::BuildPictureBook(d, book);
    // The dog's checks for an open book, and the mark on the tab switch for a motion learned
    // while the book is closed.
    m->pictureBookManager = bookManager->gameObject();
    m->pictureBookNewIcon = bookManager->newIcon;
    // Both steps are checked, so a pond without a dog is still built; it just has nothing to hand
    // the book to.
    if (GameObject* dogObject = m->dog.Get())
        if (Dog* dg = dogObject->GetComponent<Dog>()) dg->pictureBookManager = bookManager->gameObject();

    // The login bonus; its dialog's close is the pond's.
    LoginBonusManager* login = AchievePanels::BuildLoginBonus(d, m);
    // Must come before the aquarium quests copy this list below, or their gift dialog would not
    // take the login bonus into account.
    achieve->otherDialogList.push_back(login->LoginBonusDialog);

    // Campaigns of the game server, checked shortly after the start; the day's card stays on
    // top of one until it is closed, the reward dialog above both.
    IncentiveManager::Build(d, 380);

    // The first-run tutorial, shown while the dog has no name. Its last page ends it through the
    // login bonus, which then judges the day.
    auto tutorialRoot = std::make_shared<Ref<GameObject>>();
    Ref<LoginBonusManager> loginRef = login;
    // The handler has to hide the tutorial, but the tutorial's object is known only after this
    // call returns. The shared holder bridges that: the handler captures it empty, and it is
    // filled right after the call. The handler reads it only when it runs, by which time the
    // object is there.
    GameObject* tutorial = BuildFirstRunTutorial(d, [tutorialRoot, loginRef] {
        // If the login bonus is gone, the flag is cleared directly, so the tutorial still ends.
        // The pages are hidden in either case.
        if (LoginBonusManager* l = loginRef.Get()) l->TutorialLogin();
        else DavoRevoManager::TutorialFlg = false;
        if (GameObject* o = tutorialRoot->Get()) o->SetActive(false);
    });
    *tutorialRoot = Ref<GameObject>(tutorial);
    m->tutorialManager = tutorial;

    // ---- the rewarded video offer, the review prompt and the interstitial button
    {
        const Color ink{0.25f, 0.18f, 0.1f, 1};
        Dialog video = AddDialog(d, "videoDialog", "Pond_VideoTitle", 390, 380, kDialog + 60);
        AddSprite(video.frame, "Icon", "video_play", 120, 90, kDialog + 62, {0, 70, 0});
        AddText(video.frame, "Text", "Pond_VideoText", 340, 80, kDialog + 63, {0, -20, 0}, 20, ink);
        AddText(video.frame, "RestTitle", "Pond_VideoRest", 200, 30, kDialog + 63, {-20, -80, 0}, 18, ink);
        // Starts blank, beside the fixed caption to its left; the number is written through the
        // manager's field.
        m->videoRestNumUILabel = AddText(video.frame, "videoRestNumUILabel", "", 60, 30, kDialog + 63, {100, -80, 0}, 22,
                                         {0.8f, 0.3f, 0.1f, 1});
        GameObject* watch = AddButton(video.frame, "VideoShow", "btn_video_on", 150, 52, kDialog + 63, {0, -140, 0},
                                      managerObject, "VideoShow");
        AddText(watch, "Label", "Pond_VideoWatch", 100, 30, kDialog + 64, {18, 2, 0}, 20);
        m->videoDialog = video.root;

        Dialog rate = AddDialog(d, "rateDialog", "Pond_RateTitle", 400, 420, kDialog + 60);
        AddSprite(rate.frame, "Stars", "review_stars", 200, 44, kDialog + 62, {0, 100, 0});
        AddText(rate.frame, "Text", "Pond_RateText", 350, 100, kDialog + 63, {0, 20, 0}, 19, ink);
        // Each name serves twice, as the object's name and as the manager method the button calls,
        // so renaming an entry means renaming the method too. The buttons are 46 high and 55
        // apart; the last ends at -203, just inside the frame's edge at -210.
        struct B {
            const char* name;
            const char* key;
            float y;
        } buttons[] = {{"RatePositive", "Pond_RateYes", -70}, {"RateNeutral", "Pond_RateLater", -125},
                       {"RateNegative", "Pond_RateNo", -180}};
        for (const B& b : buttons) {
            GameObject* o = AddButton(rate.frame, b.name, "btn_reset", 220, 46, kDialog + 63, {0, b.y, 0}, managerObject,
                                      b.name);
            AddText(o, "Label", b.key, 200, 30, kDialog + 64, {0, 2, 0}, 20, ink);
        }
        m->rateDialog = rate.root;
        m->rateEffect = AddMessage(d, "rateEffect", "message_plate", "Pond_RateGift", {0, 200, 0}, 2.5f);
        if (!m->effectItemHaste)
            m->effectItemHaste = AddMessage(d, "effectItemHaste", "message_plate", "Pond_VideoGift", {0, 150, 0}, 2);

        GameObject::Create("AdManager")->AddComponent<Morva::Android::Ad::AdManager>();
        // The banner between the pond and the buttons.
        auto* banner = Morva::Android::Ad::AddBanner(d, {0, -268, 0}, 320, 50);
        // The scene can also be built without a MainManager; the banner is then still created,
        // only not handed on.
        if (MainManager* mm = MainManager::instanceS.Get()) mm->banner = banner;
        GameObject* ad = AddButton(d, "BtInterstitial", "btn_ad", 56, 56, kHud, {-190, -235, 0}, nullptr, "");
        // The component sits on the button's own object and needs the manager set before the first
        // press. The button has no target or method name; its press reaches the component through
        // the Ref below.
        auto* bt = ad->AddComponent<BtInterstitial>();
        bt->davoRevoManager = m;
        ad->GetComponent<Button>()->onClick = [ref = Ref<BtInterstitial>(bt)] {
            if (BtInterstitial* b = ref.Get()) b->OnClick();
        };
    }

    // The roulette: its button in the right column, across from the present button.
    RoulettePanel::Build(d, 190, 40);

    AddLoadingManager(ui, 1.0f);
    StorageNotice::Create(ui);
    AddRequestHost();
    GameObject::Create("ServerKeyGet")->AddComponent<ServerKeyGet>();
    // The aquarium quests, also listed in the pond.
    ExAchieveManager* ex = AchievePanels::BuildEx(d, -190, 110, 360, 100);
    // A copy taken at this point: a dialog added to the pond's list afterwards would be missing
    // here, so additions belong above this line.
    ex->otherDialogList = achieve->otherDialogList;
    m->exAchieveManager = ex;
    GameObject::Create("LoginTimer")->AddComponent<LoginTimer>();
    OnlineScreens::BuildRanking(ui, 6, 310);
    OnlineScreens::BuildTakeover(ui, 108, 310);
    AddDeviceServices(ui, DeviceScene::Pond);
}
