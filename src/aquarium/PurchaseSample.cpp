/*
 * A test panel that runs the purchase client and logs the callbacks it receives. OnFirstFrame gets
 * a user first and then starts PurchaseManager with this object as listener; the product list that
 * comes back becomes a column of buttons. Callbacks queue their names in pending_, and OnFrame
 * moves them to the label.
 */
#include "aquarium/PurchaseSample.h"

#include "device/PurchaseManager.h"
#include "framework/Debug.h"
#include "online/UserManager.h"

using Platform::GameObject;

// Callers must accept null: the panel exists only when VQ_DEVELOPER_BUILD is defined.
PurchaseSample* PurchaseSample::Create(GameObject* uiRoot) {
#ifdef VQ_DEVELOPER_BUILD
    GameObject* o = GameObject::Create("PurchaseSample", uiRoot);
    auto* s = o->AddComponent<PurchaseSample>();
    Platform::Sprite* b = Platform::AddWidget<Platform::Sprite>(o, "Product Template", 300, 40, 900, {0, 300, 0});
    Platform::AddWidget<Platform::Label>(b->gameObject(), "Label", 300, 40, 901)->fontSize = 18;
    b->gameObject()->AddComponent<Platform::Collider>();
    b->gameObject()->AddComponent<Platform::Button>();
    s->productButton = b->gameObject();
    s->logText = Platform::AddWidget<Platform::Label>(o, "Log", 420, 300, 901, {0, -200, 0});
    s->logText->fontSize = 14;
    return s;
#else
    (void)uiRoot;
    return nullptr;
#endif
}

void PurchaseSample::OnFirstFrame() {
    Platform::Ref<PurchaseSample> self = this;
    auto init = [self](const VQ::User::UserJson&) {
        if (PurchaseSample* s = self.Get()) VQ::Purchase::PurchaseManager::Initialize(s);
    };
    // Both branches pass the same init, so the purchase client starts only after registration or
    // login has called back.
    if (VQ::User::UserManager::GenerateId().empty()) VQ::User::UserManager::Register(init, nullptr);
    else VQ::User::UserManager::Login(init, nullptr);
}

int PurchaseSample::ButtonNumber(const std::string& label) {
    // "12,abc" gives 12. Without a comma find returns npos and the whole label is parsed; text
    // that is no number, or one too large for int, gives -1.
    const size_t comma = label.find(',');
    try {
        return std::stoi(label.substr(0, comma));
    } catch (...) {
        return -1;
    }
}

void PurchaseSample::Append(const std::string& name) {
    std::string entry = "\n" + std::to_string(++count_) + "." + name;
    if (entry.size() > EntryLimit) entry.resize(EntryLimit);
    pending_.push_back(std::move(entry));
}

void PurchaseSample::OnFrame() {
    if (pending_.empty()) return;
    for (const auto& e : pending_) shown_ += e;
    pending_.clear();
    // Cut from the front to keep the newest entries. The cut counts bytes, so the oldest line left
    // may start in the middle of an entry.
    if (shown_.size() > LogLimit) shown_.erase(0, shown_.size() - LogLimit);
    if (Platform::Label* l = logText.Get()) l->text = shown_;
}

void PurchaseSample::OnInitializeSeccess(const VQ::Purchase::ProductJson& json) {
    Append("OnInitializeSeccess");
    GameObject* tpl = productButton.Get();
    if (!tpl) return;
    // Buttons run down from the template's own place: from y 300 the next ones stand at 256 and
    // 212, leaving 4 units between buttons 40 high.
    float y = tpl->transform().localPosition.y;
    for (const auto& row : json.productList) {
        GameObject* b = GameObject::Instantiate(tpl);
        b->SetParent(tpl->Parent(), false);
        b->transform().localPosition = {tpl->transform().localPosition.x, y, 0};
        y -= 44;
        // The click handler captures this text by value and reads the id back from it through
        // ButtonNumber.
        const std::string label = std::to_string(row.id) + "," + row.productId;
        if (auto l = Platform::ChildWidget<Platform::Label>(b, "Label")) l->text = label;
        if (auto* button = b->GetComponent<Platform::Button>())
            button->onClick = [label] { Debug::Log("PurchaseSample: product " + std::to_string(ButtonNumber(label))); };
        // The template is hidden at the end of this method, so copies made on a later call need
        // switching on.
        b->SetActive(true);
        buttons.emplace_back(b);
    }
    tpl->SetActive(false);
}

// These callbacks log their name and drop the argument; this class grants no goods for a purchase.
void PurchaseSample::OnInitializeFailed(const std::string&) { Append("OnInitializeFailed"); }
void PurchaseSample::OnPurchaseSeccess(const VQ::Purchase::PurchaseJson&) { Append("OnPurchaseSeccess"); }
void PurchaseSample::OnPurchaseFailed(const std::string&) { Append("OnPurchaseFailed"); }
void PurchaseSample::OnRegisterPurchaseDeferred(const Platform::StoreProductPtr&) { Append("OnRegisterPurchaseDeferred"); }
void PurchaseSample::OnRestoreTransactionsSuccess(bool) { Append("OnRestoreTransactionsSuccess"); }
void PurchaseSample::OnRestoreTransactionsFailed(const std::string&) { Append("OnRestoreTransactionsFailed"); }
