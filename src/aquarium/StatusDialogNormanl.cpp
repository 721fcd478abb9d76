/*
 * Shows one tank fish at a time and carries out the player's choices for it. Update runs each
 * frame, copying the fish's state into the widgets and working out the prices that the button
 * handlers charge. A handler checks its conditions, takes any payment, changes the fish and saves
 * inside AquariumRows::Commit; finishing, releasing or listing a fish also makes StatusManager
 * rebuild its cards. Initialize must bind a fish first, since feeding, finishing and the single
 * release do nothing without one. Rank counts down from 4 to 1, the top; fishGrowth is 0 while
 * growing, 1 when grown and -1 for an empty slot.
 */
#include "aquarium/StatusDialogNormanl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "aquarium/AquariumFish.h"
#include "aquarium/AquariumManager.h"
#include "aquarium/AquariumRows.h"
#include "aquarium/StatusManager.h"
#include "data/MasterSave.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/PreferenceStore.h"
#include "pond/DavoRevoManager.h"
#include "progression/ExAchieveManager.h"
#include "progression/TutorialAquarium.h"

using namespace Platform;

namespace {

// Like the helpers below, skips an empty Ref, so a dialog that lacks one of these widgets still
// drives the rest.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
// Switches off and then on, so an object that is already showing goes through a fresh activation.
void Restart(const Ref<GameObject>& o) {
    if (GameObject* g = o.Get()) {
        g->SetActive(false);
        g->SetActive(true);
    }
}
void SetText(const Ref<Label>& l, const std::string& t) {
    if (Label* x = l.Get()) x->text = t;
}
void SetPicture(const Ref<Sprite>& s, const std::string& name) {
    if (Sprite* x = s.Get()) x->spriteName = name;
}
// Callers may pass values outside 0 to 1: a finished fish with a rest of -10 out of 100 gives 110
// / 100 = 1.1, drawn as a full bar.
void SetFill(const Ref<Sprite>& s, float f) {
    if (Sprite* x = s.Get()) x->fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f);
}
// Food needed to leave a rank: exp_c at 4, exp_b at 3, exp_a otherwise. Rank 1 gets exp_a too,
// though FoodButton refuses to feed there.
int RequirementFor(const Mst_Aquarium_Fish& m, int rank) { return rank == 4 ? m.exp_c : rank == 3 ? m.exp_b : m.exp_a; }

} // namespace

const MethodTable* StatusDialogNormanl::Methods() const {
    // Built on the first call and shared by all dialogs; a handler left out has no name to be
    // found by here.
    static const MethodTable t{
        {"FoodDialogSet", Method(&StatusDialogNormanl::FoodDialogSet)},
        {"FoodButton", Method(&StatusDialogNormanl::FoodButton)},
        {"ShortTicketButton", Method(&StatusDialogNormanl::ShortTicketButton)},
        {"ShortAssetButton", Method(&StatusDialogNormanl::ShortAssetButton)},
        {"GoodbyeButton", Method(&StatusDialogNormanl::GoodbyeButton)},
        {"GoodbyeButton2", Method(&StatusDialogNormanl::GoodbyeButton2)},
        {"SendSellButton", Method(&StatusDialogNormanl::SendSellButton)},
    };
    return &t;
}

std::string StatusDialogNormanl::CountdownText(float rest) {
    // The negated test also catches NaN, besides zero and negative rests such as the -10 of a
    // finished fish.
    if (!(rest > 0)) return "00:00";
    // Fractions are cut off, so 59.9 seconds reads "00:59" and the last part of a second already
    // reads "00:00".
    long long total = static_cast<long long>(rest);
    long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
    auto two = [](long long v) {
        char b[24];
        std::snprintf(b, sizeof b, "%02lld", v);
        return std::string(b);
    };
    // Days are folded into the hours: 90061 seconds is 1 day, 1 hour, 1 minute and 1 second,
    // giving "25:01:01".
    long long h = days * 24 + hours;
    if (h > 0) return two(h) + ":" + two(minutes) + ":" + two(seconds);
    return two(minutes) + ":" + two(seconds);
}

