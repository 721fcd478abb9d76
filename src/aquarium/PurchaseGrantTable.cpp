/*
 * Turns a product value into goods and remembers the transaction that paid for them. Grant calls
 * GrantRows, whose single ShopCommit::Run holds the duplicate check, Apply and the transaction
 * record, and then flushes the preference store. Apply works on the UserSave state, and a slot
 * pack also inserts database rows, so it belongs inside that transaction. A false from the body
 * ends as a Refused exception, which callers must expect.
 */
#include "aquarium/PurchaseGrantTable.h"

#include "aquarium/AquariumRows.h"
#include "aquarium/ShopCommit.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "platform/PreferenceStore.h"
#include "pond/DavoRevoManager.h"

namespace {

// Indexed by product value, so the order must follow BillingProductId. Apply reads the amount for
// 0 to 5 and from 14 up; for 6 to 13 it uses its own numbers, so a change here alters only what is
// recorded for those.
constexpr PurchaseGrantTable::Row kRows[Morva::Android::BillingProductCount] = {
    {"コイン", 10000},          {"コイン", 20000},   {"コイン", 55000},    {"コイン", 125000},
    {"コイン", 350000},         {"コイン", 1000000}, {"即成長剤", 3},      {"超成長剤", 3},
    {"フィーバー成長剤", 3},    {"薬3種類", 1},      {"骨", 3},            {"ダボレボMAX＋3", 1},
    {"レアフィーバー剤", 1},    {"高品質成長剤", 1}, {"金の魚", 10},       {"金の魚", 24},
    {"金の魚", 68},             {"金の魚", 185},     {"金の魚", 350},      {"金の魚", 700},
    {"虹の雫", 10},             {"虹の雫", 46},      {"虹の雫", 98},       {"虹の雫", 217},
    {"虹の雫", 450},            {"虹の雫", 950},
};

void Add(int& field, int amount) { field = AquariumRows::SaturatingAdd(field, amount); }

} // namespace

PurchaseGrantTable::Row PurchaseGrantTable::Get(int value) {
    // The label is an empty string and not null, since callers copy it into a std::string.
    if (value < 0 || value >= Morva::Android::BillingProductCount) return {"", 0};
    return kRows[value];
}

bool PurchaseGrantTable::CanGrant(Morva::Android::BillingProductId product) {
    const int v = static_cast<int>(product);
    if (v < 0 || v >= Morva::Android::BillingProductCount) return false;
    // With two packs owned the product passes; with three it does not.
    if (product == Morva::Android::BillingProductId::brindletoft_sheep_3) return UserSave::StatusFishMaxBuy < SlotPack::MaxPacks;
    return true;
}

bool PurchaseGrantTable::Apply(int value) {
    const Row row = Get(value);
    // True lets GrantRows commit and record the transaction id, so an unknown product counts as
    // handled instead of being refused.
    if (value < 0 || value >= Morva::Android::BillingProductCount) return true;  // nothing to give
    if (value <= 5) {
        Add(UserSave::StatusCoin, row.amount);
        return true;
    }
    switch (value) {
    case 6: Add(UserSave::StatusConsumeItemHasteGrowthHave, 3); return true;
    case 7: Add(UserSave::StatusConsumeItemSuperGrowthHave, 3); return true;
    case 8: Add(UserSave::StatusConsumeItemFeverGrowthHave, 3); return true;
    case 9:
        Add(UserSave::StatusConsumeItemHasteGrowthHave, 1);
        Add(UserSave::StatusConsumeItemSuperGrowthHave, 1);
        Add(UserSave::StatusConsumeItemFeverGrowthHave, 1);
        return true;
    case 10: Add(UserSave::StatusConsumeItemDogsBoneHave, 3); return true;
    case 11: return SlotPack::Add();
    default: break;
    }
    // Products from 12 up are stored in the first row of this list, and front() on an empty vector
    // is undefined. False refuses the grant, so no transaction is recorded for goods that were not
    // added.
    if (UserSave::NewUser2List.empty()) return false;
    Tbl_New_User_2& c = UserSave::NewUser2List.front();
    if (value == 12) Add(c.rare_fever_growth_have, 1);
    else if (value == 13) Add(c.high_quality_growth_have, 1);
    else if (value <= 19) Add(c.status_asset1, row.amount);
    else Add(c.int02, row.amount);
    return true;
}

PurchaseGrantTable::Result PurchaseGrantTable::Grant(int value, const std::string& transactionId,
                                                     const std::string& productId) {
    const Result r = GrantRows(value, transactionId, productId);
    // The goods are committed by now, so a failed flush is logged and not thrown; Refused would
    // tell the caller that nothing was given.
    if (r == Result::Granted && !Platform::PreferenceStore::Save())
        Debug::LogError("PurchaseGrant: the preference store could not be written");
    return r;
}

PurchaseGrantTable::Result PurchaseGrantTable::GrantRows(int value, const std::string& transactionId,
                                                         const std::string& productId) {
    ORMAccess* db = UserSave::oRMAccess.Get();
    if (!ShopCommit::Saveable()) throw Refused("the player data is not loaded; the purchase stays open");
    // Run returns only a bool, so these two carry the details out of the lambda. The default text
    // covers a write that fails without the body refusing.
    bool before = false;
    std::string why = "the grant was not written";
    const bool written = ShopCommit::Run([&] {
        // Kept by transaction id in the grant's own transaction: a purchase delivered again is
        // never granted twice.
        if (!transactionId.empty() && db->IsPurchaseGranted(transactionId)) {
            // A repeated id is a success with nothing to write; false would turn it into Refused.
            before = true;
            return true;
        }
        if (!Apply(value)) {
            why = "three slot packs are owned already; the pack is not given";
            return false;
        }
        // An empty id is neither looked up nor recorded, so each such call grants again.
        if (!transactionId.empty()) db->InsertPurchaseGranted(transactionId, productId);
        return true;
    });
    if (!written) throw Refused(why);
    if (before) {
        Debug::Log("PurchaseGrant: purchase " + transactionId + " was granted before; it is only confirmed");
        return Result::GrantedBefore;
    }
    return Result::Granted;
}

bool SlotPack::Add() {
    if (UserSave::StatusFishMaxBuy >= MaxPacks) {
        Debug::LogWarning("SlotPack: three slot packs are owned already");
        return false;
    }
    // Raised first because the row numbers come from the new count: the first pack passes 15, 16
    // and 17, the third 21, 22 and 23.
    UserSave::StatusFishMaxBuy += 1;
    const int m = UserSave::StatusFishMaxBuy;
    if (ORMAccess* db = UserSave::oRMAccess.Get()) {
        // Rows _id 3m + 13 to 3m + 15.
        for (int k = 0; k < 3; ++k) db->InsertUserSheep(3 * m + 12 + k);
        // Read back after the inserts, so the list in memory includes the new rows.
        UserSave::UserSheepList = db->GetUserSheep();
    }
    DavoRevoManager::FishAddGenerateFlg = true;
    return true;
}
