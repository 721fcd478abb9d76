#pragma once
// State shared by Engine.cpp and Object.cpp; not part of the platform API.
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace Platform {

class Collider;

struct RoutineRec {
    Ref<Behaviour> owner;
    Behaviour* ownerRaw = nullptr;
    std::string name;
    Routine::Handle handle{};
    std::shared_ptr<bool> done;
    bool running = false;
    bool stopped = false;
};

struct InvokeRec {
    Ref<Behaviour> target;
    std::string method;
    double due = 0;
    float repeat = -1;
    bool cancelled = false;
};

struct DestroyRec {
    Ref<GameObject> object;
    Ref<Behaviour> component;
    double due = 0;
};

struct TimeState {
    float delta = 0;
    float unscaledDelta = 0;
    double time = 0;
    double realtime = 0;
    long long frame = 0;
    long long fixedCount = 0;
    float scale = 1;
    int targetFrameRate = 60;
};
TimeState& Clock();

// The behaviours one per-frame call visits: started, OnEnabled delivered, and their class
// overrides that call; in attach order. A disabled or freed one leaves a hole (b null) until the
// end of the frame, so a pass in progress keeps its place.
struct PhaseList {
    struct Entry {
        long long order;
        Behaviour* b;
    };
    std::vector<Entry> items;
    size_t cursor = 0;  // the entry being called while `iterating`
    bool iterating = false;
    size_t holes = 0;
};

// Keeps the per-frame lists and the first-frame queue in step with the lifecycle flags.
struct FrameLists {
    static constexpr unsigned char Fixed = 1, Frame = 2, Late = 4, First = 8;
    // The per-frame calls the behaviour's class overrides.
    static unsigned char CallsOf(Behaviour& b);
    static void Attached(Behaviour* b);
    // OnEnabled delivered (enabledCalled_ set): queued for its first frame, or back in its lists.
    static void Joined(Behaviour* b);
    // OnDisabled delivered or removed: out of the lists.
    static void Left(Behaviour* b);
    // About to be freed: out of every list and queue.
    static void Freed(Behaviour* b);
    // Into the first-frame queue, or into the pass in progress when its turn is still to come.
    static void Queue(Engine::Internal& in, Behaviour* b);
};

struct Engine::Internal {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Behaviour*> behaviours;
    // Every attached collider, so a pointer hit test walks these instead of every object.
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<RoutineRec>> routines;
    std::vector<InvokeRec> invokes;
    std::vector<DestroyRec> destroys;
    std::vector<Ref<Behaviour>> pendingCreates;
    PhaseList fixedList, frameList, lateList;
    // Behaviours that may be due their first frame; the pass takes them in attach order.
    std::vector<Behaviour*> toStart;
    std::vector<Behaviour*> startBatch;  // the first-frame pass in progress
    size_t startCursor = 0;
    long long startLimit = 0;  // behaviours attached during the pass start next frame
    long long startCursorOrder = 0;  // the attach order of the one being started
    bool starting = false;
    long long nextBehaviourOrder = 1;
    int buildDepth = 0;
    long long nextOrder = 1;
    bool needsCompaction = false;
    Ref<GameObject> pressed;
    Ref<GameObject> hovered;
    float pointerX = 0, pointerY = 0;  // last pointer position, virtual screen pixels
    float pressX = 0, pressY = 0;      // where the held pointer went down
    bool pressMoved = false;           // it has left the click distance since: no click at release
};

// Delivers OnCreated/OnEnabled to a behaviour whose object is active.
void DeliverCreate(Behaviour* b);
// Stops every routine of a behaviour.
void StopRoutinesOf(Behaviour* b);

} // namespace Platform
