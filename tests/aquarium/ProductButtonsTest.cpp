// The shop's product buttons against the purchase client, the desktop store and the test server.
#include <string>

#include "aquarium/ProductButtons.h"
#include "aquarium/PurchaseGrantTable.h"
#include "framework/Utility.h"
#include "pond/DavoRevoManager.h"
#include "shell/MainManagerFixture.h"

namespace vqtest {
namespace {

using Morva::Android::BillingProductId;
using Platform::GameObject;
using Platform::Store;
using Platform::StoreDialogAnswer;
using VQ::Purchase::PurchaseManager;

// Hears the pauses the engine broadcasts.
class PauseProbe : public Platform::Behaviour {
public:
    // Kept in broadcast order, true for a pause and false for a resume, so a test can compare the
    // whole sequence and notice a missing or repeated pause.
    std::vector<bool> pauses;
    void OnAppPause(bool paused) override { pauses.push_back(paused); }
};

// Drives the buttons through a full purchase: a tap starts the purchase client, the store dialog
// is answered by the test, and the outcome comes back on later frames as a change of panels. The
// tests therefore wait for a panel or a dialog and then check balances. Purchase state, billing
// flag and save data are static and shared with the running game, so the values are compared with
// a reading taken before the tap.
class ProductButtons : public MainManagerTest {
protected:
    // The flag is cleared last, once start-up has settled, so a later true can be put down to the
    // tap under test.
    void SetUp() override {
        MainManagerTest::SetUp();
        ASSERT_TRUE(StartGame());
        // The store's own answers to the start-up (a restart after registration) come on later frames.
        Settle();
        DavoRevoManager::BillingFlg = false;
    }

    // Plain pointers to objects made through the engine; the struct owns none of them and is
    // copied freely.
    struct Built {
        BillingControllerCustom* button;
        GameObject *success, *failure, *running;
    };
    // Wires a button to three child panels. The success panel starts active and the other two
    // hidden, so a test can tell a tap that reset the panels from one that did nothing. The
    // running panel goes into the button's finally slot.
    Built MakeButton(BillingProductId product, bool onClick = true) {
        GameObject* o = GameObject::Create("Button" + std::to_string(static_cast<int>(product)));
        auto* b = o->AddComponent<BillingControllerCustom>();
        b->billingProductId = product;
        b->onClick = onClick;
        Built out{b, Panel(o, "success"), Panel(o, "failure"), Panel(o, "running")};
        b->success = out.success;
        b->failure = out.failure;
        b->finally = out.running;
        out.success->SetActive(true);  // left over from an earlier purchase
        return out;
    }
    static GameObject* Panel(GameObject* parent, const std::string& name) {
        GameObject* p = GameObject::Create(name, parent);
        p->SetActive(false);
        return p;
    }
    // Reads the object's own flag and ignores its parents, which is what the button switches.
    static bool Shown(GameObject* o) { return o->ActiveSelf(); }
    bool Over() {
        return StepUntilReal([] { return !PurchaseManager::IsLoading && !Store::DialogOpen(); });
    }
};

TEST_F(ProductButtons, ATapBuysTheProductWhileTheGamePausesForTheStoreScreen) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    Built b = MakeButton(BillingProductId::brindletoft_goldenfish_2);
    const int golden = UserSave::NewUser2List[0].status_asset1;
    b.button->OnClick();
    EXPECT_TRUE(DavoRevoManager::BillingFlg);
    // This panel was active before the tap, so the check proves that OnClick hides an old result
    // before the store has answered.
    EXPECT_FALSE(Shown(b.success));
    EXPECT_FALSE(Shown(b.failure));
    EXPECT_TRUE(Shown(b.running));
    ASSERT_TRUE(StepUntilReal([] { return Store::DialogOpen(); }));
    // Comparing the full list also proves that the pause was sent once, not repeated while the
    // dialog stayed open.
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});
    ASSERT_TRUE(Store::AnswerDialog(StoreDialogAnswer::Buy));
    // No frame is stepped after the answer, so the resume has to be broadcast before AnswerDialog
    // returns.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    ASSERT_TRUE(StepUntilReal([&] { return Shown(b.success); }));
    EXPECT_FALSE(Shown(b.running));
    EXPECT_FALSE(Shown(b.failure));
    // The grant must be in the save by the time the success panel shows: a start of 10 would have
    // to read 34 here.
    EXPECT_EQ(UserSave::NewUser2List[0].status_asset1, golden + 24);
}

