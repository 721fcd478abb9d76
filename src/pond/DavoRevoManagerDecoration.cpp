// Placed equipment and the pond's decorations: built from the item rows, shown and hidden by
// the placement shop, dragged by press-and-hold and saved where they are released.
#include <string>

#include "data/MasterSave.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "platform/Clock.h"
#include "platform/Pointer.h"
#include "platform/ScreenPoint.h"
#include "pond/DavoRevoManager.h"
#include "pond/PondDecoration.h"

using namespace Platform;

namespace {

constexpr int HouseCategory = 6, WaterCategory = 7, PumpCategory = 8;

// How many types the master table knows; 0 while it is not loaded (then any type is taken).
size_t MasterTypes(const DecorationItem*) { return MasterSave::MstDecorationList.size(); }
// The pointer argument is not read; its type alone picks the master list, which lets the templates
// below ask for the right one.
size_t MasterTypes(const ExDecorationItem*) { return MasterSave::MstExDecorationList.size(); }

// Builds one decoration of either kind from its template and adds it to the list. The class D
// supplies the sprite prefix, the category and the item base, so both kinds share this code.
template <class D>
D* Generate(DavoRevoManager* m, D* tpl, std::vector<Ref<D>>& list, int type, int posX, int posY) {
    if (!tpl) {
        Debug::LogWarning(std::string("pond: no template for ") + D::SpritePrefix + std::to_string(type) +
                          "; the decoration is not shown");
        return nullptr;
    }
    GameObject* o = GameObject::Instantiate(tpl->gameObject());
    o->SetParent(tpl->gameObject()->Parent(), false);
    o->transform().localScale = tpl->transform().localScale;
    // The depth comes from the template, because item rows store x and y alone.
    const float z = tpl->transform().localPosition.z;
    o->transform().localPosition = {static_cast<float>(posX), static_cast<float>(posY), z};
    // The initialize methods switch the template off, so the copy is switched on explicitly.
    o->SetActive(true);
    o->SetName(std::string(D::SpritePrefix) + std::to_string(type));
    D* d = o->GetComponent<D>();
    d->Bind();
    d->davoRevoManager = m;
    d->type = type;
    d->tapFlg = false;
    if (Sprite* s = d->uiSprite.Get()) {
        s->spriteName = D::SpritePrefix + std::to_string(type);
        s->MakePixelPerfect();
    }
    list.emplace_back(d);
    // Tested after the sprite has its picture and size. An item outside its limits goes to the
    // centre at the template's depth and stays in the list.
    if (!d->LimitJudge()) o->transform().localPosition = {0, 0, z};
    return d;
}

// Builds a decoration for each row of the category that is marked as placed. It does not look for
// copies already in the list, so it expects to run once for a freshly loaded pond.
template <class D>
void Initialize(DavoRevoManager* m, D* tpl, std::vector<Ref<D>>& list) {
    for (const Tbl_User_Items& row : UserSave::UserItemsList) {
        if (row.category_id != D::Category || row.item_param01 != 1) continue;
        // Item ids follow the category's base, so ItemBase + 1 is type 1. Release does the reverse
        // sum when it saves.
        const int type = row.item_id - D::ItemBase;
        const size_t known = MasterTypes(static_cast<const D*>(nullptr));
        // The lower bound is tested first, since a negative type cast to size_t would become a
        // huge number.
        if (type < 1 || (known > 0 && static_cast<size_t>(type) > known)) {
            Debug::LogWarning("pond: item row " + std::to_string(row._id) + " names decoration " +
                              std::to_string(row.item_id) + "; skipped");
            continue;
        }
        Generate(m, tpl, list, type, row.position_x, row.position_y);
    }
}

// Shows the copies of this type that already exist, where they last stood, and builds a new one at
// the centre when there is none.
template <class D>
void On(DavoRevoManager* m, D* tpl, std::vector<Ref<D>>& list, int type) {
    bool any = false;
    for (auto& r : list)
        if (D* d = r.Get(); d && d->type == type) {
            d->gameObject()->SetActive(true);
            any = true;
        }
    if (!any) Generate(m, tpl, list, type, 0, 0);
}

// Hides the copies but keeps them in the list, so On can bring them back without building them
// again.
template <class D>
void Off(std::vector<Ref<D>>& list, int type) {
    for (auto& r : list)
        if (D* d = r.Get(); d && d->type == type) d->gameObject()->SetActive(false);
}

template <class D>
void Release(D* d) {
    if (!d) return;
    // The place saved is the one held inside the area.
    d->LimitCheck();
    // Read after LimitCheck, which may have moved the item back inside the area.
    const Vector3& p = d->transform().localPosition;
    const int x = UserSave::Truncate(p.x), y = UserSave::Truncate(p.y);
    const int itemId = d->type + D::ItemBase;
    UserSave::UpdateItemUseOn(D::Category, itemId, x, y);
    // The loaded rows follow, so a later build of this scene's state agrees with the database.
    for (Tbl_User_Items& row : UserSave::UserItemsList)
        if (row.category_id == D::Category && row.item_id == itemId) {
            row.position_x = x;
            row.position_y = y;
            // Marks the loaded row as placed too, because Initialize skips rows without this mark.
            row.item_param01 = 1;
        }
}

// Runs the press-and-hold of one item. The tap methods set the flag and a timer of 0.2 seconds,
// and the item follows the pointer once the timer is below zero, so a short tap does not move it.
template <class D>
void Moving(const Camera* cam, Ref<D>& moving, bool& flg, float& timer) {
    D* d = moving.Get();
    if (!d) return;
    // Half transparent while the item is being dragged, white otherwise.
    if (Sprite* s = d->uiSprite.Get()) s->color = (timer < 0 && flg) ? Color{1, 1, 1, 0.5f} : Color::White();
    if (flg) {
        timer -= Time::DeltaTime();
        if (timer < 0) {
            const Vector2 px = Pointer::ScreenPosition();
            const Vector3 w = ScreenToWorldPoint(cam, px.x, px.y, 7);
            const Vector3 cur = d->transform().Position();
            // Only x and y follow the pointer; the item keeps its own z.
            d->transform().SetPosition({w.x, w.y, cur.z});
        }
    }
    // Ends the drag but keeps the reference, so the next call still finds the item and turns it
    // white again.
    if (Pointer::UpThisFrame()) flg = false;
}

} // namespace

