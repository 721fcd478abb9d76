// Every picture the aquarium asks for has our own art: the scene's sprites, the decorations, the
// rank marks, the bowls and the fish pictures of every kind in the tank.
#include "AquariumFixture.h"

#include "aquarium/AquariumRows.h"
#include "platform/SpriteAtlas.h"

using namespace Platform;

namespace {

class AquariumArt : public vqtest::AquariumTest {};

TEST_F(AquariumArt, EveryNameTheAquariumDrawsHasArt) {
    std::vector<std::string> missing;
    auto need = [&](const std::string& name) {
        if (name.empty() || name == "white") return;
        if (!SpriteAtlas::Has(name)) missing.push_back(name);
    };
    for (GameObject* o : engine->AllObjects())
        for (auto* s : o->GetComponents<Sprite>()) need(s->spriteName);
    for (int k = 1; k <= 12; ++k) need("aquarium_decoration_" + std::to_string(k));
    for (const char* n : {"fishbowl_1", "fishbowl_2", "aquarium_rank_s", "aquarium_rank_a", "aquarium_rank_b",
                          "aquarium_rank_c", "aquarium_sold", "aquarium_sound_on", "aquarium_sound_off", "fish_unknown"})
        need(n);
    // The tank's fish are the pond's adult pictures of each kind.
    for (size_t i = 0; i < MasterSave::MstAquariumFishList.size(); ++i) {
        need(AquariumRows::FishPicture(200 + static_cast<int>(i), 3));
        need(AquariumRows::FishPicture(200 + static_cast<int>(i), 4));
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << (missing.empty() ? "" : missing[0]);
}

} // namespace
