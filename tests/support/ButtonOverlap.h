#pragma once
// Every shown button of a scene at rest, with a rectangle of its own: two that overlap would let
// one hide the other's taps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Widgets.h"

namespace vqtest {

// Returns how many shown buttons were compared, so a caller can check the scene was built.
inline size_t ExpectNoTwoShownButtonsOverlap(Platform::Engine& engine) {
    using namespace Platform;
    struct Hit {
        std::string name;
        Rect r;
        GameObject* o;
    };
    // A badge on its own button is part of it.
    auto within = [](GameObject* child, GameObject* parent) {
        for (GameObject* p = child->Parent(); p; p = p->Parent())
            if (p == parent) return true;
        return false;
    };
    std::vector<Hit> hits;
    for (Button* b : engine.FindObjectsOfType<Button>()) {
        if (!b->IsActiveAndEnabled()) continue;
        Collider* c = b->gameObject()->GetComponent<Collider>();
        if (!c || !c->IsActiveAndEnabled()) continue;
        const Rect r = c->ScreenRect();
        if (r.width <= 0 || r.height <= 0) continue;
        hits.push_back({b->gameObject()->Name(), r, b->gameObject()});
    }
    for (size_t i = 0; i < hits.size(); ++i)
        for (size_t j = i + 1; j < hits.size(); ++j) {
            if (within(hits[i].o, hits[j].o) || within(hits[j].o, hits[i].o)) continue;
            const Rect& a = hits[i].r;
            const Rect& b = hits[j].r;
            const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
            EXPECT_FALSE(overlap) << hits[i].name << " and " << hits[j].name;
        }
    return hits.size();
}

} // namespace vqtest
