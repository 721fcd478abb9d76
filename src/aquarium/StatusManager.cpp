/*
 * Runs the status screen: it builds a card for each tank slot, sells extra slots and handles
 * marking several fish for release. FishButton is the central step, destroying and rebuilding all
 * cards, and it is called on opening, after a slot is bought and by the status dialog after a fish
 * changes. The marks live in the fish themselves as goodByeFlg, so cards, counts and the release
 * dialog all read the same state. A tapped card reaches the dialog through StasuShow.
 */
#include "aquarium/StatusManager.h"

#include "aquarium/AquariumFish.h"
#include "aquarium/AquariumManager.h"
#include "aquarium/AquariumRows.h"
#include "aquarium/GoodByeFish.h"
#include "aquarium/StatusDialogNormanl.h"
#include "aquarium/StatusFish.h"
#include "data/UserSave.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/ScrollView.h"
#include "pond/DavoRevoManager.h"

using namespace Platform;

const MethodTable* StatusManager::Methods() const {
    static const MethodTable t{
        {"AquariumMaxBuyButton", Method(&StatusManager::AquariumMaxBuyButton)},
        {"GoodByeCheckButton", Method(&StatusManager::GoodByeCheckButton)},
        {"GoodByeDialogSetButton", Method(&StatusManager::GoodByeDialogSetButton)},
        {"StatusDialogCloseButton", Method(&StatusManager::StatusDialogCloseButton)},
        {"FishButton", Method(&StatusManager::FishButton)},
    };
    return &t;
}

void StatusManager::OnEnabled() {
    // The template stays hidden; FishButton activates only its copies.
    if (StatusFish* t = statusFish.Get()) t->gameObject()->SetActive(false);
    FishButton();
    // Sets labels and buttons now instead of leaving old ones until the next frame.
    OnFrame();
}

void StatusManager::OnFrame() {
    ImageTextSet();
    AquariumMaxCheck();
    if (GameObject* o = goodByeCheck.Get()) o->SetActive(goodByeShowFlg);
    if (GameObject* o = goodByeDialogOpenButton.Get()) o->SetActive(SelectedCount() > 0);
}

// Counted afresh from the tank list on each call, so marks cleared by a sale or a release drop out
// without a counter to maintain.
int StatusManager::SelectedCount() const {
    int n = 0;
    if (AquariumManager* m = aquariumManager.Get())
        for (auto& r : m->aquariumFishList)
            if (AquariumFish* f = r.Get(); f && f->goodByeFlg) ++n;
    return n;
}

void StatusManager::ImageTextSet() {
    if (Sprite* s = buttonUISprite.Get()) s->spriteName = buttonFishSprite;
    if (Label* l = titleUILabel.Get()) l->text = AquariumRows::Japanese() ? "ステータス" : "Status";
}

// Refreshes the slot price, the used/total label and the buy button. Without a currency row the
// purchases count as 0, so the starting price and capacity are shown.
void StatusManager::AquariumMaxCheck() {
    Tbl_New_User_2* c = UserSave::NewUser2List.empty() ? nullptr : &UserSave::NewUser2List[0];
    const int bought = c ? c->status_aquarium_max_buy : 0;
    ReleaseAquariumPrice = AquariumRows::PriceAt(ReleaseAquariumPriceArray, bought);
    int used = 0;
    if (AquariumManager* m = aquariumManager.Get())
        for (auto& r : m->aquariumFishList)
            if (AquariumFish* f = r.Get(); f && f->fishGrowth != -1) ++used;
    if (Label* l = aquariumMaxReleaseLabel.Get())
        l->text = std::to_string(used) + "/" + std::to_string(bought + ReleaseAquariumFirst);
    if (GameObject* o = aquariumReleaseButton.Get()) o->SetActive(bought < ReleaseAquariumMax);
    if (Label* l = aquariumReleasePriceLabel.Get()) l->text = "x" + std::to_string(ReleaseAquariumPrice);
}

// Places cards in two columns, moving down 180 after each right-hand card. With the template at y
// = 0, cards 0 and 1 sit at y 0, and cards 2 and 3 at -180.
void StatusManager::Layout(const std::vector<StatusFish*>& cards) {
    StatusFish* tpl = statusFish.Get();
    const Vector3 base = tpl ? tpl->transform().localPosition : Vector3{};
    float offset = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->transform().localPosition = {i % 2 == 0 ? -100.0f : 100.0f, base.y - offset, base.z};
        if (i % 2 == 1) offset += 180;
    }
}

