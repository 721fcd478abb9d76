#pragma once
// The pond scene's dog, bowl, dash area, cat and their gauges and effects.
namespace Platform { class GameObject; }
class DavoRevoManager;

// `design` is the design-pixel root, `pond` the swimming area (for the spray on the fish),
// `managerObject` the controller's object.
void BuildPondDogAndCat(Platform::GameObject* design, Platform::GameObject* pond, DavoRevoManager* m);

// The dog's area on the bank above the water, and the cat's frame: their height in design
// pixels and their scale (local units per design pixel).
inline constexpr float PondDogAreaY = 178;
inline constexpr float PondDogAreaScale = 0.8f;
inline constexpr float PondCatAreaY = -15;
inline constexpr float PondCatAreaScale = 0.8f;
