// Screenshots of the aquarium's screens, checked where the fish and cards are drawn.
#include "AquariumFixture.h"

using namespace Platform;

namespace {

class AquariumScreens : public vqtest::AquariumTest {
protected:
    void SetUp() override {
        AquariumTest::SetUp();
        EnterAquarium();
    }
};

TEST_F(AquariumScreens, TintedTankStatusScreenAndStall) {
    for (int i = 1; i <= 6; ++i) SeedFish(i, 199 + i * 3, 600 * i, 3600, 1 + i % 4, i, 0, i == 2 ? 1 : 0);
    SeedSell(1, 205, 120, 1800, 2, 0, 1);
    SeedSell(2, 210, -10, 1800, 1, 1, 2);
    EnterAquarium();
    Step(120);
    Screenshot("aquarium_tank");
    Tap("Status Button");
    Screenshot("aquarium_status");
    Tap("Close");
    Tap("Stall Button");
    Screenshot("aquarium_stall");
}

} // namespace
