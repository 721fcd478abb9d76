// The desktop store stand-in on its own: dialog, receipts, the file of open purchases.
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "device/PurchaseFixture.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace vqtest {
namespace {

using Platform::Store;
using Platform::StoreDialogAnswer;
using Platform::StoreProcessResult;
using Platform::StoreProductPtr;

// Fixture that stands in for the game's side of the store. Open hands the store a listener whose
// callbacks write into the members: purchases go to delivered, and both start-up and purchase
// failures go to failures as text. The tests then act through controller, or through Tap on the
// drawn dialog, and compare what was collected. Open has to run before controller is used, and a
// second Open plays the part of a new start.
class PurchaseStoreTest : public PurchaseTest {
protected:
    // Initialises the store with three packs and waits for it.
    void Open(StoreProcessResult answer = StoreProcessResult::Pending) {
        // The callbacks run on later frames, when Open has already returned. So answer is captured
        // by value; a reference to it would dangle.
        Platform::StoreListener l;
        l.onInitialized = [this](std::shared_ptr<Platform::StoreController> c) { controller = std::move(c); };
        l.onInitializeFailed = [this](Platform::StoreInitializationFailure f) { failures.push_back(Platform::ToString(f)); };
        l.processPurchase = [this, answer](const StoreProductPtr& p) {
            delivered.push_back(p);
            return answer;
        };
        // The product can be null: an id outside the store's list has none to pass. It is written
        // as "null", so buying pack_z gives "null:ProductUnavailable".
        l.onPurchaseFailed = [this](const StoreProductPtr& p, Platform::StorePurchaseFailure f) {
            failures.push_back(std::string(p ? p->definition.id : "null") + ":" + Platform::ToString(f));
        };
        // Dropped first, so that a controller left from an earlier Open cannot satisfy the checks
        // below.
        controller.reset();
        Store::Initialize({{"pack_a", Platform::StoreProductType::Consumable, "pack_a"},
                           {"pack_b", Platform::StoreProductType::Consumable, "pack_b"}},
                          std::move(l));
        EXPECT_FALSE(controller);  // answers come on a later frame
        Step(2);
        // ASSERT returns from the function it stands in and therefore needs a void one, so the
        // controller is handed over through the member and not as a result.
        ASSERT_TRUE(controller);
    }

    // Taps a dialog button where it is drawn.
    void Tap(float localX, float localY) {
        // Tap takes offsets from the screen's centre with y pointing up, and InjectTap takes
        // fractions with y growing downwards. On a design 640 wide, localX -117 would give (320 -
        // 117) / 640, about 0.32. A localY of -62 gives a fraction just above one half, below the
        // centre.
        const float w = Platform::Engine::DesignWidth, h = Platform::Engine::DesignHeight;
        engine->InjectTap((w / 2 + localX) / w, (h / 2 - localY) / h);
        Step(3);
    }

