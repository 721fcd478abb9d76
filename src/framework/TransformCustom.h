/*
 * Changes a transform by building a complete new vector and storing it, even when only one
 * component differs. World position and world angles are read and written through the transform's
 * methods by way of Write, while local position, scale and local angles are public fields assigned
 * by Local. Both routes copy the value into vector3 first, so that static always holds the last
 * value written through the same owner type. The single-axis adders lead to the three-axis adders
 * with zeros for the other axes.
 */
#pragma once
// One-line setters and adders for a transform's position, scale and rotation angles.
// Morva::TransformCustom and VQ::TransformExtensions are twins, each with its own scratch vector.
#include "platform/Object.h"

namespace TransformDetail {

// Owner is not used inside the template. It only makes each instantiation a distinct type, and so
// gives each one its own static vector3.
template <class Owner>
class TransformOps {
public:
    using T = Platform::Transform;
    // Shared by all transforms handled through this Owner and not locked, so calls from two
    // threads would race on it even for different transforms.
    static inline Platform::Vector3 vector3{};

    // World position.
    static void SetPosition(T& t, float x, float y, float z) { Write(t, &T::SetPosition, {x, y, z}); }
    // Reads the world position back and keeps y and z: (1, 2, 3) with x = 9 is written as (9, 2,
    // 3).
    static void SetPositionX(T& t, float x) { Write(t, &T::SetPosition, WithX(t.Position(), x)); }
    static void SetPositionY(T& t, float y) { Write(t, &T::SetPosition, WithY(t.Position(), y)); }
    static void SetPositionZ(T& t, float z) { Write(t, &T::SetPosition, WithZ(t.Position(), z)); }
    // The offset is added along the world axes, not along the transform's own axes.
    static void AddPosition(T& t, float x, float y, float z) { Write(t, &T::SetPosition, t.Position() + V(x, y, z)); }
    static void AddPositionX(T& t, float x) { AddPosition(t, x, 0, 0); }
    static void AddPositionY(T& t, float y) { AddPosition(t, 0, y, 0); }
    static void AddPositionZ(T& t, float z) { AddPosition(t, 0, 0, z); }

    // Local position.
    static void SetLocalPosition(T& t, float x, float y, float z) { Local(t.localPosition, {x, y, z}); }
    // Works on the field itself, so no position method of the transform is called.
    static void SetLocalPositionX(T& t, float x) { Local(t.localPosition, WithX(t.localPosition, x)); }
    static void SetLocalPositionY(T& t, float y) { Local(t.localPosition, WithY(t.localPosition, y)); }
    static void SetLocalPositionZ(T& t, float z) { Local(t.localPosition, WithZ(t.localPosition, z)); }
    static void AddLocalPosition(T& t, float x, float y, float z) { Local(t.localPosition, t.localPosition + V(x, y, z)); }
    static void AddLocalPositionX(T& t, float x) { AddLocalPosition(t, x, 0, 0); }
    static void AddLocalPositionY(T& t, float y) { AddLocalPosition(t, 0, y, 0); }
    static void AddLocalPositionZ(T& t, float z) { AddLocalPosition(t, 0, 0, z); }

    // Local scale.
    static void SetLocalScale(T& t, float x, float y, float z) { Local(t.localScale, {x, y, z}); }
    static void SetLocalScaleX(T& t, float x) { Local(t.localScale, WithX(t.localScale, x)); }
    static void SetLocalScaleY(T& t, float y) { Local(t.localScale, WithY(t.localScale, y)); }
    static void SetLocalScaleZ(T& t, float z) { Local(t.localScale, WithZ(t.localScale, z)); }
    // Adds to the scale and does not multiply it: a scale of 2 with 0.5 added becomes 2.5, and
    // adding -2 would make it 0.
    static void AddLocalScale(T& t, float x, float y, float z) { Local(t.localScale, t.localScale + V(x, y, z)); }
    static void AddLocalScaleX(T& t, float x) { AddLocalScale(t, x, 0, 0); }
    static void AddLocalScaleY(T& t, float y) { AddLocalScale(t, 0, y, 0); }
    static void AddLocalScaleZ(T& t, float z) { AddLocalScale(t, 0, 0, z); }

