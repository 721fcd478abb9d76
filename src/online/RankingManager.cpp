/*
 * Keeps the day and week counters, uploads them with the totals, and runs the screen that lists
 * the players' rows. Opening the screen starts a chain: a short timer, an upload, a flag raised by
 * its answer, and then OnFrame, which sees the flag and requests the daily list. The reply builds
 * one card per row from a hidden template. Answers can arrive late, so showing_ ties an upload to
 * one opening of the screen and serial_ ties a reply to one list request; an answer with an
 * outdated number is dropped.
 */
#include "online/RankingManager.h"

#include <tuple>

#include "aquarium/NGUILifeRepairManager.h"
#include "data/ServerKeyGet.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/TimeCustom.h"
#include "framework/Utility.h"
#include "online/FlagArt.h"
#include "online/RankingItem.h"
#include "platform/Engine.h"
#include "platform/ScrollView.h"
#include "ui/LocalizeData.h"
#include "online/RankingService.h"
#include "platform/Clock.h"
#include "pond/DavoRevoManager.h"

namespace {

// 86,400 seconds of 10,000,000 ticks each.
constexpr std::int64_t kTicksPerDay = 864000000000LL;

// Tuples compare year first, then month, then day, so 1 January 2024 counts as later than 31
// December 2023 and the time of day plays no part.
auto DateOf(const Platform::DateTime& d) { return std::make_tuple(d.year, d.month, d.day); }

} // namespace

void RankingManager::DayJudge() {
    const auto last = Morva::TimeCustom::ParseDbTimeStamp(UserSave::LastLoginTime);
    if (!last) {
        Debug::LogWarning("RankingManager.DayJudge : the last save time \"" + UserSave::LastLoginTime + "\" is no time stamp; nothing reset");
        return;
    }
    const Platform::DateTime now = Platform::WallClock::LocalNow();
    // The date must be strictly later: a second start on the same day, or a clock set back, leaves
    // the daily counters alone. The refill check takes the day as one sortable number, 5 March
    // 2024 becoming 20240305.
    if (DateOf(now) > DateOf(*last)) {
        RankingFishCatchDaily.Set(0);
        RankingDogStrokeDaily.Set(0);
        // The video budgets refill once per new day: a day later than the last save's and than the
        // last refill's, so a clock set back for one save and restored refills nothing.
        if (NGUILifeRepairManager::TakeRefillDay(now.year * 10000 + now.month * 100 + now.day)) {
            UserSave::RouletteCount.Set(0);
            UserSave::RouletteWatchLimit.Set(ServerKeyGet::ServerVideoCountLimitBoost.Get());
            NGUILifeRepairManager::LifeWatchLimit.Set(ServerKeyGet::ServerVideoCountLimitLife.Get());
        }
    }
    const std::int64_t nowTicks = Morva::TimeCustom::DateTimeToTicks(now);
    // Walks back from today and stops at the day of the last save, which is itself not tested.
    // Saved on Saturday and started on Tuesday, it passes Tuesday and then Monday, so the week is
    // reset; saved on Monday and started on Wednesday, it stops before testing Monday and the week
    // goes on. Seven steps meet every weekday once, so a longer absence needs no further search.
    for (int k = 0; k <= 6; ++k) {
        const Platform::DateTime day = Morva::TimeCustom::TicksToDateTime(nowTicks - k * kTicksPerDay);
        if (DateOf(day) == DateOf(*last)) break;
        if (day.dayOfWeek == 1) {
            RankingFishCatchWeek.Set(0);
            RankingDogStrokeWeek.Set(0);
        }
    }
}

int RankingManager::TotalFishCatch() {
    int total = 0;
    for (const auto& row : UserSave::UserWoolList) total += row.sheard_count;
    return total;
}

