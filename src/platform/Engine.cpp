/*
 * Drives a frame-based object runtime: Step advances the shared clock, then runs pointer input,
 * fixed steps, first frames, the per-frame calls, routines, delayed calls, drawing, pending
 * destroys and finally a requested scene switch. Behaviours reach the per-frame lists through
 * DeliverCreate and the start queue, and those lists stay sorted by attach order. Removal leaves
 * null slots that Step compacts at its end, because callbacks may add or destroy objects while a
 * pass is running. Free functions and component methods find the engine through gCurrent, so one
 * must exist before Current() is used.
 */
#include "platform/Engine.h"
#include "platform/Pointer.h"

#include <algorithm>
#include <exception>

#include "platform/Camera.h"
#include "platform/EngineInternal.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/TextInput.h"
#include "platform/Widgets.h"

namespace Platform {
namespace {
Engine* gCurrent = nullptr;

bool Live(const RoutineRec& r) { return r.handle && !r.stopped; }

// Can be called again on a finished record: the coroutine frame is destroyed once and the flags
// are merely set again. The done flag is shared with the RoutineHandle given to the caller, which
// outlives the record.
void FinishRoutine(RoutineRec& r) {
    if (r.handle) {
        r.handle.destroy();
        r.handle = {};
    }
    r.stopped = true;
    if (r.done) *r.done = true;
}

// While running is set, a stop request only marks the record, since a coroutine frame must not be
// destroyed while it is executing. The request is carried out here once control comes back.
void Resume(RoutineRec& r) {
    r.running = true;
    r.handle.resume();
    r.running = false;
    if (r.handle.done() || r.stopped) FinishRoutine(r);
}
} // namespace

// A function-local static, so the time queries work with no engine present. The Engine constructor
// resets it.
TimeState& Clock() {
    static TimeState t;
    return t;
}

namespace detail {
long long CurrentFrame() { return Clock().frame; }
double CurrentTime() { return Clock().time; }
long long CurrentFixedCount() { return Clock().fixedCount; }
} // namespace detail

float Time::DeltaTime() { return Clock().delta; }
float Time::UnscaledDeltaTime() { return Clock().unscaledDelta; }
double Time::TimeSinceStart() { return Clock().time; }
double Time::RealtimeSinceStartup() { return Clock().realtime; }
long long Time::FrameCount() { return Clock().frame; }
float Time::TimeScale() { return Clock().scale; }
void Time::SetTimeScale(float s) { Clock().scale = s < 0 ? 0 : s; }
int Time::TargetFrameRate() { return Clock().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Clock().targetFrameRate = fps; }

// Gives OnCreated once, then OnEnabled if the component is enabled and has not had that call yet.
// Nothing happens while a build holds the component back or its object is inactive, so it can be
// called again later.
void DeliverCreate(Behaviour* b) {
    Ref<Behaviour> ref(b);
    if (b->removed_ || b->pendingCreate_ || !b->owner_->ActiveInHierarchy()) return;
    if (!b->created_) {
        b->created_ = true;
        b->OnCreated();
    }
    // OnCreated may have destroyed the component or deactivated its object, so the conditions are
    // tested again through the weak reference.
    if (!ref || b->removed_ || !b->owner_->ActiveInHierarchy()) return;
    if (b->enabled_ && !b->enabledCalled_) {
        // The flag is set before the callback, so a destroy from inside OnEnabled still delivers
        // the matching OnDisabled.
        b->enabledCalled_ = true;
        FrameLists::Joined(b);
        b->OnEnabled();
    }
}

// ---- Per-frame lists ----

namespace {
bool ByOrder(const PhaseList::Entry& e, long long order) { return e.order < order; }

// Keeps the list sorted by order. A behaviour that left and comes back before compaction finds its
// old entry: with orders 3, 7 (hole), 9, inserting 7 refills the hole and nothing shifts.
void Insert(PhaseList& l, Behaviour* b, long long order) {
    auto it = std::lower_bound(l.items.begin(), l.items.end(), order, ByOrder);
    if (it != l.items.end() && it->order == order) {  // its own hole
        it->b = b;
        --l.holes;
        return;
    }
    // With the cursor at 4, an insert at index 2 moves the running entry to 5 and the cursor
    // follows. An insert at index 6 leaves the cursor alone and is still reached in this pass.
    const size_t at = static_cast<size_t>(it - l.items.begin());
    l.items.insert(it, {order, b});
    // Keep the running pass on the entry it is calling.
    if (l.iterating && at <= l.cursor) ++l.cursor;
}

// Leaves a hole instead of erasing, so the indexes of a running pass do not shift. A behaviour
// that is not listed is ignored.
void Remove(PhaseList& l, const Behaviour* b, long long order) {
    auto it = std::lower_bound(l.items.begin(), l.items.end(), order, ByOrder);
    if (it == l.items.end() || it->order != order || it->b != b) return;
    it->b = nullptr;
    ++l.holes;
}

// Does nothing during a pass, because erasing would move entries under the cursor.
void Compact(PhaseList& l) {
    if (l.holes == 0 || l.iterating) return;
    std::erase_if(l.items, [](const PhaseList::Entry& e) { return e.b == nullptr; });
    l.holes = 0;
}

// Whether the object's class replaces the base's empty call (GCC's bound member function
// address); other compilers list every behaviour for every call.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wpmf-conversions"
unsigned char Overridden(Behaviour& b) {
    static Behaviour base;
    auto differs = [&b](void (Behaviour::*call)()) {
        return reinterpret_cast<void*>(b.*call) != reinterpret_cast<void*>(base.*call);
    };
    unsigned char calls = 0;
    if (differs(&Behaviour::OnFixedStep)) calls |= FrameLists::Fixed;
    if (differs(&Behaviour::OnFrame)) calls |= FrameLists::Frame;
    if (differs(&Behaviour::OnLateFrame)) calls |= FrameLists::Late;
    if (differs(&Behaviour::OnFirstFrame)) calls |= FrameLists::First;
    return calls;
}
#pragma GCC diagnostic pop
#else
unsigned char Overridden(Behaviour&) {
    return FrameLists::Fixed | FrameLists::Frame | FrameLists::Late | FrameLists::First;
}
#endif

} // namespace

// Puts a behaviour in line for its first frame, once at a time: startQueued_ blocks a second entry
// until RunFirstFrames or Freed clears it.
void FrameLists::Queue(Engine::Internal& in, Behaviour* b) {
    if (b->startQueued_ || b->started_) return;
    b->startQueued_ = true;
    // Later than the entry being started, and attached before the pass began: this pass.
    if (in.starting && in.startCursor < in.startBatch.size()) {
        // If the entry being started has order 5 and the limit is 12, a behaviour with order 8
        // still joins this batch. One with order 3 or 12 goes to toStart and waits for the next
        // pass.
        if (b->order_ > in.startCursorOrder && b->order_ < in.startLimit) {
            auto first = in.startBatch.begin() + static_cast<std::ptrdiff_t>(in.startCursor) + 1;
            auto it = std::upper_bound(first, in.startBatch.end(), b->order_,
                                       [](long long o, const Behaviour* x) { return x && o < x->order_; });
            in.startBatch.insert(it, b);
            return;
        }
    }
    in.toStart.push_back(b);
}

unsigned char FrameLists::CallsOf(Behaviour& b) { return Overridden(b); }

// Order numbers come from a rising counter and are not reused, which makes them unique sort keys
// for the lists and the start queue.
void FrameLists::Attached(Behaviour* b) {
    auto& in = Engine::Current().In();
    b->order_ = in.nextBehaviourOrder++;
    b->calls_ = CallsOf(*b);
}

// A behaviour that has not started goes to the start queue instead of the lists. RunFirstFrames
// sets started_ and calls this again, and only then is it listed.
void FrameLists::Joined(Behaviour* b) {
    if (!Engine::Exists()) return;
    auto& in = Engine::Current().In();
    if (!b->started_) {
        Queue(in, b);
        return;
    }
    // Takes the calls the class replaces, minus those already listed. With calls Frame and Late
    // and Frame already listed, only Late is inserted. First has no list, so the mask drops it.
    const unsigned char want = static_cast<unsigned char>(b->calls_ & ~b->listed_ & (Fixed | Frame | Late));
    if (want & Fixed) Insert(in.fixedList, b, b->order_);
    if (want & Frame) Insert(in.frameList, b, b->order_);
    if (want & Late) Insert(in.lateList, b, b->order_);
    b->listed_ |= want;
}

// Uses the listed_ bits to touch only the lists the behaviour is on, then clears them, so a second
// call returns at once. A waiting start entry stays; RunFirstFrames checks enabled_ when it gets
// there.
void FrameLists::Left(Behaviour* b) {
    if (!b->listed_ || !Engine::Exists()) return;
    auto& in = Engine::Current().In();
    if (b->listed_ & Fixed) Remove(in.fixedList, b, b->order_);
    if (b->listed_ & Frame) Remove(in.frameList, b, b->order_);
    if (b->listed_ & Late) Remove(in.lateList, b, b->order_);
    b->listed_ = 0;
}

// Must run before the behaviour's memory goes, as the start queues hold raw pointers. They are
// nulled rather than erased because startBatch may be in the middle of being walked by index.
void FrameLists::Freed(Behaviour* b) {
    Left(b);
    if (!b->startQueued_ || !Engine::Exists()) return;
    b->startQueued_ = false;
    auto& in = Engine::Current().In();
    std::replace(in.toStart.begin(), in.toStart.end(), b, static_cast<Behaviour*>(nullptr));
    std::replace(in.startBatch.begin(), in.startBatch.end(), b, static_cast<Behaviour*>(nullptr));
}

// A routine can stop its own owner's routines from inside its body. That one is only marked, and
// Resume finishes it; the suspended ones are destroyed here.
void StopRoutinesOf(Behaviour* b) {
    if (!Engine::Exists()) return;
    for (auto& r : Engine::Current().In().routines)
        if (r->ownerRaw == b && Live(*r)) {
            if (r->running) r->stopped = true;
            else FinishRoutine(*r);
        }
}

// ---- Engine ----

Engine::Engine() : in_(std::make_unique<Internal>()) {
    persistentScene_.name_ = "DontDestroyOnLoad";
    gCurrent = this;
    // The clock outlives an engine, so a new one starts from zero, with the time scale and target
    // frame rate back at their defaults.
    Clock() = TimeState{};
    Pointer::Reset();
}

Engine::~Engine() {
    // Free everything without lifecycle calls beyond OnDestroyed.
    for (auto& o : in_->objects)
        if (o && !o->parent_) DestroyNow(o.get());
    for (auto& r : in_->routines) FinishRoutine(*r);
    in_->routines.clear();
    in_->objects.clear();
    // Cleared last, because the teardown above looks the engine up through Exists() and Current().
    // The test leaves a newer engine in place.
    if (gCurrent == this) gCurrent = nullptr;
}

// Requires a living engine; code that may run without one asks Exists() first.
Engine& Engine::Current() { return *gCurrent; }

namespace {
// The size reported while no renderer is attached.
int gScreenW = 540, gScreenH = 960;
} // namespace

float Engine::ScreenWidth() {
    if (gCurrent && gCurrent->renderer_) return static_cast<float>(gCurrent->renderer_->Width());
    return static_cast<float>(gScreenW);
}

float Engine::ScreenHeight() {
    if (gCurrent && gCurrent->renderer_) return static_cast<float>(gCurrent->renderer_->Height());
    return static_cast<float>(gScreenH);
}

void Engine::SetScreenSize(int width, int height) {
    gScreenW = std::max(0, width);
    gScreenH = std::max(0, height);
}
bool Engine::Exists() { return gCurrent != nullptr; }

// Registering a known name replaces its builder and keeps its index, so indexes already handed out
// still mean the same scene.
void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (auto& s : scenes_)
        if (s.first == name) {
            s.second = std::move(builder);
            return;
        }
    scenes_.emplace_back(name, std::move(builder));
}

