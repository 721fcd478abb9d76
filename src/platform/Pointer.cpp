/*
 * Keeps one shared pointer state: BeginFrame clears the press and release marks before Record
 * applies the new frame's events, while held and the position carry over.
 */
#include "platform/Pointer.h"

#include "platform/Widgets.h"

namespace Platform {

namespace {
struct State {
    bool down = false, up = false, held = false;
    Vector2 pos{};
};
State& S() {
    static State s;
    return s;
}
} // namespace

bool Pointer::DownThisFrame() { return S().down; }
bool Pointer::UpThisFrame() { return S().up; }
bool Pointer::Held() { return S().held; }
Vector2 Pointer::ScreenPosition() { return S().pos; }
Vector3 Pointer::WorldPosition() { return ScreenToWorld(S().pos.x, S().pos.y); }

void Pointer::BeginFrame() {
    S().down = false;
    S().up = false;
}

void Pointer::Record(const PointerEvent& e) {
    State& s = S();
    // Event coordinates are fractions of the screen: 0.5 on a width of 800 becomes 400.
    s.pos = {e.x * Engine::ScreenWidth(), e.y * Engine::ScreenHeight()};
    switch (e.kind) {
    case PointerEvent::Kind::Press:
        s.down = true;
        s.held = true;
        break;
    case PointerEvent::Kind::Release:
        // down stays set, so a press and release within one frame show both marks with held false.
        s.up = true;
        s.held = false;
        break;
    case PointerEvent::Kind::Move: break;
    }
}

void Pointer::Reset() { S() = State{}; }

} // namespace Platform
