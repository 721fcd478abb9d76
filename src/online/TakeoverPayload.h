#pragma once
// What an account transfer carries: the fourteen user tables in three table objects (written as
// JSON with members and row fields in their fixed order), and the settings string of 29
// preference values, each followed by "_".
#include <optional>
#include <string>
#include <vector>

#include "data/UserTables.h"

struct TakeoverListTable {
    std::vector<Tbl_User> UserList;
    std::vector<Tbl_User_Wool> UserWoolList;
    std::vector<Tbl_User_Sheep> UserSheepList;
    std::vector<Tbl_User_Dog> UserDogList;
    std::vector<Tbl_User_Items> UserItemsList;
    std::vector<Tbl_User_Achieve> UserAchieveList;
};

struct TakeoverListTable2 {
    std::vector<Tbl_Aquarium_Fish> UserAquariumFishList;
    std::vector<Tbl_Aquarium_Sell> UserAquariumSellList;
};

struct TakeoverListTable3 {
    std::vector<Tbl_New_Dog_Picture> UserNewDogPictureList;
    std::vector<Tbl_New_Fish_Picture> UserNewFishPictureList;
    std::vector<Tbl_New_User_2> NewUser2List;
    std::vector<Tbl_Ex_New_Fish_Picture> ExNewFishPictureList;
    std::vector<Tbl_Ex_Achieve> ExAchieveList;
    std::vector<Tbl_Ex_Wool> ExWoolList;
};

namespace TakeoverPayload {

// JSON text, members in their fixed order, row fields in column order.
std::string Write(const TakeoverListTable& t);
std::string Write(const TakeoverListTable2& t);
std::string Write(const TakeoverListTable3& t);

// Strict reading: the text must be a JSON object; each list member present must be an array of
// row objects whose fields have their column's type (text fields may be null). A missing list
// member leaves that list empty; members a row type lacks are skipped. On failure `error` says
// what was wrong (never the values) and `out` is unspecified.
bool Read(const std::string& text, TakeoverListTable& out, std::string& error);
bool Read(const std::string& text, TakeoverListTable2& out, std::string& error);
bool Read(const std::string& text, TakeoverListTable3& out, std::string& error);

// The settings string from the current preference values, the uploader's id at position 22.
std::string BuildSettings();

// The settings string split at every "_", keeping empty parts.
std::vector<std::string> SplitSettings(const std::string& settings);
// Checks the parts the string would restore: with 23 parts or more, positions 0..21 (30 or more:
// also 23..27) that hold ints must be decimal ints. False with a reason otherwise.
bool CheckSettings(const std::vector<std::string>& parts, std::string& error);
// Stores what the string restores (23 parts or more: values 0..21 and the old id; 30 or more: also
// 23..28). `oldGenerateId` is what the old id becomes. Checked parts only (CheckSettings first).
void ApplySettings(const std::vector<std::string>& parts, const std::string& oldGenerateId);

// A decimal int: optional "-" and digits, within int range.
std::optional<int> DecimalInt(const std::string& text);

} // namespace TakeoverPayload