// Binds the dialog to a fish and fills every page that repeats its picture and name. With a live
// fish, the closing Update replaces the ticketAsset price by one worked out from the remaining
// time, so the passed value lasts only when af is null.
void StatusDialogNormanl::Initialize(AquariumFish* af, const std::string& spriteString, const std::string& nameString,
                                     int ticketNum, int ticketAsset) {
    aquariumFish = af;
    for (auto* s : {&fishUISprite, &shortFishUISprite, &fish2UISprite, &fish3UISprite}) SetPicture(*s, spriteString);
    for (auto* l : {&fishNameUILabel, &shortFishNameUILabel, &fishName2UILabel, &fishName3UILabel}) SetText(*l, nameString);
    shortTicketNum = ticketNum;
    shortAsset1Num = ticketAsset;
    SetText(shortTicketUILabel, "x" + std::to_string(shortTicketNum));
    SetText(shortAssetUILabel, "x" + std::to_string(shortAsset1Num));
    RankObjectCheck();
    const Mst_Aquarium_Fish* m = af ? AquariumRows::AquariumMaster(af->kindNumber) : nullptr;
    // An unknown kind gives a gift of 0; GoodbyeButton pays out this stored number.
    goodbyeGiftNum = m ? m->bye_price : 0;
    SetText(goodbyeGiftUILabel, "x" + std::to_string(goodbyeGiftNum));
    // Starting from the fish's present rank keeps the rank-up effect from playing for a rank it
    // already had.
    oldRank = af ? af->rank : 4;
    addFlg = false;
    Update();
}

void StatusDialogNormanl::RankObjectCheck() {
    AquariumFish* f = aquariumFish.Get();
    // Without a fish the rank is 0, which matches no mark because marks start at k + 1 = 1, so all
    // of them go dark.
    int rank = f ? AquariumRows::ClampRank(f->rank) : 0;
    for (Marks* set : {&rankObjectList, &rankObject2List, &rankObject3List, &rankObject4List, &rankObject5List})
        for (size_t k = 0; k < set->size(); ++k) Show((*set)[k], rank == static_cast<int>(k) + 1);
}

void StatusDialogNormanl::Update() {
    AquariumFish* f = aquariumFish.Get();
    if (!f) return;
    // Has to come before the food price below, because it ends by refreshing foodMax for the
    // current rank.
    GaugeCheck();
    const bool grown = f->fishGrowth == 1;
    Show(sellButton, grown);
    Show(sellEffect, grown);
    Show(timeButton, !grown);
    const bool top = f->rank == 1;
    Show(foodButtonGuarud, top);
    for (auto& g : innerFoodButtonGuarudList) Show(g, top);
    const Mst_Aquarium_Fish* m = AquariumRows::AquariumMaster(f->kindNumber);
    // A zero total growth time costs the least.
    if (f->growthMaxTime > 0 && m) {
        // The price falls with the remaining time and is rounded down: 1800 of 3600 seconds left
        // at a short_asset of 5 gives 2.5, so 2. Anything below 1 is raised to 1 further down.
        float v = f->growthRestTime / f->growthMaxTime * static_cast<float>(m->short_asset);
        shortAsset1Num = static_cast<int>(v);
    } else {
        shortAsset1Num = 1;
    }
    if (shortAsset1Num <= 1) shortAsset1Num = 1;
    SetText(shortAssetUILabel, "x" + std::to_string(shortAsset1Num));
    // One portion is a fifth of the requirement, cut to what is still missing and never below 1.
    // With foodMax 100 and foodNow 90 the fifth is 20, but only 10 are missing, so the portion is
    // 10.
    int price = f->foodMax / 5;
    if (f->foodMax - f->foodNow < price) price = f->foodMax - f->foodNow;
    if (price < 1) price = 1;
    // Price and points are the same number, so each unit of this food adds one point.
    FoodPrice1 = FoodPlusPoint1 = price;
    if (foodPriceList.size() > 0) SetText(foodPriceList[0], "x" + std::to_string(FoodPrice1));
    if (foodPriceList.size() > 1) SetText(foodPriceList[1], "x" + std::to_string(FoodPrice2));
}

