#pragma once
// The ranking and account-transfer screens of the pond, each built hidden under a UI root with
// the button that opens it. Positions are design pixels (450 x 800, origin at the centre).
namespace Platform { class GameObject; }
class RankingManager;
class TakeoverManager;

namespace OnlineScreens {

// The screen, and its open button at `buttonX`, `buttonY` on the root.
RankingManager* BuildRanking(Platform::GameObject* uiRoot, float buttonX, float buttonY);
TakeoverManager* BuildTakeover(Platform::GameObject* uiRoot, float buttonX, float buttonY);

} // namespace OnlineScreens
