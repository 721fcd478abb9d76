/*
 * Pays a sold row and then animates the amounts. Initialize scales the drawn amounts by rank,
 * credits them and empties the row inside one commit, and OnFrame afterwards rolls the labels up
 * from 0. The roll changes only the shown numbers, so closing the dialog halfway loses nothing.
 */
#include "aquarium/SellDialogResult.h"

#include <cmath>

#include "aquarium/AquariumRows.h"
#include "data/UserSave.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/Clock.h"
#include "pond/DavoRevoManager.h"
#include "progression/ExAchieveManager.h"

using namespace Platform;

// An amount of 7 at rank 1 gives 16.8 and returns 16.
int SellDialogResult::Multiply(int amount, int rank) {
    float k = rank == 3 ? Rank3Correct : rank == 2 ? Rank2Correct : rank == 1 ? Rank1Correct : 1.0f;
    // Ranks without a bonus return the integer itself, since a float cannot hold every whole
    // number above 16777216.
    if (k == 1.0f) return amount;
    float v = static_cast<float>(amount) * k;
    // This is the largest float below 2 to the power of 31. Converting anything larger to int
    // would be undefined, so the result is capped at the int maximum.
    if (v >= 2147483520.0f) return 2147483647;
    return static_cast<int>(v);
}

float SellDialogResult::CountUp(float shown, int target, float k) {
    const float t = static_cast<float>(target);
    if (!(shown < t)) return shown;
    // The extra 1 makes the roll finish, as a pure fraction of the gap would only creep closer.
    // From 0 to 100 with k 10 the first frame adds 11 and the next 9.9; the last step is cut off
    // at the target.
    shown += std::fabs(t - shown) / k + 1;
    return shown > t ? t : shown;
}

void SellDialogResult::RankMarks() {
    for (size_t k = 0; k < rankObjectList.size(); ++k)
        if (GameObject* o = rankObjectList[k].Get()) o->SetActive(shownRank == static_cast<int>(k) + 1);
}

void SellDialogResult::Initialize(Tbl_Aquarium_Sell& tas, const std::string& spriteString, const std::string& fishName,
                                  int gCoin, int gAsset1, int gAsset2) {
    // A row that was already paid is not paid again.
    if (tas.status != 1) return;
    tblAquariumSell = tas._id;
    if (Sprite* s = fishUISprite.Get()) s->spriteName = spriteString;
    if (Label* l = fishNameUILabel.Get()) l->text = fishName;
    shownRank = AquariumRows::ClampRank(tas.rank);
    RankMarks();
    // Negative amounts count as 0, so a payout cannot take anything away. shownRank has to be set
    // before these calls.
    getCoin = Multiply(gCoin < 0 ? 0 : gCoin, shownRank);
    getAsset1 = Multiply(gAsset1 < 0 ? 0 : gAsset1, shownRank);
    getAsset2 = Multiply(gAsset2 < 0 ? 0 : gAsset2, shownRank);
    getCoinNow = getAsset1Now = getAsset2Now = 0;
    for (auto* l : {&getCoinUILabel, &getAsset1UILabel, &getAsset2UILabel})
        if (Label* x = l->Get()) x->text = std::to_string(0);
    Tbl_New_User_2* c = AquariumRows::Currency();
    const int kind = tas.type_id;
    // The credit, the emptied row and the picture-book row are stored together: a kill leaves
    // the row sold with nothing credited, or empty with the credit stored.
    AquariumRows::Commit([&] {
        UserSave::StatusCoin = AquariumRows::SaturatingAdd(UserSave::StatusCoin, getCoin);
        if (c) {
            c->status_asset1 = AquariumRows::SaturatingAdd(c->status_asset1, getAsset1);
            c->status_asset2 = AquariumRows::SaturatingAdd(c->status_asset2, getAsset2);
            c->int01 = AquariumRows::SaturatingAdd(c->int01, getCoin);
        }
        AquariumRows::AddPicture(kind, &Tbl_New_Fish_Picture::int02, &Tbl_Ex_New_Fish_Picture::int02);
        // The status has to change before SaveSell so that the stored row is empty too; it also
        // makes a second Initialize on this row return at once.
        tas.status = -1;
        AquariumRows::SaveSell(tas);
    });
    ExAchieveManager::GetAchieveJudge(3, 0);
    for (int k = 4; k <= 8; ++k) ExAchieveManager::GetAchieveJudge(k, 0);
    // Leaves the zeros on screen for half a second before the roll begins.
    startTime = 0.5f;
    RankMarks();
    if (DavoRevoManager::DebugMode) return;
    Morva::WebService::CommonHistory h;
    h.type = 12;
    h.string01 = Utility::GenerateId.Get();
    h.string02 = UserSave::DogName;
    h.int01 = getCoin;
    h.int02 = getAsset1;
    h.int03 = getAsset2;
    h.int04 = 0;
    h.int30 = Utility::VersionCode();
    Morva::WebService::Service::InsertCommonHistory(h);
}

void SellDialogResult::OnFrame() {
    startTime -= Time::DeltaTime();
    if (startTime > 0) return;
    // A larger divisor rolls more slowly. The steps are per frame and not per second, so the speed
    // follows the frame rate.
    getCoinNow = CountUp(getCoinNow, getCoin, 10);
    getAsset1Now = CountUp(getAsset1Now, getAsset1, 50);
    getAsset2Now = CountUp(getAsset2Now, getAsset2, 30);
    if (Label* l = getCoinUILabel.Get()) l->text = std::to_string(static_cast<int>(getCoinNow));
    if (Label* l = getAsset1UILabel.Get()) l->text = std::to_string(static_cast<int>(getAsset1Now));
    if (Label* l = getAsset2UILabel.Get()) l->text = std::to_string(static_cast<int>(getAsset2Now));
    RankMarks();
}
