/*
 * Keeps a placed decoration inside the pond's area and turns presses on it into pick-up and
 * release for the pond controller. Both press handlers skip the controller when it is gone but
 * still set tapFlg, so the flag follows the finger either way.
 */
#include "pond/PondDecoration.h"

#include "pond/DavoRevoManager.h"

using namespace Platform;

bool PondDecoration::LimitJudge() {
    Vector3& p = transform().localPosition;
    // One bound per call: (230, 300) becomes (214, 300) with false, then (214, 280) with false,
    // and the third call returns true.
    if (p.x > limitX) { p.x = limitX; return false; }
    if (p.x < -limitX) { p.x = -limitX; return false; }
    if (p.y > limitTopY) { p.y = limitTopY; return false; }
    if (p.y < limitBottomY) { p.y = limitBottomY; return false; }
    return true;
}

void PondDecoration::LimitCheck() {
    Vector3& p = transform().localPosition;
    if (p.x > limitX) p.x = limitX;
    if (p.x < -limitX) p.x = -limitX;
    if (p.y > limitTopY) p.y = limitTopY;
    if (p.y < limitBottomY) p.y = limitBottomY;
}

void DecorationItem::OnPointerPress(bool down) {
    DavoRevoManager* m = davoRevoManager.Get();
    if (down) {
        if (m) m->DecorationItemTap(this);
        tapFlg = true;
    } else {
        if (m) m->DecorationItemRelease(this);
        tapFlg = false;
    }
}

void ExDecorationItem::OnPointerPress(bool down) {
    DavoRevoManager* m = davoRevoManager.Get();
    if (down) {
        // Picked up here rather than through the controller, with the same hold time.
        if (m) {
            m->exDecorationItemMoving = this;
            m->exDecorationFlg = true;
            m->exDecorationTimer = 0.2f;
        }
        tapFlg = true;
    } else {
        if (m) m->ExDecorationItemRelease(this);
        tapFlg = false;
    }
}