bool Engine::HasScene(const std::string& name) const { return SceneIndex(name) >= 0; }

int Engine::SceneIndex(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].first == name) return static_cast<int>(i);
    return -1;
}

void Engine::LoadScene(const std::string& name) {
    int idx = SceneIndex(name);
    if (idx < 0) {
        Log::Error("scene: no scene named " + name);
        return;
    }
    LoadScene(idx);
}

// Only records the request; Step switches at the end of the frame. If several loads are requested
// in one frame, the last one wins.
void Engine::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) {
        Log::Error("scene: no scene with index " + std::to_string(index));
        return;
    }
    // A synchronous load replaces any background load that is still waiting.
    for (auto& a : asyncLoads_) {
        a->cancelled_ = true;
        a->done_ = true;
    }
    asyncLoads_.clear();
    pendingSwitch_ = index;
}

// The result is never null. An unknown name gives a load that is already done and cancelled, so
// code polling it does not wait forever.
std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto a = std::make_shared<AsyncLoad>();
    a->scene_ = name;
    if (SceneIndex(name) < 0) {
        Log::Error("scene: no scene named " + name);
        a->done_ = true;
        a->cancelled_ = true;
        return a;
    }
    asyncLoads_.push_back(a);
    return a;
}

// Switches inside the call instead of at the end of the frame, so the non-persistent objects of
// the old scene are gone when it returns.
void Engine::LoadSceneNow(const std::string& name) {
    int idx = SceneIndex(name);
    if (idx < 0) {
        Log::Error("scene: no scene named " + name);
        return;
    }
    SwitchOrStay(idx, active_ ? active_->index_ : -1);
}

