#pragma once
#include <functional>

// The achievement panels and their gift dialog, built into a scene.
namespace Platform { class GameObject; }
class DavoRevoManager;
class ExAchieveManager;
class FishAchieveManager;
class LoginBonusManager;
class PictureBookManager;
class GiftWinodw;

namespace AchievePanels {

// The pond's quest list behind a trophy button at (buttonX, buttonY) on `design`, and its gift
// dialog; the manager is on the list's object, which rebuilds its rows each time it opens.
FishAchieveManager* BuildPond(Platform::GameObject* design, DavoRevoManager* pond, float buttonX, float buttonY);

// The aquarium quest list behind its button, for either scene; the scene's controller registers it.
ExAchieveManager* BuildEx(Platform::GameObject* design, float buttonX, float buttonY, int depth, int buttonDepth);

// The login card dialog and its manager; the manager's object starts the day's check.
LoginBonusManager* BuildLoginBonus(Platform::GameObject* design, DavoRevoManager* pond);

// The picture book panel (fish and dog tabs) and its two detail dialogs; `bookButton` opens it.
PictureBookManager* BuildPictureBook(Platform::GameObject* design, Platform::GameObject* bookButton);

// The present window behind a present button at (buttonX, buttonY); `getGift` is the scene's grant.
GiftWinodw* BuildPresents(Platform::GameObject* design, float buttonX, float buttonY, int depth, int buttonDepth,
                          std::function<void(int, int, int)> getGift);

} // namespace AchievePanels
