/*
 * Turns ids, kinds and stored time texts into checked rows and numbers, and groups saves so that
 * related changes are written together. Lookups go from a kind to a list index, and for the
 * picture book on through the master row's id, giving null when a step leaves its list. The
 * pointers returned lead into the loaded lists of UserSave and MasterSave, so a change made
 * through them changes the shared state. Commit runs the caller's changes first and the player
 * save after them, inside one scope.
 */
#include "aquarium/AquariumRows.h"

#include <chrono>
#include <climits>

#include "aquarium/AquariumFish.h"
#include "data/MasterSave.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/TimeCustom.h"
#include "platform/Clock.h"
#include "ui/LocalizationCustom.h"
#include "ui/LocalizeData.h"

namespace {

// The one range check behind the master lookups: a negative index or one past the end gives null,
// as does an empty list.
template <class Row>
const Row* InRange(const std::vector<Row>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}

std::optional<double> SecondsSince(const std::optional<Platform::DateTime>& when, const std::string& text,
                                   const char* what) {
    if (!when) {
        Debug::LogWarning(std::string("Aquarium: unreadable ") + what + " time '" + text + "', counted as now");
        return 0.0;
    }
    auto then = Platform::WallClock::FromLocal(*when);
    double s = std::chrono::duration<double>(Platform::WallClock::Now() - then).count();
    // A clock set back would give a negative time, and growth or sales would run backwards; it is
    // held at 0.
    if (s < 0) {
        Debug::LogWarning(std::string("Aquarium: ") + what + " time lies in the future, counted as now");
        return 0.0;
    }
    return s;
}

} // namespace

const Mst_Aquarium_Fish* AquariumRows::AquariumMaster(int kind) {
    // Each kind range has its own list and base: kind 205 reads index 5 of the normal list, and
    // kind 10205 reads index 5 of the extra one.
    const Mst_Aquarium_Fish* row = MasterSave::ExJudge(kind)
                                       ? InRange(MasterSave::MstExAquariumFishList, kind - 10200)
                                       : InRange(MasterSave::MstAquariumFishList, kind - 200);
    if (!row) Debug::LogWarning("Aquarium: kind " + std::to_string(kind) + " is not in the master data");
    return row;
}

const Mst_Fish* AquariumRows::FishMaster(int kind) {
    return MasterSave::ExJudge(kind) ? InRange(MasterSave::MstExFishList, kind - 10200)
                                     : InRange(MasterSave::MstFishList, kind - 200);
}

const Mst_Sell* AquariumRows::SellGroup(int sellGroup) {
    const Mst_Sell* row = InRange(MasterSave::MstSellList, sellGroup - 1);
    if (!row) Debug::LogWarning("Aquarium: sell group " + std::to_string(sellGroup) + " has no reward row");
    return row;
}

