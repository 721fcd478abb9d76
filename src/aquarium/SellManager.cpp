/*
 * Builds the stall's cards from UserSave::UserAquariumSellList and carries out what their taps ask
 * for. FishButton is the centre: it destroys the old cards and boards, clones new ones from the
 * templates and sorts them, and opening the panel, ending a sale early, collecting and buying a
 * slot all lead back to it. The dialogs change and save the row themselves, while this class draws
 * the payout and charges for slots. Cards and dialogs are handed a row but keep only its _id,
 * because the list can be replaced by a reload.
 */
#include "aquarium/SellManager.h"

#include "aquarium/AquariumManager.h"
#include "aquarium/AquariumRows.h"
#include "aquarium/SellDialogNormal.h"
#include "aquarium/SellDialogResult.h"
#include "aquarium/SellFish.h"
#include "data/UserSave.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/ScrollView.h"
#include "pond/DavoRevoManager.h"

using namespace Platform;

const MethodTable* SellManager::Methods() const {
    static const MethodTable t{
        {"SellMaxBuyButton", Method(&SellManager::SellMaxBuyButton)},
        {"BookChangeButton", Method(&SellManager::BookChangeButton)},
        {"UIPanelReset", Method(&SellManager::UIPanelReset)},
        {"FishButton", Method(&SellManager::FishButton)},
    };
    return &t;
}

void SellManager::OnEnabled() {
    // The template card stays hidden; FishButton activates only its clones.
    if (SellFish* t = sellFish.Get()) t->gameObject()->SetActive(false);
    // The flag is up only during this rebuild, so all cards play the sold animation when the panel
    // opens but not after later rebuilds.
    SoldAnimFlg = true;
    FishButton();
    SoldAnimFlg = false;
    ImageTextSet();
}

void SellManager::OnFrame() {
    ImageTextSet();
    SellMaxCheck();
}

void SellManager::ImageTextSet() {
    if (Label* l = titleUILabel.Get()) l->text = AquariumRows::Japanese() ? "屋台" : "Stall";
}

void SellManager::SellMaxCheck() {
    // Without a currency row the stall is shown as if no slot had been bought.
    Tbl_New_User_2* c = UserSave::NewUser2List.empty() ? nullptr : &UserSave::NewUser2List[0];
    const int bought = c ? c->status_sell_max_buy : 0;
    ReleaseSellPrice = AquariumRows::PriceAt(ReleaseSellPriceArray, bought);
    // Rows with status -1 are free slots. Five filled rows and two bought slots show as 5/10.
    int used = 0;
    for (const Tbl_Aquarium_Sell& row : UserSave::UserAquariumSellList)
        if (row.status != -1) ++used;
    if (Label* l = sellMaxReleaseLabel.Get())
        l->text = std::to_string(used) + "/" + std::to_string(bought + ReleaseSellFirst);
    if (GameObject* o = sellReleaseButton.Get()) o->SetActive(bought < ReleaseSellMax);
    if (Label* l = sellReleasePriceLabel.Get()) l->text = "x" + std::to_string(ReleaseSellPrice);
}

void SellManager::Layout(const std::vector<SellFish*>& cards) {
    SellFish* tpl = sellFish.Get();
    const Vector3 base = tpl ? tpl->transform().localPosition : Vector3{};
    float offset = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->transform().localPosition = {i % 2 == 0 ? -100.0f : 100.0f, base.y - offset, base.z};
        // The offset grows after each right-hand card, so cards 0 and 1 share the first line and
        // cards 2 and 3 sit one rangeY lower.
        if (i % 2 == 1) offset += rangeY;
    }
}

