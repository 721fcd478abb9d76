/*
 * Builds the settings panel in code and ties its widgets to a ConfigManager. The panel is made
 * hidden, filled, and from then on opened and closed by switching its object on and off. Buttons
 * get two actions: a function that plays the tap animation and, where a setting is changed, a
 * manager method called by name. The manager receives references to the widgets it has to update,
 * so those must be set before the panel is first shown. The contact form goes in last, as a child
 * of the panel, and so disappears with it.
 */
#include "ui/ConfigPanel.h"

#include <string>

#include "platform/Engine.h"
#include "platform/TextInput.h"
#include "platform/Widgets.h"
#include "ui/AnimationBehaviours.h"
#include "ui/ButtonComponents.h"
#include "ui/ConfigManager.h"
#include "ui/ContactManager.h"
#include "ui/LocalizationCustom.h"
#include "ui/LocalizeText.h"

using namespace Platform;

namespace {

// The art is in assets/art/config (sprite name = file name).

// Both texts of a key of the text table, kept by the label's language component.
void Localize(Label* label, const std::string& key) {
    const auto& dict = LocalizationCustom::dictionary();
    const auto& langs = LocalizationCustom::knownLanguages();
    auto it = dict.find(key);
    std::string jp, en;
    if (it != dict.end() && langs) {
        // The language list and the key's texts run in parallel: if "English" is at index 1, the
        // English text is entry 1. The second bound covers a key with fewer texts than there are
        // languages.
        for (size_t i = 0; i < langs->size() && i < it->second.size(); ++i) {
            if ((*langs)[i] == "Japanese" && it->second[i]) jp = *it->second[i];
            if ((*langs)[i] == "English" && it->second[i]) en = *it->second[i];
        }
    }
    auto* lt = label->gameObject()->AddComponent<LocalizeText>();
    lt->targetUILabel = label;
    // A missing text falls back to the key itself, so a gap in the table shows up as a readable
    // name and not as an empty label.
    lt->jpString = jp.empty() ? key : jp;
    lt->usString = en.empty() ? key : en;
}

Label* Caption(GameObject* parent, const std::string& key, Vector3 pos, int size, Pivot pivot = Pivot::Left,
               Color color = {0.30f, 0.20f, 0.12f, 1}) {
    // The height follows the font, 8 above its size: a size of 17 gives 25. The key stands in as
    // text until the language component replaces it.
    Label* l = AddWidget<Label>(parent, key, 300, size + 8, 503, pos);
    l->fontSize = size;
    l->pivot = pivot;
    l->color = color;
    Localize(l, key);
    return l;
}

// A sprite button with the tap animation, calling `handler` on the manager.
Morva::NGUIButton* PanelButton(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h,
                               Vector3 pos, ConfigManager* cm, const std::string& handler) {
    Sprite* bg = AddWidget<Sprite>(parent, name, w, h, 504, pos);
    bg->spriteName = sprite;
    GameObject* o = bg->gameObject();
    auto* col = o->AddComponent<Collider>();
    auto* tap = o->AddComponent<ButtonTapAnimation>();
    // Has to come before the first Tap, which the click action below may trigger as soon as the
    // button is shown.
    tap->SetUp();
    auto* b = o->AddComponent<Morva::NGUIButton>();
    b->background = bg;
    b->targetCollider = col;
    // The function holds a Ref and not the raw pointer, so a tap after the behaviour is gone does
    // nothing.
    Ref<ButtonTapAnimation> tapRef(tap);
    b->clickAction = [tapRef] {
        if (tapRef) tapRef->Tap();
    };
    // The open and close buttons pass no manager and an empty handler, and so keep just the
    // function action.
    if (cm && !handler.empty()) {
        b->clickCallMethod.Set(cm->gameObject(), handler, "");
        b->hasClickCallMethod = true;
    }
    return b;
}

} // namespace

