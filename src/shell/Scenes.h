#pragma once
namespace Platform { class Engine; class GameObject; }

// Registers every scene of the game: the boot scene first (index 0), then "Title", "Game", "Aquarium".
void RegisterScenes(Platform::Engine& engine);

// The boot scene's name.
inline constexpr const char* BootSceneName = "Boot";

// Pieces every scene builder shares.
// The scenes' painted art, registered once.
void RegisterArt();
// The scene's game-server request host.
void AddRequestHost();
// The white scene-change overlay; `startAlpha` is the opacity the scene opens with.
void AddLoadingManager(Platform::GameObject* uiRoot, float startAlpha);
// The scene's camera: orthographic over the design space (size 4), letterboxed at 9:16 and
// refitted every frame, so a resized window keeps its bars right.
Platform::GameObject* AddSceneCamera();