    std::shared_ptr<Platform::StoreController> controller;
    std::vector<StoreProductPtr> delivered;
    std::vector<std::string> failures;
};

TEST_F(PurchaseStoreTest, ABuyTapIssuesASignedReceiptKeptOpenUntilConfirmed) {
    Open();
    controller->InitiatePurchase("pack_b");
    Step();
    ASSERT_TRUE(Store::DialogOpen());
    Platform::GameObject* dialog = engine->Find("StorePurchaseDialog");
    ASSERT_TRUE(dialog);
    for (const char* button : {"Buy", "Cancel", "Fail"}) EXPECT_TRUE(dialog->FindChild(button)) << button;

    // The button is hit by position, not called by name, so the tap also proves that it is drawn
    // where touches land. These offsets have to follow the dialog's layout: the three buttons sit
    // at x -117, 0 and 117, all at y -62.
    Tap(-117, -62);  // "Buy"
    EXPECT_FALSE(Store::DialogOpen());
    ASSERT_EQ(delivered.size(), 1u);
    const StoreProductPtr& p = delivered[0];
    EXPECT_EQ(p->definition.id, "pack_b");
    ASSERT_TRUE(p->hasReceipt);
    auto receipt = nlohmann::json::parse(p->receipt);
    // Payload is itself JSON held as a string, and the signature covers that exact string. It is
    // checked before parsing, because writing parsed JSON out again may change its bytes.
    const std::string payload = receipt["Payload"];
    EXPECT_EQ(receipt["Signature"], Store::Sign(kReceiptKey, payload));
    // Shows that the key matters: a Sign that ignored its key would still pass the check above.
    EXPECT_NE(receipt["Signature"], Store::Sign("another key", payload));
    auto body = nlohmann::json::parse(payload);
    EXPECT_EQ(body["productId"], "pack_b");
    EXPECT_EQ(body["transactionId"], p->transactionID);
    EXPECT_EQ(receipt["TransactionID"], p->transactionID);
    EXPECT_FALSE(body["purchaseToken"].get<std::string>().empty());

    // Open, in an owner-only file, until confirmed.
    EXPECT_EQ(Store::PendingTransactions(), std::vector<std::string>{p->transactionID});
    struct stat st{};
    ASSERT_EQ(::stat(Store::PendingFile().c_str(), &st), 0);
    // st_mode also carries the file type, so the mask keeps just the permission bits. 0600 is read
    // and write for the owner and nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The listener answered Pending, which leaves the purchase open until this call closes it.
    controller->ConfirmPendingPurchase(p);
    EXPECT_TRUE(Store::PendingTransactions().empty());
}

TEST_F(PurchaseStoreTest, CancelAndFailTapsReportTheirReasonsAndBuyNothing) {
    Open();
    controller->InitiatePurchase("pack_a");
    Step();
    Tap(0, -62);  // "Cancel"
    // The same pack can be bought again at once because a cancelled purchase leaves nothing open.
    // Otherwise this would be refused with ExistingPurchasePending.
    controller->InitiatePurchase("pack_a");
    Step();
    Tap(117, -62);  // "Fail"
    EXPECT_EQ(failures, (std::vector<std::string>{"pack_a:UserCancelled", "pack_a:PaymentDeclined"}));
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(Store::PendingTransactions().empty());
}

TEST_F(PurchaseStoreTest, OpenPurchasesAreDeliveredAgainAtEveryStartUntilCompleted) {
    Open();
    // Scripted answers take the place of taps, one per purchase in this order.
    Store::ScriptAnswers({StoreDialogAnswer::Buy, StoreDialogAnswer::Buy});
    controller->InitiatePurchase("pack_a");
    Step(3);
    controller->InitiatePurchase("pack_b");
    Step(3);
    ASSERT_EQ(delivered.size(), 2u);
    const std::string a = delivered[0]->transactionID, b = delivered[1]->transactionID;
    EXPECT_NE(a, b);

    // delivered is emptied along with the reset, so what arrives after the next Open is the
    // store's own repeat. The unchanged transaction id shows that it is the old purchase and not a
    // new one.
    Store::Reset();
    delivered.clear();
    Open(StoreProcessResult::Pending);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0]->transactionID, a);
    EXPECT_EQ(delivered[0]->receipt.empty(), false);
    EXPECT_EQ(Store::PendingTransactions().size(), 2u);

    // A listener that is done with them at once closes them.
    Store::Reset();
    delivered.clear();
    // Complete has the effect of an immediate confirm: both purchases are still delivered once
    // more, then none stays open.
    Open(StoreProcessResult::Complete);
    EXPECT_EQ(delivered.size(), 2u);
    EXPECT_TRUE(Store::PendingTransactions().empty());
}

TEST_F(PurchaseStoreTest, PurchasesTheStoreCannotStartAreRefused) {
    Store::SetUnavailable("pack_b", true);
    Open();
    // Just one answer is scripted and the first purchase uses it up. A later purchase that wrongly
    // got started would find no answer and leave its dialog open for the last check to see.
    Store::ScriptAnswers({StoreDialogAnswer::Buy});
    controller->InitiatePurchase("pack_a");
    Step(3);
    ASSERT_EQ(delivered.size(), 1u);
    controller->InitiatePurchase("pack_a");  // bought, not yet confirmed
    controller->InitiatePurchase("pack_b");  // not for sale
    controller->InitiatePurchase("pack_z");  // not in the store
    Step(2);
    EXPECT_EQ(failures, (std::vector<std::string>{"pack_a:ExistingPurchasePending", "pack_b:ProductUnavailable",
                                                  "null:ProductUnavailable"}));
    EXPECT_FALSE(Store::DialogOpen());
}

TEST_F(PurchaseStoreTest, ADamagedFileOfOpenPurchasesIsKeptAsideAndTheStoreStartsEmpty) {
    // The text breaks off inside the array, so it cannot be parsed. It has to be in place before
    // Open, since the store reads the file when it starts.
    ASSERT_TRUE(Platform::FileSystem::WriteFileAtomic(Store::PendingFile(), "{\"purchases\": [1, 2", true));
    Platform::LogCapture log;
    Open();
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(log.Contains("file of unconfirmed purchases is damaged"));
    bool keptAside = false;
    // Looks for the name as a part of each entry, so a path before it or a suffix after it does
    // not matter.
    for (const auto& f : Platform::FileSystem::List(dataDir))
        if (f.find("StorePending.json.damaged") != std::string::npos) keptAside = true;
    EXPECT_TRUE(keptAside);
}

} // namespace
} // namespace vqtest