// Shows the placed house, water filter and pump. If several rows of one category are marked as
// placed, the last one in the list wins.
void DavoRevoManager::PlacementItemCheck() {
    int ids[3] = {0, 0, 0};
    for (const Tbl_User_Items& row : UserSave::UserItemsList) {
        if (row.item_param01 != 1) continue;
        if (row.category_id == HouseCategory) ids[0] = row.item_id;
        else if (row.category_id == WaterCategory) ids[1] = row.item_id;
        else if (row.category_id == PumpCategory) ids[2] = row.item_id;
    }
    struct Place {
        Sprite* sprite;
        const char* prefix;
        int base;
    };
    // Subtracting the base gives the picture number: item 601 in the house category becomes 2 and
    // shows house_2.
    const Place places[3] = {{placementItemDogHouseUISprite.Get(), "house_", 599},
                             {placementItemWaterUISprite.Get(), "clean_water_", 699},
                             {placementItemPompUISprite.Get(), "pump_", 799}};
    // The order must match places and ids, because one index k reads all of them along with
    // shownPlacement.
    const size_t known[3] = {MasterSave::MstDogHouseList.size(), MasterSave::MstWaterFilterList.size(),
                             MasterSave::MstPompList.size()};
    for (int k = 0; k < 3; ++k) {
        // With no placed row the sprite keeps what it shows.
        if (ids[k] == 0 || ids[k] == shownPlacement[k] || !places[k].sprite) continue;
        // Remembered before the range test, so an id without a picture is logged once and not
        // again on each call.
        shownPlacement[k] = ids[k];
        const int n = ids[k] - places[k].base;
        // An empty master list sets no upper limit, as for the decorations.
        if (n < 1 || (known[k] > 0 && static_cast<size_t>(n) > known[k])) {
            Debug::LogWarning(std::string("pond: placed item ") + std::to_string(ids[k]) + " has no " + places[k].prefix +
                              " picture; the sprite is kept");
            continue;
        }
        places[k].sprite->spriteName = places[k].prefix + std::to_string(n);
    }
}

void DavoRevoManager::PlacementAndDecorationsSet() {
    PlacementItemCheck();
    DecorationInitialize();
    ExDecorationInitialize();
}

