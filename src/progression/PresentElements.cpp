/*
 * Turns one present into a change of the saved player state held in memory, or into a call to a
 * scene callback. Type, element and volume are checked in that order before anything changes, so a
 * refused present leaves the state as it was. Nothing is written to disk here; the caller has to
 * save after a true result.
 */
#include "progression/PresentElements.h"

#include <string>

#include "data/UserSave.h"
#include "framework/Debug.h"
#include "progression/AchieveJudgement.h"

namespace PresentElements {

namespace {

void Add(int& value, int n) { value = AchieveJudgement::SaturatedAdd(value, n); }

// The member pointer picks the field, so all currency elements share one check for the record. An
// empty list gives false and changes nothing.
bool Currency(int Tbl_New_User_2::*field, int n) {
    if (UserSave::NewUser2List.empty()) {
        Debug::LogError("Present: no currency record; nothing given");
        return false;
    }
    Add(UserSave::NewUser2List[0].*field, n);
    return true;
}

} // namespace

bool Apply(int presentType, int elementId, int v, const std::function<void()>& fishPlus,
           const std::function<void()>& special) {
    if (presentType != kItem) return false;
    if (elementId == kFishPlus) {
        // The two scene elements are handled before the volume check, so their volume does not
        // matter. A scene without the callback gets false.
        if (fishPlus) fishPlus();
        return static_cast<bool>(fishPlus);
    }
    if (elementId == kSpecial) {
        if (special) special();
        return static_cast<bool>(special);
    }
    if (elementId < 1 || elementId > kLastElement) {
        // Element 0 is refused silently; other unknown numbers are logged.
        if (elementId != 0) Debug::LogWarning("Present: unknown element " + std::to_string(elementId) + "; nothing given");
        return false;
    }
    if (v < 1) {
        Debug::LogWarning("Present: volume " + std::to_string(v) + " of element " + std::to_string(elementId) +
                          "; nothing given");
        return false;
    }
    switch (elementId) {
        case 1: Add(UserSave::StatusCoin, v); return true;
        case 2: Add(UserSave::StatusConsumeItemHasteGrowthHave, v); return true;
        case 3: Add(UserSave::StatusConsumeItemSuperGrowthHave, v); return true;
        case 4: Add(UserSave::StatusConsumeItemFeverGrowthHave, v); return true;
        case 5: Add(UserSave::StatusConsumeItemDogsBoneHave, v); return true;
        // Gives the full volume of each of the three growth items: a volume of 2 adds 2 to all
        // three, not 2 in total.
        case 8:
            Add(UserSave::StatusConsumeItemHasteGrowthHave, v);
            Add(UserSave::StatusConsumeItemSuperGrowthHave, v);
            Add(UserSave::StatusConsumeItemFeverGrowthHave, v);
            return true;
        case 9: return Currency(&Tbl_New_User_2::rare_fever_growth_have, v);
        case 10: return Currency(&Tbl_New_User_2::high_quality_growth_have, v);
        case 11: return Currency(&Tbl_New_User_2::status_asset1, v);
        case 12: return Currency(&Tbl_New_User_2::status_asset2, v);
        case 13: return Currency(&Tbl_New_User_2::int02, v);
        default: return false;
    }
}

} // namespace PresentElements
