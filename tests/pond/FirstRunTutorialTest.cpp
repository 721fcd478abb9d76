// A new player's first pond: the tutorial shows over it, will not go on without a dog's name,
// saves the name, and once closed the pond plays.
#include <gtest/gtest.h>

#include "PondFixture.h"
#include "aquarium/AquariumRows.h"
#include "platform/TextInput.h"
#include "progression/TutorialManager.h"

using namespace Platform;

namespace {

// Walks a new player from the opened pond through the tutorial to a playable pond and a second
// visit. The fixture starts without a dog's name, so the veil lies over the pond and swallows
// taps. The test turns the pages up to the name page, is held there until a name is accepted, and
// checks that name in memory and in the database. The steps build on one another, so their order
// matters.
class FirstRun : public vqtest::PondTest {
protected:
    void SetUp() override {
        // Cleared before the base set-up runs, so that set-up already finds a player without a
        // named dog.
        namedDog = false;
        PondTest::SetUp();
    }
    std::string DbText(const std::string& sql) {
        const auto v = UserSave::oRMAccess->dbManager->QueryScalar(sql);
        // A result of another type becomes a marker text, so the comparison fails readably instead
        // of throwing.
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string("(not a text)");
    }
};

TEST_F(FirstRun, TheTutorialNamesTheDogAndThenThePondPlays) {
    DavoRevoManager* m = OpenPond();
    Step();
    ASSERT_TRUE(m->tutorialManager);
    EXPECT_TRUE(m->tutorialManager->ActiveSelf());
    EXPECT_TRUE(DavoRevoManager::TutorialFlg);
    EXPECT_FALSE(m->slideHelpDialog->ActiveSelf());
    EXPECT_FALSE(m->diamondHelpDialog->ActiveSelf());
    auto* t = m->tutorialManager->GetComponent<TutorialManager>();
    ASSERT_NE(t, nullptr);
    // The veil takes taps meant for the pond.
    Click("fishEggButton");
    EXPECT_TRUE(Shown().empty());

    for (int i = 0; i < TutorialManager::NamePage; ++i) Click("Next Button");
    ASSERT_EQ(t->pageInt, TutorialManager::NamePage);
    Click("Next Button");  // no name yet: stays
    EXPECT_EQ(t->pageInt, TutorialManager::NamePage);

    auto* input = Obj("Name Field")->GetComponent<TextInput>();
    GameObject* message = Obj("Name Message");
    struct Case {
        const char* typed;
        bool accepted;
    };
    // Refused names come first because DogName must still be empty after them; the accepted one
    // stands last. Eight letters are already refused, three characters pass.
    const Case cases[] = {{"   ", false}, {"ながすぎるなまえだ", false}, {"ABCDEFGH", false}, {"ハチ公", true}};
    for (const Case& c : cases) {
        input->SetValue(c.typed);
        // Hidden again before the click, so a message left by the previous case cannot count for
        // this one.
        message->SetActive(false);
        Click("Name Set Button");
        EXPECT_EQ(message->ActiveSelf(), !c.accepted) << c.typed;
        EXPECT_EQ(UserSave::DogName.empty(), !c.accepted) << c.typed;
    }
    EXPECT_EQ(t->nameMessageUILabel->text, AquariumRows::Text("tutorial_name_refused"));
    EXPECT_EQ(UserSave::DogName, "ハチ公");
    EXPECT_EQ(DbText("SELECT dog_name FROM tbl_user_dog"), "ハチ公");

    Click("Next Button");
    ASSERT_EQ(t->pageInt, TutorialManager::NamePage + 1);
    Click("Start Button");
    EXPECT_FALSE(m->tutorialManager->ActiveSelf());
    EXPECT_FALSE(DavoRevoManager::TutorialFlg);
    Click("fishEggButton");
    EXPECT_EQ(Shown().size(), 15u);

    // The next visit finds the name: no tutorial.
    engine->LoadSceneNow(GameScene::Game);
    Step(2);
    EXPECT_FALSE(M()->tutorialManager->ActiveSelf());
    EXPECT_EQ(UserSave::DogName, "ハチ公");
}

} // namespace
