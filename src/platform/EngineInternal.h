#pragma once
// State shared by Engine.cpp and Object.cpp; not part of the platform API.
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace Platform {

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

struct Engine::Internal {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Behaviour*> behaviours;
    std::vector<std::unique_ptr<RoutineRec>> routines;
    std::vector<InvokeRec> invokes;
    std::vector<DestroyRec> destroys;
    std::vector<Ref<Behaviour>> pendingCreates;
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
