#pragma once
// What a present of the present server gives, the same in the pond and the aquarium.
#include <functional>

namespace PresentElements {

constexpr int kItem = 1;  // the only present type that gives anything
constexpr int kFishPlus = 6;
constexpr int kSpecial = 7;
constexpr int kLastElement = 13;

// Applies one present to the player's state in memory. The slot pack and the extra slot are
// scene steps: `fishPlus` and `special` (empty where the scene has none). A volume below 1 where
// the element uses one, an unknown element or another present type give nothing (logged).
// True when something was given.
bool Apply(int presentType, int elementId, int elementVolume, const std::function<void()>& fishPlus,
           const std::function<void()>& special);

} // namespace PresentElements
