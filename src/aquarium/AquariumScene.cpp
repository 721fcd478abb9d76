// The scene "Aquarium": what the scene holds and how its buttons are wired. Positions are in
// design pixels (450 x 800, origin at the centre, y up).
#include "aquarium/AquariumScene.h"
#include "shell/DeviceServices.h"

#include <cmath>
#include <functional>
#include <string>

#include "aquarium/AquariumFish.h"
#include "aquarium/AquariumManager.h"
#include "aquarium/AquariumRows.h"
#include "aquarium/CurrencyLabels.h"
#include "aquarium/GoodByeFish.h"
#include "aquarium/ItemAquarium.h"
#include "aquarium/LivesPanel.h"
#include "device/AdBanner.h"
#include "device/AdManager.h"
#include "aquarium/SellDialogNormal.h"
#include "aquarium/SellDialogResult.h"
#include "aquarium/SellFish.h"
#include "aquarium/SellManager.h"
#include "aquarium/ShopScreens.h"
#include "aquarium/StatusDialogNormanl.h"
#include "aquarium/StatusFish.h"
#include "aquarium/StatusManager.h"
#include "data/MasterSave.h"
#include "data/ServerKeyGet.h"
#include "data/UserSave.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Panel.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"
#include "progression/AchievePanels.h"
#include "progression/ExAchieveManager.h"
#include "pond/DavoRevoManager.h"
#include "progression/PresentElements.h"
#include "progression/FishHelpManager.h"
#include "progression/TutorialAquarium.h"
#include "shell/AudioManager.h"
#include "shell/MainManager.h"
#include "shell/Scenes.h"
#include "ui/ConfigPanel.h"

using namespace Platform;

