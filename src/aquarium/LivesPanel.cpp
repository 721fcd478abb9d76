/*
 * Builds the panel as a tree of objects and hands the finished widgets to three components on the
 * panel itself. LifeManager advances the recovery, LifeTextSet copies its numbers to the labels,
 * and NGUILifeRepairManager drives the video button, its count and its waiting time. Starting
 * values such as the count 5 and the off picture are replaced as those components run. The depth
 * argument is the base of the widget depths: the back uses it as it is and the other parts add 1
 * to 3.
 */
#include "aquarium/LivesPanel.h"

#include "aquarium/AquariumRows.h"
#include "aquarium/LifeManager.h"
#include "aquarium/LifeTextSet.h"
#include "aquarium/NGUILifeRepairManager.h"
#include "platform/Widgets.h"
#include "shell/AudioManager.h"

using namespace Platform;

namespace {

const Color kInk{0.3f, 0.2f, 0.1f, 1};

Label* Text(GameObject* parent, const std::string& name, const std::string& text, int size, int w, int depth, Vector3 pos,
            Color color = kInk) {
    Label* l = AddWidget<Label>(parent, name, w, 28, depth, pos);
    l->text = text;
    l->fontSize = size;
    l->color = color;
    return l;
}

} // namespace

GameObject* BuildLivesPanel(GameObject* parent, int depth) {
    GameObject* panel = GameObject::Create("Lives Panel", parent);
    // Right of the camera button at the top left.
    panel->transform().localPosition = {58, 283, 0};
    panel->AddComponent<LifeManager>();

    Sprite* back = AddWidget<Sprite>(panel, "Lives Back", 220, 58, depth, {-108, 0, 0});
    back->spriteName = "lives_panel";
    AddWidget<Sprite>(panel, "Heart", 40, 36, depth + 1, {-188, 0, 0})->spriteName = "heart";
    auto* text = panel->AddComponent<LifeTextSet>();
    text->lifeNumText = Text(panel, "Life Count", "5", 22, 40, depth + 2, {-188, 0, 0}, Color::White());
    text->lifeText = Text(panel, "Life Time", "FULL", 20, 100, depth + 2, {-100, 0, 0});
    Sprite* plus = AddWidget<Sprite>(panel, "Life Plus", 20, 20, depth + 3, {-170, 18, 0});
    plus->spriteName = "aquarium_hint";
    // LifeTextSet shows this while fewer than 5 lives are left.
    text->plusIcon = plus->gameObject();

    auto* repair = panel->AddComponent<NGUILifeRepairManager>();
    Sprite* button = AddWidget<Sprite>(panel, "Life Video Button", 150, 52, depth + 1, {-28, 0, 0});
    button->spriteName = "btn_video_off";
    auto* col = button->gameObject()->AddComponent<Collider>();
    col->depth = depth + 1;
    // The click handler holds a reference that it tests at press time, so a press after the
    // component is gone plays the sound and nothing else.
    Ref<NGUILifeRepairManager> r(repair);
    button->gameObject()->AddComponent<Button>()->onClick = [r] {
        AudioManager::Play(Audio::SeAllButton);
        if (r) r->LifeRecoverButton();
    };
    // The button sits at the panel's right end, over the life time's area.
    button->gameObject()->transform().localPosition = {82, 0, 0};
    repair->buttonImage = button;
    Text(button->gameObject(), "Caption", AquariumRows::Text("aq_life_video"), 17, 90, depth + 2, {20, 8, 0},
         Color::White());
    repair->lifeCountLabel = Text(button->gameObject(), "Videos Left", "0", 15, 90, depth + 2, {20, -12, 0},
                                  Color::White());
    GameObject* timeObj = GameObject::Create("Video Time", panel);
    timeObj->transform().localPosition = {82, -40, 0};
    repair->videTimeText = Text(timeObj, "Video Time Label", "00:00", 16, 100, depth + 2, {}, Color::White());
    repair->videoTimeObject = timeObj;
    // Hidden until the component's OnFrame finds a wait to show.
    timeObj->SetActive(false);

    // The +1 that shows when a life is granted.
    GameObject* keep = GameObject::Create("Life Plus Effect", panel);
    keep->transform().localPosition = {-150, -40, 0};
    // Both labels must stay children of this object: SetKeep reaches it as the parent of the Life
    // After label and switches it off and on.
    repair->dummyLifeText = Text(keep, "Life After", "", 18, 40, depth + 3, {-20, 0, 0}, Color::White());
    repair->effectLifeText = Text(keep, "Life Plus Text", "", 20, 50, depth + 3, {22, 0, 0}, {1, 0.85f, 0.3f, 1});
    keep->SetActive(false);
    return panel;
}
