// The aquarium controller: decorations placed in the tank, their drag and their order.
#include <algorithm>

#include "aquarium/AquariumManager.h"
#include "aquarium/ItemAquarium.h"
#include "data/UserSave.h"
#include "platform/Clock.h"
#include "platform/Pointer.h"
#include "platform/ScreenPoint.h"

using namespace Platform;

namespace {
constexpr int DecorationCategory = 40;
// Item ids and decoration types differ by this offset: item 4000 is type 1, drawn with the sprite
// "aquarium_decoration_1". DecorationItemRelease adds it back when it stores a position.
constexpr int DecorationItemBase = 3999;
} // namespace

// Puts back the decorations whose row has item_param01 set to 1, the value DecorationItemRelease
// writes. A second call would add second copies, because DecorationItemGenerate does not look for
// an existing one.
void AquariumManager::DecorationInitialize() {
    for (const Tbl_User_Items& row : UserSave::UserItemsList)
        if (row.category_id == DecorationCategory && row.item_param01 == 1)
            DecorationItemGenerate(row.item_id - DecorationItemBase, row.position_x, row.position_y);
}

ItemAquarium* AquariumManager::DecorationItemGenerate(int type, int posX, int posY) {
    ItemAquarium* tpl = decorationItemOriginal.Get();
    if (!tpl) return nullptr;
    GameObject* o = GameObject::Instantiate(tpl->gameObject());
    o->SetParent(tpl->gameObject()->Parent(), false);
    o->transform().localScale = tpl->transform().localScale;
    const float z = tpl->transform().localPosition.z;
    o->transform().localPosition = {static_cast<float>(posX), static_cast<float>(posY), z};
    // The template is kept inactive, so its clone has to be switched on here.
    o->SetActive(true);
    o->SetName("Decoration " + std::to_string(type));
    auto* item = o->GetComponent<ItemAquarium>();
    item->Bind();
    item->aquariumManager = this;
    item->type = type;
    if (Sprite* s = item->uiSprite.Get()) s->spriteName = "aquarium_decoration_" + std::to_string(type);
    decorationItemList.emplace_back(item);
    // Judged last, since the stored position must already be set. A place that fails is swapped
    // for the tank's centre, and z stays the template's.
    if (!item->LimitJudge()) o->transform().localPosition = {0, 0, z};
    return item;
}

// Shows again what DecorationItemOff hid, at the place it had. Only a type with no live object in
// the list is generated, at the centre.
void AquariumManager::DecorationItemOn(int type) {
    bool any = false;
    for (auto& r : decorationItemList)
        if (ItemAquarium* d = r.Get(); d && d->type == type) {
            d->gameObject()->SetActive(true);
            any = true;
        }
    if (!any) DecorationItemGenerate(type, 0, 0);
}

void AquariumManager::DecorationItemOff(int type) {
    for (auto& r : decorationItemList)
        if (ItemAquarium* d = r.Get(); d && d->type == type) d->gameObject()->SetActive(false);
}

// Starts a press, not yet a drag: DecorationMoveCheck counts the 0.2 seconds down and moves the
// item once the timer is below zero, so a shorter tap leaves it in place.
void AquariumManager::DecorationItemTap(ItemAquarium* item) {
    decorationItemMoving = item;
    decorationFlg = true;
    decorationTimer = 0.2f;
}

void AquariumManager::DecorationItemRelease(ItemAquarium* item) {
    if (!item) return;
    // The place saved is the clamped one.
    item->LimitCheck();
    const Vector3& p = item->transform().localPosition;
    UserSave::UpdateItemUseOn(DecorationCategory, item->type + DecorationItemBase, UserSave::Truncate(p.x),
                              UserSave::Truncate(p.y));
    // DecorationInitialize reads these loaded rows, so they get the same truncated position and
    // in-use mark as the stored item.
    for (Tbl_User_Items& row : UserSave::UserItemsList)
        if (row.category_id == DecorationCategory && row.item_id == item->type + DecorationItemBase) {
            row.position_x = UserSave::Truncate(p.x);
            row.position_y = UserSave::Truncate(p.y);
            row.item_param01 = 1;
        }
}

void AquariumManager::UpDecorationButton() {
    DecorationPositionScaleCorrect = std::min(100.0f, DecorationPositionScaleCorrect + 5);
}

void AquariumManager::DownDecorationButton() {
    DecorationPositionScaleCorrect = std::max(0.0f, DecorationPositionScaleCorrect - 5);
}

void AquariumManager::DecorationMoveCheck() {
    ItemAquarium* item = decorationItemMoving.Get();
    if (!item) return;
    // Taken before the countdown, so the half-transparent tint starts one call after the first
    // move. After the pointer is let go, the next call restores white, which needs
    // decorationItemMoving to be still set.
    const bool following = decorationFlg && decorationTimer < 0;
    if (Sprite* s = item->uiSprite.Get()) s->color = following ? Color{1, 1, 1, 0.5f} : Color::White();
    if (decorationFlg) {
        decorationTimer -= Time::DeltaTime();
        if (decorationTimer < 0) {
            Vector2 px = Pointer::ScreenPosition();
            Vector3 w = ScreenToWorldPoint(cam.Get(), px.x, px.y, 7);
            Vector3 cur = item->transform().Position();
            item->transform().SetPosition({w.x, w.y, cur.z});
        }
    }
    if (!Pointer::Held()) decorationFlg = false;
}

void AquariumManager::OnLateFrame() {
    for (auto& r : decorationItemList) {
        ItemAquarium* d = r.Get();
        if (!d || !d->gameObject()->ActiveInHierarchy()) continue;
        d->LimitCheck();
        d->SizeAndColorCheck();
    }
}

// Lower decorations are drawn in front: heights 30, 10 and -20 get depths 20, 21 and 22. The
// stable sort keeps the list order for equal heights, so neighbours do not swap.
void AquariumManager::DepthSortCheck2() {
    std::vector<ItemAquarium*> order;
    for (auto& r : decorationItemList)
        if (ItemAquarium* d = r.Get()) order.push_back(d);
    std::stable_sort(order.begin(), order.end(), [](ItemAquarium* a, ItemAquarium* b) {
        return a->transform().Position().y > b->transform().Position().y;
    });
    int depth = 20;
    for (ItemAquarium* d : order) {
        const int dd = depth++;
        if (Sprite* s = d->uiSprite.Get()) s->depth = dd;
    }
}