// Completion goes to the most recently tapped button, even when its own purchase was refused.
TEST_F(ProductButtons, TheLastButtonTappedOwnsTheOutcome) {
    Built first = MakeButton(BillingProductId::brindletoft_diamond_1);
    Built second = MakeButton(BillingProductId::brindletoft_diamond_2);
    first.button->OnClick();
    ASSERT_TRUE(StepUntilReal([] { return Store::DialogOpen(); }));
    second.button->OnClick();  // refused: another purchase runs
    EXPECT_TRUE(Shown(second.failure));
    EXPECT_FALSE(Shown(second.running));
    // This answers the dialog opened for the first product, yet the second button's failure panel
    // is followed by its success panel.
    Store::AnswerDialog(StoreDialogAnswer::Buy);
    ASSERT_TRUE(StepUntilReal([&] { return Shown(second.success); }));
    EXPECT_TRUE(Shown(first.running));  // the first button never hears
    EXPECT_FALSE(Shown(first.success));
}

TEST_F(ProductButtons, NoClickFlagNoUserIdAndACancelledPurchase) {
    // A button whose click flag is off does nothing.
    Built off = MakeButton(BillingProductId::brindletoft_coins_lv1, false);
    off.button->OnClick();
    Step(3);
    EXPECT_FALSE(Store::DialogOpen());
    EXPECT_FALSE(Shown(off.running));
    // Still active from MakeButton: the tap returned before touching the panels.
    EXPECT_TRUE(Shown(off.success));
    EXPECT_FALSE(DavoRevoManager::BillingFlg);

    // Not registered: no purchase starts, and the running panel gives way to the failure panel.
    const std::string id = Utility::GenerateId.Get();
    Utility::GenerateId.Set("");
    Built noId = MakeButton(BillingProductId::brindletoft_coins_lv1);
    noId.button->OnClick();
    Step(3);
    EXPECT_FALSE(Store::DialogOpen());
    EXPECT_FALSE(DavoRevoManager::BillingFlg);
    EXPECT_FALSE(Shown(noId.running));
    EXPECT_TRUE(Shown(noId.failure));
    // Put back before the next case, which has to get as far as the store dialog.
    Utility::GenerateId.Set(id);

    // Cancelled at the store: the failure panel, nothing granted.
    Built cancel = MakeButton(BillingProductId::brindletoft_coins_lv2);
    const int coin = UserSave::StatusCoin;
    cancel.button->OnClick();
    ASSERT_TRUE(StepUntilReal([] { return Store::DialogOpen(); }));
    Store::AnswerDialog(StoreDialogAnswer::Cancel);
    ASSERT_TRUE(StepUntilReal([&] { return Shown(cancel.failure); }));
    EXPECT_FALSE(Shown(cancel.running));
    EXPECT_EQ(UserSave::StatusCoin, coin);
}