    // World rotation angles.
    static void SetEulerAngles(T& t, float x, float y, float z) { Write(t, &T::SetEulerAngles, {x, y, z}); }
    // The two other angles are written back as EulerAngles() reports them at this moment, so the
    // result depends on that reading.
    static void SetEulerAnglesX(T& t, float x) { Write(t, &T::SetEulerAngles, WithX(t.EulerAngles(), x)); }
    static void SetEulerAnglesY(T& t, float y) { Write(t, &T::SetEulerAngles, WithY(t.EulerAngles(), y)); }
    static void SetEulerAnglesZ(T& t, float z) { Write(t, &T::SetEulerAngles, WithZ(t.EulerAngles(), z)); }
    static void AddEulerAngles(T& t, float x, float y, float z) {
        // The sum is not wrapped here: 350 degrees plus 20 reaches the setter as 370.
        Write(t, &T::SetEulerAngles, t.EulerAngles() + V(x, y, z));
    }
    static void AddEulerAnglesX(T& t, float x) { AddEulerAngles(t, x, 0, 0); }
    static void AddEulerAnglesY(T& t, float y) { AddEulerAngles(t, 0, y, 0); }
    static void AddEulerAnglesZ(T& t, float z) { AddEulerAngles(t, 0, 0, z); }

    // Local rotation angles.
    static void SetLocalEulerAngles(T& t, float x, float y, float z) { Local(t.localEulerAngles, {x, y, z}); }
    static void SetLocalEulerAnglesX(T& t, float x) { Local(t.localEulerAngles, WithX(t.localEulerAngles, x)); }
    static void SetLocalEulerAnglesY(T& t, float y) { Local(t.localEulerAngles, WithY(t.localEulerAngles, y)); }
    static void SetLocalEulerAnglesZ(T& t, float z) { Local(t.localEulerAngles, WithZ(t.localEulerAngles, z)); }
    static void AddLocalEulerAngles(T& t, float x, float y, float z) {
        // As with the world angles, the sum goes into the field without being brought into a 0 to
        // 360 range.
        Local(t.localEulerAngles, t.localEulerAngles + V(x, y, z));
    }
    static void AddLocalEulerAnglesX(T& t, float x) { AddLocalEulerAngles(t, x, 0, 0); }
    static void AddLocalEulerAnglesY(T& t, float y) { AddLocalEulerAngles(t, 0, y, 0); }
    static void AddLocalEulerAnglesZ(T& t, float z) { AddLocalEulerAngles(t, 0, 0, z); }

private:
    // Needed because a braced list cannot stand as the right operand of +, so the adders need a
    // named call to build the offset.
    static Platform::Vector3 V(float x, float y, float z) { return {x, y, z}; }
    // Takes its vector by value and returns a new one, so the source field stays unchanged until
    // Write or Local stores the result.
    static Platform::Vector3 WithX(Platform::Vector3 v, float x) { return {x, v.y, v.z}; }
    static Platform::Vector3 WithY(Platform::Vector3 v, float y) { return {v.x, y, v.z}; }
    static Platform::Vector3 WithZ(Platform::Vector3 v, float z) { return {v.x, v.y, z}; }
    // Every write goes through the scratch vector.
    static void Write(T& t, void (T::*set)(const Platform::Vector3&), const Platform::Vector3& v) {
        vector3 = v;
        (t.*set)(vector3);
    }
    // The field parameter refers into the transform itself, so the assignment changes it at once
    // without a setter.
    static void Local(Platform::Vector3& field, const Platform::Vector3& v) {
        vector3 = v;
        field = vector3;
    }
};

} // namespace TransformDetail

namespace Morva {
// Passing itself as Owner keeps this class's scratch vector apart from the one in
// VQ::TransformExtensions.
class TransformCustom : public TransformDetail::TransformOps<TransformCustom> {};
} // namespace Morva

namespace VQ {
class TransformExtensions : public TransformDetail::TransformOps<TransformExtensions> {};
} // namespace VQ
