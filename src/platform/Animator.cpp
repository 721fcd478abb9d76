/*
 * Plays named clip states on a game object. Controllers are registered as factories and built on
 * the first Load; animators share the built one as const, and AddClip gives an animator its own
 * copy. The position is kept in time_ as a fraction of the clip's length, so 1.5 is the middle of
 * the second loop. OnFrame moves it on, fires the events passed on the way and then samples, while
 * SetController, Play and OnEnabled set it anew.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace Platform {

namespace {
struct Registry {
    std::map<std::string, AnimatorController::Factory> factories;
    std::map<std::string, std::shared_ptr<const AnimatorController>> loaded;
};
Registry& Controllers() {
    static Registry r;
    return r;
}
} // namespace

const AnimatorController::State* AnimatorController::Find(const std::string& stateName) const {
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

void AnimatorController::Register(const std::string& resourcePath, Factory factory) {
    auto& r = Controllers();
    r.factories[resourcePath] = std::move(factory);
    // Makes the next Load call the new factory; animators that already hold the old controller
    // keep it.
    r.loaded.erase(resourcePath);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& resourcePath) {
    auto& r = Controllers();
    if (auto it = r.loaded.find(resourcePath); it != r.loaded.end()) return it->second;
    auto f = r.factories.find(resourcePath);
    if (f == r.factories.end()) {
        Log::Error("animator: no controller " + resourcePath);
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>(f->second());
    if (c->name.empty()) c->name = resourcePath;
    r.loaded[resourcePath] = c;
    return c;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    time_ = 0;
    current_ = HasController() ? controller_->Default()->name : std::string();
    if (gameObject() && IsActiveAndEnabled()) Sample();
}

bool Animator::LoadController(const std::string& resourcePath) {
    auto c = AnimatorController::Load(resourcePath);
    if (!c) return false;
    SetController(std::move(c));
    return true;
}

void Animator::AddClip(const std::string& name, Clip clip) {
    // The animator's own controller is copied when shared, so other animators keep theirs.
    auto own = controller_ ? std::make_shared<AnimatorController>(*controller_) : std::make_shared<AnimatorController>();
    bool replaced = false;
    for (auto& s : own->states)
        if (s.name == name) {
            s.clip = clip;
            replaced = true;
        }
    if (!replaced) own->states.push_back({name, std::move(clip)});
    bool first = !controller_;
    controller_ = std::move(own);
    // Only the first clip picks the current state; later ones leave that state and its progress
    // alone, even when they replace its clip.
    if (first) current_ = controller_->Default()->name;
}

const AnimatorController::State* Animator::CurrentState() const {
    return controller_ ? controller_->Find(current_) : nullptr;
}

void Animator::Play(const std::string& name, float normalizedTime) {
    if (!controller_ || !controller_->Find(name)) {
        Log::Warning("animator: no state " + name + " on " + (gameObject() ? gameObject()->Name() : std::string()));
        return;
    }
    current_ = name;
    time_ = normalizedTime;
    Sample();
}

void Animator::OnEnabled() {
    // Shown again: back to the first state, from its start.
    if (!HasController()) return;
    current_ = controller_->Default()->name;
    time_ = 0;
    Sample();
}

void Animator::Sample() {
    const auto* s = CurrentState();
    if (!s || !s->clip.apply || !gameObject()) return;
    // A loop at 2.25 shows 0.25; a clip that does not loop stays on its last pose from 1 on.
    float t = s->clip.loop ? time_ - std::floor(time_) : std::min(time_, 1.0f);
    // A loop that has just completed shows its end, not its start.
    if (s->clip.loop && t == 0 && time_ > 0) t = 1;
    s->clip.apply(*gameObject(), t);
}

void Animator::FireEvents(const AnimatorController::State& s, float from, float to) {
    float len = s.clip.length;
    // A clip that does not loop and is held at 1 gives equal ends here, so its events do not
    // repeat.
    if (s.clip.events.empty() || to <= from || len <= 0) return;
    // Every pass over an event time inside (from, to], across loops.
    Ref<Behaviour> self(this);
    // With a 2 second loop, from 1.9 to 2.3 and an event at 0.2, cycle 0 tries 0.2, which is
    // already past, and cycle 1 tries 2.2, which fires.
    for (double cycle = std::floor(from / len); cycle * len <= to; cycle += 1) {
        if (!s.clip.loop && cycle > 0) break;
        for (auto& e : s.clip.events) {
            double at = cycle * len + e.time;
            // The range leaves out its start, so an event at 0 needs this exception to fire when a
            // play begins.
            bool first = from == 0 && at == 0;
            if ((at > from || first) && at <= to) {
                gameObject()->SendMessage(e.functionName, e.argument);
                // The called method may have removed this animator or switched its state; the
                // remaining events belong to the old state and must not fire.
                if (!self || controller_.get() == nullptr || CurrentState() != &s) return;
            }
        }
    }
}

void Animator::OnFrame() {
    const auto* s = CurrentState();
    if (!s) return;
    float len = std::max(0.0001f, s->clip.length);
    float before = time_;
    time_ += Time::DeltaTime() * speed / len;
    if (!s->clip.loop) time_ = std::min(time_, 1.0f);
    // s points into this controller, so it has to stay alive for the comparison after FireEvents.
    auto keep = controller_;  // an event may change the controller
    FireEvents(*s, before * len, time_ * len);
    // When an event has called Play, the new state is already sampled, and the old one must not be
    // drawn over it.
    if (CurrentState() == s) Sample();
}

} // namespace Platform
