// An item use is one transaction: the game is killed (SIGKILL) at varying moments while it uses
// fever agents one after another; every row then agrees with the stock on how many uses happened.

#include "pond/PondFixture.h"
#include "support/ForkedKill.h"

using namespace Platform;

namespace {

class PondItemKill : public vqtest::PondTest {};

TEST_F(PondItemKill, AKilledGameLeavesEachUseUndoneOrWhole) {
    DavoRevoManager* m = OpenPond();
    m->EggGenerateButton();
    constexpr int Stock = 400;
    const int delaysUs[] = {0, 500, 2000, 6000, 15000, 40000};
    for (int delay : delaysUs) {
        UserSave::StatusConsumeItemFeverGrowthHave = Stock;
        UserSave::DogPosition.x = 0;
        for (Fish* f : Fishes()) f->transform().localPosition.x = 0;
        m->Save();

        // The game: use k marks every row it saves with k (the fish's and the dog's x).
        const int status = vqtest::ForkAndKill(
            [&](const std::function<void()>&) {
                for (int k = 1; k < Stock; ++k) {
                    for (Fish* f : Fishes()) f->transform().localPosition.x = static_cast<float>(k % 150);
                    UserSave::DogPosition.x = static_cast<float>(k % 150);
                    m->ConsumeItemUse(3);
                }
            },
            0, delay);
        ASSERT_NE(status, -1);

        const std::string check =
            std::get<std::string>(UserSave::oRMAccess->dbManager->QueryScalar("PRAGMA integrity_check"));
        EXPECT_EQ(check, "ok") << delay;
        const int uses = Stock - Db("SELECT user_current_param11 FROM tbl_user");
        ASSERT_GE(uses, 0);
        const int mark = uses % 150;
        EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_sheep WHERE position_x <> " + std::to_string(mark)), 0)
            << "killed after " << delay << " us, " << uses << " uses";
        EXPECT_EQ(Db("SELECT position_x FROM tbl_user_dog"), mark) << delay;
        if (uses > 0) {
            EXPECT_GT(Db("SELECT user_current_param14 FROM tbl_user"), 0) << delay;
        }
    }
}

} // namespace
