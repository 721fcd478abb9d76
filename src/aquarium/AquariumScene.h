#pragma once
namespace Platform { class Scene; }

// Composes the scene "Aquarium": the tank, its fish and decorations, the HUD, the status screen,
// the stall, their dialogs, the tutorial panels and the help pages.
void BuildAquarium(Platform::Scene& scene);

// Design space of the scene: 450 x 800 pixels, origin at the centre, y up.
inline constexpr float AquariumDesignWidth = 450;
inline constexpr float AquariumDesignHeight = 800;