// Rebuilds the cards from nothing, so a StatusFish pointer kept from before must not be used
// afterwards. Filled slots come first by rising sheardCount, then the empty ones in tank order.
void StatusManager::FishButton() {
    for (auto& r : statusFishList)
        if (StatusFish* c = r.Get()) Engine::Destroy(c->gameObject());
    statusFishList.clear();
    StatusFish* tpl = statusFish.Get();
    AquariumManager* m = aquariumManager.Get();
    if (!tpl || !m) return;
    std::vector<StatusFish*> cards;
    std::vector<StatusFish*> filled, empty;
    for (size_t i = 0; i < m->aquariumFishList.size(); ++i) {
        AquariumFish* f = m->aquariumFishList[i].Get();
        if (!f) continue;
        GameObject* o = GameObject::Instantiate(tpl->gameObject());
        o->SetParent(tpl->gameObject()->Parent(), false);
        o->transform().localScale = tpl->transform().localScale;
        o->SetActive(true);
        auto* card = o->GetComponent<StatusFish>();
        // Bind and the two manager Refs must be in place before Initialize, which already draws
        // the card.
        card->Bind();
        card->statuslManager = this;
        card->aquariumManager = m;
        std::string picture, name;
        if (f->fishGrowth == -1) {
            name = AquariumRows::Japanese() ? "空" : "Empty";
        } else if (const Mst_Fish* mst = AquariumRows::FishMaster(f->kindNumber)) {
            picture = AquariumRows::FishPicture(f->kindNumber, 3);
            name = AquariumRows::Japanese() ? mst->name_jp : mst->name_us;
        } else {
            // A kind outside the master data shows the placeholder picture.
            picture = "fish_unknown";
            name = "?";
        }
        card->Initialize(static_cast<int>(i), f->fishGrowth, picture, name, f->kindNumber - 200, f);
        // Name and number follow the tank position, not the sorted place on screen; statusFishList
        // keeps tank order as well.
        o->SetName("Status Fish " + std::to_string(i + 1));
        statusFishList.emplace_back(card);
        (f->fishGrowth == -1 ? empty : filled).push_back(card);
    }
    // Swaps whenever a later card has a smaller count: 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3.
    // Cards with equal counts may still change places. Reading aquariumFish is fine here because
    // slots without a fish object were skipped above.
    for (size_t p = 0; p < filled.size(); ++p)
        for (size_t q = p + 1; q < filled.size(); ++q)
            if (filled[q]->aquariumFish->sheardCount < filled[p]->aquariumFish->sheardCount) std::swap(filled[p], filled[q]);
    cards = filled;
    cards.insert(cards.end(), empty.begin(), empty.end());
    Layout(cards);
    if (GameObject* content = uIScrollView.Get()) {
        if (auto* view = content->GetComponent<ScrollView>())
            view->ResetPosition();
        else
            content->transform().localPosition.y = 0;
    }
}

// Passes on the picture and name the card already shows. The dialog is filled before it is
// activated, so it does not open with the previous fish.
void StatusManager::StasuShow(StatusFish* pb) {
    StatusDialogNormanl* d = statusDialogNormal.Get();
    if (!d || !pb) return;
    std::string sprite = pb->uiSprite ? pb->uiSprite->spriteName : "";
    std::string name = pb->nameUILabel ? pb->nameUILabel->text : "";
    d->Initialize(pb->aquariumFish.Get(), sprite, name, ShortTicketNum, ShortTicketAsset);
    d->gameObject()->SetActive(true);
}

