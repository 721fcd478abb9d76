#include "platform/Keys.h"

#include <vector>

#include "platform/Clock.h"

namespace Platform {
namespace {

struct PressRecord {
    KeyCode key;
    long long frame;  // the frame in which it reads as down
};

std::vector<PressRecord>& Presses() {
    static std::vector<PressRecord> p;
    return p;
}

} // namespace

void Keys::Press(KeyCode key) {
    auto& p = Presses();
    const long long now = Time::FrameCount();
    // Old presses, and presses of an engine since replaced (its frames counted higher), are dropped.
    std::erase_if(p, [now](const PressRecord& r) { return r.frame < now || r.frame > now + 1; });
    p.push_back({key, now + 1});
}

bool Keys::GetKeyDown(KeyCode key) {
    const long long now = Time::FrameCount();
    for (const auto& r : Presses())
        if (r.key == key && r.frame == now) return true;
    return false;
}

void Keys::Clear() { Presses().clear(); }

} // namespace Platform