FishPictureRow<UserTableName::NewFishPicture>* AquariumRows::NormalPicture(int kind) {
    const Mst_Aquarium_Fish* m = AquariumMaster(kind);
    if (!m) return nullptr;
    auto& list = UserSave::UserNewFishPictureList;
    // Master ids count from 1 and the picture list from 0, so id 1 is the first row. The kind is
    // not checked for being a normal one; AddPicture makes that choice before it calls.
    int i = m->id - 1;
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

FishPictureRow<UserTableName::ExNewFishPicture>* AquariumRows::ExPicture(int kind) {
    const Mst_Aquarium_Fish* m = AquariumMaster(kind);
    if (!m) return nullptr;
    auto& list = UserSave::ExNewFishPictureList;
    int i = m->id - 1;
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

bool AquariumRows::AddPicture(int kind, int FishPictureRow<UserTableName::NewFishPicture>::*normalField,
                              int FishPictureRow<UserTableName::ExNewFishPicture>::*exField) {
    if (MasterSave::ExJudge(kind)) {
        auto* row = ExPicture(kind);
        if (!row) return false;
        row->*exField = SaturatingAdd(row->*exField, 1);
        UserSave::SaveExNewFishPicture(*row);
    } else {
        auto* row = NormalPicture(kind);
        if (!row) return false;
        row->*normalField = SaturatingAdd(row->*normalField, 1);
        UserSave::SaveNewFishPicture(*row);
    }
    return true;
}

// The result points into the list itself, so keep the id and look it up again after rows were
// added or removed.
Tbl_Aquarium_Sell* AquariumRows::Sell(int id) {
    for (auto& row : UserSave::UserAquariumSellList)
        if (row._id == id) return &row;
    return nullptr;
}

Tbl_Aquarium_Fish* AquariumRows::FishRow(int id) {
    for (auto& row : UserSave::UserAquariumFishList)
        if (row._id == id) return &row;
    return nullptr;
}

std::optional<double> AquariumRows::ElapsedSince(const std::string& stamp, const char* what) {
    // Empty is kept apart from 0 here, so a caller can tell "never stamped" from "just now".
    if (stamp.empty()) return std::nullopt;
    return SecondsSince(Morva::TimeCustom::ParseDbTimeStamp(stamp), stamp, what);
}

double AquariumRows::ElapsedSinceText(const std::string& text, const char* what) {
    if (text.empty()) return 0;
    // SecondsSince gives a number on each of its paths, which is why the result is read without a
    // check.
    return *SecondsSince(Morva::TimeCustom::ParseDefaultTimeText(text), text, what);
}

// Corrects the caller's variable as well as returning it: 0 becomes 1, 7 becomes 4, and 2 and 3
// stay.
int AquariumRows::ClampRank(int& rank) {
    if (rank > 3) rank = 4;
    if (rank <= 1) rank = 1;
    return rank;
}

void AquariumRows::Commit(const std::function<void()>& rows) {
    UserSave::SaveScope scope;
    if (rows) rows();
    // Written after the rows, because they may change the balances that this stores.
    UserSave::SaveUserAll();
    scope.Commit();
}

void AquariumRows::SaveSell(Tbl_Aquarium_Sell& row) {
    UserSave::SaveAquariumSell(row);
    if (UserSave::IsDataBaseHave()) row.update_time = Morva::TimeCustom::DbTimeStamp(Platform::WallClock::LocalNow());
}

void AquariumRows::SaveFish(const AquariumFish& fish) {
    UserSave::SaveAquariumFish(fish);
    // The loaded row is brought in line with the live fish after the save. A fish without a loaded
    // row is saved all the same.
    if (Tbl_Aquarium_Fish* row = FishRow(fish.fishNumber)) {
        row->sheard_flag = fish.fishGrowth;
        row->time_to_grow = UserSave::Truncate(fish.growthRestTime);
        if (UserSave::IsDataBaseHave())
            row->reset_date_time = Morva::TimeCustom::DbTimeStamp(Platform::WallClock::LocalNow());
    }
}

std::string AquariumRows::FishPicture(int kind, int frame) {
    // For example kind 205 in frame 3 gives "fish6_3".
    int n = kind == 201 ? 0 : kind - 199;
    return "fish" + std::to_string(n) + "_" + std::to_string(frame);
}

int AquariumRows::Draw(int min, int max) { return max <= min ? min : Platform::Random::Range(min, max); }

int AquariumRows::SaturatingAdd(int a, int b) {
    // The sum is made in 64 bits, since overflow of an int is undefined; INT_MAX plus 1 then gives
    // INT_MAX.
    long long s = static_cast<long long>(a) + b;
    if (s > INT_MAX) return INT_MAX;
    if (s < INT_MIN) return INT_MIN;
    return static_cast<int>(s);
}

Tbl_New_User_2* AquariumRows::Currency() {
    if (UserSave::NewUser2List.empty()) {
        Debug::LogWarning("Aquarium: no currency record loaded");
        return nullptr;
    }
    return &UserSave::NewUser2List[0];
}

std::string AquariumRows::Text(const std::string& key) {
    auto t = LocalizationCustom::Get(key, LocalizationCustom::LocalizeType::Normal);
    // A key without a text is shown as it is, so a gap in the table is visible on screen.
    std::string text = t ? *t : key;
    // "\n" in the table breaks the line.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

bool AquariumRows::Japanese() { return LocalizeData::LanguageType == 1; }