void Engine::BeginBuild() { ++in_->buildDepth; }

// Builds may nest, and only the outermost end delivers the held-back creates. An unmatched call is
// ignored.
void Engine::EndBuild() {
    if (in_->buildDepth == 0) return;
    if (--in_->buildDepth > 0) return;
    auto pending = std::move(in_->pendingCreates);
    in_->pendingCreates.clear();
    // The pending flags are cleared for the whole group before the first OnCreated runs. Otherwise
    // a callback that triggers DeliverCreate on a sibling would find it still held back and get
    // nothing.
    for (auto& r : pending)
        if (Behaviour* b = r.Get()) b->pendingCreate_ = false;
    for (auto& r : pending)
        if (Behaviour* b = r.Get()) DeliverCreate(b);
}

// Roots are collected first, since DestroyNow runs callbacks that may change the object list.
// Children go with their root, so only the root's persistent flag counts.
void Engine::DestroySceneObjects() {
    std::vector<GameObject*> roots;
    for (auto& o : in_->objects)
        if (o && !o->parent_ && !o->persistent_) roots.push_back(o.get());
    for (auto* r : roots) DestroyNow(r);
}

// Returns false when the builder throws; active_ is then an empty scene carrying the failed name
// and index.
bool Engine::SwitchTo(int index) {
    // The old scene ends first, then the new one is built; persistent objects stay.
    DestroySceneObjects();
    active_ = std::make_unique<Scene>();
    active_->name_ = scenes_[index].first;
    active_->index_ = index;
    const int depth = in_->buildDepth;
    BeginBuild();
    try {
        scenes_[index].second(*active_);
    } catch (const std::exception& e) {
        // What was built of it goes, unstarted; the caller decides where to land instead.
        Log::Error("scene: " + active_->name_ + " could not be loaded: " + e.what());
        // The builder may have thrown with nested builds open, so the saved depth is put back
        // directly. EndBuild would deliver creates for the half-built scene.
        in_->buildDepth = depth;
        in_->pendingCreates.clear();
        DestroySceneObjects();
        return false;
    }
    EndBuild();
    Log::Message("scene: " + active_->name_);
    return true;
}