void SellManager::FishButton() {
    tabType = TabType::fish;
    for (auto& r : sellFishList)
        if (SellFish* c = r.Get()) Engine::Destroy(c->gameObject());
    sellFishList.clear();
    SellFish* tpl = sellFish.Get();
    if (!tpl) return;
    std::vector<SellFish*> filled, empty;
    const auto& rows = UserSave::UserAquariumSellList;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Tbl_Aquarium_Sell& row = rows[i];
        GameObject* o = GameObject::Instantiate(tpl->gameObject());
        o->SetParent(tpl->gameObject()->Parent(), false);
        o->transform().localScale = tpl->transform().localScale;
        o->SetActive(true);
        auto* card = o->GetComponent<SellFish>();
        // Bind has to come before Initialize, which writes the picture and name through the
        // references that Bind finds.
        card->Bind();
        card->sellManager = this;
        std::string picture, name;
        if (row.status == -1) {
            name = AquariumRows::Japanese() ? "空" : "Empty";
        } else if (const Mst_Fish* m = AquariumRows::FishMaster(row.type_id)) {
            picture = AquariumRows::FishPicture(row.type_id, 3);
            name = AquariumRows::Japanese() ? m->name_jp : m->name_us;
        } else {
            picture = "fish_unknown";
            name = "?";
        }
        card->Initialize(static_cast<int>(i), row.status, picture, name, row.type_id, row);
        o->SetName("Sell Fish " + std::to_string(i + 1));
        if (SoldAnimFlg) card->PlaySold();
        // SellDialogNormal leaves the _id of the row it has just finished here. Clearing it makes
        // the animation play for one rebuild only.
        if (SoldTblAquariumSell != 0 && SoldTblAquariumSell == row._id) {
            card->PlaySold();
            SoldTblAquariumSell = 0;
        }
        // sellFishList keeps the order of the rows; the order on screen comes from the filled and
        // empty lists.
        sellFishList.emplace_back(card);
        (row.status == -1 ? empty : filled).push_back(card);
    }
    for (auto& r : sellFishList)
        if (SellFish* c = r.Get(); c && c->newIcon) c->newIcon->SetActive(false);
    if (GameObject* b = board.Get()) {
        b->SetActive(false);
        for (auto& old : boardList)
            if (GameObject* g = old.Get()) Engine::Destroy(g);
        boardList.clear();
        // One board carries two cards, rounded up: 9 cards need 4 + 1 = 5 boards.
        const size_t n = sellFishList.size() / 2 + sellFishList.size() % 2;
        for (size_t k = 0; k < n; ++k) {
            GameObject* nb = GameObject::Instantiate(b);
            nb->SetParent(b->Parent(), false);
            nb->transform().localScale = b->transform().localScale;
            Vector3 p = b->transform().localPosition;
            // Uses the same spacing as Layout, which keeps board k level with cards 2k and 2k + 1.
            nb->transform().localPosition = {p.x, p.y - static_cast<float>(k) * rangeY, p.z};
            nb->SetName("Board " + std::to_string(k + 1));
            nb->SetActive(true);
            boardList.emplace_back(nb);
        }
    }
    auto key = [](SellFish* c) {
        Tbl_Aquarium_Sell* r = c->Row();
        return r ? r->sell_count : 0;
    };
    // Sorts the filled cards by ascending sell_count. Equal counts can change places: with counts
    // 2, 2, 1 the first and last are swapped, which leaves the second 2 ahead of the first.
    for (size_t p = 0; p < filled.size(); ++p)
        for (size_t q = p + 1; q < filled.size(); ++q)
            if (key(filled[q]) < key(filled[p])) std::swap(filled[p], filled[q]);
    std::vector<SellFish*> cards = filled;
    // Empty slots always follow the filled ones, in row order.
    cards.insert(cards.end(), empty.begin(), empty.end());
    Layout(cards);
    UIPanelReset();
}

