#pragma once
namespace Platform { class Engine; class GameObject; class Scene; }

// Registers every scene of the game: the boot scene first (index 0), then "Title", "Game", "Aquarium".
void RegisterScenes(Platform::Engine& engine);

// The boot scene's name.
inline constexpr const char* BootSceneName = "Boot";

// Parts every scene builder adds: the white scene-change overlay (opening at `startAlpha`) and
// the scene's game-server request host.
void AddLoadingManager(Platform::GameObject* uiRoot, float startAlpha);
void AddRequestHost();
// Registers the shared background pictures drawn in code.
void RegisterSceneArt();
// The scene's camera: orthographic over the design space (size 4), letterboxed at 9:16 and
// refitted every frame, so a resized window keeps its bars right.
Platform::GameObject* AddSceneCamera();