// Draws the gauges and moves the feeding animation on by one step per call. The first food gauge
// shows the fish's real values at once, while the second runs behind them on addNow and
// addLastMax.
void StatusDialogNormanl::GaugeCheck() {
    AquariumFish* f = aquariumFish.Get();
    if (!f) return;
    const float growth = f->growthMaxTime > 0 ? (f->growthMaxTime - f->growthRestTime) / f->growthMaxTime : 1.0f;
    SetFill(growthGaugeUISprite, growth);
    SetFill(growthGauge2UISprite, growth);
    const std::string countdown = CountdownText(f->growthRestTime);
    SetText(growthGaugeUILabel, countdown);
    SetText(growthGauge2UILabel, countdown);
    SetFill(foodGaugeUISprite, f->foodMax > 0 ? static_cast<float>(f->foodNow) / static_cast<float>(f->foodMax) : 1.0f);
    SetText(foodGaugeUILabel, f->rank == 1 ? "-/-" : std::to_string(f->foodNow) + "/" + std::to_string(f->foodMax));
    if (addFlg) {
        // Covers a tenth of the gap plus 1, so it slows down near the end yet still arrives: from
        // 0 toward 100 the first steps reach 11 and then 20.9.
        addNow += std::fabs(addMax - addNow) / 10 + 1;
        if (addNow >= addMax) {
            // The bar has reached its goal, so it now takes over the real values. After a rank-up
            // these are the food carried over and the new requirement, and only now do the rank
            // marks change.
            addNow = addMax = static_cast<float>(f->foodNow);
            addLastMax = static_cast<float>(f->foodMax);
            RankObjectCheck();
            addFlg = false;
            if (f->rank != oldRank) {
                Restart(rankUpParticle);
                oldRank = f->rank;
            }
        }
    }
    // While the animation runs, even a fish that has just reached rank 1 keeps its moving bar, so
    // the last fill is seen before "-/-" replaces it.
    if (!addFlg && f->rank == 1) {
        SetFill(foodGauge2UISprite, 0);
        SetText(foodGauge2UILabel, "-/-");
    } else {
        SetFill(foodGauge2UISprite, addLastMax > 0 ? addNow / addLastMax : 1.0f);
        SetText(foodGauge2UILabel, std::to_string(static_cast<int>(addNow)) + "/" + std::to_string(static_cast<int>(addLastMax)));
    }
    // Feeding may have changed the rank since foodMax was set, so it is read again here for later
    // price and rank checks.
    if (const Mst_Aquarium_Fish* m = AquariumRows::AquariumMaster(f->kindNumber)) f->foodMax = RequirementFor(*m, f->rank);
}

// Sets the animated gauge to the fish's real values and drops a running animation. Initialize does
// not load these values, so they must be set here before the gauge can match a newly bound fish.
void StatusDialogNormanl::FoodDialogSet() {
    AquariumFish* f = aquariumFish.Get();
    if (!f) return;
    addNow = addMax = static_cast<float>(f->foodNow);
    addLastMax = static_cast<float>(f->foodMax);
    addFlg = false;
}

void StatusDialogNormanl::FoodButton(int foodType) {
    AquariumFish* f = aquariumFish.Get();
    // All refusals come before the payment, so a press on an empty slot, a top-rank fish or an
    // unknown foodType costs nothing.
    if (!f || f->fishGrowth == -1 || f->rank == 1 || (foodType != 0 && foodType != 1)) return;
    if (!AquariumRows::AquariumMaster(f->kindNumber)) return;  // logged: no requirement to feed toward
    Tbl_New_User_2* c = AquariumRows::Currency();
    if (!c) return;
    AquariumManager* am = aquariumManager.Get();
    const bool golden = foodType == 1;
    // A reference into the currency row, so the subtraction below changes the balance itself.
    int& stock = golden ? c->status_asset1 : c->status_asset2;
    const int price = golden ? FoodPrice2 : FoodPrice1;
    if (!DavoRevoManager::DebugMode) {
        if (stock < price) {
            (golden ? AquariumManager::NotEnoughAsset1Flg : AquariumManager::NotEnoughAsset2Flg) = true;
            return;
        }
        stock -= price;
    }
    // The food paid, the fish fed and the picture-book row are stored together.
    AquariumRows::Commit([&] {
        // Feeding has to precede SaveFish, so that the saved row holds the new food and rank.
        FoodSet(golden ? FoodPlusPoint2 : FoodPlusPoint1);
        AquariumRows::SaveFish(*f);
    });
    if (am) {
        if (golden) {
            am->food2UseCount += 1;
            am->food2UseNum += FoodPrice2;
        } else {
            am->food1UseCount += 1;
            // FoodSet and GaugeCheck leave FoodPrice1 alone, so it is still the price of this
            // portion; Update sets the next one.
            am->food1UseNum += FoodPrice1;
        }
    }
}

// Adds food and starts the gauge animation. Short of the requirement it ends there; otherwise the
// fish gains a rank, the surplus is carried over and FoodUp looks for further ranks.
void StatusDialogNormanl::FoodSet(int num) {
    AquariumFish* f = aquariumFish.Get();
    if (!f) return;
    f->foodNow = AquariumRows::SaturatingAdd(f->foodNow, num);
    addFlg = true;
    // Taken before the rank changes and capped at the old requirement, so the bar first runs to
    // full on the old scale instead of dropping straight to the surplus.
    addMax = static_cast<float>(std::min(f->foodNow, f->foodMax));
    if (f->foodNow < f->foodMax) return;
    if (f->rank >= 2 && f->rank <= 4) {
        f->rank -= 1;
        f->foodNow -= f->foodMax;
        FoodUp();
    }
    GaugeCheck();
    TutorialAquarium::TutorialNext();
}