namespace {

// Depth bands, back to front.
enum Depth : int {
    DBackground = 0,
    DDecoration = 20,  // 20.. by height
    DFish = 60,        // 60.. by depth scale
    DFishMark = 95,
    DHud = 200,
    // A panel is drawn over the tank and the HUD. Its cards use depths up to DCard + 8, so they
    // stay below DPanelFrame and slide under the header and footer while the list scrolls.
    DPanel = 300,
    DCard = 310,
    DPanelFrame = 350,
    // Dialogs stack in three steps: DDialog over a panel, DDialogTop for a dialog opened from
    // another one, and DAlert for short messages over both. Parts add small offsets, so a new part
    // must stay below the next band.
    DDialog = 400,
    DDialogTop = 450,
    DAlert = 500,
    // The tutorial panels lie over all the other bands here, so a step can be read while a dialog
    // is open.
    DTutorial = 600,
};

const Color Ink{0.12f, 0.20f, 0.32f, 1};
const Color Cream{1.0f, 0.98f, 0.92f, 1};

// Bare object without a widget, for grouping and for carrying components. Children added later
// take their positions relative to it, and hiding it hides them too.
GameObject* Node(GameObject* parent, const std::string& name, Vector3 pos = {}, bool active = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = pos;
    o->SetActive(active);
    return o;
}

Sprite* Pic(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h, int depth,
            Vector3 pos = {}) {
    Sprite* s = AddWidget<Sprite>(parent, name, w, h, depth, pos);
    s->spriteName = sprite;
    return s;
}

Label* Text(GameObject* parent, const std::string& name, const std::string& text, int size, int w, int h, int depth,
            Vector3 pos = {}, Color color = Ink) {
    Label* l = AddWidget<Label>(parent, name, w, h, depth, pos);
    l->text = text;
    l->fontSize = size;
    l->color = color;
    return l;
}

// A pressable sprite; `call` runs on a click. Clones of templates wire by name instead.
GameObject* Btn(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h, int depth,
                Vector3 pos, std::function<void()> call, const std::string& caption = "", int captionSize = 20) {
    Sprite* s = Pic(parent, name, sprite, w, h, depth, pos);
    GameObject* o = s->gameObject();
    // The collider takes the sprite's depth, so that where buttons overlap the one drawn in front
    // is also the one that gets the press.
    auto* col = o->AddComponent<Collider>();
    col->depth = depth;
    auto* b = o->AddComponent<Button>();
    // Without a call onClick stays unset, and the caller has to name a method on the button
    // instead. With one, the button sound plays first, so it is heard even when the call closes
    // the dialog or leaves the scene.
    if (call) b->onClick = [call] {
        AudioManager::Play(Audio::SeAllButton);
        call();
    };
    // The caption lies one depth above its button and is 8 narrower and 4 lower, which keeps the
    // text inside the sprite's edge.
    if (!caption.empty()) Text(o, "Caption", caption, captionSize, w - 8, h - 4, depth + 1, {0, 0, 0}, Cream);
    return o;
}

std::string T(const std::string& key) { return AquariumRows::Text(key); }

// A dialog frame with a title; hidden until opened.
GameObject* Dialog(GameObject* parent, const std::string& name, int w, int h, int depth, const std::string& title,
                   Vector3 pos = {}) {
    GameObject* d = Node(parent, name, pos, false);
    // The veil must cover the whole screen even when the dialog is moved off centre, so it undoes
    // the dialog's position: a dialog at (0, 40) gets its veil at (0, -40).
    auto* veil = Pic(d, "Veil", "white", int(AquariumDesignWidth), int(AquariumDesignHeight), depth, {-pos.x, -pos.y, 0});
    veil->color = {0, 0, 0.1f, 0.55f};
    auto* c = veil->gameObject()->AddComponent<Collider>();  // swallows taps behind the dialog
    c->depth = depth;
    Pic(d, "Frame", "aquarium_dialog", w, h, depth + 1);
    // The title sits 34 below the upper edge: a dialog 600 high has it at y 266. An empty title
    // makes no label.
    if (!title.empty()) Text(d, "Title", title, 24, w - 40, 40, depth + 2, {0, float(h) / 2 - 34, 0});
    return d;
}

// Takes the dialog's own size to find its upper right corner: 380 by 440 puts the button at (164,
// 194). It only hides the dialog, so a dialog whose owner must hear of the closing needs a button
// of its own, as the settings and status dialogs have.
void CloseButton(GameObject* dialog, int w, int h, int depth) {
    Btn(dialog, "Close", "aquarium_button_close", 44, 44, depth + 5, {float(w) / 2 - 26, float(h) / 2 - 26, 0},
        [ref = Ref<GameObject>(dialog)] {
            if (GameObject* d = ref.Get()) d->SetActive(false);
        });
}

// Makes the four rank pictures on top of each other at one place, all active, so the owner has to
// leave only one showing. The list index is the rank minus 1: index 0 is "Rank 1" with the s
// picture, index 3 is "Rank 4" with the c picture.
std::vector<Ref<GameObject>> RankMarks(GameObject* parent, Vector3 pos, int size, int depth) {
    static const char* names[4] = {"aquarium_rank_s", "aquarium_rank_a", "aquarium_rank_b", "aquarium_rank_c"};
    std::vector<Ref<GameObject>> marks;
    for (int k = 0; k < 4; ++k) {
        Sprite* s = Pic(parent, "Rank " + std::to_string(k + 1), names[k], size, size, depth, pos);
        marks.emplace_back(s->gameObject());
    }
    return marks;
}

// Builds a click action that shows or hides one object. It holds a reference and not a bare
// pointer, so it does nothing once the object is gone.
std::function<void()> Toggle(GameObject* o, bool on) {
    Ref<GameObject> ref(o);
    return [ref, on] {
        if (GameObject* g = ref.Get()) g->SetActive(on);
    };
}

// The currency counters of the HUD.
class AquariumHud : public Behaviour {
public:
    // BuildHud fills in only the ticket label. The other three references stay empty and are
    // skipped in OnFrame, because the coin and fish labels are driven by components of their own.
    Ref<Label> coin, golden, silver, ticket;
    void OnFrame() override {
        // Read anew each frame, since the list may be empty before the player state is loaded and
        // its record may move when it is loaded again. Without a record the counters show 0.
        const Tbl_New_User_2* c = UserSave::NewUser2List.empty() ? nullptr : &UserSave::NewUser2List[0];
        auto set = [](const Ref<Label>& l, int v) {
            if (Label* x = l.Get()) x->text = std::to_string(v);
        };
        set(coin, UserSave::StatusCoin < 0 ? 0 : UserSave::StatusCoin);
        set(golden, c ? c->status_asset1 : 0);
        set(silver, c ? c->status_asset2 : 0);
        set(ticket, c ? c->status_time_ticket : 0);
    }
};

// A clipping, dragged list between a panel's header and footer.
GameObject* ScrollContent(GameObject* panel, const std::string& name) {
    // The content object is both the clipped area and the part that is dragged; the cards become
    // its children.
    GameObject* content = Node(panel, name);
    auto* clip = content->AddComponent<Panel>();
    clip->clipping = Panel::Clipping::SoftClip;
    // The window runs 285 up and down from y -25, so from -310 to 260. Its top meets the lower
    // edge of the header, which is 140 high around y 330. Change the header's size or place and
    // these numbers have to follow.
    clip->clipCenter = {0, -25};
    clip->clipSize = {450, 570};
    auto* view = content->AddComponent<ScrollView>();
    view->movement = ScrollView::Movement::Vertical;
    return content;
}

// ---- the tank ----

void BuildTank(GameObject* root, AquariumManager* manager) {
    Pic(root, "Tank Background", "aquarium_tank", int(AquariumDesignWidth), int(AquariumDesignHeight), DBackground);
    GameObject* tank = Node(root, "Tank", {0, 40, 0});

    // Fish template: the object moves, "Scale" carries the depth, the picture and marks hang below.
    GameObject* fishObj = Node(tank, "Fish Template", {0, 0, 0});
    GameObject* scale = Node(fishObj, "Scale");
    Pic(scale, "Picture", "fish1_3", 96, 72, DFish);
    // The hungry and ship marks start hidden and sit in the DFishMark band, so that they are not
    // covered by a fish drawn in front.
    Pic(scale, "Hungry", "aquarium_bubble", 36, 36, DFishMark, {-34, 40, 0})->gameObject()->SetActive(false);
    Pic(scale, "Ship", "aquarium_ship", 36, 36, DFishMark, {36, 40, 0})->gameObject()->SetActive(false);
    auto* fish = fishObj->AddComponent<AquariumFish>();
    fish->Bind();
    fish->aquariumManager = manager;
    manager->aquariumFish = fish;

    // Decoration template: pressed and dragged; the sprite and collider sit on the same object.
    Sprite* decoPic = Pic(tank, "Decoration Template", "aquarium_decoration_1", 100, 100, DDecoration, {0, 0, 0});
    GameObject* decoObj = decoPic->gameObject();
    decoObj->AddComponent<Collider>()->depth = DDecoration;
    auto* deco = decoObj->AddComponent<ItemAquarium>();
    // This sets up the template alone. Each clone gets its own Bind call and manager in
    // DecorationItemGenerate.
    deco->Bind();
    deco->aquariumManager = manager;
    // Hidden, so that the template is never seen in the tank. Its clones start hidden as well,
    // until DecorationItemGenerate switches them on.
    decoObj->SetActive(false);
    manager->decorationItemOriginal = deco;
}

// ---- HUD ----

struct Hud {
    // Holds the panels that the bottom bar opens. BuildHud runs before they exist, so its buttons
    // keep a reference to this struct and read the pointer at the press; a panel not built yet is
    // simply not opened.
    GameObject* statusPanel = nullptr;
    GameObject* sellPanel = nullptr;
    GameObject* helpPanel = nullptr;
};

void BuildHud(GameObject* root, AquariumManager* manager, Hud& hud) {
    GameObject* top = Node(root, "Top Bar", {0, 360, 0});
    Pic(top, "Bar", "aquarium_bar", 450, 80, DHud);
    auto* counters = top->AddComponent<AquariumHud>();
    // Lays out one balance from its icon's x. With the icon at -205 the label is centred at -157
    // and 58 wide, so it reaches from -186 to -128, just short of the next icon's left edge at
    // -127.
    auto counter = [&](const char* name, const char* icon, float x) {
        Pic(top, std::string(name) + " Icon", icon, 30, 30, DHud + 2, {x, 0, 0});
        // Between its icon and the next one; a long balance shrinks rather than runs into it.
        Label* l = Text(top, std::string(name) + " Label", "0", 20, 58, 30, DHud + 2, {x + 48, 0, 0}, Cream);
        l->pivot = Pivot::Center;
        l->shrinkToFit = true;
        return l;
    };
    // The settings panel's gear sits at the right end of the bar.
    // The three balances roll toward each new value.
    counter("Coin", "aquarium_icon_coin", -205)->gameObject()->AddComponent<HaveCoinUILabelSet>();
    counter("Golden Fish", "aquarium_icon_golden_fish", -112)->gameObject()->AddComponent<HaveAsset1UILabelSet>();
    counter("Silver Fish", "aquarium_icon_silver_fish", -19)->gameObject()->AddComponent<HaveAsset2UILabelSet>();
    // The ticket counter has no rolling component; AquariumHud writes its number directly each
    // frame.
    counters->ticket = counter("Ticket", "aquarium_icon_ticket", 74);
    // The hint belongs on the corner of the quest button, which stands at (190, 215) in the root.
    // As a child of the top bar at y 360 it has to take those 360 off again: 215 + 22 - 360.
    manager->exAchieveFirstIcon = Pic(top, "Achieve Hint", "aquarium_hint", 22, 22, DHud + 3, {212, 215 + 22 - 360, 0})->gameObject();
    manager->exAchieveFirstIcon->SetActive(false);

    GameObject* bottom = Node(root, "Bottom Bar", {0, -350, 0});
    Pic(bottom, "Bar", "aquarium_bar", 450, 100, DHud);
    // The buttons below share this reference and test it at the press, so a press after the
    // manager is gone does nothing.
    Ref<AquariumManager> m(manager);
    Btn(bottom, "Pond Button", "aquarium_button_pond", 84, 84, DHud + 2, {-170, 0, 0}, [m] {
        if (m) m->GameButton();
    });
    Btn(bottom, "Status Button", "aquarium_button_status", 84, 84, DHud + 2, {-70, 0, 0},
        [&hud] { if (hud.statusPanel) hud.statusPanel->SetActive(true); });
    Btn(bottom, "Stall Button", "aquarium_button_stall", 84, 84, DHud + 2, {30, 0, 0},
        [&hud] { if (hud.sellPanel) hud.sellPanel->SetActive(true); });
    Btn(bottom, "Config Button", "aquarium_button_settings", 70, 70, DHud + 2, {120, 0, 0}, [m] {
        if (m) m->ConfigButton();
    });
    Btn(bottom, "Help Button", "aquarium_button_help", 60, 60, DHud + 2, {192, 0, 0},
        [&hud] { if (hud.helpPanel) hud.helpPanel->SetActive(true); });
    // Both exclamation marks sit 28 right of and 34 above the button they belong to: the status
    // button at -70 has its mark at -42, the stall button at 30 has its mark at 58. Move a button
    // and its mark has to move too.
    manager->exclamationFish = Pic(bottom, "Status Exclamation", "aquarium_exclamation", 30, 36, DHud + 4, {-42, 34, 0})->gameObject();
    manager->exclamationSell = Pic(bottom, "Stall Exclamation", "aquarium_exclamation", 30, 36, DHud + 4, {58, 34, 0})->gameObject();
    manager->exclamationFish->SetActive(false);
    manager->exclamationSell->SetActive(false);

    // Brightness of the decorations, at the tank's right edge above the bar.
    GameObject* bright = Node(root, "Brightness", {190, -250, 0});
    // Each press changes the manager's value by 5, within 0 to 100.
    Btn(bright, "Up Decoration Button", "aquarium_button_up", 44, 44, DHud + 2, {0, 30, 0}, [m] { if (m) m->UpDecorationButton(); });
    Btn(bright, "Down Decoration Button", "aquarium_button_down", 44, 44, DHud + 2, {0, -30, 0}, [m] { if (m) m->DownDecorationButton(); });
    Pic(bright, "Brightness Back", "aquarium_label_back", 54, 26, DHud + 1, {-52, 0, 0});
    manager->decorationScaleCorrectUILabel = Text(bright, "Brightness Label", "20", 18, 50, 24, DHud + 2, {-52, 0, 0}, Cream);
    // The two hints mark the upper right corners of the up and down buttons, 18 to the side and 18
    // above each centre: 30 gives 48 and -30 gives -12.
    manager->decorationFirstIcon1 = Pic(bright, "Decoration Hint 1", "aquarium_hint", 20, 20, DHud + 4, {18, 48, 0})->gameObject();
    manager->decorationFirstIcon2 = Pic(bright, "Decoration Hint 2", "aquarium_hint", 20, 20, DHud + 4, {18, -12, 0})->gameObject();
    manager->decorationFirstIcon1->SetActive(false);
    manager->decorationFirstIcon2->SetActive(false);

    // Settings: configOpen is the open panel, configClose the closed state's mark on the button.
    GameObject* config = Dialog(root, "Config Panel", 360, 330, DDialog, T("aq_settings"));
    manager->configOpen = config;
    // An empty object at the settings button that stands for the closed state. ConfigButton
    // switches it opposite to the panel, so exactly one of the two should be active.
    manager->configClose = Node(bottom, "Config Closed", {120, 0, 0});
    // A stored value other than 0 means the sound is off, so the picture has to follow that
    // reversed rule or it would show the opposite of what is heard.
    Sprite* sound = Pic(config, "Sound Switch", UserSave::SoundVolume.Get() != 0 ? manager->offSprite : manager->onSprite,
                        64, 64, DDialog + 3, {-110, 60, 0});
    sound->gameObject()->AddComponent<Collider>()->depth = DDialog + 3;
    // Wired by hand and not through Btn, so no button sound plays when the sound itself is being
    // switched.
    sound->gameObject()->AddComponent<Button>()->onClick = [m] { if (m) m->ConfigButtonSoundChange(); };
    Text(config, "Sound Label", T("aq_sound"), 20, 200, 30, DDialog + 3, {40, 60, 0});
    Btn(config, "Food Notice", "aquarium_button_blue", 280, 44, DDialog + 3, {0, -5, 0}, [m] { if (m) m->ConfigButtonPushNotice(); }, T("aq_notice_food"), 18);
    Btn(config, "Dog Notice", "aquarium_button_blue", 280, 44, DDialog + 3, {0, -55, 0}, [m] { if (m) m->ConfigButtonDogLovePushNotice(); }, T("aq_notice_dog"), 18);
    Btn(config, "Growth Notice", "aquarium_button_blue", 280, 44, DDialog + 3, {0, -105, 0}, [m] { if (m) m->ConfigButtonFishGrowthPushNotice(); }, T("aq_notice_growth"), 18);
    manager->soundUISprite = sound;
    // Closes through ConfigButton and not through CloseButton, because the closed mark must come
    // back and the half second pause between presses must apply. The place is the same corner that
    // CloseButton would give for 360 by 330.
    Btn(config, "Close", "aquarium_button_close", 44, 44, DDialog + 5, {154, 139, 0}, [m] { if (m) m->ConfigButton(); });

    GameObject* social = Dialog(root, "Social Help Dialog", 360, 220, DDialog, T("aq_share_title"));
    Text(social, "Body", T("aq_share_body"), 18, 320, 90, DDialog + 3, {0, 5, 0});
    Btn(social, "OK", "aquarium_button_green", 140, 48, DDialog + 3, {0, -70, 0}, [m] { if (m) m->SocialButton(); }, "OK", 22);
    manager->socialHelpDialog = social;

    // Makes one message per currency that can run short. They use the DAlert band, because a
    // purchase can fail inside a dialog that already lies in the DDialogTop band.
    auto notEnough = [&](const char* name, const char* key) {
        GameObject* d = Dialog(root, name, 340, 200, DAlert, T("aq_not_enough_title"));
        Text(d, "Body", T(key), 20, 300, 70, DAlert + 3, {0, 5, 0});
        Btn(d, "OK", "aquarium_button_green", 140, 48, DAlert + 3, {0, -60, 0}, Toggle(d, false), "OK", 22);
        return d;
    };
    manager->notEnoughAsset1Dialog = notEnough("Not Enough Golden Fish", "aq_not_enough_golden");
    manager->notEnoughAsset2Dialog = notEnough("Not Enough Silver Fish", "aq_not_enough_silver");
}

// ---- the status screen and its dialogs ----

StatusDialogNormanl* BuildStatusDialog(GameObject* root, AquariumManager* manager, StatusManager* status) {
    // Builds the dialog for a single fish together with the smaller dialogs opened from it, and
    // hands their parts to one StatusDialogNormanl. Pictures, names and numbers set here are only
    // placeholders; the component has to fill them in for the chosen fish.
    GameObject* d = Dialog(root, "Status Dialog", 400, 600, DDialog, T("aq_status_title"));
    auto* dlg = d->AddComponent<StatusDialogNormanl>();
    dlg->statusManager = status;
    dlg->aquariumManager = manager;
    Ref<StatusDialogNormanl> r(dlg);
    const int z = DDialog + 3;
    Pic(d, "Fish Back", "aquarium_card", 180, 130, z, {0, 170, 0});
    dlg->fishUISprite = Pic(d, "Fish Picture", "", 128, 96, z + 1, {0, 170, 0});
    dlg->fishNameUILabel = Text(d, "Fish Name", "", 22, 300, 30, z, {0, 90, 0});
    dlg->rankObjectList = RankMarks(d, {-120, 210, 0}, 44, z + 2);
    Text(d, "Growth Caption", T("aq_growth"), 18, 120, 26, z, {-110, 50, 0});
    Pic(d, "Growth Gauge Frame", "aquarium_gauge_frame", 300, 26, z, {0, 22, 0});
    // The gauge starts at its left edge: from x -146 with a width of 292 it reaches 146, which
    // leaves 4 of the 300 wide frame on each side.
    dlg->growthGaugeUISprite = Pic(d, "Growth Gauge", "aquarium_gauge_growth", 292, 18, z + 1, {-146, 22, 0});
    // With the pivot on the left, a smaller width shortens the bar from the right. With a centred
    // pivot it would shrink from both ends.
    dlg->growthGaugeUISprite->pivot = Pivot::Left;
    dlg->growthGaugeUILabel = Text(d, "Growth Label", "00:00", 18, 200, 24, z + 2, {0, 22, 0});
    Text(d, "Food Caption", T("aq_food"), 18, 120, 26, z, {-110, -18, 0});
    Pic(d, "Food Gauge Frame", "aquarium_gauge_frame", 300, 26, z, {0, -46, 0});
    dlg->foodGaugeUISprite = Pic(d, "Food Gauge", "aquarium_gauge_food", 292, 18, z + 1, {-146, -46, 0});
    dlg->foodGaugeUISprite->pivot = Pivot::Left;
    dlg->foodGaugeUILabel = Text(d, "Food Label", "0/0", 18, 200, 24, z + 2, {0, -46, 0});

    // Sub-dialogs, above the status dialog.
    const int s = DDialogTop;
    // These dialogs are children of the root and not of the status dialog, so hiding the status
    // dialog does not hide them; each one has to be closed by itself.
    GameObject* food = Dialog(root, "Food Dialog", 380, 440, s, T("aq_feed_title"));
    GameObject* shortD = Dialog(root, "Short Dialog", 380, 380, s, T("aq_finish_title"));
    GameObject* sellD = Dialog(root, "Send Dialog", 380, 340, s, T("aq_send_title"));
    GameObject* bye = Dialog(root, "Goodbye Dialog", 380, 360, s, T("aq_release_title"));

    // FoodDialogSet runs before the dialog is shown, so the player does not see the values of the
    // fish looked at before. If the component is gone, the dialog is not opened either.
    Btn(d, "Feed Button", "aquarium_button_green", 170, 52, z, {-92, -110, 0}, [r, food] {
        if (!r) return;
        r->FoodDialogSet();
        food->SetActive(true);
    }, T("aq_feed"), 20);
    // This button and the sell button below share one place and one depth. Only one of them may be
    // active at a time, or it is unclear which gets the press.
    dlg->timeButton = Btn(d, "Time Button", "aquarium_button_blue", 170, 52, z, {92, -110, 0}, Toggle(shortD, true), T("aq_finish"), 20);
    dlg->sellButton = Btn(d, "Sell Button", "aquarium_button_orange", 170, 52, z, {92, -110, 0}, Toggle(sellD, true), T("aq_send"), 20);
    dlg->sellEffect = Pic(d, "Sell Effect", "aquarium_hint", 26, 26, z + 4, {170, -88, 0})->gameObject();
    Btn(d, "Release Button", "aquarium_button_red", 170, 52, z, {0, -180, 0}, Toggle(bye, true), T("aq_release"), 20);
    // A plain CloseButton would not do here, as the StatusManager has to be told that the dialog
    // was closed.
    Btn(d, "Close", "aquarium_button_close", 44, 44, z + 2, {174, 274, 0}, [d, status] {
        d->SetActive(false);
        if (status) status->StatusDialogCloseButton();
    });

    // Feeding.
    Pic(food, "Fish Picture Back", "aquarium_card", 150, 100, s + 3, {0, 130, 0});
    dlg->foodGauge2UISprite = Pic(food, "Food Gauge 2", "aquarium_gauge_food", 292, 18, s + 4, {-146, 50, 0});
    dlg->foodGauge2UISprite->pivot = Pivot::Left;
    Pic(food, "Food Gauge 2 Frame", "aquarium_gauge_frame", 300, 26, s + 3, {0, 50, 0});
    dlg->foodGauge2UILabel = Text(food, "Food Gauge 2 Label", "0/0", 18, 200, 24, s + 5, {0, 50, 0});
    // In this dialog the rank marks are large and take the middle of the card, where the other
    // dialogs show the fish. The rank-up burst is centred on the same point.
    dlg->rankObject2List = RankMarks(food, {0, 130, 0}, 60, s + 4);
    GameObject* silver = Btn(food, "Silver Food", "aquarium_button_blue", 160, 90, s + 3, {-88, -50, 0}, [r] { if (r) r->FoodButton(0); }, "", 20);
    Pic(silver, "Icon", "aquarium_icon_silver_fish", 36, 36, s + 4, {-40, 10, 0});
    Text(silver, "Name", T("aq_food_silver"), 16, 150, 24, s + 4, {0, -26, 0}, Cream);
    Label* p0 = Text(silver, "Price", "x0", 20, 80, 26, s + 4, {20, 10, 0}, Cream);
    GameObject* goldenB = Btn(food, "Golden Food", "aquarium_button_orange", 160, 90, s + 3, {88, -50, 0}, [r] { if (r) r->FoodButton(1); }, "", 20);
    Pic(goldenB, "Icon", "aquarium_icon_golden_fish", 36, 36, s + 4, {-40, 10, 0});
    Text(goldenB, "Name", T("aq_food_golden"), 16, 150, 24, s + 4, {0, -26, 0}, Cream);
    Label* p1 = Text(goldenB, "Price", "x1", 20, 80, 26, s + 4, {20, 10, 0}, Cream);
    // The order matters: index 0 is silver food and index 1 golden food, the same numbers the two
    // buttons pass to FoodButton.
    dlg->foodPriceList = {p0, p1};
    // A cover for both food buttons. It lies at s + 8, over the buttons at s + 3 and their texts
    // at s + 4, and is 350 wide, so it hides the area of both while it is active.
    GameObject* guard = Node(food, "Food Guard");
    Pic(guard, "Veil", "white", 350, 110, s + 8, {0, -50, 0})->color = {0.2f, 0.2f, 0.3f, 0.7f};
    // The veil is the only sprite below the guard at this point, so the search finds it. Its
    // collider takes the presses that would otherwise reach the food buttons.
    guard->GetComponentInChildren<Sprite>()->gameObject()->AddComponent<Collider>()->depth = s + 8;
    Text(guard, "Top Rank", T("aq_rank_top"), 20, 320, 30, s + 9, {0, -50, 0}, Cream);
    dlg->foodButtonGuarud = guard;
    dlg->rankUpParticle = Pic(food, "Rank Up Particle", "aquarium_rankup", 200, 200, s + 10, {0, 130, 0})->gameObject();
    dlg->rankUpParticle->SetActive(false);
    auto* anim = dlg->rankUpParticle->AddComponent<Animator>();
    // The burst grows and fades together: at t = 0 it has scale 0.6 and is opaque, at t = 0.5 it
    // has scale 1.0 and is half clear, and at t = 1 it has scale 1.4 and cannot be seen.
    anim->AddClip("Burst", {0.8f, false, [](GameObject& g, float t) {
                               float k = 0.6f + 0.8f * t;
                               g.transform().localScale = {k, k, 1};
                               if (auto* sp = g.GetComponent<Sprite>()) sp->color.a = 1 - t;
                           }});
    anim->Play("Burst");
    CloseButton(food, 380, 440, s);

    // Finishing the growth.
    dlg->shortFishUISprite = Pic(shortD, "Fish Picture", "", 110, 82, s + 4, {0, 100, 0});
    dlg->shortFishNameUILabel = Text(shortD, "Fish Name", "", 20, 300, 28, s + 3, {0, 40, 0});
    dlg->rankObject3List = RankMarks(shortD, {-110, 120, 0}, 36, s + 4);
    dlg->growthGauge2UISprite = Pic(shortD, "Growth Gauge 2", "aquarium_gauge_growth", 292, 18, s + 4, {-146, 0, 0});
    dlg->growthGauge2UISprite->pivot = Pivot::Left;
    Pic(shortD, "Growth Gauge 2 Frame", "aquarium_gauge_frame", 300, 26, s + 3, {0, 0, 0});
    dlg->growthGauge2UILabel = Text(shortD, "Growth Gauge 2 Label", "00:00", 18, 200, 24, s + 5, {0, 0, 0});
    // The growth can be finished in two ways, with tickets or with golden fish. Each button goes
    // to its own method, and the price labels are handed to the component, which has to keep them
    // in line with what it charges.
    GameObject* tk = Btn(shortD, "Ticket Button", "aquarium_button_blue", 160, 70, s + 3, {-88, -80, 0}, [r] { if (r) r->ShortTicketButton(); });
    Pic(tk, "Icon", "aquarium_icon_ticket", 34, 34, s + 4, {-40, 0, 0});
    dlg->shortTicketUILabel = Text(tk, "Price", "x1", 22, 80, 28, s + 4, {20, 0, 0}, Cream);
    GameObject* as = Btn(shortD, "Asset Button", "aquarium_button_orange", 160, 70, s + 3, {88, -80, 0}, [r] { if (r) r->ShortAssetButton(); });
    Pic(as, "Icon", "aquarium_icon_golden_fish", 34, 34, s + 4, {-40, 0, 0});
    dlg->shortAssetUILabel = Text(as, "Price", "x1", 22, 80, 28, s + 4, {20, 0, 0}, Cream);
    CloseButton(shortD, 380, 380, s);
    dlg->shortDialog = shortD;
    // The message has no title, so its text is placed a little above the middle. It lies in the
    // DAlert band because it may come up while the dialog that led to it is still open.
    GameObject* ok = Dialog(root, "Timer Short OK", 320, 180, DAlert, "");
    Text(ok, "Body", T("aq_finished"), 22, 280, 60, DAlert + 3, {0, 20, 0});
    Btn(ok, "OK", "aquarium_button_green", 140, 48, DAlert + 3, {0, -50, 0}, Toggle(ok, false), "OK", 22);
    dlg->timerShortOK = ok;

    // Sending to the stall.
    dlg->fish2UISprite = Pic(sellD, "Fish Picture", "", 110, 82, s + 4, {0, 70, 0});
    dlg->fishName2UILabel = Text(sellD, "Fish Name", "", 20, 300, 28, s + 3, {0, 10, 0});
    dlg->rankObject4List = RankMarks(sellD, {-110, 90, 0}, 36, s + 4);
    Text(sellD, "Body", T("aq_send_body"), 18, 330, 50, s + 3, {0, -35, 0});
    // Unlike the release dialog's button, this one does not hide its dialog. The component holds
    // it as sellDialog, and a full stall has its own message to show.
    Btn(sellD, "Yes", "aquarium_button_green", 140, 50, s + 3, {-78, -115, 0}, [r] { if (r) r->SendSellButton(); }, T("aq_yes"), 22);
    Btn(sellD, "No", "aquarium_button_red", 140, 50, s + 3, {78, -115, 0}, Toggle(sellD, false), T("aq_no"), 22);
    dlg->sellDialog = sellD;
    GameObject* full = Dialog(root, "Sell Max Message", 320, 180, DAlert, "");
    Text(full, "Body", T("aq_stall_full"), 20, 290, 70, DAlert + 3, {0, 20, 0});
    Btn(full, "OK", "aquarium_button_green", 140, 48, DAlert + 3, {0, -50, 0}, Toggle(full, false), "OK", 22);
    dlg->sellMaxMessage = full;

    // Release.
    dlg->fish3UISprite = Pic(bye, "Fish Picture", "", 110, 82, s + 4, {0, 80, 0});
    dlg->fishName3UILabel = Text(bye, "Fish Name", "", 20, 300, 28, s + 3, {0, 20, 0});
    dlg->rankObject5List = RankMarks(bye, {-110, 100, 0}, 36, s + 4);
    Text(bye, "Body", T("aq_release_body"), 18, 330, 40, s + 3, {0, -20, 0});
    dlg->goodbyeGiftUISprite = Pic(bye, "Gift Icon", "aquarium_icon_coin", 32, 32, s + 3, {-40, -62, 0});
    dlg->goodbyeGiftUILabel = Text(bye, "Gift Label", "x0", 22, 120, 30, s + 3, {20, -62, 0});
    // The question is hidden before the release runs, so it cannot be answered twice for the same
    // fish.
    Btn(bye, "Yes", "aquarium_button_green", 140, 50, s + 3, {-78, -130, 0}, [r, bye] {
        bye->SetActive(false);
        if (r) r->GoodbyeButton();
    }, T("aq_yes"), 22);
    Btn(bye, "No", "aquarium_button_red", 140, 50, s + 3, {78, -130, 0}, Toggle(bye, false), T("aq_no"), 22);
    dlg->goodbyeDialog = bye;
    return dlg;
}

// Builds the status screen hidden, with its header, card list, slot purchase, multi-release and
// the dialog for one fish. The StatusManager is created first, because the buttons and the dialog
// refer to it.
GameObject* BuildStatusPanel(GameObject* root, AquariumManager* manager) {
    GameObject* panel = Node(root, "Status Panel", {}, false);
    // The back fills the screen and carries a collider, so presses beside the cards do not reach
    // the tank or the HUD below.
    Pic(panel, "Back", "aquarium_panel", 450, 800, DPanel)->gameObject()->AddComponent<Collider>()->depth = DPanel;
    auto* sm = panel->AddComponent<StatusManager>();
    sm->aquariumManager = manager;
    Ref<StatusManager> r(sm);

    GameObject* header = Node(panel, "Header", {0, 330, 0});
    Pic(header, "Frame", "aquarium_panel_header", 450, 140, DPanelFrame);
    sm->titleUILabel = Text(header, "Title", "ステータス", 28, 300, 40, DPanelFrame + 1, {0, 34, 0}, Cream);
    sm->buttonUISprite = Pic(header, "Tab Icon", "aquarium_button_status", 44, 44, DPanelFrame + 1, {-140, 34, 0});
    // The close control sits left: the settings gear holds the top right corner.
    Btn(header, "Close", "aquarium_button_close", 44, 44, DPanelFrame + 2, {-196, 38, 0}, [panel, r] {
        if (r) r->StatusDialogCloseButton();
        panel->SetActive(false);
    });
    Pic(header, "Counter Back", "aquarium_label_back", 100, 34, DPanelFrame + 1, {-160, -22, 0});
    sm->aquariumMaxReleaseLabel = Text(header, "Counter", "0/10", 20, 100, 30, DPanelFrame + 2, {-160, -22, 0}, Cream);

    // The purchase question is a child of the root, so it is not clipped or moved with the list.
    // The manager gets it as aquariumMaxReleaseDialog, since the Yes button only starts the
    // purchase and leaves the dialog open.
    GameObject* buyDialog = Dialog(root, "Aquarium Max Release Dialog", 360, 240, DDialog, T("aq_slot_title"));
    Text(buyDialog, "Body", T("aq_slot_body_aquarium"), 18, 320, 60, DDialog + 3, {0, 20, 0});
    Btn(buyDialog, "Yes", "aquarium_button_green", 140, 50, DDialog + 3, {-78, -70, 0}, [r] { if (r) r->AquariumMaxBuyButton(); }, T("aq_yes"), 22);
    Btn(buyDialog, "No", "aquarium_button_red", 140, 50, DDialog + 3, {78, -70, 0}, Toggle(buyDialog, false), T("aq_no"), 22);
    sm->aquariumMaxReleaseDialog = buyDialog;
    // The button has no caption of its own, because it shows text, icon and price side by side.
    // The button just opens the question; nothing is paid before Yes.
    GameObject* buy = Btn(header, "Aquarium Release Button", "aquarium_button_orange", 120, 40, DPanelFrame + 1, {-30, -22, 0},
                          Toggle(buyDialog, true), "", 18);
    Text(buy, "Caption", T("aq_slot_add"), 16, 70, 24, DPanelFrame + 2, {-18, 0, 0}, Cream);
    Pic(buy, "Icon", "aquarium_icon_golden_fish", 22, 22, DPanelFrame + 2, {26, 0, 0});
    sm->aquariumReleasePriceLabel = Text(buy, "Price", "x2", 16, 40, 24, DPanelFrame + 2, {46, 0, 0}, Cream);
    sm->aquariumReleaseButton = buy;
    Btn(header, "GoodBye Mode Button", "aquarium_button_red", 110, 40, DPanelFrame + 1, {100, -22, 0},
        [r] { if (r) r->GoodByeCheckButton(); }, T("aq_release_mode"), 16);
    sm->goodByeCheck = Pic(header, "GoodBye Mode Mark", "aquarium_check", 26, 26, DPanelFrame + 3, {150, -8, 0})->gameObject();

    GameObject* footer = Node(panel, "Footer", {0, -360, 0});
    Pic(footer, "Frame", "aquarium_panel_header", 450, 80, DPanelFrame);

    // Multi-release.
    GameObject* byeAll = Dialog(root, "GoodBye Dialog", 400, 420, DDialog, T("aq_release_many_title"));
    sm->goodByeFishNumUILabel = Text(byeAll, "Count", "", 18, 360, 30, DDialog + 3, {0, 140, 0});
    // Lays six thumbnails out in two rows of three: k = 4 gives column 1 and row 1, so x 0 and y
    // -30. This loop sets how many fish can be shown for one release, so a higher limit needs more
    // places here.
    for (int k = 0; k < 6; ++k) {
        float x = -120.0f + 120.0f * float(k % 3), y = 70.0f - 100.0f * float(k / 3);
        GameObject* th = Node(byeAll, "GoodBye Fish " + std::to_string(k + 1), {x, y, 0});
        Pic(th, "Back", "aquarium_card", 100, 86, DDialog + 3);
        auto* g = th->AddComponent<GoodByeFish>();
        // Despite its name, fishUILabel takes a sprite, the fish's picture.
        g->fishUILabel = Pic(th, "Picture", "", 80, 60, DDialog + 4);
        g->rankObjectList = RankMarks(th, {-36, 30, 0}, 26, DDialog + 5);
        sm->goodByeFishList.emplace_back(g);
    }
    Pic(byeAll, "Coin Icon", "aquarium_icon_coin", 30, 30, DDialog + 3, {-40, -110, 0});
    sm->goodByeSumCoinUILabel = Text(byeAll, "Sum", "x0", 22, 120, 30, DDialog + 3, {20, -110, 0});
    sm->goodByeDialog = byeAll;
    // Opens through the manager and not with Toggle, so that GoodByeDialogSetButton can decide
    // what happens with the fish selected so far.
    sm->goodByeDialogOpenButton = Btn(footer, "GoodBye Dialog Open Button", "aquarium_button_red", 200, 50, DPanelFrame + 1, {0, 0, 0},
                                      [r] { if (r) r->GoodByeDialogSetButton(); }, T("aq_release_selected"), 18);
    GameObject* max = Dialog(root, "GoodBye Max Dialog", 320, 180, DAlert, "");
    Text(max, "Body", T("aq_release_limit"), 20, 290, 70, DAlert + 3, {0, 20, 0});
    Btn(max, "OK", "aquarium_button_green", 140, 48, DAlert + 3, {0, -50, 0}, Toggle(max, false), "OK", 22);
    sm->goodByeMaxDialog = max;

    // The cards: content and the template card.
    GameObject* content = ScrollContent(panel, "Status Content");
    sm->uIScrollView = content;
    // One card serves as the pattern for the list. Clones find their parts by name, so a renamed
    // child here has to be renamed in the card's class as well.
    GameObject* card = Node(content, "Status Fish Template", {0, 170, 0});
    Pic(card, "Back", "aquarium_card", 190, 170, DCard)->gameObject();
    // The card object has no widget that could give a size, so its collider gets the size of the
    // back picture by hand; change both together.
    card->AddComponent<Collider>()->size = {190, 170};
    card->GetComponent<Collider>()->depth = DCard;
    Pic(card, "Picture", "", 120, 90, DCard + 1, {0, 18, 0});
    Text(card, "Name", "", 18, 150, 26, DCard + 2, {20, -52, 0});
    RankMarks(card, {-70, 58, 0}, 34, DCard + 2);
    Pic(card, "Sell Icon", "aquarium_ship", 34, 34, DCard + 2, {70, 58, 0});
    // The filter dims the whole card, lying over its picture, name, ranks and ship. The check box
    // at + 7 and its mark at + 8 are drawn above it, so they stay clear and can be pressed.
    Pic(card, "GoodBye Filter", "white", 190, 170, DCard + 6)->color = {0.1f, 0.1f, 0.2f, 0.55f};
    GameObject* icon = Btn(card, "GoodBye Icon", "aquarium_check_box", 40, 40, DCard + 7, {-72, -52, 0}, nullptr);
    // The method is given by name, since a lambda bound here would hold the template's card. By
    // name, each clone's button can reach the card it sits on.
    icon->GetComponent<Button>()->methodName = "GoodByeFishSetButton";
    Pic(card, "GoodBye Check", "aquarium_check", 34, 34, DCard + 8, {-72, -52, 0});
    card->AddComponent<DragScrollView>();
    auto* sf = card->AddComponent<StatusFish>();
    sf->Bind();
    sm->statusFish = sf;

    // Built after the manager's own parts, because the dialog keeps a pointer to the manager and
    // the manager one to the dialog.
    StatusDialogNormanl* dlg = BuildStatusDialog(root, manager, sm);
    sm->statusDialogNormal = dlg;
    // The multi-release confirmation is the status dialog's.
    Ref<StatusDialogNormanl> rd(dlg);
    // Added this late because it calls the status dialog, which did not exist when the
    // multi-release dialog was made. The dialog is hidden first, so the same selection cannot be
    // confirmed twice.
    Btn(byeAll, "Yes", "aquarium_button_green", 140, 50, DDialog + 3, {-78, -170, 0}, [rd, byeAll] {
        byeAll->SetActive(false);
        if (rd) rd->GoodbyeButton2();
    }, T("aq_yes"), 22);
    Btn(byeAll, "No", "aquarium_button_red", 140, 50, DDialog + 3, {78, -170, 0}, Toggle(byeAll, false), T("aq_no"), 22);
    return panel;
}

// ---- the stall ----

GameObject* BuildSellPanel(GameObject* root) {
    // Builds the stall screen hidden, in the same shape as the status screen: header with slot
    // counter and purchase, a clipped card list, and the dialogs for shortening and for the
    // result. SellManager holds them together.
    GameObject* panel = Node(root, "Sell Panel", {}, false);
    Pic(panel, "Back", "aquarium_stall_back", 450, 800, DPanel)->gameObject()->AddComponent<Collider>()->depth = DPanel;
    auto* sm = panel->AddComponent<SellManager>();
    Ref<SellManager> r(sm);
    GameObject* header = Node(panel, "Header", {0, 330, 0});
    Pic(header, "Awning", "aquarium_stall_awning", 450, 140, DPanelFrame);
    sm->titleUILabel = Text(header, "Title", "屋台", 28, 300, 40, DPanelFrame + 1, {0, 40, 0}, Cream);
    // Hiding the panel is enough here; unlike the status screen, the manager is not told.
    Btn(header, "Close", "aquarium_button_close", 44, 44, DPanelFrame + 2, {-196, 38, 0}, Toggle(panel, false));
    Pic(header, "Counter Back", "aquarium_label_back", 100, 34, DPanelFrame + 1, {-160, -22, 0});
    sm->sellMaxReleaseLabel = Text(header, "Counter", "0/8", 20, 100, 30, DPanelFrame + 2, {-160, -22, 0}, Cream);
    GameObject* buyDialog = Dialog(root, "Sell Max Release Dialog", 360, 240, DDialog, T("aq_slot_title"));
    Text(buyDialog, "Body", T("aq_slot_body_stall"), 18, 320, 60, DDialog + 3, {0, 20, 0});
    Btn(buyDialog, "Yes", "aquarium_button_green", 140, 50, DDialog + 3, {-78, -70, 0}, [r] { if (r) r->SellMaxBuyButton(); }, T("aq_yes"), 22);
    Btn(buyDialog, "No", "aquarium_button_red", 140, 50, DDialog + 3, {78, -70, 0}, Toggle(buyDialog, false), T("aq_no"), 22);
    sm->aquariumMaxReleaseDialog = buyDialog;
    GameObject* buy = Btn(header, "Sell Release Button", "aquarium_button_orange", 120, 40, DPanelFrame + 1, {-30, -22, 0},
                          Toggle(buyDialog, true), "", 18);
    Text(buy, "Caption", T("aq_slot_add"), 16, 70, 24, DPanelFrame + 2, {-18, 0, 0}, Cream);
    Pic(buy, "Icon", "aquarium_icon_golden_fish", 22, 22, DPanelFrame + 2, {26, 0, 0});
    sm->sellReleasePriceLabel = Text(buy, "Price", "x2", 16, 40, 24, DPanelFrame + 2, {46, 0, 0}, Cream);
    sm->sellReleaseButton = buy;
    sm->newIcon = Pic(header, "New", "aquarium_hint", 20, 20, DPanelFrame + 3, {100, -10, 0})->gameObject();
    GameObject* footer = Node(panel, "Footer", {0, -370, 0});
    Pic(footer, "Frame", "aquarium_stall_counter", 450, 60, DPanelFrame);

    GameObject* content = ScrollContent(panel, "Sell Content");
    sm->uIScrollView = content;
    // The board is a second template beside the card. It lies at DCard and the card's parts begin
    // at DCard + 1, so cards appear to stand in front of their shelf.
    sm->board = Pic(content, "Board Template", "aquarium_stall_board", 430, 40, DCard, {0, 110, 0})->gameObject();
    GameObject* card = Node(content, "Sell Fish Template", {0, 170, 0});
    Pic(card, "Back", "aquarium_card", 190, 170, DCard + 1);
    card->AddComponent<Collider>()->size = {190, 170};
    card->GetComponent<Collider>()->depth = DCard + 1;
    Pic(card, "Bowl", "fishbowl_1", 140, 110, DCard + 2, {0, 12, 0});
    Pic(card, "Picture", "", 96, 72, DCard + 3, {0, 16, 0});
    // The card sets the name's x itself; its anchor holds the row.
    Text(Node(card, "Name Anchor", {0, -60, 0}), "Name", "", 18, 150, 26, DCard + 4);
    RankMarks(card, {-70, 58, 0}, 34, DCard + 4);
    Sprite* sold = Pic(card, "Sold", "aquarium_sold", 120, 60, DCard + 6, {0, 10, 0});
    auto* anim = sold->gameObject()->AddComponent<Animator>();
    // The stamp drops onto the card: it starts at scale 1.6 and upright, and ends at scale 1.0,
    // turned by -12 degrees. It is only registered here; something else has to play it when a fish
    // is sold.
    anim->AddClip("Sold", {0.6f, false, [](GameObject& g, float t) {
                              float k = 1.6f - 0.6f * t;
                              g.transform().localScale = {k, k, 1};
                              g.transform().localEulerAngles = {0, 0, -12.0f * t};
                          }});
    GameObject* fin = Btn(card, "Finish Button", "aquarium_button_blue", 100, 34, DCard + 7, {38, 60, 0}, nullptr, T("aq_shorten"), 16);
    // Named and not bound, for the same reason as the check box on the status card: the button of
    // each clone must open the dialog for its own fish.
    fin->GetComponent<Button>()->methodName = "SellDialogNormalButton";
    Pic(card, "New", "aquarium_hint", 22, 22, DCard + 7, {78, 70, 0});
    card->AddComponent<DragScrollView>();
    auto* sf = card->AddComponent<SellFish>();
    sf->Bind();
    sm->sellFish = sf;

    // Shortening.
    GameObject* nd = Dialog(root, "Sell Dialog Normal", 380, 360, DDialog, T("aq_shorten_title"));
    auto* normal = nd->AddComponent<SellDialogNormal>();
    // The dialog and the manager know each other: the dialog gets the manager here, and the
    // manager gets the dialog once it is complete.
    normal->sellManager = sm;
    Ref<SellDialogNormal> rn(normal);
    normal->fishUISprite = Pic(nd, "Fish Picture", "", 110, 82, DDialog + 4, {0, 80, 0});
    normal->fishNameUILabel = Text(nd, "Fish Name", "", 20, 300, 28, DDialog + 3, {0, 20, 0});
    normal->rankObjectList = RankMarks(nd, {-110, 100, 0}, 36, DDialog + 4);
    GameObject* tk = Btn(nd, "Ticket Button", "aquarium_button_blue", 160, 70, DDialog + 3, {-88, -70, 0}, [rn] { if (rn) rn->ShortTicketButton(); });
    Pic(tk, "Icon", "aquarium_icon_ticket", 34, 34, DDialog + 4, {-40, 0, 0});
    normal->shortTicketUILabel = Text(tk, "Price", "x1", 22, 80, 28, DDialog + 4, {20, 0, 0}, Cream);
    GameObject* as = Btn(nd, "Asset Button", "aquarium_button_orange", 160, 70, DDialog + 3, {88, -70, 0}, [rn] { if (rn) rn->ShortAssetButton(); });
    Pic(as, "Icon", "aquarium_icon_golden_fish", 34, 34, DDialog + 4, {-40, 0, 0});
    normal->shortAssetUILabel = Text(as, "Price", "x1", 22, 80, 28, DDialog + 4, {20, 0, 0}, Cream);
    CloseButton(nd, 380, 360, DDialog);
    sm->sellDialogNormal = normal;

    // Result.
    GameObject* rd = Dialog(root, "Sell Dialog Result", 380, 420, DDialog, T("aq_result_title"));
    auto* result = rd->AddComponent<SellDialogResult>();
    result->fishUISprite = Pic(rd, "Fish Picture", "", 120, 90, DDialog + 4, {0, 110, 0});
    result->fishNameUILabel = Text(rd, "Fish Name", "", 20, 300, 28, DDialog + 3, {0, 45, 0});
    result->rankObjectList = RankMarks(rd, {-110, 130, 0}, 40, DDialog + 4);
    // Makes one reward row and returns its label, so the three calls below differ only in icon and
    // height. The rows are 45 apart; a fourth would come to -140 and run into the OK button, whose
    // upper edge is at -135.
    auto line = [&](const char* name, const char* icon, float y) {
        Pic(rd, std::string(name) + " Icon", icon, 34, 34, DDialog + 3, {-70, y, 0});
        return Text(rd, std::string(name) + " Label", "0", 24, 140, 30, DDialog + 3, {20, y, 0});
    };
    result->getCoinUILabel = line("Coin", "aquarium_icon_coin", -5);
    result->getAsset1UILabel = line("Golden Fish", "aquarium_icon_golden_fish", -50);
    result->getAsset2UILabel = line("Silver Fish", "aquarium_icon_silver_fish", -95);
    // Closing a result shows the result interstitial, when one has loaded (not in the tutorial,
    // which walks the player through a sale).
    auto* resultAd = Morva::Android::Ad::AddResultInterstitial(root);
    // The dialog is closed in every case, and the tutorial flag is read at the press, not when the
    // scene is built. The ad is held by reference, since it may be gone by then.
    Btn(rd, "OK", "aquarium_button_green", 140, 50, DDialog + 3, {0, -160, 0},
        [close = Toggle(rd, false), ad = Ref<Morva::Android::Ad::AdController>(resultAd)] {
            close();
            if (!TutorialAquarium::TutorialAruariumFlg) Morva::Android::Ad::ShowResultInterstitial(ad.Get());
        }, "OK", 22);
    sm->sellDialogResult = result;
    return panel;
}

// ---- help pages and tutorial panels ----

GameObject* BuildHelp(GameObject* root) {
    GameObject* help = Dialog(root, "Help Panel", 400, 560, DDialog, T("aq_help_title"));
    auto* h = help->AddComponent<FishHelpManager>();
    Ref<FishHelpManager> r(h);
    // Page numbers start at 1 in the picture names and text keys, while the list starts at 0:
    // "aq_help_3" is at index 2. All pages are created active at the same place, so the manager
    // has to show one and hide the rest.
    for (int k = 1; k <= 4; ++k) {
        GameObject* page = Node(help, "Help Page " + std::to_string(k));
        Pic(page, "Picture", "aquarium_help_" + std::to_string(k), 320, 240, DDialog + 3, {0, 80, 0});
        Text(page, "Text", T("aq_help_" + std::to_string(k)), 18, 340, 140, DDialog + 3, {0, -130, 0});
        h->pageObjectList.emplace_back(page);
    }
    // The manager gets both arrows as well as the calls from them, so it can hide the one that
    // leads nowhere on the first or last page.
    h->nextButton = Btn(help, "Next", "aquarium_button_right", 50, 50, DDialog + 4, {160, -240, 0}, [r] { if (r) r->NextButton(); });
    h->backButton = Btn(help, "Back", "aquarium_button_left", 50, 50, DDialog + 4, {-160, -240, 0}, [r] { if (r) r->BackButton(); });
    CloseButton(help, 400, 560, DDialog);
    return help;
}

void BuildTutorial(GameObject* root) {
    GameObject* t = Node(root, "Tutorial Aquarium");
    auto* tut = t->AddComponent<TutorialAquarium>();
    // Steps that wait for the player's own action have no next control.
    static const bool waits[] = {true, true, false, true, false, false, false, false, false, true,
                                 false, false, false, false, false, false, false};
    // The number of steps follows from the table, 17 at present. A new entry therefore needs a
    // text "aq_tutorial_17" and a place in the tutorial's own sequence.
    const int steps = int(sizeof waits / sizeof waits[0]);
    Ref<TutorialAquarium> r(tut);
    for (int k = 0; k < steps; ++k) {
        // Every step starts hidden; the tutorial shows them by their index in the list, which is
        // the order they are added in.
        GameObject* p = Node(t, "Tutorial Step " + std::to_string(k), {0, 200, 0}, false);
        Pic(p, "Frame", "aquarium_tutorial_panel", 400, 150, DTutorial);
        Pic(p, "Guide", "aquarium_hint", 40, 40, DTutorial + 1, {-170, 50, 0});
        Text(p, "Text", T("aq_tutorial_" + std::to_string(k)), 18, 340, 110, DTutorial + 1, {10, 5, 0});
        // Steps 0, 1, 3 and 9 get no arrow, so the player cannot skip past the action they ask
        // for. A step marked here must be moved on by the tutorial itself.
        if (!waits[k])
            Btn(p, "Next", "aquarium_button_right", 46, 46, DTutorial + 2, {170, -50, 0}, [r] { if (r) r->NextButton(); });
        tut->tutorialObjectList.emplace_back(p);
    }
}

} // namespace