// Returns true only if the requested scene was built. After a failure the former scene is rebuilt
// by its builder, as its objects are already gone, and the result is still false. A failed reload
// of the current scene is not tried a second time.
bool Engine::SwitchOrStay(int index, int current) {
    if (SwitchTo(index)) return true;
    if (current < 0 || current == index) return false;
    Log::Warning("scene: staying in " + scenes_[current].first);
    if (!SwitchTo(current)) Log::Error("scene: " + scenes_[current].first + " could not be loaded again either");
    return false;
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // The mark goes on the root, because DestroySceneObjects tests roots only. Marking a child
    // therefore keeps its whole tree.
    GameObject* root = obj->Root();
    root->persistent_ = true;
    root->scene_ = &Current().persistentScene_;
}

void Engine::Destroy(GameObject* obj, float delaySeconds) {
    if (!obj || !Exists()) return;
    auto& in = Current().In();
    // Without a delay the object counts as going at once, so Find skips it for the rest of the
    // frame, though it is freed only in ProcessDestroys.
    if (delaySeconds <= 0) obj->destroying_ = true;
    // The due time is in scaled time: a delay of 2 at time 10 is due at 12, which takes 4 real
    // seconds at scale 0.5.
    in.destroys.push_back({Ref<GameObject>(obj), nullptr, Clock().time + std::max(0.0f, delaySeconds)});
}

void Engine::Destroy(Behaviour* component, float delaySeconds) {
    if (!component || !Exists()) return;
    Current().In().destroys.push_back(
        {nullptr, Ref<Behaviour>(component), Clock().time + std::max(0.0f, delaySeconds)});
}

void Engine::DestroyImmediate(GameObject* obj) {
    if (obj && Exists()) Current().DestroyNow(obj);
}

// Frees the object and its whole subtree before returning. Routines stop and OnDisabled goes out
// across the tree first, then OnDestroyed, so no OnDestroyed runs before the tree's OnDisabled
// calls are through. Only then are pointers unlisted and memory released.
void Engine::DestroyNow(GameObject* obj) {
    // Children first are collected, then every behaviour gets its disabled and destroyed calls.
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        all.push_back(o);
        for (auto* c : o->children_) stack.push_back(c);
    }
    for (auto* o : all) {
        o->destroying_ = true;
        for (auto& b : o->behaviours_) {
            StopRoutinesOf(b.get());
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                FrameLists::Left(b.get());
                b->OnDisabled();
            }
        }
    }
    for (auto* o : all)
        for (auto& b : o->behaviours_)
            if (b->created_ && !b->removed_) {
                b->removed_ = true;
                b->OnDestroyed();
            }
    // Only the top object has a surviving parent to be detached from; the links inside the tree go
    // with it.
    if (obj->parent_) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->parent_ = nullptr;
    }
    bool collider = false;
    for (auto* o : all)
        for (auto& b : o->behaviours_) {
            FrameLists::Freed(b.get());
            in_->behaviours[b->slot_] = nullptr;
            collider = collider || dynamic_cast<Collider*>(b.get());
        }
    // Slots stay valid until the end-of-frame compaction: a cleared one is a removed collider.
    if (collider) std::erase_if(in_->colliders, [this](Collider* k) { return in_->behaviours[k->slot_] != k; });
    // The slots are emptied, not erased, so the slot_ index of other objects stays right until
    // Step compacts and renumbers.
    for (auto* o : all) {
        size_t slot = o->slot_;
        in_->objects[slot].reset();
    }
    in_->needsCompaction = true;
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(in_->objects.size());
    for (auto& o : in_->objects)
        if (o) out.push_back(o.get());
    return out;
}

// Returns the first match in list order, or null. Inactive objects and those marked for
// destruction are passed over.
GameObject* Engine::Find(const std::string& name) const {
    for (auto& o : in_->objects)
        if (o && o->name_ == name && o->activeInHierarchy_ && !o->destroying_) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto* o : Engine::Current().AllObjects())
        if (!o->Parent() && o->GetScene() == this) out.push_back(o);
    return out;
}

