#include "online/TakeoverPayload.h"

#include <climits>
#include <variant>

#include <nlohmann/json.hpp>

#include "data/UserSave.h"
#include "device/ReviewDialog.h"
#include "framework/Utility.h"
#include "online/RankingManager.h"
#include "progression/FishAchieveManager.h"
#include "progression/LoginBonusManager.h"

namespace TakeoverPayload {
namespace {

using ordered = nlohmann::ordered_json;

template <class Row>
ordered RowJson(const Row& row) {
    ordered j = ordered::object();
    for (const auto& f : Row::Fields()) {
        const Platform::FieldValue v = f.get(row);
        if (auto* i = std::get_if<std::int64_t>(&v)) j[f.name] = *i;
        else if (auto* d = std::get_if<double>(&v)) j[f.name] = *d;
        else if (auto* s = std::get_if<std::string>(&v)) j[f.name] = *s;
        else j[f.name] = nullptr;
    }
    return j;
}

template <class Row>
void Put(ordered& obj, const char* name, const std::vector<Row>& rows) {
    ordered a = ordered::array();
    for (const Row& r : rows) a.push_back(RowJson(r));
    obj[name] = std::move(a);
}

// One row, strictly: every field present must have its column's kind.
template <class Row>
bool ReadRow(const nlohmann::json& j, Row& out, std::string& error) {
    if (!j.is_object()) {
        error = "a row is not an object";
        return false;
    }
    // Which fields are texts, worked out once per row type.
    static const std::vector<bool> texts = [] {
        std::vector<bool> t;
        const Row defaults{};
        for (const auto& f : Row::Fields()) t.push_back(std::holds_alternative<std::string>(f.get(defaults)));
        return t;
    }();
    const auto& fields = Row::Fields();
    for (size_t k = 0; k < fields.size(); ++k) {
        const auto& f = fields[k];
        const nlohmann::json::const_iterator it = j.find(f.name);
        if (it == j.end()) continue;
        Platform::FieldValue v;
        if (texts[k]) {
            if (it->is_null()) v = std::string();
            else if (it->is_string()) v = it->get_ref<const std::string&>();
            else {
                error = "field " + f.name + " is not text";
                return false;
            }
        } else if (it->is_number_integer()) {
            const long long n = it->get<long long>();
            if (n < INT_MIN || n > INT_MAX) {
                error = "field " + f.name + " is out of range";
                return false;
            }
            v = static_cast<std::int64_t>(n);
        } else {
            error = "field " + f.name + " is not a whole number";
            return false;
        }
        if (!f.set(out, v)) {
            error = "field " + f.name + " cannot be read";
            return false;
        }
    }
    return true;
}

template <class Row>
bool ReadList(const nlohmann::json& obj, const char* name, std::vector<Row>& out, std::string& error) {
    out.clear();
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return true;  // a missing list is an empty one
    if (!it->is_array()) {
        error = std::string(name) + " is not a list";
        return false;
    }
    out.reserve(it->size());
    for (const auto& e : *it) {
        Row r{};
        if (!ReadRow(e, r, error)) {
            error = std::string(name) + ": " + error;
            return false;
        }
        out.push_back(std::move(r));
    }
    return true;
}

bool ParseObject(const std::string& text, nlohmann::json& j, std::string& error) {
    j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

// The int positions of the settings string (6, 22 and 28 are texts).
bool IsIntPosition(size_t i) { return i != 6 && i != 22 && i != 28; }

} // namespace

std::string Write(const TakeoverListTable& t) {
    ordered j = ordered::object();
    Put(j, "UserList", t.UserList);
    Put(j, "UserWoolList", t.UserWoolList);
    Put(j, "UserSheepList", t.UserSheepList);
    Put(j, "UserDogList", t.UserDogList);
    Put(j, "UserItemsList", t.UserItemsList);
    Put(j, "UserAchieveList", t.UserAchieveList);
    return j.dump();
}

std::string Write(const TakeoverListTable2& t) {
    ordered j = ordered::object();
    Put(j, "UserAquariumFishList", t.UserAquariumFishList);
    Put(j, "UserAquariumSellList", t.UserAquariumSellList);
    return j.dump();
}

std::string Write(const TakeoverListTable3& t) {
    ordered j = ordered::object();
    Put(j, "UserNewDogPictureList", t.UserNewDogPictureList);
    Put(j, "UserNewFishPictureList", t.UserNewFishPictureList);
    Put(j, "NewUser2List", t.NewUser2List);
    Put(j, "ExNewFishPictureList", t.ExNewFishPictureList);
    Put(j, "ExAchieveList", t.ExAchieveList);
    Put(j, "ExWoolList", t.ExWoolList);
    return j.dump();
}

bool Read(const std::string& text, TakeoverListTable& out, std::string& error) {
    nlohmann::json j;
    return ParseObject(text, j, error) && ReadList(j, "UserList", out.UserList, error) &&
           ReadList(j, "UserWoolList", out.UserWoolList, error) &&
           ReadList(j, "UserSheepList", out.UserSheepList, error) &&
           ReadList(j, "UserDogList", out.UserDogList, error) &&
           ReadList(j, "UserItemsList", out.UserItemsList, error) &&
           ReadList(j, "UserAchieveList", out.UserAchieveList, error);
}

bool Read(const std::string& text, TakeoverListTable2& out, std::string& error) {
    nlohmann::json j;
    return ParseObject(text, j, error) && ReadList(j, "UserAquariumFishList", out.UserAquariumFishList, error) &&
           ReadList(j, "UserAquariumSellList", out.UserAquariumSellList, error);
}

bool Read(const std::string& text, TakeoverListTable3& out, std::string& error) {
    nlohmann::json j;
    return ParseObject(text, j, error) &&
           ReadList(j, "UserNewDogPictureList", out.UserNewDogPictureList, error) &&
           ReadList(j, "UserNewFishPictureList", out.UserNewFishPictureList, error) &&
           ReadList(j, "NewUser2List", out.NewUser2List, error) &&
           ReadList(j, "ExNewFishPictureList", out.ExNewFishPictureList, error) &&
           ReadList(j, "ExAchieveList", out.ExAchieveList, error) && ReadList(j, "ExWoolList", out.ExWoolList, error);
}

std::string BuildSettings() {
    std::string s;
    auto add = [&s](const std::string& v) { s += v + "_"; };
    auto addInt = [&add](int v) { add(std::to_string(v)); };
    addInt(UserSave::TutorialAquariumStatus.Get());
    addInt(UserSave::AquariumSort.Get());
    addInt(UserSave::SellSort.Get());
    addInt(UserSave::SoundVolume.Get());
    addInt(UserSave::ShopFirstOpen.Get());
    addInt(UserSave::BonusEffect.Get());
    add(UserSave::PauseTime.Get());
    addInt(UserSave::KeyFishFoodNotice.Get());
    addInt(UserSave::KeyDogLoveNotice.Get());
    addInt(UserSave::KeyFishGrowthNotice.Get());
    addInt(LoginBonusManager::Year.Get());
    addInt(LoginBonusManager::Month.Get());
    addInt(LoginBonusManager::Day.Get());
    addInt(LoginBonusManager::ContinuousLogin.Get());
    addInt(LoginBonusManager::TotalLogin.Get());
    addInt(LoginBonusManager::FirstAction.Get());
    addInt(LoginBonusManager::ContinuousLoginSub.Get());
    addInt(ReviewDialog::AppRateFlg.Get());
    addInt(RankingManager::RankingFishCatchWeek.Get());
    addInt(RankingManager::RankingFishCatchDaily.Get());
    addInt(RankingManager::RankingDogStrokeWeek.Get());
    addInt(RankingManager::RankingDogStrokeDaily.Get());
    add(Utility::GenerateId.Get());
    addInt(FishAchieveManager::AchieveRepulse.Get());
    addInt(FishAchieveManager::AchieveDogFood.Get());
    addInt(FishAchieveManager::TakeOverAchieve.Get());
    addInt(UserSave::RouletteCount.Get());
    addInt(UserSave::RouletteWatchLimit.Get());
    add(UserSave::RouletteTime.Get());
    return s;
}

std::vector<std::string> SplitSettings(const std::string& settings) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = settings.find('_', start);
        if (at == std::string::npos) {
            parts.push_back(settings.substr(start));
            return parts;
        }
        parts.push_back(settings.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<int> DecimalInt(const std::string& text) {
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (i == text.size() || text.size() - i > 10) return std::nullopt;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        n = n * 10 + (text[i] - '0');
    }
    if (text[0] == '-') n = -n;
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    return static_cast<int>(n);
}

bool CheckSettings(const std::vector<std::string>& parts, std::string& error) {
    if (parts.size() < 23) return true;  // restores nothing
    const size_t last = parts.size() >= 30 ? 28 : 21;
    for (size_t i = 0; i <= last; ++i) {
        if (!IsIntPosition(i)) continue;
        if (!DecimalInt(parts[i])) {
            error = "settings value " + std::to_string(i) + " is not a decimal int";
            return false;
        }
    }
    return true;
}

void ApplySettings(const std::vector<std::string>& parts, const std::string& oldGenerateId) {
    if (parts.size() < 23) return;
    auto n = [&parts](size_t i) { return DecimalInt(parts[i]).value_or(0); };
    UserSave::TutorialAquariumStatus.Set(n(0));
    UserSave::AquariumSort.Set(n(1));
    UserSave::SellSort.Set(n(2));
    UserSave::SoundVolume.Set(n(3));
    UserSave::ShopFirstOpen.Set(n(4));
    UserSave::BonusEffect.Set(n(5));
    UserSave::PauseTime.Set(parts[6]);
    UserSave::KeyFishFoodNotice.Set(n(7));
    UserSave::KeyDogLoveNotice.Set(n(8));
    UserSave::KeyFishGrowthNotice.Set(n(9));
    LoginBonusManager::Year.Set(n(10));
    LoginBonusManager::Month.Set(n(11));
    LoginBonusManager::Day.Set(n(12));
    LoginBonusManager::ContinuousLogin.Set(n(13));
    LoginBonusManager::TotalLogin.Set(n(14));
    LoginBonusManager::FirstAction.Set(n(15));
    LoginBonusManager::ContinuousLoginSub.Set(n(16));
    ReviewDialog::AppRateFlg.Set(n(17));
    RankingManager::RankingFishCatchWeek.Set(n(18));
    RankingManager::RankingFishCatchDaily.Set(n(19));
    RankingManager::RankingDogStrokeWeek.Set(n(20));
    RankingManager::RankingDogStrokeDaily.Set(n(21));
    UserSave::OldGenerateId.Set(oldGenerateId);
    if (parts.size() < 30) return;
    FishAchieveManager::AchieveRepulse.Set(n(23));
    FishAchieveManager::AchieveDogFood.Set(n(24));
    FishAchieveManager::TakeOverAchieve.Set(n(25));
    UserSave::RouletteCount.Set(n(26));
    UserSave::RouletteWatchLimit.Set(n(27));
    UserSave::RouletteTime.Set(parts[28]);
}

} // namespace TakeoverPayload
