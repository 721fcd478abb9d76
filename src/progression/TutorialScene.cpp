/*
 * Builds the widget tree of the first-run tutorial and wires it to a TutorialManager on its root.
 * Nine pages are made in a loop, the naming page then gets its input and messages, and the arrows
 * and page number sit on the root so that they stay while pages change. The finished tree is
 * returned inactive; which page shows is settled later, by the manager's PageSet on its first
 * frame.
 */
#include "progression/TutorialScene.h"

#include "aquarium/AquariumRows.h"
#include "platform/TextInput.h"
#include "platform/Widgets.h"
#include "progression/TutorialManager.h"
#include "shell/AudioManager.h"

using namespace Platform;

namespace {
// The base of the tutorial's layers: the veil sits at 700, the frame at 701, the buttons at 706
// with captions at 707, and the name hint on top at 708.
constexpr int kDepth = 700;
const Color kInk{0.12f, 0.20f, 0.32f, 1};

GameObject* PageButton(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h, Vector3 pos,
                   std::function<void()> call, const std::string& caption = "") {
    Sprite* s = AddWidget<Sprite>(parent, name, w, h, kDepth + 6, pos);
    s->spriteName = sprite;
    s->gameObject()->AddComponent<Collider>()->depth = kDepth + 6;
    // Holds its own copy of the callback, so the caller's function object need not outlive the
    // build. The click sound plays before the action.
    s->gameObject()->AddComponent<Platform::Button>()->onClick = [call] {
        AudioManager::Play(Audio::SeAllButton);
        call();
    };
    if (!caption.empty()) {
        Label* l = AddWidget<Label>(s->gameObject(), "Caption", w - 8, h - 4, kDepth + 7);
        l->text = caption;
        l->fontSize = 20;
        l->color = {1, 0.98f, 0.92f, 1};
    }
    return s->gameObject();
}
} // namespace

GameObject* BuildFirstRunTutorial(GameObject* parent, std::function<void()> onStart) {
    GameObject* root = GameObject::Create("TutorialManager", parent);
    Sprite* veil = AddWidget<Sprite>(root, "Veil", 450, 800, kDepth);
    veil->spriteName = "white";
    veil->color = {0, 0, 0.1f, 0.6f};
    veil->gameObject()->AddComponent<Collider>()->depth = kDepth;
    AddWidget<Sprite>(root, "Frame", 400, 560, kDepth + 1)->spriteName = "aquarium_dialog";
    Label* heading = AddWidget<Label>(root, "Heading", 340, 40, kDepth + 3, {0, 246, 0});
    heading->text = AquariumRows::Text("tutorial_heading");
    heading->fontSize = 22;
    heading->color = kInk;
    auto* t = root->AddComponent<TutorialManager>();
    // The button handlers capture this reference and test it on each tap, rather than keeping a
    // bare pointer to the manager.
    Ref<TutorialManager> r(t);
    for (int k = 0; k < 9; ++k) {
        GameObject* page = GameObject::Create("Tutorial Page " + std::to_string(k + 1), root);
        Sprite* pic = AddWidget<Sprite>(page, "Picture", 320, 240, kDepth + 2, {0, 100, 0});
        // Four pictures are reused in turn: k = 3 gives picture 4, k = 4 starts again at 1, and
        // the ninth page (k = 8) shows 1.
        pic->spriteName = "aquarium_help_" + std::to_string(k % 4 + 1);
        Label* text = AddWidget<Label>(page, "Text", 340, 120, kDepth + 3, {0, -100, 0});
        text->text = AquariumRows::Text("tutorial_page_" + std::to_string(k + 1));
        text->fontSize = 18;
        text->color = kInk;
        // The position in this list is the page index the manager works with, so pages must be
        // added in reading order, and the list must reach past NamePage (7) for the lookup below.
        t->pageObjectList.emplace_back(page);
    }
    // The naming page: the input, its prompt, the set button and the refusal message.
    GameObject* namePage = t->pageObjectList[TutorialManager::NamePage].Get();
    // The picture covers y from -20 to 220, just where the name field (y 60) and the prompt (y
    // 140) go, so it is hidden on this page.
    namePage->FindChild("Picture")->SetActive(false);
    Sprite* field = AddWidget<Sprite>(namePage, "Name Field", 300, 56, kDepth + 3, {0, 60, 0});
    field->spriteName = "aquarium_label_back";
    Label* value = AddWidget<Label>(field->gameObject(), "Value", 280, 48, kDepth + 4);
    value->fontSize = 26;
    value->color = {1, 1, 1, 1};
    auto* input = field->gameObject()->AddComponent<TextInput>();
    input->label = value;
    // No cut at the limit: a longer name is refused with the reason rather than shortened unseen.
    field->gameObject()->AddComponent<Collider>()->depth = kDepth + 4;
    Ref<TextInput> in(input);
    // The manager reads the text through this getter on every frame and again when the name is
    // set; if the input is gone it reads as empty, which counts as nothing typed.
    t->uiInput = [in] { return in ? in->Value() : std::string(); };
    Label* prompt = AddWidget<Label>(namePage, "Prompt", 340, 60, kDepth + 3, {0, 140, 0});
    prompt->fontSize = 20;
    prompt->color = kInk;
    t->uiInputUILabel = prompt;
    PageButton(namePage, "Name Set Button", "aquarium_button_green", 180, 52, {0, -10, 0}, [r] { if (r) r->DogNameSetButton(); },
           AquariumRows::Text("tutorial_name_set"));
    // Placed at the set button's upper right corner: the button is 180 by 52 around (0, -10), so
    // that corner is at (90, 16). The manager shows the hint while there is text and no name is
    // saved yet.
    Sprite* hint = AddWidget<Sprite>(namePage, "Name Hint", 28, 28, kDepth + 8, {86, 14, 0});
    hint->spriteName = "aquarium_hint";
    t->nameButtonEffect = hint->gameObject();
    hint->gameObject()->SetActive(false);
    Label* good = AddWidget<Label>(namePage, "Good Name", 300, 40, kDepth + 3, {0, -60, 0});
    good->text = AquariumRows::Text("tutorial_name_good");
    good->fontSize = 22;
    good->color = {0.1f, 0.55f, 0.2f, 1};
    t->goodNameEffect = good->gameObject();
    good->gameObject()->SetActive(false);
    Label* refused = AddWidget<Label>(namePage, "Name Message", 340, 40, kDepth + 3, {0, -60, 0});
    refused->fontSize = 18;
    refused->color = {0.8f, 0.15f, 0.15f, 1};
    refused->gameObject()->SetActive(false);
    t->nameMessageUILabel = refused;

    t->nextButton = PageButton(root, "Next Button", "aquarium_button_right", 56, 56, {150, -240, 0}, [r] { if (r) r->NextButton(); });
    t->backButton = PageButton(root, "Back Button", "aquarium_button_left", 56, 56, {-150, -240, 0}, [r] { if (r) r->BackButton(); });
    // Parented to the last page, so it appears only there, where PageSet hides the next arrow.
    // Without a callback no button is made.
    if (onStart)
        PageButton(t->pageObjectList.back().Get(), "Start Button", "aquarium_button_green", 200, 56, {0, -170, 0}, onStart,
                   AquariumRows::Text("tutorial_start"));
    Label* page = AddWidget<Label>(root, "Page", 120, 40, kDepth + 3, {0, -240, 0});
    page->fontSize = 22;
    page->color = kInk;
    t->pageUILabel = page;
    root->SetActive(false);
    return root;
}
