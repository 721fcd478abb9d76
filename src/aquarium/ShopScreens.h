#pragma once
// The shop screens of the pond ("Game") and of the aquarium: tabbed pages of placement lists,
// diamond packs, the asset exchange and the rainbow drop packs, each with the balances it spends.
// Names of the clickable objects are listed in the README.
#include <string>

#include "platform/Object.h"

class DavoRevoManager;
class AquariumManager;

namespace ShopScreens {

// The pond's shop ("shopDialog") under the design root; wires the pond's shop button, its
// slot-pack offer and its not-enough-coins dialog to it.
Platform::GameObject* BuildPondShop(Platform::GameObject* design, DavoRevoManager* pond);
// The aquarium's shop ("aquariumShopDialog") and its HUD button ("ShopButton").
Platform::GameObject* BuildAquariumShop(Platform::GameObject* root, AquariumManager* aquarium);

// Opens a shop on one of its pages (by the page's name); false when there is no such page.
bool OpenPage(Platform::GameObject* shop, const std::string& page);

} // namespace ShopScreens
