#pragma once
// The achievement panels and their gift dialog, built into a scene.
namespace Platform { class GameObject; }
class DavoRevoManager;
class FishAchieveManager;

namespace AchievePanels {

// Parts shared by the panels' builders: a picture, a text of the text table, a tappable picture.
struct Parts {
    Platform::GameObject* root = nullptr;   // shown and hidden as a whole
    Platform::GameObject* frame = nullptr;  // the panel's frame
};

// The pond's quest list behind a trophy button at (buttonX, buttonY) on `design`, and its gift
// dialog; the manager is on the list's object, which rebuilds its rows each time it opens.
FishAchieveManager* BuildPond(Platform::GameObject* design, DavoRevoManager* pond, float buttonX, float buttonY);

} // namespace AchievePanels