// Spends the surplus on more ranks. With requirements of 100 at rank 4 and 200 at rank 3, 1000
// points leave 900 at rank 3 after FoodSet; the loop then takes 200 twice, ending at rank 1 with
// 500. GaugeCheck afterwards sets foodMax for the rank reached.
void StatusDialogNormanl::FoodUp() {
    AquariumFish* f = aquariumFish.Get();
    const Mst_Aquarium_Fish* m = f ? AquariumRows::AquariumMaster(f->kindNumber) : nullptr;
    if (!f || !m) return;
    f->foodMax = RequirementFor(*m, f->rank);
    // The requirement is not read again between these steps.
    for (int i = 0; i < 3; ++i)
        if (f->foodNow >= f->foodMax && f->rank >= 2 && f->rank <= 4) {
            f->rank -= 1;
            f->foodNow -= f->foodMax;
        }
    // FoodSet gets here only after a rank-up and FoodButton refuses rank 1, so reaching the top is
    // recorded once per fish.
    if (f->rank == 1) {
        AquariumRows::AddPicture(f->kindNumber, &Tbl_New_Fish_Picture::int01, &Tbl_Ex_New_Fish_Picture::int01);
        ExAchieveManager::GetAchieveJudge(1, 0);
    }
}

// Reports a paid finish: paidWith is 1 from ShortAssetButton and 2 from ShortTicketButton.
// DebugMode charges nothing, so nothing is reported.
void StatusDialogNormanl::SendShortEvent(int paidWith, int amount, int kind) {
    if (DavoRevoManager::DebugMode) return;
    Morva::WebService::CommonHistory h;
    h.type = 10;
    h.string01 = Utility::GenerateId.Get();
    h.string02 = UserSave::DogName;
    h.int01 = paidWith;
    h.int02 = amount;
    h.int03 = kind;
    h.int30 = Utility::VersionCode();
    Morva::WebService::Service::InsertCommonHistory(h);
}

void StatusDialogNormanl::ShortTicketButton() {
    AquariumFish* f = aquariumFish.Get();
    // Only a growing fish of a known kind can be finished.
    if (!f || f->fishGrowth != 0 || !AquariumRows::AquariumMaster(f->kindNumber)) return;
    Tbl_New_User_2* c = AquariumRows::Currency();
    if (!c) return;
    if (!DavoRevoManager::DebugMode) {
        // Too few tickets ends the press without raising a flag, unlike ShortAssetButton.
        if (c->status_time_ticket < shortTicketNum) return;
        c->status_time_ticket -= shortTicketNum;
    }
    FinishGrowth(*f, 2, shortTicketNum);
}

void StatusDialogNormanl::ShortAssetButton() {
    AquariumFish* f = aquariumFish.Get();
    if (!f || f->fishGrowth != 0 || !AquariumRows::AquariumMaster(f->kindNumber)) return;
    Tbl_New_User_2* c = AquariumRows::Currency();
    if (!c) return;
    Update();  // the price of this moment
    if (!DavoRevoManager::DebugMode) {
        if (c->status_asset1 < shortAsset1Num) {
            AquariumManager::NotEnoughAsset1Flg = true;
            return;
        }
        c->status_asset1 -= shortAsset1Num;
    }
    FinishGrowth(*f, 1, shortAsset1Num);
}

// The paid finish, by ticket or by golden fish: grown at once, stored with the currency spent.
void StatusDialogNormanl::FinishGrowth(AquariumFish& f, int paidWith, int amount) {
    // The same -10 is written when a fish is released or sold; being negative, it reads as "00:00"
    // and a full growth bar.
    f.growthRestTime = -10;
    f.fishGrowth = 1;
    AquariumFish* fish = &f;
    AquariumRows::Commit([fish] { AquariumRows::SaveFish(*fish); });
    // Comes after the change to fishGrowth, because the rebuilt cards are given that value.
    if (StatusManager* s = statusManager.Get()) s->FishButton();
    Show(shortDialog, false);
    Show(timerShortOK, true);
    SendShortEvent(paidWith, amount, f.kindNumber);
}

