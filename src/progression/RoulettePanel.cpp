#include "progression/RoulettePanel.h"

#include "platform/Widgets.h"
#include "pond/PondWidgets.h"
#include "progression/RouletteManager.h"
#include "ui/DialogOpenClose.h"

using namespace Platform;

namespace {

// Above the pond's dialogs and shop, below the ad panels and modal dialogs.
constexpr int kPanel = 600;
const Color kInk{0.25f, 0.18f, 0.1f, 1};

Sprite* AddSprite(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h, int depth,
                  Vector3 pos = {}) {
    Sprite* s = AddWidget<Sprite>(parent, name, w, h, depth, pos);
    s->spriteName = sprite;
    return s;
}

Label* AddText(GameObject* parent, const std::string& name, const std::string& key, int w, int h, int depth, Vector3 pos,
               int size, Color color = kInk) {
    Label* l = AddWidget<Label>(parent, name, w, h, depth, pos);
    l->fontSize = size;
    l->color = color;
    l->shrinkToFit = true;
    if (!key.empty()) {
        l->gameObject()->AddComponent<PondText>()->key = key;
        l->text = PondText::Lookup(key);
    }
    return l;
}

GameObject* AddButton(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h, int depth,
                      Vector3 pos, GameObject* target, const std::string& method) {
    Sprite* s = AddSprite(parent, name, sprite, w, h, depth, pos);
    s->gameObject()->AddComponent<Collider>()->depth = depth;
    auto* b = s->gameObject()->AddComponent<Button>();
    b->target = target;
    b->methodName = method;
    return s->gameObject();
}

// A full-screen picture that swallows the taps under it.
GameObject* AddBlocker(GameObject* parent, const std::string& name, int depth, float alpha) {
    Sprite* s = AddSprite(parent, name, "dialog_filter", 450, 800, depth);
    s->color = {1, 1, 1, alpha};
    s->gameObject()->AddComponent<Collider>()->depth = depth;
    return s->gameObject();
}

} // namespace

