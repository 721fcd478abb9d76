#pragma once
// The animator stand-in: states of clips, grouped into controllers that scenes load by resource
// name ("Animation/ButtonTapAnimation"), a speed, animation events that call methods by name, and a
// restart whenever the object is shown again.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Value.h"

namespace Platform {

// A method called by name on the animated object when the clip passes `time` (seconds).
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    Value argument;
};

// One animation: samples the object at a normalised time in [0, 1].
struct AnimationClip {
    float length = 1.0f;  // seconds of one play
    bool loop = true;
    std::function<void(GameObject&, float normalizedTime)> apply;
    std::vector<AnimationEvent> events;
};

// A set of named states; the first one is where the animator starts.
class AnimatorController {
public:
    struct State {
        std::string name;
        AnimationClip clip;
    };
    std::string name;
    std::vector<State> states;

    const State* Find(const std::string& stateName) const;
    const State* Default() const { return states.empty() ? nullptr : &states.front(); }

    // Controllers reachable by resource name; the factory runs once, on the first load.
    using Factory = std::function<AnimatorController()>;
    static void Register(const std::string& resourcePath, Factory factory);
    // The shared controller of that name, or null (logged) when none is registered.
    static std::shared_ptr<const AnimatorController> Load(const std::string& resourcePath);
};

class Animator : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<Animator>(*this); }
    // Old name of a clip, kept for scenes that add clips to the animator directly.
    using Clip = AnimationClip;

    float speed = 1.0f;

    // The controller; setting one (or null) restarts at its first state.
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    bool HasController() const { return controller_ != nullptr && controller_->Default() != nullptr; }
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void ClearController() { SetController(nullptr); }
    // Loads by resource name; false (and no change) when the name is unknown.
    bool LoadController(const std::string& resourcePath);

    // Adds a state to this animator's own controller (made on first use).
    void AddClip(const std::string& name, Clip clip);
    // Switches to a state and samples it at once.
    void Play(const std::string& name, float normalizedTime = 0);
    const std::string& Current() const { return current_; }
    // Progress of the current state: 0 at its start, 1 after one play, above 1 while it loops.
    // 0 without a controller.
    float NormalizedTime() const { return HasController() ? time_ : 0.0f; }

    void OnEnabled() override;
    void OnFrame() override;

private:
    const AnimatorController::State* CurrentState() const;
    void Sample();
    void FireEvents(const AnimatorController::State& s, float fromSeconds, float toSeconds);

    std::shared_ptr<const AnimatorController> controller_;
    std::string current_;
    float time_ = 0;
};

} // namespace Platform