// Weak references are gathered first, because one component's OnAppPause may destroy others or
// change the list.
void Engine::Pause(bool paused) {
    auto bs = in_->behaviours;
    std::vector<Ref<Behaviour>> refs;
    for (auto* b : bs)
        if (b) refs.emplace_back(b);
    for (auto& r : refs)
        if (Behaviour* b = r.Get(); b && b->IsActiveAndEnabled() && b->created_) b->OnAppPause(paused);
}

void Engine::Quit() {
    if (quit_) return;
    // Set before the callbacks, so a Quit() from inside OnAppQuit returns at once.
    quit_ = true;
    std::vector<Ref<Behaviour>> refs;
    for (auto* b : in_->behaviours)
        if (b) refs.emplace_back(b);
    for (auto& r : refs)
        if (Behaviour* b = r.Get(); b && b->IsActiveAndEnabled() && b->created_) b->OnAppQuit();
}

// Coordinates are fractions of the screen. The press is handled in the next Step and the release
// in the one after, so the pressed state lasts across a frame.
void Engine::InjectTap(float x, float y) {
    pointerQueue_.push_back({PointerEvent::Kind::Press, x, y});
    pointerNextFrame_.push_back({PointerEvent::Kind::Release, x, y});
}

void Engine::RunPointer() {
    // The queue is taken over before any handler runs, so a tap injected by a handler is handled
    // next frame.
    auto events = std::move(pointerQueue_);
    pointerQueue_ = std::move(pointerNextFrame_);
    pointerNextFrame_.clear();
    auto& in = *in_;
    auto send = [](GameObject* o, auto&& call) {
        if (!o) return;
        std::vector<Ref<Behaviour>> bs;
        for (auto& b : o->Behaviours()) bs.emplace_back(b.get());
        for (auto& r : bs)
            if (Behaviour* b = r.Get(); b && b->IsActiveAndEnabled()) call(b);
    };
    Pointer::BeginFrame();
    for (auto& e : events) {
        Pointer::Record(e);
        // From fractions to pixels: x 0.25 on a width of 540 is 135.
        float px = e.x * ScreenWidth(), py = e.y * ScreenHeight();
        // The hit test runs only where its answer is used: a move with nothing pressed, or a release
        // after a drag, needs none.
        const bool needsHit = e.kind == PointerEvent::Kind::Press || (in.pressed && (e.kind == PointerEvent::Kind::Move || !in.pressMoved));
        GameObject* hit = needsHit ? FindPointerTarget(*this, px, py) : nullptr;
        Vector3 from = ScreenToWorld(in.pointerX, in.pointerY), to = ScreenToWorld(px, py);
        Vector2 worldDelta{to.x - from.x, to.y - from.y};
        // Stored for each event, a press included, so the first drag distance is measured from
        // where the press landed.
        in.pointerX = px;
        in.pointerY = py;
        switch (e.kind) {
        case PointerEvent::Kind::Press:
            // A press anywhere but on the input being edited ends the edit.
            if (TextInput* t = TextInput::Selected(); t && hit != t->gameObject()) t->Deselect();
            // A press on nothing leaves this empty, and the moves and the release that follow then
            // send no calls.
            in.pressed = hit;
            in.hovered = hit;
            in.pressX = px;
            in.pressY = py;
            in.pressMoved = false;
            send(hit, [](Behaviour* b) { b->OnPointerPress(true); });
            break;
        case PointerEvent::Kind::Move:
            if (!in.pressMoved && in.pressed) {
                // A press that travels is a drag (a scrolled list, a moved piece), not a tap.
                const float slop = ClickDistance * Camera::Main().PixelRect().height / DesignHeight;
                // Squared lengths are compared: with a slop of 10 pixels, a travel of 6 and 9
                // gives 117 against 100 and is a drag. Once set, pressMoved stays set even if the
                // pointer returns to its start.
                const float dx = px - in.pressX, dy = py - in.pressY;
                in.pressMoved = dx * dx + dy * dy > slop * slop;
            }
            send(in.pressed.Get(), [worldDelta](Behaviour* b) { b->OnPointerDrag(worldDelta); });
            // Sent once on entering an object. The press sets hovered to the pressed object, so
            // that one gets the call only after the drag has been over another.
            if (in.pressed && hit && hit != in.hovered.Get()) {
                in.hovered = hit;
                send(hit, [](Behaviour* b) { b->OnPointerDragOver(); });
            }
            break;
        case PointerEvent::Kind::Release: {
            GameObject* pressed = in.pressed.Get();
            in.pressed.Reset();
            in.hovered.Reset();
            send(pressed, [](Behaviour* b) { b->OnPointerPress(false); });
            // A click needs the release on the pressed object with no drag in between, and it
            // follows the release call.
            if (pressed && hit == pressed && !in.pressMoved) send(pressed, [](Behaviour* b) { b->OnPointerClick(); });
            in.pressMoved = false;
            break;
        }
        }
    }
}

