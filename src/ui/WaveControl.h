#pragma once
// The water ripple: three render buffers rotated 0, 1, 2; each frame the newest two feed the ripple
// shader into the third, which the target renderer then shows.
#include <array>
#include <memory>
#include <vector>

#include "platform/Material.h"

class WaveControl : public Platform::Behaviour {
public:
    std::shared_ptr<Platform::Material> myMaterial;  // the ripple shader ("Morva/Ripple")
    std::shared_ptr<Platform::Texture> inputTex;     // drops drawn into it feed the waves
    Platform::MeshRenderer* targetRenderer = nullptr;
    std::array<std::shared_ptr<Platform::RenderTexture>, 3> buffers;
    int _currentTargetIdx = 0;
    static constexpr int BufferSize = 1024;

    void OnFirstFrame() override;
    void OnFrame() override;
    // One step of the rotation (what every drawn frame runs).
    void Step();
};

// Our ripple kernel and water look, registered once: "Morva/Ripple" (a damped wave fed by the
// drops in "_draw") and "Morva/WaterSurface" (light and shade from the height field's slope).
void RegisterWaterShaders();

// Feeds a WaveControl's input: a drop where the pointer goes down, and one now and then.
// Drops wait for the next drawn frame, when the input is cleared and they are stamped into it.
class WaveDrops : public Platform::Behaviour {
public:
    std::shared_ptr<Platform::Texture> target;
    float intervalMin = 1.0f, intervalMax = 2.5f;  // seconds between the random drops
    int radius = 3;                                // input pixels

    void OnFirstFrame() override;
    void OnFrame() override;
    // A drop at normalised viewport coordinates (0..1 from the top left).
    void AddDrop(float u, float v) { pending_.push_back({u, v}); }
    size_t Pending() const { return pending_.size(); }

private:
    std::vector<Platform::Vector2> pending_;
    float timer_ = 0;
    bool wasDown_ = false;
    const Platform::Texture* cleared_ = nullptr;  // the target as last left clear, and its version
    unsigned long long clearedVersion_ = 0;
};
