// A catch is one transaction: the game is killed (SIGKILL) at varying moments while it scoops
// fish and sends special ones to the aquarium; the database stays sound and every emptied slot is
// matched by exactly one count or aquarium place.

#include "pond/PondFixture.h"
#include "progression/FishAchieveManager.h"
#include "support/ForkedKill.h"

using namespace Platform;

namespace {

class PondKill : public vqtest::PondTest {
protected:
    struct Totals {
        int emptied = 0, counted = 0, inAquarium = 0;
    };
    Totals Read() {
        Totals t;
        t.emptied = Db("SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag = -1");
        t.counted = Db("SELECT coalesce(sum(sheard_count), 0) FROM tbl_user_wool");
        t.inAquarium = Db("SELECT count(*) FROM tbl_aquarium_fish WHERE sheard_flag <> -1");
        return t;
    }
};

TEST_F(PondKill, AKilledGameNeverLeavesAFishCountedOrMovedAndStillInThePond) {
    UserSave::TutorialAquariumStatus.Set(1);
    DavoRevoManager* m = OpenPond();
    const int delaysUs[] = {0, 300, 1500, 4000, 9000, 20000};
    for (int delay : delaysUs) {
        // Every slot an adult again, two of them special; the lists as the database has them.
        for (Fish* f : Fishes()) {
            f->gameObject()->SetActive(true);
            f->Initialize(f->fishNumber, 200 + (f->fishNumber % 20), 3, 0, 0, f->fishNumber <= 2 ? 1 : 0);
        }
        for (auto& row : UserSave::UserAquariumFishList) row.sheard_flag = -1;
        UserSave::oRMAccess->dbManager->Execute("UPDATE tbl_aquarium_fish SET sheard_flag = -1");
        m->Save();
        UserSave::UserWoolList = UserSave::oRMAccess->GetUserWool();
        UserSave::LoadAchieve();  // the quests the last child cleared
        const Totals before = Read();
        ASSERT_EQ(before.emptied, 0);

        // The game: scoops every fish, one a frame, then waits to be killed.
        const int status = vqtest::ForkAndKill(
            [&](const std::function<void()>&) {
                for (Fish* f : Fishes()) {
                    m->FishCatch(0, 0, f);
                    engine->Step(1.0f / 60.0f);
                }
            },
            0, delay);
        ASSERT_NE(status, -1);

        const std::string check = std::get<std::string>(UserSave::oRMAccess->dbManager->QueryScalar("PRAGMA integrity_check"));
        EXPECT_EQ(check, "ok") << delay;
        const Totals after = Read();
        EXPECT_EQ(after.emptied - before.emptied,
                  (after.counted - before.counted) + (after.inAquarium - before.inAquarium))
            << "killed after " << delay << " us: " << after.emptied << " emptied, " << after.counted << " counted, "
            << after.inAquarium << " in the aquarium";
        EXPECT_LE(after.inAquarium, 2) << delay;
    }
}

TEST_F(PondKill, AKilledSwipeLeavesEachFramesCatchesWholeOrAbsentWithTheCoinsToMatch) {
    // Eight catches a frame share one transaction; a kill at any moment leaves every catch whole
    // or absent, the coins paid for exactly the fish counted, and a frame that ended all stored.
    UserSave::TutorialAquariumStatus.Set(1);
    DavoRevoManager* m = OpenPond();
    const int kind = 203;
    const int coin = MasterSave::LoadSelectFishMst(kind).coin;
    ASSERT_GT(coin, 0);
    const int waitForAll = -1;
    const int delaysUs[] = {0, 500, 3000, 12000, 40000, waitForAll};
    for (int delay : delaysUs) {
        for (Fish* f : Fishes()) {
            f->gameObject()->SetActive(true);
            f->Initialize(f->fishNumber, kind, 3, 0, 0, f->fishNumber <= 2 ? 1 : 0);
        }
        for (auto& row : UserSave::UserAquariumFishList) row.sheard_flag = -1;
        UserSave::oRMAccess->dbManager->Execute("UPDATE tbl_aquarium_fish SET sheard_flag = -1");
        m->Save();
        UserSave::UserWoolList = UserSave::oRMAccess->GetUserWool();
        UserSave::LoadAchieve();  // the quests the last child cleared
        const Totals before = Read();
        const int coinsBefore = Db("SELECT user_current_coin FROM tbl_user WHERE _id = 1");
        // Catches also clear quest tiers; their coin gifts are saved with the catch.
        auto questCoins = [&] {
            int sum = 0;
            for (int type : {2, 4}) {
                const int cleared = Db("SELECT max(is_clear) FROM tbl_user_achieve WHERE type_id = " + std::to_string(type));
                const auto& tiers = FishAchieveManager::QUEST_List.at(static_cast<size_t>(type));
                for (int t = 0; t < cleared && t < static_cast<int>(tiers.size()); ++t)
                    if (tiers[static_cast<size_t>(t)].giftType == FishAchieveManager::GiftType::COIN)
                        sum += tiers[static_cast<size_t>(t)].giftNum;
            }
            return sum;
        };
        const int questCoinsBefore = questCoins();
        ASSERT_EQ(before.emptied, 0);

        const int status = vqtest::ForkAndKill(
            [&](const std::function<void()>& mark) {
                int inFrame = 0;
                for (Fish* f : Fishes()) {
                    m->FishCatch(0, 0, f);
                    if (++inFrame == 8) {
                        engine->Step(1.0f / 60.0f);
                        inFrame = 0;
                    }
                }
                engine->Step(1.0f / 60.0f);
                mark();
            },
            delay == waitForAll ? 1 : 0, delay == waitForAll ? 0 : delay);
        ASSERT_NE(status, -1);

        const std::string check = std::get<std::string>(UserSave::oRMAccess->dbManager->QueryScalar("PRAGMA integrity_check"));
        EXPECT_EQ(check, "ok") << delay;
        const Totals after = Read();
        const int counted = after.counted - before.counted, sent = after.inAquarium - before.inAquarium;
        EXPECT_EQ(after.emptied - before.emptied, counted + sent) << "killed after " << delay << " us";
        EXPECT_EQ(Db("SELECT user_current_coin FROM tbl_user WHERE _id = 1") - coinsBefore,
                  counted * coin + questCoins() - questCoinsBefore)
            << "killed after " << delay << " us: " << counted << " counted";
        EXPECT_LE(sent, 2) << delay;
        if (delay == waitForAll) {
            EXPECT_EQ(after.emptied, static_cast<int>(Fishes().size()));
            EXPECT_EQ(sent, 2);
        }
    }
}

} // namespace