// Works in two passes: the due routines are collected, then resumed. A routine started or
// suspended again meanwhile is not resumed twice in one pass. The raw pointers hold because
// records are erased only at the end of Step.
void Engine::RunRoutines(WaitKind phase) {
    auto& c = Clock();
    std::vector<RoutineRec*> due;
    for (auto& r : in_->routines) {
        if (!Live(*r) || r->running) continue;
        auto& p = r->handle.promise();
        if (p.wait != phase) continue;
        bool ready = false;
        switch (phase) {
        // A routine that suspended in frame 12 is ready from frame 13 on, even if it suspended
        // before this pass ran.
        case WaitKind::NextFrame: ready = p.suspendedFrame < c.frame; break;
        case WaitKind::Seconds: ready = p.suspendedFrame < c.frame && c.time >= p.resumeAt; break;
        case WaitKind::FixedStep: ready = static_cast<double>(c.fixedCount) > p.resumeAt; break;
        // There is no frame test here, so a wait begun earlier in the same frame ends in that
        // frame.
        case WaitKind::EndOfFrame: ready = true; break;
        case WaitKind::Until: ready = p.suspendedFrame < c.frame; break;
        default: break;
        }
        if (ready) due.push_back(r.get());
    }
    for (auto* r : due) {
        if (!Live(*r)) continue;
        Behaviour* owner = r->owner.Get();
        // An inactive object ends its routines for good instead of pausing them. Disabling only
        // the component does not, as enabled_ is not asked.
        if (!owner || owner->removed_ || !owner->gameObject()->ActiveInHierarchy()) {
            FinishRoutine(*r);
            continue;
        }
        auto& p = r->handle.promise();
        // The condition is asked once per frame. While it is false the wait kind stays as it is,
        // so the routine is asked again next frame.
        if (phase == WaitKind::Until && !(p.until && p.until())) continue;
        p.wait = WaitKind::None;
        Resume(*r);
    }
}

// Due entries are remembered by index. Calls may append to the vector or mark entries cancelled,
// but erasing waits until the loop is over, so the indexes hold.
void Engine::RunInvokes() {
    auto& c = Clock();
    std::vector<size_t> due;
    for (size_t i = 0; i < in_->invokes.size(); ++i)
        if (!in_->invokes[i].cancelled && c.time >= in_->invokes[i].due) due.push_back(i);
    for (size_t i : due) {
        // Copy: the call may add invokes.
        InvokeRec rec = in_->invokes[i];
        if (in_->invokes[i].cancelled) continue;
        // The next time counts from now, not from the old due time: with a repeat of 1, a call due
        // at 5.0 that runs at 5.3 comes next at 6.3, and missed calls are not made up.
        if (rec.repeat > 0) in_->invokes[i].due = c.time + rec.repeat;
        else in_->invokes[i].cancelled = true;
        Behaviour* b = rec.target.Get();
        // An inactive target cancels the entry, a repeating one included; it does not resume when
        // the object is active again.
        if (!b || b->removed_ || !b->gameObject()->ActiveInHierarchy()) {
            in_->invokes[i].cancelled = true;
            continue;
        }
        b->CallByName(rec.method);
    }
    std::erase_if(in_->invokes, [](const InvokeRec& r) { return r.cancelled; });
}

void Engine::ProcessDestroys() {
    auto& c = Clock();
    std::vector<DestroyRec> due;
    std::vector<DestroyRec> later;
    for (auto& d : in_->destroys) (c.time >= d.due ? due : later).push_back(d);
    // Stored before any callback runs, so a Destroy from OnDisabled or OnDestroyed is added to
    // this list and handled in a later frame.
    in_->destroys = std::move(later);
    for (auto& d : due) {
        if (GameObject* o = d.object.Get()) DestroyNow(o);
        if (Behaviour* b = d.component.Get(); b && !b->removed_) {
            // Follows the order of DestroyNow for a single component: routines, OnDisabled,
            // OnDestroyed, unlisting, and last the removal from its object, after which b is not
            // used.
            StopRoutinesOf(b);
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                FrameLists::Left(b);
                b->OnDisabled();
            }
            b->removed_ = true;
            if (b->created_) b->OnDestroyed();
            FrameLists::Freed(b);
            GameObject* o = b->owner_;
            in_->behaviours[b->slot_] = nullptr;
            if (dynamic_cast<Collider*>(b)) std::erase_if(in_->colliders, [this](Collider* k) { return in_->behaviours[k->slot_] != k; });
            auto& list = o->behaviours_;
            list.erase(std::remove_if(list.begin(), list.end(), [b](auto& p) { return p.get() == b; }), list.end());
            in_->needsCompaction = true;
        }
    }
}

