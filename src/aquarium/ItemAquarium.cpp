/*
 * Passes presses on a decoration to the manager, keeps its position inside the tank bounds and
 * derives its size and tint from its height.
 */
#include "aquarium/ItemAquarium.h"

#include "aquarium/AquariumManager.h"

using namespace Platform;

void ItemAquarium::OnPointerPress(bool down) {
    AquariumManager* m = aquariumManager.Get();
    if (down) {
        if (m) m->DecorationItemTap(this);
        tapFlg = true;
    } else {
        if (m) m->DecorationItemRelease(this);
        tapFlg = false;
    }
}

// Corrects one bound per call: x 300, y 300 becomes x 214 with y still 300, so a second call is
// needed, while LimitCheck corrects both axes at once.
bool ItemAquarium::LimitJudge() {
    Vector3& p = transform().localPosition;
    if (p.x > LimitX) { p.x = LimitX; return false; }
    if (p.x < -LimitX) { p.x = -LimitX; return false; }
    if (p.y > LimitTopY) { p.y = LimitTopY; return false; }
    if (p.y < LimitBottomY) { p.y = LimitBottomY; return false; }
    return true;
}

void ItemAquarium::LimitCheck() {
    Vector3& p = transform().localPosition;
    if (p.x > LimitX) p.x = LimitX;
    if (p.x < -LimitX) p.x = -LimitX;
    if (p.y > LimitTopY) p.y = LimitTopY;
    if (p.y < LimitBottomY) p.y = LimitBottomY;
}

void ItemAquarium::SizeAndColorCheck() {
    // Lower means larger: y 200 gives 0.6, 0 gives 0.8 and -200 gives 1.0.
    float s = ScaleAt(transform().localPosition.y);
    transform().localScale = {s, s, s};
    if (tapFlg) return;
    if (Sprite* sp = uiSprite.Get()) {
        float c = TintAt(s, AquariumManager::DecorationPositionScaleCorrect);
        if (c > 1) c = 1;
        sp->color = {c, c, 1, 1};
    }
}
