/*
 * Holds the label lists that Ext::ToLabel searches, one specialisation per enumeration. Each list
 * is a function-local static, built on the first call and returned by reference, so an edit lasts
 * for the rest of the run.
 */
#include "framework/Ext.h"

// Placeholder ids of the right form until the play-service project issues real ones.
template <>
std::vector<Morva::EnumMember<GooglePlayGamesAchievementId>>& Morva::EnumMembers() {
    using A = GooglePlayGamesAchievementId;
    // Order matters: LocalStageClear50 and UserStageClear50 are both 50, so ToLabel gives the
    // first one's label for either.
    static std::vector<EnumMember<A>> members = {
        {"LocalStageClear50", A::LocalStageClear50, EnumLabelAttribute("CgkIvq0000000001AQ")},
        {"LocalStageClear100", A::LocalStageClear100, EnumLabelAttribute("CgkIvq0000000002AQ")},
        {"UserStageClear50", A::UserStageClear50, EnumLabelAttribute("CgkIvq0000000003AQ")},
        {"UserStageClear100", A::UserStageClear100, EnumLabelAttribute("CgkIvq0000000004AQ")},
        {"StageCreate", A::StageCreate, EnumLabelAttribute("CgkIvq0000000005AQ")},
    };
    return members;
}

template <>
std::vector<Morva::EnumMember<GooglePlayGamesLeaderboardId>>& Morva::EnumMembers() {
    using L = GooglePlayGamesLeaderboardId;
    static std::vector<EnumMember<L>> members = {
        {"UserStageClear", L::UserStageClear, EnumLabelAttribute("CgkIvq0000000006AQ")},
    };
    return members;
}