ConfigManager* AddConfigPanel(GameObject* uiRoot, bool withOpenButton) {
    GameObject* root = GameObject::Create("Config", uiRoot);
    // Sits on the root and not on the panel, because the root stays active: settings are then also
    // saved when the game pauses with the panel closed.
    root->AddComponent<PreferenceFlushOnPause>();

    GameObject* panel = GameObject::Create("ConfigPanel", root);
    // Hidden before the manager is added, so that its OnEnabled waits for the first opening, when
    // its labels and sprites have been set.
    panel->SetActive(false);
    auto* cm = panel->AddComponent<ConfigManager>();

    // Opens the panel; stays until the pond's and the aquarium's own settings buttons exist.
    Ref<GameObject> panelRef(panel);
    if (withOpenButton) {
        Morva::NGUIButton* open = PanelButton(root, "ConfigButton", "config_gear", 52, 52, {-186, 366, 0}, nullptr, "");
        // A button has one clickAction, so the tap animation is kept in a copy and called from the
        // new function; plain assignment would drop it.
        auto tapOpen = open->clickAction;
        open->clickAction = [tapOpen, panelRef] {
            tapOpen();
            if (panelRef) panelRef->SetActive(true);
        };
    }

    // Dims and blocks the screen behind the panel.
    Sprite* dim = AddWidget<Sprite>(panel, "Dimmer", 450, 800, 500);
    dim->color = {0, 0, 0, 0.55f};
    // Its depth is the lowest in the panel, so the controls at 502 and above stay in front of the
    // blocker.
    dim->gameObject()->AddComponent<Collider>()->depth = 500;
    AddWidget<Sprite>(panel, "Window", 410, 650, 501, {0, -5, 0})->spriteName = "config_window";
    Caption(panel, "ConfigTitle", {0, 292, 0}, 28, Pivot::Center, Color::White());
    Morva::NGUIButton* close = PanelButton(panel, "Close", "config_close", 46, 46, {168, 292, 0}, nullptr, "");
    auto tapClose = close->clickAction;
    close->clickAction = [tapClose, panelRef] {
        tapClose();
        if (panelRef) panelRef->SetActive(false);
    };

    // The dog's name: caption with the saved name, the input, and the set button with its highlight.
    Caption(panel, "ConfigDogName", {-180, 246, 0}, 17);
    Label* saved = AddWidget<Label>(panel, "SavedName", 170, 26, 503, {180, 246, 0});
    // Pivoted right at x 180, so a longer name grows to the left, towards the caption that starts
    // at -180.
    saved->pivot = Pivot::Right;
    saved->fontSize = 19;
    saved->color = {0.55f, 0.25f, 0.10f, 1};
    cm->uiInputUILabel = saved;
    Sprite* box = AddWidget<Sprite>(panel, "NameInput", 250, 44, 502, {-58, 206, 0});
    box->spriteName = "config_input";
    box->gameObject()->AddComponent<Collider>();
    // The box is 250 wide, so it reaches 125 to either side of its centre. Text from -118 with a
    // width of 236 ends at 118 and leaves a margin of 7 on both sides.
    Label* typed = AddWidget<Label>(box->gameObject(), "Text", 236, 40, 503, {-118, 0, 0});
    typed->pivot = Pivot::Left;
    typed->fontSize = 20;
    typed->color = {0.15f, 0.12f, 0.10f, 1};
    auto* input = box->gameObject()->AddComponent<TextInput>();
    input->label = typed;
    input->characterLimit = 7;
    cm->uiInput = input;
    // Lies behind the set button, depth 503 against 504, and is 12 larger both ways, so a rim of 6
    // shows around it.
    Sprite* glow = AddWidget<Sprite>(panel, "NameButtonEffect", 112, 56, 503, {124, 206, 0});
    glow->spriteName = "config_highlight";
    cm->nameButtonEffect = glow->gameObject();
    Morva::NGUIButton* set = PanelButton(panel, "NameSet", "config_button", 100, 44, {124, 206, 0}, cm, "DogNameSetButton");
    Label* setText = Caption(set->gameObject(), "ConfigNameSet", {0, 2, 0}, 19, Pivot::Center, Color::White());
    // Caption makes labels 300 wide at depth 503, which is too wide for this button and behind its
    // sprite at 504. Both are corrected here.
    setText->width = 96;
    setText->depth = 506;
    set->label = setText;

    // The user id, to quote in enquiries.
    Caption(panel, "ConfigUserId", {-180, 160, 0}, 17);
    Label* id = AddWidget<Label>(panel, "UserId", 360, 24, 503, {0, 134, 0});
    id->fontSize = 15;
    id->color = {0.35f, 0.30f, 0.25f, 1};
    cm->generateIdUILabel = id;

    AddWidget<Sprite>(panel, "Rule", 370, 2, 502, {0, 110, 0})->color = {0.42f, 0.27f, 0.16f, 0.35f};
    Caption(panel, "ConfigSound", {-180, 80, 0}, 19);
    Morva::NGUIButton* sound = PanelButton(panel, "Sound", "config_sound_on", 84, 40, {138, 80, 0}, cm, "ConfigButtonSoundChange");
    // The button's own background is the indicator: the manager swaps its sprite name, so the one
    // set above lasts until the panel is first shown.
    cm->soundUISprite = sound->background;

    AddWidget<Sprite>(panel, "Rule2", 370, 2, 502, {0, 50, 0})->color = {0.42f, 0.27f, 0.16f, 0.35f};
    Caption(panel, "ConfigNotice", {-180, 24, 0}, 19);
    struct Row {
        const char* key;
        const char* handler;
        // A pointer to member says which manager field receives the row's mark, so one loop can
        // fill five different fields.
        Ref<GameObject> ConfigManager::*mark;
    } rows[] = {
        {"ConfigNoticeFood", "ConfigButtonPushNotice", &ConfigManager::fishFoodNotice},
        {"ConfigNoticeDogLove", "ConfigButtonDogLovePushNotice", &ConfigManager::fishDogLoveNotice},
        {"ConfigNoticeGrowth", "ConfigButtonFishGrowthPushNotice", &ConfigManager::fishFishGrowthNotice},
        {"ConfigNoticeAquariumFish", "ConfigButtonAquariumFishPushNotice", &ConfigManager::aquariumFishNotice},
        {"ConfigNoticeAquariumSell", "ConfigButtonAquariumSellPushNotice", &ConfigManager::aquariumSellNotice},
    };
    // Rows go down in steps of 54: -26, -80, -134, -188 and -242. A sixth would land at -296, on
    // the level of the contact button at -290.
    float y = -26;
    for (auto& row : rows) {
        Caption(panel, row.key, {-168, y, 0}, 16);
        Morva::NGUIButton* sw = PanelButton(panel, row.key + std::string("Switch"), "config_switch", 40, 40, {150, y, 0}, cm,
                                            row.handler);
        // A child of the switch and one depth above it. The manager's frame hook shows or hides
        // this object, so the row needs no update of its own.
        Sprite* mark = AddWidget<Sprite>(sw->gameObject(), "On", 34, 34, 505);
        mark->spriteName = "config_check";
        cm->*row.mark = mark->gameObject();
        y -= 54;
    }
    AddContactForm(panel);
    return cm;
}
