/*
 * Offers the shared letterbox rule both as a component, which applies its own width and height
 * through Reset when enabled, and as static helpers that take a camera or an object directly.
 */
#pragma once
// Fits its camera to an aspect once, whenever it is enabled.
#include "framework/CameraCustom.h"

class AdjustAspect : public Platform::Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<AdjustAspect>(*this); }
    static constexpr float Width = 9;
    static constexpr float Height = 16;

    // May stay null: Reset then looks on its own object and keeps what it finds.
    Platform::Camera* target = nullptr;
    // Only the ratio to height counts: 9 by 16 gives the same fit as 450 by 800.
    float width = Width;
    float height = Height;

    static void Adjust(Platform::Camera* camera, float w, float h) { Morva::CameraCustom::Aspect::AdjustAspect(camera, w, h); }
    static void Adjust(Platform::Camera* camera) { Morva::CameraCustom::Aspect::AdjustAspect(camera); }
    static void Adjust(Platform::GameObject* o, float w, float h) { Morva::CameraCustom::Aspect::AdjustAspect(o, w, h); }
    static void Adjust(Platform::GameObject* o) { Morva::CameraCustom::Aspect::AdjustAspect(o); }

    void Reset();
    void OnEnabled() override { Reset(); }
};
