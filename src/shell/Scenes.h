#pragma once
namespace Platform { class Engine; }

// Registers every scene of the game: the boot scene first (index 0), then "Title", "Game", "Aquarium".
void RegisterScenes(Platform::Engine& engine);

// The boot scene's name.
inline constexpr const char* BootSceneName = "Boot";
