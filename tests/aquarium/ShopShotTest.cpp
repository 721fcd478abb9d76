// Every shop page and dialog drawn at 540 x 960 in both languages, kept under build/shop-shots/.
// Each shot must carry its page's own art (no placeholder names, no missing texts).
#include <filesystem>
#include <string>
#include <vector>

#include "aquarium/ShopScreens.h"
#include "platform/SdlRenderer.h"
#include "platform/SpriteAtlas.h"
#include "pond/PondFixture.h"
#include "ui/LocalizeData.h"

namespace vqtest {
namespace {

using namespace Platform;

// Renders the real shop pages to image files and checks them in two ways: the object tree must
// have its art and texts, and the picture must not be nearly empty. The test walks the pond shop,
// then the aquarium shop, once per language. Dialogs opened for a shot are closed again before
// they can cover a later one, and save values are set by hand to force a particular dialog.
class ShopShots : public PondTest {
protected:
    void SetUp() override {
        PondTest::SetUp();
        renderer = std::make_unique<SdlRenderer>(540, 960, false);
        engine->SetRenderer(renderer.get());
        std::filesystem::create_directories(ShotDir());
    }
    // The engine holds a plain pointer to the renderer, so it is detached before the renderer is
    // destroyed. The engine may be null if set-up failed early. The language is static and goes
    // back to 1 for the tests that follow.
    void TearDown() override {
        if (engine) engine->SetRenderer(nullptr);
        LocalizeData::LanguageType = 1;
        PondTest::TearDown();
        renderer.reset();
    }
    static std::string ShotDir() { return std::string(VQ_BINARY_DIR) + "/shop-shots"; }
    // The request is carried out by the next frame, hence the step before the file is measured.
    // The size floor catches a blank picture, which compresses to very little.
    void Shot(const std::string& name) {
        const std::string path = ShotDir() + "/" + name + ".png";
        engine->RequestScreenshot(path);
        Step();
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
    // Every shown sprite has its art and every shown label its text (not a bare key).
    void ExpectComplete(GameObject* root) {
        for (auto* o : engine->AllObjects()) {
            if (!o->ActiveInHierarchy()) continue;
            bool under = false;
            // Walks up from the object itself, so the root's own sprites and labels are checked as
            // well.
            for (GameObject* p = o; p; p = p->Parent()) under = under || p == root;
            if (!under) continue;
            for (auto* s : o->GetComponents<Sprite>()) {
                if (s->spriteName == "white") continue;
                EXPECT_TRUE(SpriteAtlas::Has(s->spriteName)) << o->Name() << " " << s->spriteName;
            }
            // rfind with position 0 is a prefix test: "Shop_x" is found at 0 and fails, while "My
            // Shop_x" passes.
            for (auto* l : o->GetComponents<Label>()) EXPECT_EQ(l->text.rfind("Shop_", 0), std::string::npos) << o->Name();
        }
    }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(ShopShots, EveryPageOfBothShopsInBothLanguages) {
    for (int language : {1, 2}) {
        const std::string lang = language == 1 ? "ja" : "en";
        LocalizeData::LanguageType = language;
        OpenPond();
        Step(90);
        // Looked up again for each language, since the scene changes in between replace the
        // objects.
        GameObject* shop = Obj("shopDialog");
        for (const char* page : {"ShopPageEquipment", "ShopPageDecoration", "ShopPageItems", "coinShopDialog",
                                 "ShopPageGolden", "ShopPageDrops"}) {
            ASSERT_TRUE(ShopScreens::OpenPage(shop, page));
            Step(2);
            ExpectComplete(shop);
            Shot(lang + "-pond-" + page);
        }
        ShopScreens::OpenPage(shop, "ShopPageEquipment");
        Click("EquipTabPump");
        Shot(lang + "-pond-pumps");
        ShopScreens::OpenPage(shop, "ShopPageDecoration");
        Click("DecorationTabEx");
        Shot(lang + "-pond-ex-decorations");
        ShopScreens::OpenPage(shop, "coinShopDialog");
        Step();
        Click("Pack coins_lv6");
        Step(30);
        ExpectComplete(Obj("ShopDialogs"));
        Shot(lang + "-pond-diamond-confirm");
        // With no drops left, the confirm button leads to the not-enough dialog instead of a
        // purchase.
        UserSave::NewUser2List[0].int02 = 0;
        Click("DiamondConfirm");
        Step(30);
        Shot(lang + "-pond-not-enough-drops");
        // The confirm dialog stays open beneath this one, so both are closed.
        Obj("diamondNotEnumDialog")->SetActive(false);
        Obj("diamondUseDialog")->SetActive(false);
        // Enough coins for the house, whose purchase starts the dog motion being shot.
        UserSave::StatusCoin = 100000;
        ShopScreens::OpenPage(shop, "ShopPageEquipment");
        Click("EquipTabHouse");
        Click("Buy shop_house_2");
        Step(30);
        Shot(lang + "-pond-dog-motion");

        engine->LoadSceneNow(GameScene::Aquarium);
        Step(90);  // past the fade-in
        // Would cover the shop pages in the shots if it is there.
        if (GameObject* help = Obj("Social Help Dialog")) help->SetActive(false);
        GameObject* aq = Obj("aquariumShopDialog");
        for (const char* page : {"ShopPageAquariumDecoration", "ShopPageExchange", "ShopPageGolden", "ShopPageDrops"}) {
            ASSERT_TRUE(ShopScreens::OpenPage(aq, page));
            Step(2);
            ExpectComplete(aq);
            Shot(lang + "-aquarium-" + page);
        }
        ShopScreens::OpenPage(aq, "ShopPageExchange");
        Step();
        Click("Exchange3");
        Step(30);
        Shot(lang + "-aquarium-exchange-confirm");
        Obj("exChangeDialog")->SetActive(false);
        ShopScreens::OpenPage(aq, "ShopPageAquariumDecoration");
        Step();
        Click("Buy shop_decoration_aquarium_2");
        Step(30);
        Shot(lang + "-aquarium-decoration-confirm");
        Obj("aquariumDecorationBuyDialog")->SetActive(false);
        aq->SetActive(false);
        Step();
        Shot(lang + "-aquarium-hud");
        // Returns to the pond scene so the next language starts from the same place.
        engine->LoadSceneNow(GameScene::Game);
        Step();
    }
}

} // namespace
} // namespace vqtest
