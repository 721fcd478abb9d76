// The purchase flow's development screen: its catalogue buttons and its bounded on-screen log.
#include <string>

#include "aquarium/PurchaseSample.h"
#include "support/EngineFixture.h"

namespace vqtest {
namespace {

using Platform::GameObject;

// Feeds the screen's callbacks by hand, without a sign-in or a store, and checks what they leave
// behind: a button per product and a numbered log that drops its oldest text once full.
TEST_F(EngineTest, PurchaseSampleButtonsPerCatalogueRowAndABoundedLog) {
#ifndef VQ_DEVELOPER_BUILD
    EXPECT_EQ(PurchaseSample::Create(GameObject::Create("UI")), nullptr);  // never in a player's build
#endif
    GameObject* o = GameObject::Create("Sample");
    o->SetActive(false);  // no sign-in here
    auto* s = o->AddComponent<PurchaseSample>();
    GameObject* tpl = GameObject::Create("Template");
    Platform::AddWidget<Platform::Label>(tpl, "Label", 100, 20, 1);
    tpl->AddComponent<Platform::Button>();
    s->productButton = tpl;
    s->logText = GameObject::Create("Log")->AddComponent<Platform::Label>();
    VQ::Purchase::ProductJson json;
    json.productList = {{}, {}};
    json.productList[0].id = 23;
    json.productList[0].productId = "brindletoft_diamond_3";
    json.productList[1].id = 4;
    json.productList[1].productId = "brindletoft_coins_lv5";
    s->OnInitializeSeccess(json);
    ASSERT_EQ(s->buttons.size(), 2u);
    EXPECT_FALSE(tpl->ActiveSelf());
    // The label joins id and product id with a comma, and ButtonNumber reads the leading number
    // back; text without one gives -1.
    EXPECT_EQ(Platform::ChildWidget<Platform::Label>(s->buttons[0].Get(), "Label")->text, "23,brindletoft_diamond_3");
    EXPECT_EQ(PurchaseSample::ButtonNumber("23,brindletoft_diamond_3"), 23);
    EXPECT_EQ(PurchaseSample::ButtonNumber("x,y"), -1);

    s->OnPurchaseFailed("e");
    o->SetActive(true);
    Step();
    // Entries are numbered from 1 and hold the handler's name, not the error text passed in.
    EXPECT_EQ(s->Shown(), "\n1.OnInitializeSeccess\n2.OnPurchaseFailed");
    EXPECT_EQ(s->logText->text, s->Shown());
    for (int i = 0; i < 400; ++i) s->OnRestoreTransactionsFailed("e");
    Step();
    EXPECT_EQ(s->Shown().size(), PurchaseSample::LogLimit);
    // Two earlier entries plus 400 make 402. The newest entry is 32 characters with its line
    // break, and finding it at the end shows that the log is cut from the front.
    EXPECT_EQ(s->Shown().substr(s->Shown().size() - 32), "\n402.OnRestoreTransactionsFailed");
}

} // namespace
} // namespace vqtest