void RankingManager::InsertRanking() {
    if (DavoRevoManager::DataNotSend) return;
    // Between a transfer's install and the reload the counters in memory are the old account's.
    if (UserSave::SavesHeld) {
        Debug::LogWarning("RankingManager.InsertRanking : refused until the transferred state is loaded");
        return;
    }
    // The order matters, since all six values are plain numbers: fish week, day and total go out
    // as score, daily and total, dog week, day and total as int01, int02 and int03. RowValue reads
    // the replies by the same assignment.
    auto op = Morva::WebService::RankingService::InsertRanking(
        UserSave::DogName, RankingFishCatchWeek.Get(), RankingFishCatchDaily.Get(), TotalFishCatch(),
        RankingDogStrokeWeek.Get(), RankingDogStrokeDaily.Get(), UserSave::DogStroke);
    // The save on quit sends this last: the counters of the session must still reach the server.
    if (op) op->FinishBeforeQuit();
}

// ---- the ranking screen

namespace {

// The reply value and the own value of a tab.
std::optional<int> RowValue(RankingManager::RankingType kind, RankingManager::DayType day,
                            const Morva::WebService::Ranking::Status& row) {
    using K = RankingManager::RankingType;
    using D = RankingManager::DayType;
    // The week value of the fish list lies in score. For dogs the numbering does not follow
    // DayType: int02 is the day and int01 the week.
    if (kind == K::Fish) return day == D::Daily ? row.daily : day == D::Week ? row.score : row.total;
    return day == D::Daily ? row.int02 : day == D::Week ? row.int01 : row.int03;
}

// Taken from the local counters rather than from the reply, so the player's own value can be shown
// even when no row in the list is theirs.
int OwnValue(RankingManager::RankingType kind, RankingManager::DayType day) {
    using K = RankingManager::RankingType;
    using D = RankingManager::DayType;
    if (kind == K::Fish)
        return day == D::Daily  ? RankingManager::RankingFishCatchDaily.Get()
               : day == D::Week ? RankingManager::RankingFishCatchWeek.Get()
                                : RankingManager::TotalFishCatch();
    return day == D::Daily  ? RankingManager::RankingDogStrokeDaily.Get()
           : day == D::Week ? RankingManager::RankingDogStrokeWeek.Get()
                            : UserSave::DogStroke;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

void SetText(const Platform::Ref<Platform::Label>& l, const std::string& text) {
    if (l) l->text = text;
}

} // namespace

const Platform::MethodTable* RankingManager::Methods() const {
    // OnEnabled and OnDisabled name "ActiveSet" as text, so a method renamed here must be renamed
    // there too. The table is static because its address is handed out.
    static const Platform::MethodTable table{
        {"ActiveSet", Platform::Method(&RankingManager::ActiveSet)},
        {"FishButton", Platform::Method(&RankingManager::FishButton)},
        {"DogButton", Platform::Method(&RankingManager::DogButton)},
        {"DailyButton", Platform::Method(&RankingManager::DailyButton)},
        {"WeekButton", Platform::Method(&RankingManager::WeekButton)},
        {"TotalButton", Platform::Method(&RankingManager::TotalButton)},
        {"UIPanelReset", Platform::Method(&RankingManager::UIPanelReset)},
    };
    return &table;
}

std::string RankingManager::Ordinal(int n) {
    const int lastTwo = n % 100;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" in every hundred: 111 leaves 11 and skips the switch, while 121
    // leaves 21, whose last digit 1 gives "121st".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return std::to_string(n) + suffix;
}

std::string RankingManager::Unit(RankingType kind) {
    // RankingItem::Initialize chooses the same units by itself for the cards, so a change here has
    // to be made there as well.
    if (LocalizeData::LanguageType != 1) return "";
    return kind == RankingType::Fish ? "匹" : "回";
}

void RankingManager::DestroyItems() {
    // A reference may be empty by now, hence the test. The whole card object is destroyed, not
    // just its RankingItem.
    for (auto& item : items_)
        if (item) Platform::Engine::Destroy(item->gameObject());
    items_.clear();
}

void RankingManager::OnEnabled() {
    if (loadingLabel) loadingLabel->SetActive(true);
    if (unavailableLabel) unavailableLabel->SetActive(false);
    GenerateCount = 0;
    // The template only serves as a pattern and stays hidden; ShowReply switches each copy on by
    // itself.
    if (itemTemplate) itemTemplate->gameObject()->SetActive(false);
    SetText(myCountryLabel, "");
    if (myFlagSprite) myFlagSprite->spriteName = "";
    SetText(myRankLabel, "-");
    SetText(myValueLabel, "");
    DestroyItems();
    ++serial_;  // a reply still on its way belongs to the last showing
    ++showing_;
    generateFlg = false;
    CancelInvoke("ActiveSet");  // one opening upload per showing
    Invoke("ActiveSet", 0.4f);
}

void RankingManager::OnDisabled() {
    // A closed screen neither uploads on a pending timer nor rebuilds its list when an answer to the
    // last showing arrives; the next opening starts over.
    CancelInvoke("ActiveSet");
    generateFlg = false;
    ++serial_;
    ++showing_;
}

void RankingManager::ActiveSet() {
    // In debug mode nothing is uploaded and the list is requested at once.
    if (DavoRevoManager::DebugMode) {
        generateFlg = true;
        return;
    }
    // The answer may come after the screen is gone or has been reopened. The reference then tests
    // false, or the copied number no longer equals showing_, and the answer is ignored.
    Platform::Ref<RankingManager> self(this);
    const int showing = showing_;
    Morva::WebService::RankingService::InsertRanking(
        UserSave::DogName, RankingFishCatchWeek.Get(), RankingFishCatchDaily.Get(), TotalFishCatch(),
        RankingDogStrokeWeek.Get(), RankingDogStrokeDaily.Get(), UserSave::DogStroke, nullptr, nullptr,
        [self, showing](Morva::JsonOperation& op) {
            if (self && self->showing_ == showing) self->Set(op);
        });
}

// Only raises the flag; the list request itself goes out from the next OnFrame.
void RankingManager::Set(Morva::JsonOperation&) { generateFlg = true; }

void RankingManager::OnFrame() {
    if (generateFlg) {
        // An opening starts on the daily tab, while rankingType keeps the kind chosen last.
        GenerateItem(DayType::Daily);
        generateFlg = false;
    }
    // Long lists can end the loading notice here; shorter ones rely on ShowReply, which hides it
    // after building the cards.
    if (GenerateCount >= 99 && loadingLabel) loadingLabel->SetActive(false);
    const int kind = static_cast<int>(rankingType);
    // The enum values double as sprite indexes, so reordering RankingType or DayType would light
    // the wrong tab. Refreshing every frame spares the buttons from touching the sprites.
    for (size_t i = 0; i < rankingTypeSprites.size(); ++i)
        if (auto* s = rankingTypeSprites[i].Get()) s->spriteName = static_cast<int>(i) == kind ? tabOnSprite : tabOffSprite;
    const int day = static_cast<int>(dayType);
    for (size_t i = 0; i < dayTypeSprites.size(); ++i)
        if (auto* s = dayTypeSprites[i].Get()) s->spriteName = static_cast<int>(i) == day ? tabOnSprite : tabOffSprite;
    for (const auto& ref : items_) {
        RankingItem* item = ref.Get();
        if (!item || !item->content) continue;
        // World position is used because scrolling moves the cards' parent, not their local
        // places. Only the content is toggled: the card itself stays active, so its position can
        // still be followed and it can come back.
        const float y = item->transform().Position().y;
        const bool inside = y >= -VisibleBand && y <= VisibleBand;
        if (item->content->ActiveSelf() != inside) item->content->SetActive(inside);
    }
}

void RankingManager::GenerateItem(DayType day) {
    dayType = day;
    GenerateCount = 0;
    SetText(myRankLabel, "-");
    const std::string country = Upper(Utility::CountryCode());
    SetText(myCountryLabel, country);
    if (myFlagSprite) myFlagSprite->spriteName = FlagArt::SpriteFor(country);
    SetText(myNameLabel, UserSave::DogName.empty() ? "NO NAME" : UserSave::DogName);
    SetText(myValueLabel, "");
    if (loadingLabel) loadingLabel->SetActive(true);
    if (unavailableLabel) unavailableLabel->SetActive(false);
    DestroyItems();
    // If Daily was request 5 and a quick tap on Week makes request 6, the reply to 5 finds serial_
    // at 6 and changes nothing.
    const int serial = ++serial_;
    Platform::Ref<RankingManager> self(this);
    auto result = [self, serial](std::shared_ptr<Morva::WebService::Ranking> reply) {
        if (self) self->ShowReply(serial, std::move(reply));
    };
    using S = Morva::WebService::RankingService;
    // These choices must agree with RowValue: a dog list ranked by int02 has to show int02, or the
    // cards would appear out of order.
    if (rankingType == RankingType::Fish) {
        if (day == DayType::Daily) S::LoadRankingDaily(result);
        else if (day == DayType::Week) S::LoadRankingWeek(result);
        else S::LoadRankingTotal(result);
    } else {
        if (day == DayType::Daily) S::LoadRankingInt02(result);
        else if (day == DayType::Week) S::LoadRankingInt01(result);
        else S::LoadRankingInt03(result);
    }
}

void RankingManager::ShowReply(int serial, std::shared_ptr<Morva::WebService::Ranking> reply) {
    // Only the latest request's answer belongs on the screen.
    if (serial != serial_) return;
    if (!reply || !reply->list) {
        // Nothing to wait for any more: say so rather than loading for ever.
        if (loadingLabel) loadingLabel->SetActive(false);
        if (unavailableLabel) unavailableLabel->SetActive(true);
        return;
    }
    if (reply->list->empty() || !reply->list->front()) return;
    const std::string me = Utility::GenerateId.Get();
    const std::vector<std::optional<Morva::WebService::Ranking::Status>>& rows = *reply->list;
    RankingItem* templ = itemTemplate.Get();
    // The rank is the row's place in the reply, counted from 1. A null row is skipped but keeps
    // its place: with index 4 null, the next card is still ranked 6 and an empty slot stays above
    // it.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        const auto& row = *rows[i];
        const int rank = static_cast<int>(i) + 1;
        // Tested before the card limit, so a player at index 149 still reads "150th" although
        // cards end at 100. An empty own id is ruled out first, as it would match any row without
        // an id.
        if (!me.empty() && row.generateId == me) SetText(myRankLabel, Ordinal(rank));
        if (i >= MaxCards || !templ) continue;
        Platform::GameObject* card = Platform::GameObject::Instantiate(templ->gameObject());
        Platform::GameObject* parent = templ->gameObject()->Parent();
        card->SetParent(parent, false);
        card->transform().localScale = templ->transform().localScale;
        Platform::Vector3 at = templ->transform().localPosition;
        // Cards hang below the template in steps of CardStep: the third, at index 2, sits 186
        // units lower.
        at.y -= CardStep * static_cast<float>(i);
        card->transform().localPosition = at;
        RankingItem* item = card->GetComponent<RankingItem>();
        if (!item) continue;
        item->Bind();
        item->Initialize(rank, RowValue(rankingType, dayType, row), row.userName, row.updateDatetime,
                         row.countryCode, rankingType == RankingType::Fish ? 0 : 1);
        items_.push_back(item);
        // Switched on last, so the card is already filled and placed when its OnEnabled counts it.
        card->SetActive(true);
    }
    SetText(myValueLabel, std::to_string(OwnValue(rankingType, dayType)) + Unit(rankingType));
    if (loadingLabel) loadingLabel->SetActive(false);
    // Done after the cards exist, so that the view is reset with the new list in place.
    UIPanelReset();
}

void RankingManager::FishButton() {
    if (rankingType == RankingType::Fish) return;
    // Must be set before GenerateItem, which reads it to choose the request. Changing the kind
    // also goes back to the daily list; a tap on the current kind sends nothing.
    rankingType = RankingType::Fish;
    GenerateItem(DayType::Daily);
}

void RankingManager::DogButton() {
    if (rankingType == RankingType::Dog) return;
    rankingType = RankingType::Dog;
    GenerateItem(DayType::Daily);
}

void RankingManager::DailyButton() {
    // GenerateItem stores the new dayType itself, so the period buttons only compare and pass it
    // on.
    if (dayType != DayType::Daily) GenerateItem(DayType::Daily);
}
void RankingManager::WeekButton() {
    if (dayType != DayType::Week) GenerateItem(DayType::Week);
}
void RankingManager::TotalButton() {
    if (dayType != DayType::Total) GenerateItem(DayType::Total);
}

void RankingManager::UIPanelReset() {
    if (scrollView) scrollView->ResetPosition();
}