namespace RoulettePanel {

RouletteManager* Build(GameObject* d, float buttonX, float buttonY) {
    GameObject* root = GameObject::Create("Roulette", d);
    // The tilted board leans out of the screen's plane by its height in design pixels; a flat depth
    // scale keeps it within the camera's depth range (drawing is straight on, so nothing else changes).
    root->transform().localScale = {1, 1, 0.01f};
    auto* m = root->AddComponent<RouletteManager>();

    // ---- the entry button (hidden while no roulette videos are left today, or without rows)
    GameObject* group = GameObject::Create("rouletteButtonParent", root);
    // HUD depth: the pond's dialogs cover it.
    GameObject* button = AddButton(group, "RouletteButton", "btn_roulette", 60, 60, 100, {buttonX, buttonY, 0}, nullptr, "");
    AddText(button, "Label", "Roulette_Button", 76, 22, 102, {0, -38, 0}, 15, Color::White());
    m->rouletteButtonParent = group;
    m->rouletteButtonObject = button;

    // ---- the video dialog: today's count or the wait, and the watch button under its guard
    GameObject* video = GameObject::Create("rouletteVideoDialog", root);
    {
        Sprite* filter = AddSprite(video, "Back Filter", "dialog_filter", 450, 800, kPanel);
        filter->color = {1, 1, 1, 0.6f};
        filter->gameObject()->AddComponent<Collider>()->depth = kPanel;
        Sprite* frame = AddSprite(video, "Frame", "dialog_frame", 390, 400, kPanel + 1);
        GameObject* f = frame->gameObject();
        AddText(f, "Title", "Roulette_VideoTitle", 330, 44, kPanel + 3, {0, 152, 0}, 28);
        AddSprite(f, "Wheel", "roulette_icon", 110, 110, kPanel + 2, {0, 70, 0});
        m->videoShowMessageUILabel = AddText(f, "videoShowMessageUILabel", "", 340, 70, kPanel + 3, {0, -28, 0}, 20);
        m->videoRestNumUILabel = AddText(f, "videoRestNumUILabel", "", 300, 30, kPanel + 3, {0, -82, 0}, 20);
        GameObject* watch = AddButton(f, "RouletteVideoShow", "btn_video_on", 150, 52, kPanel + 3, {0, -142, 0}, root,
                                      "VideoShow");
        AddText(watch, "Label", "Roulette_VideoWatch", 100, 30, kPanel + 4, {18, 2, 0}, 20, Color::White());
        // Over the watch button during the cool time: takes its taps and greys it.
        Sprite* guard = AddSprite(f, "videoButtonGuarud", "btn_video_off", 150, 52, kPanel + 5, {0, -142, 0});
        guard->gameObject()->AddComponent<Collider>()->depth = kPanel + 5;
        m->videoButtonGuarud = guard->gameObject();
        video->AddComponent<DialogOpenClose>();
        AddButton(f, "RouletteVideoClose", "btn_close", 56, 56, kPanel + 6, {165, 170, 0}, video, "Tap");
        video->SetActive(false);
    }
    m->videoDialog = video;
    Ref<GameObject> videoRef = video;
    button->GetComponent<Button>()->onClick = [videoRef] {
        if (GameObject* v = videoRef.Get()) v->GetComponent<DialogOpenClose>()->Open();
    };

    // ---- the wheel panel
    GameObject* filterPanel = AddBlocker(root, "fillterPanelObject", kPanel + 20, 0.7f);
    filterPanel->SetActive(false);
    m->fillterPanelObject = filterPanel;

    GameObject* panel = GameObject::Create("RoulettePanel", root);
    panel->transform().localPosition = {0, 40, 0};
    m->activeFalseObject = panel;
    Sprite* glow = AddSprite(panel, "backFilter", "roulette_glow", 440, 440, kPanel + 21);
    m->backFilter = glow->gameObject();
    AddText(panel, "Title", "Roulette_Title", 360, 50, kPanel + 60, {0, 280, 0}, 34, Color::White());

    // The base holds the pose (tilted toward the viewer or flat); the board turns inside it.
    GameObject* base = GameObject::Create("RouletteBoardBase", panel);
    base->transform().localScale = {2, 2, 1};
    m->boardBase = base;
    GameObject* board = GameObject::Create("RouletteBoard", base);
    AddSprite(board, "Rim", "roulette_board", 216, 216, kPanel + 22);
    m->board = board;

    // The segment template: a radial-fill frame and an upright icon holder at the icon radius.
    GameObject* tpl = GameObject::Create("RouletteTarget", board);
    auto* target = tpl->AddComponent<RouletteTarget>();
    Sprite* frame = AddSprite(tpl, "Frame", "roulette_segment", 200, 200, kPanel + 40);
    frame->fillType = Sprite::FillType::Radial360;
    frame->fillClockwise = false;
    frame->color = {1.0f, 0.78f, 0.42f, 1};
    GameObject* item = GameObject::Create("Item", tpl);
    Sprite* icon = AddSprite(item, "Icon", "coin_image", 34, 34, kPanel + 45, {0, 6, 0});
    Label* num = AddText(item, "Num", "", 60, 20, kPanel + 46, {0, -18, 0}, 13, kInk);
    target->frameSprite = frame;
    target->itemObject = item;
    target->itemSprite = icon;
    target->itemNum = num;
    m->targetTemplate = tpl;
    AddSprite(board, "Hub", "roulette_hub", 46, 46, kPanel + 44);

    GameObject* finger = AddSprite(panel, "RouletteFinger", "roulette_pointer", 56, 72, kPanel + 50)->gameObject();
    m->finger = finger;

    // Taps on the wheel start it, while the balloon shows.
    Sprite* start = AddSprite(panel, "RouletteStart", "white", 400, 400, kPanel + 30);
    start->color = Color::Clear();
    start->gameObject()->AddComponent<Collider>()->depth = kPanel + 30;
    auto* startButton = start->gameObject()->AddComponent<Button>();
    startButton->target = root;
    startButton->methodName = "CatStart";
    m->startObject = start->gameObject();
    GameObject* balloon = AddSprite(panel, "baloon", "roulette_balloon", 220, 76, kPanel + 55)->gameObject();
    AddText(balloon, "Label", "Roulette_Start", 190, 40, kPanel + 56, {0, 6, 0}, 22);
    balloon->SetActive(false);
    m->baloon = balloon;
    AddButton(panel, "RouletteView", "roulette_view", 56, 56, kPanel + 57, {180, -300, 0}, root, "Change3D");

    // The prize window.
    GameObject* win = AddSprite(panel, "getItemWindow", "roulette_window", 320, 260, kPanel + 70, {0, -40, 0})->gameObject();
    AddText(win, "Title", "Roulette_Prize", 280, 40, kPanel + 71, {0, 88, 0}, 26);
    m->getItemSprite = AddSprite(win, "getItemSprite", "coin_image", 88, 88, kPanel + 71, {0, 20, 0});
    m->getItemLabel = AddText(win, "getItemLabel", "", 200, 34, kPanel + 71, {0, -42, 0}, 28);
    GameObject* ok = AddButton(win, "RoulettePrizeOk", "roulette_ok", 150, 46, kPanel + 72, {0, -96, 0}, root, "");
    AddText(ok, "Label", "Roulette_Ok", 120, 30, kPanel + 73, {0, 4, 0}, 20, Color::White());
    // The close; then the chance of another video while the day's budget lasts.
    Ref<RouletteManager> ref(m);
    ok->GetComponent<Button>()->onClick = [ref] {
        if (RouletteManager* r = ref.Get()) {
            r->EndAnime();
            r->VideoJudge();
        }
    };
    win->SetActive(false);
    m->getItemWindow = win;
    panel->SetActive(false);

    // Over everything while a video plays.
    GameObject* guardWall = AddBlocker(root, "guardWall", 900, 0.0f);
    guardWall->SetActive(false);
    m->guardWall = guardWall;
    return m;
}

} // namespace RoulettePanel