TEST_F(ProductButtons, TheShopGateShowsItsPanelOnceTheClientIsReady) {
    // Ready: shown at once, no request.
    const int lists = server->CountTo("/purchase/GetProductList");
    GameObject* ready = GameObject::Create("ReadyPanel");
    ready->SetActive(false);
    // Added while the object is inactive, so the gate does its work on the activation below.
    ready->AddComponent<OpenBilling>();
    ready->SetActive(true);
    Step(2);
    EXPECT_TRUE(ready->ActiveSelf());
    EXPECT_EQ(server->CountTo("/purchase/GetProductList"), lists);

    // Not ready: hidden, the line behind it says so; two gates, only the last one comes back.
    PurchaseManager::IsInitialized = PurchaseManager::InitializeStatus::Idle;
    GameObject* unavailable = GameObject::Create("Unavailable");
    unavailable->SetActive(false);
    // The unavailable line is assigned before activation because the gate acts inside SetActive:
    // the checks below find the panels hidden without a frame in between. Both gates share the one
    // line.
    auto gate = [&](const char* name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        o->AddComponent<OpenBilling>()->unavailable = unavailable;
        o->SetActive(true);
        return o;
    };
    GameObject* a = gate("PanelA");
    GameObject* b = gate("PanelB");
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(unavailable->ActiveSelf());
    ASSERT_TRUE(StepUntilReal([&] { return b->ActiveSelf(); }));
    // Gives the first gate extra time to reappear, so finding it hidden is not just a matter of
    // looking too early.
    Settle();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(unavailable->ActiveSelf());
}

// Calls the completion handler directly, with no store dialog, to check the grant and the event
// sent to the server for several kinds of product. The order id is what separates a new purchase
// from a repeated one.
TEST_F(ProductButtons, TheCompletionGrantsOncePerOrderAndSendsTheItemPurchaseEvent) {
    struct Case {
        BillingProductId product;
        const char* label;
        int amount;
    };
    // The last row is a number cast to the product type: it still shows success and sends an
    // event, with an empty label and amount 0.
    const Case cases[] = {
        {BillingProductId::brindletoft_coins_lv3, "コイン", 55000},
        {BillingProductId::brindletoft_medicine_lv5, "骨", 3},
        {BillingProductId::brindletoft_sheep_3, "ダボレボMAX＋3", 1},
        {BillingProductId::brindletoft_diamond_6, "虹の雫", 950},
        {static_cast<BillingProductId>(40), "", 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.product));
        Built b = MakeButton(c.product);
        // MakeButton leaves this panel active, so it is hidden first; otherwise the check after
        // Success would pass by itself.
        b.success->SetActive(false);
        const int coin = UserSave::StatusCoin;
        const int events = Count("history/insertCommonHistory");
        // A fresh id per row, GPA.0000-1 to GPA.0000-5, keeps the once-per-order rule from
        // swallowing the later rows.
        Morva::Android::BillingController::CompletedOrderId = "GPA.0000-" + std::to_string(++n);
        b.button->Success(nullptr);
        EXPECT_TRUE(Shown(b.success));
        Settle(2);
        // An assertion rather than an expectation, because the next line dereferences the last
        // request.
        ASSERT_EQ(Count("history/insertCommonHistory"), events + 1);
        const auto h = *server->Last(std::string(kRest) + "history/insertCommonHistory");
        // Compares names and their order, so an added, dropped or moved field fails too.
        EXPECT_EQ(h.Names(), (std::vector<std::string>{"type", "string01", "string02", "string03", "int01", "int02",
                                                       "int03", "int30"}));
        EXPECT_EQ(h.Field("type"), "2");
        EXPECT_EQ(h.Field("string02"), c.label);
        EXPECT_EQ(h.Field("int02"), std::to_string(static_cast<int>(c.product)));
        EXPECT_EQ(h.Field("int03"), std::to_string(c.amount));
        if (c.product == BillingProductId::brindletoft_coins_lv3) {
            EXPECT_EQ(UserSave::StatusCoin, coin + 55000);
            // The same order again: nothing more, no event.
            b.button->Success(nullptr);
            Settle(2);
            EXPECT_EQ(UserSave::StatusCoin, coin + 55000);
            EXPECT_EQ(Count("history/insertCommonHistory"), events + 1);
        }
    }
    // The id is static and would otherwise carry over into the next test.
    Morva::Android::BillingController::CompletedOrderId.clear();
    EXPECT_EQ(UserSave::StatusFishMaxBuy, 1);
}

} // namespace
} // namespace vqtest
