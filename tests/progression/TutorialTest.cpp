// The aquarium tutorial's steps and rewards, the first-run tutorial's naming page, the help pages.
#include <gtest/gtest.h>

#include "../data/UserTestSupport.h"
#include "platform/TextInput.h"
#include "progression/FishHelpManager.h"
#include "progression/TutorialAquarium.h"
#include "progression/TutorialManager.h"
#include "progression/TutorialScene.h"

using namespace Platform;

namespace {

// Each test starts from a loaded user database with the aquarium tutorial switched off at step 0.
class Tutorials : public vqtest::UserDbTest {
protected:
    void SetUp() override {
        UserDbTest::SetUp();
        Loaded();
        // These are statics and outlive a test, so they are cleared here and again in TearDown.
        // Otherwise a running tutorial or a pending step would carry over into the next test.
        TutorialAquarium::TutorialAruariumFlg = false;
        TutorialAquarium::NextFlg = false;
        TutorialAquarium::TutorialCount = 0;
    }
    void TearDown() override {
        TutorialAquarium::TutorialAruariumFlg = false;
        TutorialAquarium::NextFlg = false;
        TutorialAquarium::TutorialCount = 0;
        UserDbTest::TearDown();
    }
    // The panels become children of the tutorial's own object and are listed in step order, so the
    // index in tutorialObjectList is the TutorialCount that shows the panel.
    TutorialAquarium* MakeTutorial(int panels) {
        auto* t = GameObject::Create("Tutorial")->AddComponent<TutorialAquarium>();
        for (int i = 0; i < panels; ++i) t->tutorialObjectList.emplace_back(GameObject::Create("Step", t->gameObject()));
        return t;
    }
};

TEST_F(Tutorials, StepsAdvanceOncePerFrameAndPayEachRewardOnce) {
    // With 17 panels the counts 0 to 16 each have one, and reaching 17 means the tutorial is past
    // its last panel.
    TutorialAquarium* t = MakeTutorial(17);
    TutorialAquarium::TutorialNext();  // not running: ignored
    Step();
    EXPECT_EQ(TutorialAquarium::TutorialCount, 0);
    TutorialAquarium::TutorialAruariumFlg = true;
    const int silver = UserSave::NewUser2List[0].status_asset2;
    const int golden = UserSave::NewUser2List[0].status_asset1;
    // Two requests before a single Step move the count by one, from 0 to 1. A double tap within a
    // frame therefore cannot skip a panel or its reward.
    TutorialAquarium::TutorialNext();
    TutorialAquarium::TutorialNext();
    Step();
    EXPECT_EQ(TutorialAquarium::TutorialCount, 1);
    EXPECT_TRUE(t->tutorialObjectList[1]->ActiveSelf());
    EXPECT_FALSE(t->tutorialObjectList[0]->ActiveSelf());
    // Eight more steps take the count from 1 to 9, and the 300 silver has been paid once by then.
    for (int i = 0; i < 8; ++i) {
        TutorialAquarium::TutorialNext();
        Step();
    }
    EXPECT_EQ(TutorialAquarium::TutorialCount, 9);
    EXPECT_EQ(UserSave::NewUser2List[0].status_asset2, silver + 300);
    EXPECT_EQ(Int("SELECT status_asset2 FROM tbl_new_user_2"), silver + 300);  // stored at once
    // The count goes from 9 to 13. The 5 gold arrives in this stretch, while silver stays at +300,
    // so the earlier reward is not repeated.
    for (int i = 0; i < 4; ++i) {
        TutorialAquarium::TutorialNext();
        Step();
    }
    EXPECT_EQ(UserSave::NewUser2List[0].status_asset1, golden + 5);
    EXPECT_EQ(UserSave::NewUser2List[0].status_asset2, silver + 300);
    // The last four steps, 13 to 17, pay no more gold and end the tutorial by clearing its running
    // flag.
    for (int i = 0; i < 4; ++i) {
        TutorialAquarium::TutorialNext();
        Step();
    }
    EXPECT_EQ(TutorialAquarium::TutorialCount, 17);
    EXPECT_FALSE(TutorialAquarium::TutorialAruariumFlg);  // over: nothing freezes any more
    for (auto& p : t->tutorialObjectList) EXPECT_FALSE(p->ActiveSelf());
    EXPECT_EQ(UserSave::NewUser2List[0].status_asset1, golden + 5);
}

TEST_F(Tutorials, TheNamingPageWaitsForAGoodName) {
    GameObject* ui = CreateUIRoot();
    GameObject* root = BuildFirstRunTutorial(ui);
    root->SetActive(true);
    Step();
    auto* t = root->GetComponent<TutorialManager>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pageUILabel->text, "1/9");
    EXPECT_FALSE(t->backButton->ActiveSelf());
    // pageInt counts from 0 while the label counts from 1, so seven presses lead from "1/9" to
    // pageInt 7, the naming page.
    for (int i = 0; i < 7; ++i) t->NextButton();
    Step();
    EXPECT_EQ(t->pageInt, 7);
    EXPECT_TRUE(t->dogFlg);
    // While dogFlg is set the page does not turn, so the player cannot get past naming without a
    // name.
    t->NextButton();  // no name yet
    EXPECT_EQ(t->pageInt, 7);
    auto* input = root->FindChild("Name Field")->GetComponent<TextInput>();
    t->DogNameSetButton();  // empty input: nothing
    EXPECT_TRUE(UserSave::DogName.empty());
    // Spaces alone are refused as a name, and here the message label is showing afterwards.
    input->SetValue("   ");
    t->DogNameSetButton();
    EXPECT_TRUE(UserSave::DogName.empty());
    EXPECT_TRUE(t->nameMessageUILabel->gameObject()->ActiveSelf());
    // This name has ten characters and is turned down. The check is static, so it needs neither
    // the input field nor the page.
    EXPECT_FALSE(TutorialManager::NameAccepted("ながすぎるなまえです"));
    input->SetValue("ポチ");
    // The button effect is read after a frame has passed with the new text in the field.
    Step();
    EXPECT_TRUE(t->nameButtonEffect->ActiveSelf());
    t->DogNameSetButton();
    EXPECT_EQ(UserSave::DogName, "ポチ");
    EXPECT_EQ(Text("SELECT dog_name FROM tbl_user_dog"), "ポチ");
    // The name is stored at once, but dogFlg is checked after a frame. Only then is NextButton
    // expected to move on to page 8.
    Step();
    EXPECT_FALSE(t->dogFlg);
    t->NextButton();
    EXPECT_EQ(t->pageInt, 8);
    EXPECT_FALSE(t->nextButton->ActiveSelf());  // the last page
}

TEST_F(Tutorials, HelpPagesTurn) {
    auto* h = GameObject::Create("Help")->AddComponent<FishHelpManager>();
    for (int i = 0; i < 3; ++i) h->pageObjectList.emplace_back(GameObject::Create("Page", h->gameObject()));
    h->nextButton = GameObject::Create("Next");
    h->backButton = GameObject::Create("Back");
    // PageSet is called by hand to show page 0 and hide the back button. The later turns take
    // effect at once, without a Step.
    h->PageSet();
    EXPECT_FALSE(h->backButton->ActiveSelf());
    // Two presses go from page 0 to page 2, the last of three, where the next button disappears.
    // Going back one page brings it back.
    h->NextButton();
    h->NextButton();
    EXPECT_TRUE(h->pageObjectList[2]->ActiveSelf());
    EXPECT_FALSE(h->pageObjectList[0]->ActiveSelf());
    EXPECT_FALSE(h->nextButton->ActiveSelf());
    h->BackButton();
    EXPECT_TRUE(h->pageObjectList[1]->ActiveSelf());
    EXPECT_TRUE(h->nextButton->ActiveSelf());
}

} // namespace