// Widgets are drawn first and OnDraw calls come over them. Without a renderer this returns early,
// and requested screenshots stay queued.
void Engine::Render() {
    if (!renderer_) return;
    renderer_->BeginFrame();
    RenderWidgets(*this, *renderer_);
    DrawContext dc(*renderer_);
    std::vector<Ref<Behaviour>> refs;
    for (auto* b : in_->behaviours)
        if (b && b->created_) refs.emplace_back(b);
    for (auto& r : refs)
        if (Behaviour* b = r.Get(); b && b->IsActiveAndEnabled()) b->OnDraw(dc);
    renderer_->EndFrame();
    for (auto& path : screenshots_) {
        if (renderer_->SavePng(path)) Log::Message("screenshot: " + path);
        else Log::Error("screenshot: cannot write " + path);
    }
    screenshots_.clear();
}

void Engine::RunPhase(PhaseList& list, void (Behaviour::*call)()) {
    // By index: calls may add entries (the cursor moves with them) or leave holes.
    list.iterating = true;
    for (list.cursor = 0; list.cursor < list.items.size(); ++list.cursor) {
        Behaviour* b = list.items[list.cursor].b;
        // Tested at the moment of the call, since an earlier behaviour in the same pass may have
        // disabled, removed or deactivated this one.
        if (b && b->started_ && b->enabled_ && !b->removed_ && b->owner_->activeInHierarchy_) (b->*call)();
    }
    list.iterating = false;
}

void Engine::RunFirstFrames() {
    auto& in = *in_;
    if (in.toStart.empty()) return;
    auto& batch = in.startBatch;
    batch.swap(in.toStart);
    std::erase(batch, nullptr);
    std::sort(batch.begin(), batch.end(), [](const Behaviour* x, const Behaviour* y) { return x->order_ < y->order_; });
    // Behaviours attached during this pass get this order or a higher one, so Queue leaves them
    // for the next frame and the pass cannot feed itself without end.
    in.startLimit = in.nextBehaviourOrder;
    in.starting = true;
    for (in.startCursor = 0; in.startCursor < batch.size(); ++in.startCursor) {
        Behaviour* b = batch[in.startCursor];
        if (!b) continue;
        in.startCursorOrder = b->order_;
        // Cleared even if the behaviour does not start now, so that Joined can queue it again when
        // it is next enabled.
        b->startQueued_ = false;
        if (b->created_ && !b->started_ && b->enabled_ && !b->removed_ && b->owner_->activeInHierarchy_) {
            // started_ must be set before Joined, which would otherwise queue the behaviour again
            // instead of listing it. Being listed now, it also gets OnFrame in this same frame.
            b->started_ = true;
            FrameLists::Joined(b);
            if (b->calls_ & FrameLists::First) b->OnFirstFrame();
        }
    }
    in.starting = false;
    batch.clear();
}

// Runs one whole frame. The order of the calls below is what components rely on: input before
// fixed steps, first frames before OnFrame, and destroys and scene switches after the drawing.
void Engine::Step(float deltaSeconds) {
    auto& c = Clock();
    c.frame = ++frame_;
    c.unscaledDelta = deltaSeconds;
    c.delta = deltaSeconds * c.scale;
    c.time += c.delta;
    c.realtime += deltaSeconds;
    auto& in = *in_;

    RunPointer();

    fixedAccumulator_ += c.delta;
    // Carries the remainder over: if the fixed step were 0.02, a delta of 0.05 would run two steps
    // and keep 0.01. The small tolerance keeps rounding from delaying a step that is due. At time
    // scale 0 nothing accumulates.
    while (fixedAccumulator_ >= Time::FixedDeltaTime() - 1e-9) {
        fixedAccumulator_ -= Time::FixedDeltaTime();
        RunPhase(in.fixedList, &Behaviour::OnFixedStep);
        // Counted before the routines run, since a fixed-step wait is over only when the count has
        // passed its stored value.
        ++c.fixedCount;
        RunRoutines(WaitKind::FixedStep);
    }

    // Background loads: one at a time, like a real loader.
    if (!asyncLoads_.empty()) {
        auto a = asyncLoads_.front();
        // Climbs to 0.9 over loadFrames_ frames, by 0.3 a frame when that is 3. It holds there
        // until activation is allowed, and the rest comes with the switch.
        a->progress_ = std::min(0.9f, a->progress_ + 0.9f / static_cast<float>(loadFrames_));
        if (a->progress_ >= 0.9f && a->allowSceneActivation && pendingSwitch_ < 0) {
            pendingSwitch_ = SceneIndex(a->scene_);
        }
    }

    RunFirstFrames();
    RunPhase(in.frameList, &Behaviour::OnFrame);
    RunRoutines(WaitKind::NextFrame);
    RunRoutines(WaitKind::Seconds);
    RunRoutines(WaitKind::Until);
    RunInvokes();
    RunPhase(in.lateList, &Behaviour::OnLateFrame);

    if (renderer_ && (renderEveryFrame_ || !screenshots_.empty())) Render();
    RunRoutines(WaitKind::EndOfFrame);

    ProcessDestroys();

    // Activation allowed during this frame takes effect at its end.
    if (pendingSwitch_ < 0 && !asyncLoads_.empty() && asyncLoads_.front()->allowSceneActivation &&
        asyncLoads_.front()->progress_ >= 0.9f)
        pendingSwitch_ = SceneIndex(asyncLoads_.front()->scene_);

    if (pendingSwitch_ >= 0) {
        int idx = pendingSwitch_;
        // Cleared before the switch, so a LoadScene called while the new scene is being built is
        // kept for the next frame.
        pendingSwitch_ = -1;
        std::shared_ptr<AsyncLoad> activated;
        // The switch may come from a plain LoadScene, so the front load is completed only if it
        // names this scene and was ready. It leaves the queue before the builder runs.
        if (!asyncLoads_.empty() && SceneIndex(asyncLoads_.front()->scene_) == idx &&
            asyncLoads_.front()->allowSceneActivation && asyncLoads_.front()->progress_ >= 0.9f) {
            activated = asyncLoads_.front();
            asyncLoads_.erase(asyncLoads_.begin());
        }
        const bool switched = SwitchOrStay(idx, active_ ? active_->index_ : -1);
        if (activated) {
            // After a failed switch the progress stays where it was, and the load is reported as
            // both done and cancelled.
            activated->progress_ = switched ? 1.0f : activated->progress_;
            activated->cancelled_ = !switched;
            activated->done_ = true;
        }
    }

    // No pass is running at this point, so holes can go and slots can be renumbered to match their
    // new positions.
    Compact(in.fixedList);
    Compact(in.frameList);
    Compact(in.lateList);
    if (in.needsCompaction) {
        in.needsCompaction = false;
        std::erase(in.behaviours, nullptr);
        for (size_t i = 0; i < in.behaviours.size(); ++i) in.behaviours[i]->slot_ = i;
        std::erase_if(in.objects, [](auto& o) { return !o; });
        for (size_t i = 0; i < in.objects.size(); ++i) in.objects[i]->slot_ = i;
    }
    // Finished records are dropped only here; RunRoutines and StartRoutine count on them staying
    // in place until then.
    std::erase_if(in.routines, [](auto& r) { return !Live(*r) && !r->running; });
}