void StatusDialogNormanl::GoodbyeButton() {
    AquariumFish* f = aquariumFish.Get();
    // An emptied slot is refused, so a second press cannot pay the gift again.
    if (!f || f->fishGrowth == -1) return;
    UserSave::StatusCoin = AquariumRows::SaturatingAdd(UserSave::StatusCoin, goodbyeGiftNum);
    f->growthRestTime = -10;
    f->fishGrowth = -1;
    f->goodByeFlg = false;
    // The object is hidden rather than destroyed, since it stands for the slot, which stays in the
    // tank list.
    f->gameObject()->SetActive(false);
    AquariumRows::Commit([f] { AquariumRows::SaveFish(*f); });
    Show(goodbyeDialog, false);
    if (StatusManager* s = statusManager.Get()) s->FishButton();
    gameObject()->SetActive(false);
}

// Releases every fish marked by goodByeFlg in one Commit, looking up each gift by kind instead of
// using goodbyeGiftNum.
void StatusDialogNormanl::GoodbyeButton2() {
    AquariumManager* am = aquariumManager.Get();
    if (!am) return;
    bool stopped = false;
    AquariumRows::Commit([&] {
        for (auto& r : am->aquariumFishList) {
            AquariumFish* f = r.Get();
            if (!f || !f->goodByeFlg) continue;
            aquariumFish = f;
            if (f->fishGrowth == -1) {
                stopped = true;
                // Leaves only the lambda, so stopped tells the code after Commit to skip the
                // rebuild. Fish handled earlier in the loop stay released.
                return;
            }
            gameObject()->SetActive(false);
            const Mst_Aquarium_Fish* m = AquariumRows::AquariumMaster(f->kindNumber);
            UserSave::StatusCoin = AquariumRows::SaturatingAdd(UserSave::StatusCoin, m ? m->bye_price : 0);
            f->growthRestTime = -10;
            f->fishGrowth = -1;
            f->gameObject()->SetActive(false);
            f->goodByeFlg = false;
            AquariumRows::SaveFish(*f);
        }
    });
    if (stopped) return;
    if (StatusManager* s = statusManager.Get()) s->FishButton();
    gameObject()->SetActive(false);
}

void StatusDialogNormanl::SendSellButton() {
    if (SellFishSetJudge()) {
        if (StatusManager* s = statusManager.Get()) s->FishButton();
        gameObject()->SetActive(false);
        Show(sellDialog, false);
    } else {
        Restart(sellMaxMessage);
    }
}

// Lists a grown fish in the first stall row whose status is -1. Every check comes before the first
// write, so a false result leaves fish and stall unchanged.
bool StatusDialogNormanl::SellFishSetJudge() {
    AquariumFish* f = aquariumFish.Get();
    if (!f || f->fishGrowth != 1) return false;
    const Mst_Aquarium_Fish* m = AquariumRows::AquariumMaster(f->kindNumber);
    if (!m) return false;
    Tbl_Aquarium_Sell* row = nullptr;
    for (Tbl_Aquarium_Sell& r : UserSave::UserAquariumSellList)
        if (r.status == -1) {
            row = &r;
            break;
        }
    if (!row) return false;
    row->status = 0;
    row->type_id = f->kindNumber;
    row->time_to_sell = row->time_to_sell_max = m->fin_time;
    row->rank = f->rank;
    row->price = 0;
    row->price_type = 0;
    // The counter is raised and then read back, so this listing carries a number one above the
    // previous one.
    UserSave::SellSort.Set(UserSave::SellSort.Get() + 1);
    PreferenceStore::Save();
    row->sell_count = UserSave::SellSort.Get();
    f->growthRestTime = -10;
    f->fishGrowth = -1;
    f->gameObject()->SetActive(false);
    // Brings the fish's row to the same -1 and -10 as the fish object; a slot without a row is
    // passed over.
    if (Tbl_Aquarium_Fish* fr = AquariumRows::FishRow(f->fishNumber)) {
        fr->sheard_flag = -1;
        fr->time_to_grow = -10;
    }
    f->goodByeFlg = false;
    // The fish leaves the tank and arrives at the stall in one transaction.
    AquariumRows::Commit([f, row] {
        AquariumRows::AddPicture(f->kindNumber, &Tbl_New_Fish_Picture::sell_count, &Tbl_Ex_New_Fish_Picture::sell_count);
        AquariumRows::SaveFish(*f);
        AquariumRows::SaveSell(*row);
    });
    ExAchieveManager::GetAchieveJudge(2, 0);
    return true;
}
