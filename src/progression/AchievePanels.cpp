#include "progression/AchievePanels.h"

#include <string>

#include "platform/Panel.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"
#include "pond/DavoRevoManager.h"
#include "pond/PondWidgets.h"
#include "progression/FishAchieve.h"
#include "progression/FishAchieveManager.h"
#include "ui/DialogOpenClose.h"

using namespace Platform;

namespace AchievePanels {

namespace {

const Color kInk{0.25f, 0.18f, 0.1f, 1};
const Color kSoftInk{0.42f, 0.32f, 0.22f, 1};

Sprite* Picture(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h, int depth,
                Vector3 pos = {}) {
    Sprite* s = AddWidget<Sprite>(parent, name, w, h, depth, pos);
    s->spriteName = sprite;
    return s;
}

Label* Text(GameObject* parent, const std::string& name, const std::string& key, int w, int h, int depth, Vector3 pos,
            int size, Color color = kInk) {
    Label* l = AddWidget<Label>(parent, name, w, h, depth, pos);
    l->fontSize = size;
    l->color = color;
    if (!key.empty()) {
        l->gameObject()->AddComponent<PondText>()->key = key;
        l->text = PondText::Lookup(key);
    }
    return l;
}

Button* Tappable(GameObject* o, int depth) {
    auto* c = o->AddComponent<Collider>();
    c->depth = depth;
    return o->AddComponent<Button>();
}

// A dialog as the pond's others: a dimming filter that takes taps, a frame, a title band and a
// close button that plays the close animation.
Parts Dialog(GameObject* parent, const std::string& name, const std::string& titleKey, int w, int h, int depth) {
    GameObject* root = GameObject::Create(name, parent);
    Sprite* filter = Picture(root, "Back Filter", "dialog_filter", 450, 800, depth);
    filter->color = {1, 1, 1, 0.6f};
    filter->gameObject()->AddComponent<Collider>()->depth = depth;
    Sprite* frame = Picture(root, "Frame", "dialog_frame", w, h, depth + 1);
    const float halfW = static_cast<float>(w) / 2, halfH = static_cast<float>(h) / 2;
    Text(frame->gameObject(), "Title", titleKey, w - 100, 50, depth + 3, {0, halfH - 48, 0}, 28);
    root->AddComponent<DialogOpenClose>();
    GameObject* close = Picture(frame->gameObject(), "Close", "btn_close", 56, 56, depth + 4,
                                {halfW - 30, halfH - 30, 0})->gameObject();
    Button* b = Tappable(close, depth + 4);
    b->target = root;
    b->methodName = "Tap";
    return {root, frame->gameObject()};
}

// One list row: plate, trophy filled by the progress, title, count, gift and cleared stamp.
GameObject* RowTemplate(GameObject* parent, int depth, Vector3 pos) {
    GameObject* row = GameObject::Create("fishAchieve", parent);
    row->transform().localPosition = pos;
    Picture(row, "Plate", "achieve_row", 392, 84, depth);
    Picture(row, "TrophyBase", "achieve_trophy_base", 54, 58, depth + 1, {-160, 0, 0});
    Sprite* trophy = Picture(row, "Trophy", "achieve_trophy", 54, 58, depth + 2, {-160, 0, 0});
    trophy->fillType = Sprite::FillType::Vertical;
    Label* title = Text(row, "Title", "", 220, 46, depth + 2, {-124, 12, 0}, 17);
    title->pivot = Pivot::Left;
    Label* num = Text(row, "Num", "", 120, 24, depth + 2, {-124, -24, 0}, 16, kSoftInk);
    num->pivot = Pivot::Left;
    Picture(row, "GiftBack", "achieve_gift_back", 64, 64, depth + 1, {152, 6, 0});
    Picture(row, "Gift", "coin", 44, 44, depth + 2, {152, 10, 0});
    Text(row, "GiftNum", "", 64, 22, depth + 3, {152, -26, 0}, 16, kInk);
    GameObject* release = Picture(row, "Release", "achieve_clear", 96, 30, depth + 4, {62, -24, 0})->gameObject();
    Text(release, "Text", "Achieve_Cleared", 70, 24, depth + 5, {9, 1, 0}, 15, Color::White());
    auto* drag = row->AddComponent<Collider>();
    drag->size = {392, 84};
    drag->depth = depth + 1;
    row->AddComponent<DragScrollView>();
    row->AddComponent<FishAchieve>()->Bind();
    row->SetActive(false);
    return row;
}

} // namespace

FishAchieveManager* BuildPond(GameObject* design, DavoRevoManager* pond, float buttonX, float buttonY) {
    constexpr int depth = 360;
    Parts panel = Dialog(design, "AchievePanel", "Achieve_Title", 420, 700, depth);

    GameObject* list = GameObject::Create("AchieveList", panel.frame);
    list->transform().localPosition = {0, -30, 0};
    auto* clip = list->AddComponent<Panel>();
    clip->clipping = Panel::Clipping::SoftClip;
    clip->clipSize = {404, 580};
    auto* scroll = list->AddComponent<ScrollView>();
    scroll->movement = ScrollView::Movement::Vertical;
    auto* drag = list->AddComponent<Collider>();
    drag->size = {404, 580};
    drag->depth = depth + 2;

    auto* manager = panel.root->AddComponent<FishAchieveManager>();
    manager->davoRevoManager = pond;
    manager->fishAchieve = RowTemplate(list, depth + 3, {0, 244, 0});
    manager->giftSpriteList = FishAchieveManager::DefaultGiftSprites();
    manager->scrollView = scroll;

    // The gift dialog, over the panel.
    Parts gift = Dialog(design, "achieveGetDialog", "Achieve_GetTitle", 380, 380, depth + 40);
    manager->achieveGetTitleUILabel = Text(gift.frame, "achieveGetTitleUILabel", "", 330, 70, depth + 43, {0, 70, 0}, 21);
    Picture(gift.frame, "Glow", "effect_glow", 150, 150, depth + 42, {-40, -40, 0});
    manager->achieveGetItemUISprite = Picture(gift.frame, "achieveGetItemUISprite", "coin", 84, 84, depth + 43,
                                              {-40, -40, 0});
    Label* num = Text(gift.frame, "achieveGetNumUILabel", "", 110, 44, depth + 43, {60, -40, 0}, 32);
    num->pivot = Pivot::Left;
    manager->achieveGetNumUILabel = num;
    GameObject* ok = Picture(gift.frame, "achieveGetOk", "achieve_button", 170, 54, depth + 43, {0, -140, 0})
                         ->gameObject();
    Text(ok, "Text", "Achieve_Ok", 150, 40, depth + 44, {}, 24, Color::White());
    Button* okButton = Tappable(ok, depth + 43);
    okButton->target = gift.root;
    okButton->methodName = "Tap";
    manager->achieveGetDialog = gift.root;
    gift.root->SetActive(false);

    GameObject* button = Picture(design, "AchieveButton", "btn_achieve", 60, 60, 100, {buttonX, buttonY, 0})
                             ->gameObject();
    Ref<GameObject> panelRef = panel.root;
    Tappable(button, 100)->onClick = [panelRef] {
        if (GameObject* g = panelRef.Get()) g->GetComponent<DialogOpenClose>()->Open();
    };
    panel.root->SetActive(false);
    if (pond) pond->fishAchieveManager = manager;
    return manager;
}

} // namespace AchievePanels
