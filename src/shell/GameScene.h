#pragma once
#include <string>

// The three scene names.
namespace GameScene {
inline constexpr const char* Title = "Title";
inline constexpr const char* Game = "Game";
inline constexpr const char* Aquarium = "Aquarium";
} // namespace GameScene