// Puts the scene together in a fixed order: data first, then camera, root and manager, then the
// tank and the HUD, and the panels last. Later parts use objects the earlier ones stored in the
// manager, so a step cannot be moved freely.
void BuildAquarium(Scene&) {
    // Created first: the master data and the player state are loaded before anything starts.
    GameObject::Create("MasterSave")->AddComponent<MasterSave>();
    RegisterSceneArt();
    AudioManager::Create();
    GameObject* camera = AddSceneCamera();
    GameObject* ui = CreateUIRoot();
    GameObject* root = Node(ui, "Aquarium Root");

    GameObject* managerObj = GameObject::Create("AquariumManager");
    auto* manager = managerObj->AddComponent<AquariumManager>();
    // The drag of a decoration turns the pointer's place into a place in the tank with this
    // camera, so the manager must have it before the first press.
    manager->cam = camera->GetComponent<Camera>();
    BuildTank(root, manager);
    // The bottom bar's buttons keep a reference to this struct long after this function has
    // returned, so it must be static. A local one would leave them with a dangling reference.
    static Hud hud;
    // A static outlives the scene, and Resume can load the aquarium again. Cleared here, it does
    // not carry panel pointers from the scene before.
    hud = Hud{};
    BuildHud(root, manager, hud);
    // The aquarium quests behind their button on the right, below the lives panel's video button.
    ExAchieveManager* ex = AchievePanels::BuildEx(root, 190, 215, DDialog - 30, DHud + 2);
    // These four dialogs were stored in the manager by BuildHud, so this has to come after it;
    // before that the list would hold empty references.
    ex->otherDialogList = {manager->configOpen, manager->socialHelpDialog, manager->notEnoughAsset1Dialog,
                           manager->notEnoughAsset2Dialog};
    manager->exAchieveManager = ex;
    // Presents: the pond's table, without the pond's extra slot.
    AchievePanels::BuildPresents(root, 190, 145, DDialog - 20, DHud + 2, [](int type, int element, int volume) {
        // The table is shared with the pond, so the slot present is passed in as a function of its
        // own, and the last argument is left empty.
        PresentElements::Apply(type, element, volume, [] { DavoRevoManager::GiftFishPlus(); }, {});
    });
    // Filling these three fields is what makes the status, stall and help buttons work, as
    // BuildHud could only refer to the struct.
    hud.statusPanel = BuildStatusPanel(root, manager);
    hud.sellPanel = BuildSellPanel(root);
    hud.helpPanel = BuildHelp(root);
    ShopScreens::BuildAquariumShop(root, manager);
    BuildTutorial(root);
    BuildLivesPanel(root, DHud + 10);
    GameObject::Create("AdManager")->AddComponent<Morva::Android::Ad::AdManager>();
    // The banner above the bottom bar, clear of the brightness buttons.
    auto* banner = Morva::Android::Ad::AddBanner(root, {-20, -272, 0}, 300, 47);
    // The banner is 47 high around y -272, so its lower edge at -295.5 stays above the bottom bar,
    // which ends at -300. It is handed to the MainManager only if there is one.
    if (MainManager* mm = MainManager::instanceS.Get()) mm->banner = banner;

    AddLoadingManager(ui, 1.0f);
    AddRequestHost();
    GameObject::Create("ServerKeyGet")->AddComponent<ServerKeyGet>();
    // Without the shell's gear: the tank's own settings button is the way in, and the gear would
    // sit over the panels' close controls.
    AddConfigPanel(ui, false);
    AddDeviceServices(ui, DeviceScene::Aquarium);
}