// ---- Behaviour: routines and delayed calls ----

RoutineHandle Behaviour::StartRoutine(Routine routine) { return StartRoutine("", std::move(routine)); }

// Takes over the coroutine and returns a handle that shares its done flag. An empty routine or an
// inactive owner gives an empty handle, and nothing is run.
RoutineHandle Behaviour::StartRoutine(const std::string& name, Routine routine) {
    if (!routine) return {};
    if (removed_ || !owner_ || !owner_->ActiveInHierarchy()) {
        const std::string who = owner_ ? owner_->Name() : std::string("a component on no object");
        Log::Warning("routine " + name + " not started: " + who + " is inactive");
        return {};
    }
    auto rec = std::make_unique<RoutineRec>();
    rec->owner = this;
    rec->ownerRaw = this;
    rec->name = name;
    rec->handle = routine.Release();
    rec->done = std::make_shared<bool>(false);
    RoutineHandle h(rec->done);
    // Taken before the move. The record lives on the heap, so this pointer stays valid even if the
    // first step starts more routines and the vector grows.
    RoutineRec* raw = rec.get();
    Engine::Current().In().routines.push_back(std::move(rec));
    Resume(*raw);  // the first step runs at once
    return h;
}

// Stops each live routine of this component with the name. Routines started without a name carry
// "", so an empty name stops those.
void Behaviour::StopRoutine(const std::string& name) {
    for (auto& r : Engine::Current().In().routines)
        if (r->ownerRaw == this && r->name == name && Live(*r)) {
            if (r->running) r->stopped = true;
            else FinishRoutine(*r);
        }
}

void Behaviour::StopAllRoutines() { StopRoutinesOf(this); }

// Runs from RunInvokes, never inside this call, even with no delay. The time is scaled, and the
// repeat of -1 marks a single call.
void Behaviour::Invoke(const std::string& method, float delaySeconds) {
    Engine::Current().In().invokes.push_back({Ref<Behaviour>(this), method, Clock().time + delaySeconds, -1, false});
}

// A repeat of zero or less makes a single call, because RunInvokes schedules another only for a
// positive one.
void Behaviour::InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds) {
    Engine::Current().In().invokes.push_back(
        {Ref<Behaviour>(this), method, Clock().time + delaySeconds, repeatSeconds, false});
}

// Only marks the entries, since RunInvokes may be walking the list by index; it erases them after
// its loop.
void Behaviour::CancelInvoke() {
    for (auto& r : Engine::Current().In().invokes)
        if (r.target.Get() == this) r.cancelled = true;
}

void Behaviour::CancelInvoke(const std::string& method) {
    for (auto& r : Engine::Current().In().invokes)
        if (r.target.Get() == this && r.method == method) r.cancelled = true;
}

// A single call is marked cancelled before it runs, so asked from inside its own method this is
// false, while for a repeating call it is still true.
bool Behaviour::IsInvoking(const std::string& method) const {
    for (auto& r : Engine::Current().In().invokes)
        if (!r.cancelled && r.target.Get() == this && r.method == method) return true;
    return false;
}

} // namespace Platform
