#pragma once
// A collider box with depth: x and y take the pointer hits, z is kept for the layouts that size it.
#include "platform/Widgets.h"

namespace Platform {

class BoxCollider : public Collider {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<BoxCollider>(*this); }
    float sizeZ = 0;
    float centerZ = 0;
    Vector3 Size() const { return {size.x, size.y, sizeZ}; }
    void SetSize(const Vector3& s) {
        size = {s.x, s.y};
        sizeZ = s.z;
    }
    Vector3 Center() const { return {center.x, center.y, centerZ}; }
    void SetCenter(const Vector3& c) {
        center = {c.x, c.y};
        centerZ = c.z;
    }
};

} // namespace Platform
