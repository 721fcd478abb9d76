/*
 * Ends a running sale early for a price in tickets or in status_asset1. The dialog keeps only the
 * _id of its row, so every frame and every tap looks the row up again and does nothing when it is
 * gone. Both buttons check the price and charge it, then share Finish, which marks the row sold,
 * saves it, has the stall rebuilt and sends a history record outside debug mode.
 */
#include "aquarium/SellDialogNormal.h"

#include "aquarium/AquariumManager.h"
#include "aquarium/AquariumRows.h"
#include "aquarium/SellManager.h"
#include "data/UserSave.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "pond/DavoRevoManager.h"

using namespace Platform;

const MethodTable* SellDialogNormal::Methods() const {
    static const MethodTable t{{"ShortTicketButton", Method(&SellDialogNormal::ShortTicketButton)},
                               {"ShortAssetButton", Method(&SellDialogNormal::ShortAssetButton)}};
    return &t;
}

Tbl_Aquarium_Sell* SellDialogNormal::Row() { return AquariumRows::Sell(tblAquariumSell); }

void SellDialogNormal::Initialize(const Tbl_Aquarium_Sell& tas, const std::string& spriteString,
                                  const std::string& fishName, int ticketNum, int ticketAsset) {
    tblAquariumSell = tas._id;
    if (Sprite* s = fishUISprite.Get()) s->spriteName = spriteString;
    if (Label* l = fishNameUILabel.Get()) l->text = fishName;
    shortTicketNum = ticketNum;
    shortAssetNum = ticketAsset;
    if (Label* l = shortTicketUILabel.Get()) l->text = "x" + std::to_string(shortTicketNum);
    if (Label* l = shortAssetUILabel.Get()) l->text = "x" + std::to_string(shortAssetNum);
    // When the row is found, this replaces the ticketAsset price set above with one worked out
    // from the remaining time.
    OnFrame();
}

void SellDialogNormal::OnFrame() {
    Tbl_Aquarium_Sell* row = Row();
    if (!row) return;
    const int rank = AquariumRows::ClampRank(row->rank);
    for (size_t k = 0; k < rankObjectList.size(); ++k)
        if (GameObject* o = rankObjectList[k].Get()) o->SetActive(rank == static_cast<int>(k) + 1);
    // The price is the unsold share of the time multiplied by short_asset and truncated: 50 of 200
    // left at a short_asset of 30 gives 7.5, so 7.
    const Mst_Aquarium_Fish* m = AquariumRows::AquariumMaster(row->type_id);
    // A zero total selling time costs the least.
    if (m && row->time_to_sell_max > 0)
        shortAssetNum = static_cast<int>(static_cast<float>(row->time_to_sell) / static_cast<float>(row->time_to_sell_max) *
                                         static_cast<float>(m->short_asset));
    else
        shortAssetNum = 1;
    // Keeps the price at 1 or more when truncation or a negative time_to_sell would make it lower:
    // 10 of 200 left at 10 gives 0.5, which truncates to 0.
    if (shortAssetNum <= 1) shortAssetNum = 1;
    if (Label* l = shortAssetUILabel.Get()) l->text = "x" + std::to_string(shortAssetNum);
}

void SellDialogNormal::ShortTicketButton() {
    Tbl_Aquarium_Sell* row = Row();
    Tbl_New_User_2* c = AquariumRows::Currency();
    // Only a row still on sale is charged.
    if (!row || !c || row->status != 0) return;
    if (!DavoRevoManager::DebugMode) {
        if (c->status_time_ticket < shortTicketNum) return;
        c->status_time_ticket -= shortTicketNum;
    }
    Finish(2, shortTicketNum);
}

void SellDialogNormal::ShortAssetButton() {
    Tbl_Aquarium_Sell* row = Row();
    Tbl_New_User_2* c = AquariumRows::Currency();
    if (!row || !c || row->status != 0) return;
    // Refreshing first makes the balance check, the deduction and the history record use one and
    // the same amount.
    OnFrame();  // the price of this moment
    if (!DavoRevoManager::DebugMode) {
        if (c->status_asset1 < shortAssetNum) {
            AquariumManager::NotEnoughAsset1Flg = true;
            return;
        }
        c->status_asset1 -= shortAssetNum;
    }
    Finish(1, shortAssetNum);
}

// The caller must have found the row and checked its status, because the row is used here without
// a null test. paidWith is 2 for tickets and 1 for status_asset1.
void SellDialogNormal::Finish(int paidWith, int amount) {
    Tbl_Aquarium_Sell* row = Row();
    gameObject()->SetActive(false);
    row->time_to_sell = -10;
    row->status = 1;
    AquariumRows::Commit([row] { AquariumRows::SaveSell(*row); });
    // Must be set before FishButton, whose rebuild reads the _id to animate this card and then
    // clears it.
    SellManager::SoldTblAquariumSell = row->_id;
    if (SellManager* m = sellManager.Get()) m->FishButton();
    if (DavoRevoManager::DebugMode) return;
    Morva::WebService::CommonHistory h;
    h.type = 11;
    h.string01 = Utility::GenerateId.Get();
    h.string02 = UserSave::DogName;
    h.int01 = paidWith;
    h.int02 = amount;
    h.int03 = row->type_id;
    h.int30 = Utility::VersionCode();
    Morva::WebService::Service::InsertCommonHistory(h);
}
