#pragma once
// Labels on enumeration members, and a throw-if helper.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Morva {

class EnumLabelAttribute {
public:
    explicit EnumLabelAttribute(std::string label) : Label(std::move(label)) {}
    std::string Label;
};

// One member of an enumeration: its name, value and label (none: unlabelled).
template <class E>
struct EnumMember {
    std::string name;
    E value;
    std::optional<EnumLabelAttribute> label;
};

// Specialise for every labelled enumeration; the list is in declaration order and may be edited
// (the labels are configuration data).
template <class E> std::vector<EnumMember<E>>& EnumMembers();

class Ext {
public:
    template <class T, class Predicate, class Error>
    static T ThrowIf(T value, Predicate predicate, const Error& error) {
        if (predicate(value)) throw error;
        return value;
    }

    // The label of the member that value names (the first one declared with that value).
    // Unlabelled: std::invalid_argument "属性が設定されていません。".
    template <class E>
    static std::string ToLabel(E value) {
        const EnumMember<E>* member = nullptr;
        for (const auto& m : EnumMembers<E>())
            if (m.value == value) {
                member = &m;
                break;
            }
        const EnumLabelAttribute* label = member && member->label ? &*member->label : nullptr;
        return ThrowIf(label, [](const EnumLabelAttribute* l) { return l == nullptr; },
                       std::invalid_argument("属性が設定されていません。"))
            ->Label;
    }
};

} // namespace Morva

// The play-service enumerations; their labels are the service's achievement and leaderboard ids.
enum class GooglePlayGamesAchievementId {
    LocalStageClear50 = 50,
    LocalStageClear100 = 100,
    UserStageClear50 = 50,
    UserStageClear100 = 100,
    StageCreate = 1,
};
enum class GooglePlayGamesLeaderboardId {
    UserStageClear = 0,
};

template <> std::vector<Morva::EnumMember<GooglePlayGamesAchievementId>>& Morva::EnumMembers();
template <> std::vector<Morva::EnumMember<GooglePlayGamesLeaderboardId>>& Morva::EnumMembers();
