#pragma once
namespace Platform { class Scene; }

// Builds the scene "Game", the pond. Positions are design pixels of the 450 x 800 portrait
// screen, origin at the centre, y up.
void BuildPondScene(Platform::Scene& scene);

// The design screen's size in pixels.
inline constexpr float PondDesignWidth = 450;
inline constexpr float PondDesignHeight = 800;
