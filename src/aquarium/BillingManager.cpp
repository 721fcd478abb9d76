/*
 * Runs a purchase as a chain of store events around a single Task: Purchase creates it and starts
 * the plugin, the inventory answer leads to buying or to picking up a product still owned, and
 * both set googlePurchase and SendData. OnFrame sees SendData and posts the record, Success grants
 * the goods and asks the store to consume them, and the consume events end the task. Errors on the
 * way go through the string form of Failure, which reports to the task's callbacks and clears it.
 * Record replies arrive late, so each carries the id of its task and is dropped when that task is
 * no longer the current one.
 */
#include "aquarium/BillingManager.h"

#include <exception>

#include "aquarium/ProductButtons.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/JsonManager.h"
#include "online/JsonOperation.h"
#include "platform/Config.h"
#include "platform/Engine.h"

namespace Morva::Android {
namespace {

// A request host that survives scene loads: a record posted before a scene change is still heard.
// It stands in as the registered host only while a record is posted.
class RecordHost : public Morva::JsonManager {
public:
    // Overrides the base's creation step with nothing; Run puts this host into instance when it is
    // needed.
    void OnCreated() override {}
    template <class F>
    auto Run(F&& call) {
        // The destructor puts the earlier host back after call() has produced its result, and also
        // when call() throws.
        struct Restore {
            Platform::Ref<Morva::JsonManager> saved;
            ~Restore() { instance = saved; }
        } restore{instance};
        instance = this;
        return call();
    }
};

// Callbacks are optional, and jo is null when no reply has been stored.
void Call(const BillingManager::Callback& c, JsonOperation* jo) {
    if (c) c(jo);
}

} // namespace

BillingManager::BillingManager() { base64EncodedPublicKey = Platform::Config::GetString("billing.publicKey"); }

const BillingManager::Paramater& BillingManager::Progress() const {
    return Utility::Japanese() ? progressJapanese : progressEnglish;
}

std::string BillingManager::Base64EncodedPublicKey() {
    BillingManager* m = instance.Get();
    return m ? m->base64EncodedPublicKey : std::string();
}

void BillingManager::ShowProgress() {
    if (progressShow) progressShow(Progress());
}

void BillingManager::CloseProgress() {
    if (progressClose) progressClose();
}

// ---- starting a purchase ----

void BillingManager::Purchase(std::optional<int> userId, BillingProductId billingProductId, Callback success,
                              Callback failure, Callback finally) {
    // The ten empty values are the five optional numbers and five optional strings of the long
    // form.
    Purchase(userId, billingProductId, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, std::move(success), std::move(failure),
             std::move(finally));
}

// Returns without calling any callback when there is no manager or a task is still running. The
// first string argument is unnamed and unread: string01 is taken from BillingController::IdKeep.
void BillingManager::Purchase(std::optional<int> userId, BillingProductId billingProductId, std::optional<int> int01,
                              std::optional<int> int02, std::optional<int> int03, std::optional<int> int04,
                              std::optional<int> int05, const std::optional<std::string>&,
                              const std::optional<std::string>& string02, const std::optional<std::string>& string03,
                              const std::optional<std::string>& string04, const std::optional<std::string>& string05,
                              Callback success, Callback failure, Callback finally) {
    BillingManager* m = instance.Get();
    if (!m) return;
    // Set when the app resumes. A task left from before is dropped here without its callbacks, and
    // a late record reply for it fails the id check.
    if (TaskRelease) {
        m->task.reset();
        TaskRelease = false;
    }
    if (m->task) return;
    const std::string productId = ToString(billingProductId);
    if (productId.empty() || m->base64EncodedPublicKey.empty()) {
        // Nothing can be bought: no such product, or no key to check the store's signatures with.
        Debug::LogError(productId.empty() ? "Morva.BillingManager.Purchase : no such product"
                                          : "Morva.BillingManager.Purchase : no public key is set; the purchase does not start");
        Call(failure, nullptr);
        Call(finally, nullptr);
        return;
    }
    m->jsonOperation.reset();
    auto t = std::make_unique<Task>();
    // Ids start at 1, so the 0 that OnFrame uses for "no task" matches no task.
    t->id = ++taskCounter_;
    t->userId = userId;
    t->productId = productId;
    t->int01 = int01;
    t->int02 = int02;
    t->int03 = int03;
    t->int04 = int04;
    t->int05 = int05;
    t->string01 = BillingController::IdKeep;
    t->string02 = string02;
    t->string03 = string03;
    t->string04 = string04;
    t->string05 = string05;
    t->success = std::move(success);
    t->failure = std::move(failure);
    t->finally = std::move(finally);
    // The task must be in place before Init, because BillingSupportedEvent treats a missing task
    // as a failure.
    m->task = std::move(t);
    Platform::BillingPlugin::Init(Base64EncodedPublicKey());
}

// ---- the plugin's events ----

void BillingManager::OnEnabled() {
    // The handlers hold a Ref instead of a plain this, and do nothing when it no longer gives a
    // manager.
    Platform::Ref<BillingManager> self = this;
    auto with = [self](auto f) {
        return [self, f](auto&&... args) {
            if (BillingManager* m = self.Get()) (m->*f)(std::forward<decltype(args)>(args)...);
        };
    };
    Platform::BillingEvents e;
    e.billingSupported = with(&BillingManager::BillingSupportedEvent);
    e.billingNotSupported = with(&BillingManager::BillingNotSupportedEvent);
    e.queryInventorySucceeded = with(&BillingManager::QueryInventorySucceededEvent);
    e.queryInventoryFailed = with(&BillingManager::QueryInventoryFailedEvent);
    e.purchaseCompleteAwaitingVerification = with(&BillingManager::PurchaseCompleteAwaitingVerificationEvent);
    e.purchaseSucceeded = with(&BillingManager::PurchaseSucceededEvent);
    e.purchaseFailed = with(&BillingManager::PurchaseFailedEvent);
    e.consumePurchaseSucceeded = with(&BillingManager::ConsumePurchaseSucceededEvent);
    e.consumePurchaseFailed = with(&BillingManager::ConsumePurchaseFailedEvent);
    Platform::BillingPlugin::Subscribe(std::move(e));
    Platform::BillingPlugin::EnableLogging(true);
    Platform::BillingPlugin::SetAutoVerifySignatures(true);
}

void BillingManager::OnDisabled() { Platform::BillingPlugin::Unsubscribe(); }

void BillingManager::BillingSupportedEvent() {
    Debug::Log("BillingSupportedEvent");
    // Without a task, Failure has no callbacks to call; it logs, drops the stored reply and closes
    // the progress dialog.
    if (!task) {
        Failure("task == null");
        return;
    }
    Platform::BillingPlugin::QueryInventory({task->productId});
}

void BillingManager::BillingNotSupportedEvent(const std::string& error) { Failure("BillingNotSupportedEvent : " + error); }

void BillingManager::QueryInventorySucceededEvent(const std::vector<Platform::BillingPurchase>& purchases,
                                                  const std::vector<Platform::BillingSku>& skus) {
    Debug::Log("QueryInventorySucceededEvent. total purchases: " + std::to_string(purchases.size()) +
               ", total skus: " + std::to_string(skus.size()));
    Debug::Log("queryInventorySucceededEvent");
    if (!task) {
        Failure("QueryInventorySucceededEvent : task == null");
        return;
    }
    // The price goes into the record only. It stays empty when the store does not list the
    // product.
    for (const auto& s : skus)
        if (s.productId == task->productId) {
            task->price = s.price;
            break;
        }
    for (const auto& p : purchases)
        if (p.productId == task->productId) {
            // Still owned: recorded and consumed instead of bought again.
            ShowProgress();
            // From here the path is the same as after a fresh purchase: OnFrame posts the record,
            // and a good reply leads to the grant and the consume.
            SendData = true;
            googlePurchase = p;
            LimitTimer = 10;
            return;
        }
    // Reached only when the product is not owned; PurchaseSucceededEvent or PurchaseFailedEvent
    // carries on from here.
    Platform::BillingPlugin::PurchaseProduct(task->productId);
}

void BillingManager::QueryInventoryFailedEvent(const std::string& error) { Failure("QueryInventoryFailedEvent : " + error); }

void BillingManager::PurchaseCompleteAwaitingVerificationEvent(const std::string&, const std::string&) {
    // The purchase data and its signature stay out of the log.
    Debug::Log("PurchaseCompleteAwaitingVerificationEvent");
}

void BillingManager::PurchaseSucceededEvent(const Platform::BillingPurchase& purchase) {
    Debug::Log("PurchaseSucceededEvent");
    ShowProgress();
    // Nothing is posted here. OnFrame does it, so that it can wait a while for
    // BillingController::IdKeep to be filled.
    SendData = true;
    googlePurchase = purchase;
    LimitTimer = 10;
}

void BillingManager::PurchaseFailedEvent(const std::string& error, int response) {
    // The first call ends the task and runs its callbacks; the second finds no task, so it adds
    // the response code to the log without calling them again.
    Failure("PurchaseFailedEvent error : " + error);
    Failure("PurchaseFailedEvent response : " + std::to_string(response));
}

void BillingManager::ConsumePurchaseSucceededEvent(const Platform::BillingPurchase&) {
    Debug::Log("ConsumePurchaseSucceededEvent");
    // The purchase was granted when its record was accepted; consuming ends the task.
    if (task) Call(task->finally, jsonOperation.get());
    task.reset();
    jsonOperation.reset();
    CloseProgress();
}

void BillingManager::ConsumePurchaseFailedEvent(const std::string& error) {
    // The success callback ran before the consume was requested, so the failure callback is not
    // called here, only the finally one.
    Debug::LogError("ConsumePurchaseFailedEvent error : " + error);
    Debug::Log("ConsumePurchaseFailedEvent task : " + (task ? task->productId : std::string("null")));
    // Granted already; the store keeps the purchase, and the next purchase of the product records
    // it again (granting nothing more) and consumes it.
    if (task) Call(task->finally, jsonOperation.get());
    task.reset();
    jsonOperation.reset();
    CloseProgress();
}

void BillingManager::Failure(const std::string& error) {
    Debug::Log("Morva.BillingManager.Failure error : " + error);
    if (task) {
        // Taking the task out first means that a Failure raised inside a callback finds none and
        // cannot run the callbacks a second time. The failure callback comes before the finally
        // one, and both get the last stored reply or null.
        const auto t = std::move(task);
        Call(t->failure, jsonOperation.get());
        Call(t->finally, jsonOperation.get());
    }
    task.reset();
    jsonOperation.reset();
    CloseProgress();
}

// ---- recording ----

std::shared_ptr<JsonOperation> BillingManager::Post(const BillingRecord& record,
                                                    std::function<void(JsonOperation&)> success,
                                                    std::function<void(JsonOperation&)> failure) {
    // The host is created at the first post and reused for later ones while the Ref still holds
    // it.
    if (!recordHost_) {
        Platform::GameObject* o = Platform::GameObject::Create("BillingRecordHost");
        Platform::Engine::DontDestroyOnLoad(o);
        recordHost_ = o->AddComponent<RecordHost>();
    }
    const float limit = static_cast<float>(
        Platform::Config::GetInt("billing.recordTimeLimit", static_cast<long long>(DefaultRecordTimeLimit)));
    // The cast holds because recordHost_ is only ever assigned a RecordHost, just above. Run calls
    // the lambda once, so the callbacks can be moved out of it.
    return static_cast<RecordHost*>(recordHost_.Get())->Run([&] {
        return BillingService::ReplacePurchase(record, std::move(success), std::move(failure), nullptr, limit);
    });
}

void BillingManager::OnFrame() {
    if (!SendData) return;
    // Counts frames, not seconds: from 10 in steps of 0.03 it drops below zero after about 334
    // frames, some 5.6 seconds at 60 frames per second.
    LimitTimer -= 0.03f;
    const bool noId = !BillingController::IdKeep || BillingController::IdKeep->empty();
    // With an id present the record goes out on the first frame; without one it waits until the
    // timer is below zero and is then posted with no id.
    if (noId && LimitTimer >= 0) return;
    BillingRecord r;
    if (task) {
        r.userId = task->userId;
        r.price = task->price;
        r.int02 = task->int02;
        r.int03 = task->int03;
        r.int04 = task->int04;
        r.int05 = task->int05;
        r.string02 = task->string02;
        r.string03 = task->string03;
        r.string04 = task->string04;
        r.string05 = task->string05;
    }
    if (googlePurchase) {
        r.orderId = googlePurchase->orderId;
        r.packageName = googlePurchase->packageName;
        r.productId = googlePurchase->productId;
        r.purchaseTime = googlePurchase->purchaseTime;
        r.purchaseToken = googlePurchase->purchaseToken;
    }
    // 1 marks the record of a purchase; PostFailureRecord uses 2.
    r.int01 = 1;
    r.string01 = BillingController::IdKeep;
    // A purchase without a task is still recorded, but its reply is ignored, since Success and
    // Failure need a task with the same id.
    const int id = task ? task->id : 0;
    Platform::Ref<BillingManager> self = this;
    Post(
        r,
        [self, id](JsonOperation& jo) {
            if (BillingManager* m = self.Get()) m->Success(&jo, id);
        },
        [self, id](JsonOperation& jo) {
            if (BillingManager* m = self.Get()) m->Failure(&jo, id);
        });
    // Cleared so that the next frame does not post the same purchase again. The id is used up with
    // it, so the next record waits for a new one or for the timer.
    SendData = false;
    BillingController::IdKeep.reset();
}

void BillingManager::Success(JsonOperation* jo, int taskId) {
    if (!task || task->id != taskId) {
        Debug::LogWarning("Morva.BillingManager : a record reply for an ended purchase is ignored");
        return;
    }
    if (!jo) {
        Failure("void Success(JsonOperation jo) jo == null");
        return;
    }
    // A reply that cannot be read counts as a refusal, just like one whose status is false: no
    // grant and no consume.
    auto cjo = jo->GetJson<Morva::CommonStatusReply>();
    if (!cjo || !cjo->status) {
        Failure("void Success(JsonOperation jo) (cjo == null) || !cjo.status");
        return;
    }
    // Shares ownership of the reply, so it is still there for the finally callback when the
    // consume event arrives later.
    jsonOperation = jo->shared_from_this();
    // The order id must be present because the grant below is made under it, and the product must
    // match because the callbacks belong to the task's product.
    const bool whole = googlePurchase && !googlePurchase->packageName.empty() && !googlePurchase->orderId.empty() &&
                       !googlePurchase->productId.empty() && googlePurchase->productId == task->productId;
    if (!whole) {
        // Not this task's purchase: nothing is given, and it stays with the store.
        Failure("void Success(JsonOperation jo) the purchase is not the task's");
        return;
    }
    // Granted before it is consumed: a grant that cannot be written leaves the purchase with the
    // store, to be recorded and granted by the next purchase of the product.
    try {
        // Set only while the success callback runs, so the code granting the goods can read which
        // order it serves. Both the normal and the exception path clear it.
        BillingController::CompletedOrderId = googlePurchase->orderId;
        Call(task->success, jsonOperation.get());
        BillingController::CompletedOrderId.clear();
    } catch (const std::exception& e) {
        BillingController::CompletedOrderId.clear();
        Failure(std::string("the grant was not written : ") + e.what());
        return;
    }
    // The task stays set after this call; the consume events run its finally callback and release
    // it.
    Platform::BillingPlugin::ConsumeProduct(task->productId);
}

void BillingManager::Failure(JsonOperation* jo, int taskId) {
    if (!task || task->id != taskId) {
        Debug::LogWarning("Morva.BillingManager : a record failure for an ended purchase is ignored");
        return;
    }
    if (jo) jsonOperation = jo->shared_from_this();
    // Failure below destroys the current task, but the failure record still needs its fields. The
    // original is kept in taken and a copy, callbacks included, is left in its place to be ended.
    const std::unique_ptr<Task> taken = std::move(task);
    task = std::make_unique<Task>(*taken);  // the report below ends it
    Failure("Connetion error");
    PostFailureRecord(taken.get());
}

// Builds the record from the task alone, so it names the product and price but carries no order id
// or purchase token.
void BillingManager::PostFailureRecord(const Task* from) {
    BillingRecord r;
    if (from) {
        r.userId = from->userId;
        r.price = from->price;
        r.productId = from->productId;
        r.int02 = from->int02;
        r.int03 = from->int03;
        r.int04 = from->int04;
        r.int05 = from->int05;
        r.string02 = from->string02;
        r.string03 = from->string03;
        r.string04 = from->string04;
        r.string05 = from->string05;
    }
    r.int01 = 2;
    r.string01 = BillingController::IdKeep;
    // A failure record whose own post fails is not posted again.
    Post(
        r, [](JsonOperation&) { Debug::Log("Morva.BillingManager : the failure record was kept"); },
        [](JsonOperation&) { Debug::LogWarning("Morva.BillingManager : the failure record could not be posted"); });
}

// ---- pause and quit ----

void BillingManager::OnAppPause(bool paused) {
    // Only sets a flag. The task lives on until the next Purchase, so store events that arrive
    // after the resume still find it.
    if (!paused) TaskRelease = true;
}

void BillingManager::OnAppQuit() {
    // The task ends without its callbacks being called.
    task.reset();
    jsonOperation.reset();
    Platform::BillingPlugin::UnbindService();
}

} // namespace Morva::Android
