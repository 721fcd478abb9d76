#pragma once
// Helpers the aquarium's screens share: master rows looked up with a range check, stall rows
// found by _id in the loaded list, elapsed times that never run backwards, and saves that
// commit a price together with what it paid for.
#include <functional>
#include <optional>
#include <string>

#include "data/MasterTables.h"
#include "data/UserTables.h"

class AquariumFish;

class AquariumRows {
public:
    // Master rows of a kind; absent (logged) for a kind outside the master data.
    static const Mst_Aquarium_Fish* AquariumMaster(int kind);
    static const Mst_Fish* FishMaster(int kind);
    // The stall reward row of a sell group (1-based); absent (logged) without one.
    static const Mst_Sell* SellGroup(int sellGroup);
    // The kind's picture-book row in the loaded lists; absent for an unknown kind.
    static FishPictureRow<UserTableName::NewFishPicture>* NormalPicture(int kind);
    static FishPictureRow<UserTableName::ExNewFishPicture>* ExPicture(int kind);
    // Adds to a picture-book counter of the kind and saves that row; false for an unknown kind.
    static bool AddPicture(int kind, int FishPictureRow<UserTableName::NewFishPicture>::*normalField,
                           int FishPictureRow<UserTableName::ExNewFishPicture>::*exField);

    // The loaded stall row with this _id, read live; null once it is gone.
    static Tbl_Aquarium_Sell* Sell(int id);
    static Tbl_Aquarium_Fish* FishRow(int id);

    // Seconds since a stored "yyyyMMddHHmmss" stamp. Empty: absent (no catch-up). A time in
    // the future or a text that does not parse counts as now (0), logged.
    static std::optional<double> ElapsedSince(const std::string& stamp, const char* what);
    // Seconds since a "yyyy/MM/dd HH:mm:ss" text, with the same rules; empty counts as 0.
    static double ElapsedSinceText(const std::string& text, const char* what);

    // Ranks are shown and paid clamped to 1..4.
    static int ClampRank(int& rank);

    // Runs `rows` (the changes and their row saves), then writes the player row and the
    // currency record, all in one transaction: a price is never stored without what it bought.
    static void Commit(const std::function<void()>& rows);
    // Row saves that also refresh the stamp held in memory, so a later catch-up starts there.
    static void SaveSell(Tbl_Aquarium_Sell& row);
    static void SaveFish(const AquariumFish& fish);

    // "fish<n>_<frame>", n = kind - 199 (201 shows picture 0).
    static std::string FishPicture(int kind, int frame);
    // Integer draw in [min, max); equal or reversed bounds give min.
    static int Draw(int min, int max);
    // a + b, held within the int range.
    static int SaturatingAdd(int a, int b);
    // The currency record, or null (logged) when none is loaded.
    static Tbl_New_User_2* Currency();
    // A price table entry, the count clamped into the table.
    template <size_t N>
    static int PriceAt(const int (&table)[N], int count) {
        if (count < 0) count = 0;
        if (count >= static_cast<int>(N)) count = static_cast<int>(N) - 1;
        return table[count];
    }
    // The game's own texts by key, in the current language.
    static std::string Text(const std::string& key);
    static bool Japanese();
};