void DavoRevoManager::DecorationInitialize() {
    // The template is hidden so that it does not appear in the pond as a decoration nobody placed.
    if (DecorationItem* t = decorationItemOriginal.Get()) t->gameObject()->SetActive(false);
    Initialize(this, decorationItemOriginal.Get(), decorationItemList);
}

void DavoRevoManager::ExDecorationInitialize() {
    if (ExDecorationItem* t = exDecorationItemOriginal.Get()) t->gameObject()->SetActive(false);
    Initialize(this, exDecorationItemOriginal.Get(), exDecorationItemList);
}

DecorationItem* DavoRevoManager::DecorationItemGenerate(int type, int posX, int posY) {
    return Generate(this, decorationItemOriginal.Get(), decorationItemList, type, posX, posY);
}

ExDecorationItem* DavoRevoManager::ExDecorationItemGenerate(int type, int posX, int posY) {
    return Generate(this, exDecorationItemOriginal.Get(), exDecorationItemList, type, posX, posY);
}

void DavoRevoManager::DecorationItemOn(int type) { On(this, decorationItemOriginal.Get(), decorationItemList, type); }
void DavoRevoManager::DecorationItemOff(int type) { Off(decorationItemList, type); }
void DavoRevoManager::ExDecorationItemOn(int type) {
    On(this, exDecorationItemOriginal.Get(), exDecorationItemList, type);
}
void DavoRevoManager::ExDecorationItemOff(int type) { Off(exDecorationItemList, type); }

// Starts the hold that DecorationItemMoving counts down; a new tap replaces the item that was
// being held.
void DavoRevoManager::DecorationItemTap(DecorationItem* di) {
    decorationItemMoving = di;
    decorationFlg = true;
    decorationTimer = 0.2f;
}

// The second kind has its own item, flag and timer, so neither hold disturbs the other.
void DavoRevoManager::ExDecorationItemTap(ExDecorationItem* di) {
    exDecorationItemMoving = di;
    exDecorationFlg = true;
    exDecorationTimer = 0.2f;
}

void DavoRevoManager::DecorationItemRelease(DecorationItem* dItem) { Release(dItem); }
void DavoRevoManager::ExDecorationItemRelease(ExDecorationItem* dItem) { Release(dItem); }

void DavoRevoManager::DecorationItemMoving() {
    Moving(cam.Get(), decorationItemMoving, decorationFlg, decorationTimer);
}

void DavoRevoManager::ExDecorationItemMoving() {
    Moving(cam.Get(), exDecorationItemMoving, exDecorationFlg, exDecorationTimer);
}

// Gives decorations and creatures one shared drawing order by height. Sprites at y 3, 1 and 2 get
// the depths 80, 82 and 81, so the lowest in the pond has the highest depth.
void DavoRevoManager::DecorationDepthSort(const std::vector<Sprite*>& creatures) {
    std::vector<Sprite*>& order = depthSortScratch;
    order.clear();
    // Hidden decorations are sorted as well; they take a depth number but keep the order of the
    // others unchanged.
    for (const auto& r : decorationItemList)
        if (DecorationItem* d = r.Get(); d && d->uiSprite) order.push_back(d->uiSprite.Get());
    for (const auto& r : exDecorationItemList)
        if (ExDecorationItem* d = r.Get(); d && d->uiSprite) order.push_back(d->uiSprite.Get());
    for (Sprite* s : creatures)
        if (s) order.push_back(s);
    // Largest world y first, each position against every later one, as the fish are sorted.
    const size_t n = order.size();
    // Up to 64 heights are read once and kept on the stack. With more sprites each comparison
    // reads the positions directly, and the resulting order is the same.
    float y[64];
    const bool cached = n <= 64;
    if (cached)
        for (size_t k = 0; k < n; ++k) y[k] = order[k]->transform().Position().y;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const float yi = cached ? y[i] : order[i]->transform().Position().y;
            const float yj = cached ? y[j] : order[j]->transform().Position().y;
            if (yi < yj) {
                std::swap(order[i], order[j]);
                // The heights move with their sprites, or y[i] would no longer belong to order[i]
                // in the next comparison.
                if (cached) std::swap(y[i], y[j]);
            }
        }
    for (size_t k = 0; k < n; ++k) order[k]->depth = 80 + static_cast<int>(k);
}