// Buys one more slot: charges for it, stores it, then reloads the tank and rebuilds the cards.
void StatusManager::AquariumMaxBuyButton() {
    Tbl_New_User_2* c = AquariumRows::Currency();
    AquariumManager* m = aquariumManager.Get();
    // Refused from 14 purchases on, so the last one accepted takes the count from 13 to 14.
    if (!c || !m || c->status_aquarium_max_buy > 13) return;
    // Worked out from the count before it is raised, so the price charged belongs to the slot
    // being bought.
    ReleaseAquariumPrice = AquariumRows::PriceAt(ReleaseAquariumPriceArray, c->status_aquarium_max_buy);
    if (!DavoRevoManager::DebugMode) {
        if (c->status_asset1 < ReleaseAquariumPrice) {
            AquariumManager::NotEnoughAsset1Flg = true;
            return;
        }
        c->status_asset1 -= ReleaseAquariumPrice;
    }
    c->status_aquarium_max_buy += 1;
    // With a base of 5 and 2 slots already bought, this purchase gives 3 + 5 = 8 slots, and the
    // loop below covers rows 0 to 7, old ones included.
    const int slots = c->status_aquarium_max_buy + ReleaseAquariumFirst;
    // The price, the count and the new slot rows are stored together.
    AquariumRows::Commit([m, slots] {
        if (UserSave::oRMAccess)
            for (int i = 0; i < slots; ++i) UserSave::oRMAccess->InsertAquariumFish(i);
        m->SaveAquariumFishAll();
    });
    PreferenceStore::Save();
    // Loaded after the Commit so the new row is in the list before FishGenerate runs. If loading
    // yields nothing, the present list is kept.
    if (auto list = UserSave::LoadAquariumFishList()) UserSave::UserAquariumFishList = *list;
    m->FishGenerate();
    // Loaded a second time to pick up anything stored while the fish were generated.
    if (auto list = UserSave::LoadAquariumFishList()) UserSave::UserAquariumFishList = *list;
    FishButton();
    if (GameObject* o = aquariumMaxReleaseDialog.Get()) o->SetActive(false);
}

// Turns the release mode on or off. Turning it off clears every mark, so none is left over when
// the mode is next opened.
void StatusManager::GoodByeCheckButton() {
    goodByeShowFlg = !goodByeShowFlg;
    if (!goodByeShowFlg)
        if (AquariumManager* m = aquariumManager.Get())
            for (auto& r : m->aquariumFishList)
                if (AquariumFish* f = r.Get()) f->goodByeFlg = false;
}

// Fills the confirmation dialog from the marked fish. The sum is for the label; the dialog's
// GoodbyeButton2 looks up each gift again when it pays.
void StatusManager::GoodByeDialogSetButton() {
    // All previews are cleared first, so a smaller selection leaves none of the last one's fish
    // behind.
    for (auto& r : goodByeFishList)
        if (GoodByeFish* g = r.Get()) g->Initialize(false, nullptr);
    goodByeSumCoin = 0;
    int count = 0;
    if (AquariumManager* m = aquariumManager.Get())
        for (auto& r : m->aquariumFishList) {
            AquariumFish* f = r.Get();
            if (!f || !f->goodByeFlg) continue;
            // Fish beyond the available previews are not pictured but still count in the number
            // and the sum.
            if (count < static_cast<int>(goodByeFishList.size()))
                if (GoodByeFish* g = goodByeFishList[static_cast<size_t>(count)].Get()) g->Initialize(true, f);
            // Gifts of 30 and 50 give "x80"; an unknown kind adds nothing, yet is counted.
            if (const Mst_Aquarium_Fish* mst = AquariumRows::AquariumMaster(f->kindNumber))
                goodByeSumCoin = AquariumRows::SaturatingAdd(goodByeSumCoin, mst->bye_price);
            ++count;
        }
    if (Label* l = goodByeSumCoinUILabel.Get()) l->text = "x" + std::to_string(goodByeSumCoin);
    if (Label* l = goodByeFishNumUILabel.Get())
        l->text = AquariumRows::Japanese() ? "選択した" + std::to_string(count) + "匹とお別れします"
                                           : "Sell the selected " + std::to_string(count) + " davorevo.";
    if (GameObject* o = goodByeDialog.Get()) o->SetActive(true);
}

// Turned off and on again, so repeated taps over the limit activate the message anew each time.
void StatusManager::GoodbyeMax() {
    if (GameObject* o = goodByeMaxDialog.Get()) {
        o->SetActive(false);
        o->SetActive(true);
    }
}

// Sets the mode off instead of toggling it, so closing twice cannot turn it back on.
void StatusManager::StatusDialogCloseButton() { goodByeShowFlg = false; }