// This method has the same name as the dialog's class, so the class must be written with a leading
// :: inside SellManager.
void SellManager::SellDialogNormal(SellFish* pb) {
    ::SellDialogNormal* d = sellDialogNormal.Get();
    Tbl_Aquarium_Sell* row = pb ? pb->Row() : nullptr;
    if (!d || !row) return;
    d->sellManager = this;
    // Picture and name are taken from the card, so the dialog also shows the substitutes for an
    // unknown kind.
    d->Initialize(*row, pb->uiSprite ? pb->uiSprite->spriteName : "", pb->nameUILabel ? pb->nameUILabel->text : "",
                  ShortTicketNum, ShortTicketAsset);
    d->gameObject()->SetActive(true);
}

void SellManager::SellDialogResult(SellFish* pb) {
    ::SellDialogResult* d = sellDialogResult.Get();
    Tbl_Aquarium_Sell* row = pb ? pb->Row() : nullptr;
    if (!d || !row || row->status != 1) return;
    int coin = 0, asset1 = 0, asset2 = 0;
    // A kind or a sell group outside the master data pays nothing; the slot is still emptied.
    if (const Mst_Aquarium_Fish* m = AquariumRows::AquariumMaster(row->type_id))
        if (const Mst_Sell* s = AquariumRows::SellGroup(m->sell_group)) {
            // The amounts are drawn at the moment of collecting; the dialog applies the rank
            // multiplier to them afterwards.
            coin = AquariumRows::Draw(s->coin_min, s->coin_max);
            asset1 = AquariumRows::Draw(s->asset_min, s->asset_max);
            asset2 = AquariumRows::Draw(s->asset2_min, s->asset2_max);
        }
    d->Initialize(*row, pb->uiSprite ? pb->uiSprite->spriteName : "", pb->nameUILabel ? pb->nameUILabel->text : "", coin,
                  asset1, asset2);
    d->gameObject()->SetActive(true);
    // Comes after Initialize, which has emptied the row by now, so the new card is built as a free
    // slot.
    FishButton();
}

void SellManager::SellMaxBuyButton() {
    Tbl_New_User_2* c = AquariumRows::Currency();
    // The last purchase is made with 15 already bought, which brings the count to 16.
    if (!c || c->status_sell_max_buy > 15) return;
    // The price is worked out again for the current count, so the charge does not depend on when
    // SellMaxCheck last ran.
    ReleaseSellPrice = AquariumRows::PriceAt(ReleaseSellPriceArray, c->status_sell_max_buy);
    if (!DavoRevoManager::DebugMode) {
        if (c->status_asset1 < ReleaseSellPrice) {
            AquariumManager::NotEnoughAsset1Flg = true;
            return;
        }
        c->status_asset1 -= ReleaseSellPrice;
    }
    c->status_sell_max_buy += 1;
    // Counts the slot just bought: the first purchase gives 1 + 8 = 9, and the loop below then
    // covers indexes 0 to 8.
    const int slots = c->status_sell_max_buy + ReleaseSellFirst;
    AquariumRows::Commit([slots] {
        if (UserSave::oRMAccess)
            for (int i = 0; i < slots; ++i) UserSave::oRMAccess->InsertAquariumSell(i);
        AquariumManager::SaveAquariumSellAll();
    });
    PreferenceStore::Save();
    // The list is read back so that FishButton finds a row for the new slot; if loading fails, the
    // old list stays. Row pointers taken before this assignment must not be used after it.
    if (auto list = UserSave::LoadAquariumSellList()) UserSave::UserAquariumSellList = *list;
    FishButton();
    if (GameObject* o = aquariumMaxReleaseDialog.Get()) o->SetActive(false);
}

void SellManager::BookChangeButton() {
    if (tabType == TabType::dog) FishButton();
    if (GameObject* o = newIcon.Get()) o->SetActive(false);
}

void SellManager::UIPanelReset() {
    if (GameObject* content = uIScrollView.Get()) {
        // Without a ScrollView component the content object itself is moved back to height 0,
        // keeping its x and z.
        if (auto* view = content->GetComponent<ScrollView>())
            view->ResetPosition();
        else
            content->transform().localPosition.y = 0;
    }
}
