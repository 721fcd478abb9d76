/*
 * Carries a wheel from the watched video to the saved prize through callbacks and frame steps. The
 * video's success callback books an owed wheel, saves the preferences and builds the segments,
 * whose falling pieces count themselves down until a start is allowed. CatStart then fixes the
 * winner and the braking point, and SpinStep turns the board there frame by frame. The segment
 * reached, held in targetNo, is paid inside one save that also settles the owed count.
 * RouletteFlag, rouletteOkFlag and getItemFlg keep these stages apart, and tween ends return by
 * name through Methods.
 */
#include "progression/RouletteManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "aquarium/NGUILifeRepairManager.h"
#include "data/ServerKeyGet.h"
#include "data/UserSave.h"
#include "device/RewardManager.h"
#include "framework/Debug.h"
#include "framework/TimeCustom.h"
#include "framework/Utility.h"
#include "framework/WeightedDraw.h"
#include "online/Service.h"
#include "online/TableLoaders.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Tween.h"
#include "pond/DavoRevoManager.h"
#include "progression/AchieveJudgement.h"
#include "shell/MainManager.h"
#include "ui/DialogOpenClose.h"
#include "ui/LocalizeData.h"

using namespace Platform;

namespace {

constexpr int kWheelRows = 8;
const char* const kSmallestTime = "0001/01/01 00:00:00";

void SetActive(const Ref<GameObject>& o, bool on) {
    // Acts on a change of state alone, which lets OnFrame call it every frame; an empty reference
    // is ignored.
    if (GameObject* g = o.Get(); g && g->ActiveSelf() != on) g->SetActive(on);
}

// Ticks are 100 ns, so 10,000,000 make a second; the integer division drops the fraction.
std::int64_t Seconds(const DateTime& d) { return Morva::TimeCustom::DateTimeToTicks(d) / 10000000; }

// The pointer leads into the list's own storage, so fetch it anew for each use instead of keeping
// it across a reload of the list.
Tbl_New_User_2* Currency() { return UserSave::NewUser2List.empty() ? nullptr : &UserSave::NewUser2List[0]; }

// Wheels paid so far, kept in the currency record so that a prize and its count are one save.
int PaidSpins() {
    const Tbl_New_User_2* c = Currency();
    return c ? c->int03 : 0;
}

// fmod keeps the sign of its input, so a negative angle needs one more turn: -20 becomes 340. The
// result stays in the range 0 to 360 that SpinStep's fraction relies on.
float NormalisedAngle(float z) {
    z = std::fmod(z, 360.0f);
    if (z < 0) z += 360.0f;
    return z;
}

} // namespace

// ---- RouletteTarget

void RouletteTarget::OnLateFrame() {
    if (GameObject* o = itemObject.Get()) o->transform().SetWorldRotation({0, 0, 0});
}

// ---- rules

std::vector<RouletteManager::RouletteList> RouletteManager::BuiltInRows() {
    return {{1, 1, "コイン", 20, 1, 1, 100},  {2, 1, "アイテム1", 20, 2, 1, 1}, {3, 1, "コイン", 10, 1, 1, 200},
            {4, 1, "アイテム1", 10, 3, 1, 1}, {5, 1, "コイン", 10, 1, 1, 300},  {6, 1, "アイテム1", 10, 4, 1, 1},
            {7, 1, "コイン", 10, 1, 1, 400},  {8, 1, "アイテム1", 10, 5, 1, 1}};
}

std::optional<std::vector<RouletteManager::RouletteList>> RouletteManager::RowsOf(
    const Morva::WebService::RouletteDataObject* reply) {
    if (!reply || reply->list.empty()) return std::nullopt;
    std::vector<RouletteList> rows;
    int dropped = 0;
    // The id is the position in the reply plus one, counted before rows are dropped, so ids can
    // have gaps. Rows with an empty name are skipped without being counted in the warning.
    for (size_t i = 0; i < reply->list.size(); ++i) {
        const auto& s = reply->list[i];
        if (s.name.empty()) continue;
        if (!s.roulette_id) {
            ++dropped;
            continue;
        }
        rows.emplace_back(static_cast<int>(i) + 1, *s.roulette_id, s.name, s.weigth.value_or(0),
                          s.element_category.value_or(static_cast<int>(ElementType::Coin)), s.element_id.value_or(0),
                          s.element_volume.value_or(0));
    }
    if (dropped > 0) Debug::LogWarning("RouletteManager : " + std::to_string(dropped) + " roulette rows without a wheel number were left out");
    if (rows.empty()) return std::nullopt;
    return rows;
}

// The result is never empty, because the built-in rows end the chain of fallbacks. Row order is
// kept, and it decides both the place on the board and the share of the draw.
std::vector<RouletteManager::RouletteList> RouletteManager::WheelRows(const std::vector<RouletteList>& rows, int k) {
    auto of = [&rows](int wheel) {
        std::vector<RouletteList> out;
        for (const RouletteList& r : rows)
            if (r.r_id == wheel) out.push_back(r);
        return out;
    };
    std::vector<RouletteList> out = of(k);
    if (out.empty() && k != 1) out = of(1);
    if (out.empty()) out = BuiltInRows();
    return out;
}

int RouletteManager::WinningSegment(const std::vector<Category>& segments, int ticket) {
    if (segments.empty()) return -1;
    // Percent points: the segments in order, the last one taking what is left of 100.
    std::vector<std::int64_t> weights;
    // The cap at 100 keeps the last weight from going negative. Weights 20, 20 and 10 followed by
    // others put ticket 45 in the third segment, as the totals run 20, 40, 50. Weights 60, 60 and
    // 10 leave the last one 0, and the tickets reach just 40 of the second one's 60.
    std::int64_t before = 0;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        const auto w = static_cast<std::int64_t>(std::max(0.0f, segments[i].percentage));
        weights.push_back(w);
        before = std::min<std::int64_t>(before + w, 100);
    }
    weights.push_back(100 - before);
    const int i = Morva::WeightedDraw::Pick(weights, std::clamp(ticket, 0, 99));
    return i < 0 ? static_cast<int>(segments.size()) - 1 : i;
}

// Integer division counts full wheels: 24 rows make three, so 2 leads to 3 and 3 leads back to 1.
// Fewer than eight rows make none, which also gives 1. The test against the largest int avoids an
// overflow, and a negative count is brought back to 1.
int RouletteManager::NextWheel(int count, size_t rows) {
    int next = count < std::numeric_limits<int>::max() ? count + 1 : 1;
    if (next <= 0) next = 1;
    if (static_cast<long long>(rows / kWheelRows) < next) next = 1;
    return next;
}

// The codes follow ElementType and must stay in step with the cases in GetItem, or the window
// shows another prize than the one given.
std::string RouletteManager::SetSpriteName(int type) {
    switch (type) {
    case 2: return "item_1";
    case 3: return "item_2";
    case 4: return "item_3";
    case 5: return "item_4";
    case 6: return "item_5";
    case 7: return "item_6";
    case 8: return "assets_1";
    case 9: return "assets_2";
    case 10: return "diamond_1";
    default: return "coin_image";
    }
}

// Changes memory alone; the caller wraps it in a save. The returned category is the one really
// used, so an unknown code such as 42 is both given and reported as coins. An amount below 1
// changes nothing but still returns its category.
int RouletteManager::GetItem(int type, int num) {
    if (type < 1 || type > 10) type = static_cast<int>(ElementType::Coin);
    if (num < 1) {
        Debug::LogWarning("RouletteManager.GetItem : a prize amount of " + std::to_string(num) + " gives nothing");
        return type;
    }
    using AchieveJudgement::SaturatedAdd;
    auto currency = [num](int Tbl_New_User_2::*field) {
        if (Tbl_New_User_2* c = Currency()) c->*field = SaturatedAdd(c->*field, num);
    };
    switch (static_cast<ElementType>(type)) {
    case ElementType::ItemHasteGrowth:
        UserSave::StatusConsumeItemHasteGrowthHave = SaturatedAdd(UserSave::StatusConsumeItemHasteGrowthHave, num);
        break;
    case ElementType::ItemSuperGrowth:
        UserSave::StatusConsumeItemSuperGrowthHave = SaturatedAdd(UserSave::StatusConsumeItemSuperGrowthHave, num);
        break;
    case ElementType::ItemFeverGrowth:
        UserSave::StatusConsumeItemFeverGrowthHave = SaturatedAdd(UserSave::StatusConsumeItemFeverGrowthHave, num);
        break;
    case ElementType::ItemDogsBone:
        UserSave::StatusConsumeItemDogsBoneHave = SaturatedAdd(UserSave::StatusConsumeItemDogsBoneHave, num);
        break;
    case ElementType::ItemRareFeverGrowth: currency(&Tbl_New_User_2::rare_fever_growth_have); break;
    case ElementType::ItemHighQualityGrowth: currency(&Tbl_New_User_2::high_quality_growth_have); break;
    case ElementType::Asset1: currency(&Tbl_New_User_2::status_asset1); break;
    case ElementType::Asset2: currency(&Tbl_New_User_2::status_asset2); break;
    case ElementType::Diamond: currency(&Tbl_New_User_2::int02); break;
    default: UserSave::StatusCoin = SaturatedAdd(UserSave::StatusCoin, num); break;
    }
    return type;
}

// Compares two counters kept in different stores: 3 owed against 2 paid means one wheel is open.
// Without a currency record the paid count reads as 0.
bool RouletteManager::SpinOwed() { return RouletteOwed.Get() > PaidSpins(); }

double RouletteManager::ToRoundDown(double value, int digits) {
    const double k = std::pow(10.0, digits);
    // trunc cuts toward zero, so 123.47 with one digit gives 123.4 and -1.27 gives -1.2.
    return std::trunc(value * k) / k;
}

// With a cool time of 300 and a video watched 100 seconds ago this gives 200. If the clock is set
// back a day the difference grows far past 300, and the cap returns 300. An unreadable stored time
// gives -1, which CoolTimeOver takes as finished.
double RouletteManager::RemainingCoolTime() const {
    const double cool = static_cast<double>(ServerKeyGet::ServerVideoCoolTimeLife.Get()) - videoTimeCorrect;
    // Read once per change of the stored text: this runs every frame.
    const std::string& text = UserSave::RouletteTime.Get();
    if (text != watchedText_) {
        // The text is remembered even when it cannot be parsed, so a bad value is not parsed again
        // on each frame.
        watchedText_ = text;
        const auto watched = Morva::TimeCustom::ParseDefaultTimeText(text);
        watchedSeconds_ = watched ? std::optional<std::int64_t>(Seconds(*watched)) : std::nullopt;
    }
    if (!watchedSeconds_) return -1;
    const double left = static_cast<double>(*watchedSeconds_ + static_cast<std::int64_t>(cool) - Seconds(WallClock::LocalNow()));
    return std::min(left, std::max(cool, 0.0));
}

// Zero still counts as waiting: 0.0 and -0.5 both cut to 0, and the wait ends at -1.
bool RouletteManager::CoolTimeOver(double remaining) { return std::trunc(remaining) < 0; }

// The hour part appears only when it is above zero and is not padded: 3725 gives 1:02:05 and 65
// gives 01:05. Callers check CoolTimeOver first, so negative values do not come here.
std::string RouletteManager::CoolTimeText(double remaining) {
    const long long total = static_cast<long long>(std::trunc(remaining));
    const long long h = total / 3600, m = total / 60 % 60, s = total % 60;
    auto two = [](long long v) {
        std::string t = std::to_string(v);
        return t.size() < 2 ? "0" + t : t;
    };
    return (h > 0 ? std::to_string(h) + ":" : std::string()) + two(m) + ":" + two(s);
}

float RouletteManager::GetEqualPercentage(float defaultValue) const {
    if (DispPercentageEqualFlag && !categoryList.empty()) return defaultValue / static_cast<float>(categoryList.size());
    return defaultValue;
}

void RouletteManager::setRouletteFlag(bool on) {
    RouletteFlag = on;
    // The brake is spread over rotFrame frames, so rotSpeed must hold the starting speed before
    // this call: 20 over 300 frames takes about 0.067 off per frame.
    if (on) minusSpeed = -rotSpeed / rotFrame;
}

// ---- set-up and frames

void RouletteManager::OnFirstFrame() {
    SetActive(activeFalseObject, false);
    SetActive(getItemWindow, false);
    SetActive(backFilter, false);
    RouletteBonusFlag = UserSave::RouletteWatchLimit.Get() > 0;
    ServerRouletteGet();
    const auto stored = Morva::TimeCustom::ParseDefaultTimeText(UserSave::RouletteTime.Get());
    if (!stored) {
        if (!UserSave::RouletteTime.Get().empty())
            Debug::LogWarning("RouletteManager : the stored roulette video time is unreadable; the next video is open");
        // The earliest time lies so far back that the wait counts as over, which opens the next
        // video.
        UserSave::RouletteTime.Set(kSmallestTime);
        PreferenceStore::Save();
    }
    // A watched video's wheel that was never paid (the game ended first) is prepared again.
    if (SpinOwed() && UserSave::StatusCoin != -1) {
        Debug::Log("RouletteManager : a watched video's wheel was not paid yet; it is prepared again");
        TouchStart();
    }
}

void RouletteManager::OnFrame() {
    RouletteBonusFlag = UserSave::RouletteWatchLimit.Get() > 0;
    // The count, the wait and the guard show only in the video dialog: the clock is read while
    // it is open (and the texts are made afresh when it opens).
    if (videoDialog && videoDialog->ActiveInHierarchy()) RouletVideoTimerCheck();
    else shownValid_ = false;
    // True between the end of the fall and the start of the turn. CatStart tests the same two
    // flags itself, since it can also be called by name.
    const bool ready = !RouletteFlag && rouletteOkFlag;
    SetActive(baloon, ready);
    if (GameObject* s = startObject.Get())
        if (auto* c = s->GetComponent<Collider>()) c->SetEnabled(ready);
    SetActive(rouletteButtonObject, RouletteBonusFlag);
    if (RouletteFlag) SpinStep();
}

void RouletteManager::RouletVideoTimerCheck() {
#ifdef VQ_DEVELOPER_BUILD
    if (DavoRevoManager::DebugMode || DavoRevoManager::VideoDebug) {
        UserSave::RouletteTime.Set(kSmallestTime);
        UserSave::RouletteWatchLimit.Set(3);
    }
#endif
    const double r = RemainingCoolTime();
    const bool jp = LocalizeData::LanguageType == 1;
    const int left = UserSave::RouletteWatchLimit.Get();
    // The texts change at most once a second.
    const bool over = CoolTimeOver(r);
    // Once the wait is over the remaining time keeps falling, so it is replaced by a fixed -1;
    // otherwise the comparison below would find a change each second.
    const long long shown = over ? -1 : static_cast<long long>(std::trunc(r));
    if (shownValid_ && shownOver_ == over && shownSecond_ == shown && shownLeft_ == left && shownJp_ == jp) return;
    shownValid_ = true;
    shownOver_ = over;
    shownSecond_ = shown;
    shownLeft_ = left;
    shownJp_ = jp;
    Label* count = videoRestNumUILabel.Get();
    Label* message = videoShowMessageUILabel.Get();
    auto set = [](Label* l, const std::string& text) {
        if (l && l->text != text) l->text = text;
    };
    // The guard over the video button is lifted with the end of the wait, and the remaining count
    // is shown; during the wait both labels carry the countdown instead.
    if (over) {
        SetActive(videoButtonGuarud, false);
        set(count, jp ? "[000000]本日あと" + std::to_string(left) + "回！[-]" : "[000000]Today " + std::to_string(left) + " more times.[-]");
        set(message, jp ? "[603718FF]動画を見てルーレットに\n挑戦しよう！[-]" : "[603718FF]Watch videos to roulette![-]");
        return;
    }
    const std::string t = CoolTimeText(r);
    SetActive(videoButtonGuarud, true);
    set(count, "[ff0000]" + t + "[-]");
    set(message, jp ? "[603718FF]次に回せるまであと[-]\n[ff0000]" + t + "[-]" : "[603718FF]Wait a minute.[-]\n[ff0000]" + t + "[-]");
}

// ---- rows

void RouletteManager::ServerRouletteGet() {
    // The reply may come after this object is gone, so the callback holds a reference that it
    // checks rather than a bare this.
    Ref<RouletteManager> self(this);
    Morva::WebService::RouletteService::LoadRoulette([self](std::shared_ptr<Morva::WebService::RouletteDataObject> reply) {
        if (RouletteManager* m = self.Get()) m->OnRows(reply.get());
    });
}

void RouletteManager::OnRows(const Morva::WebService::RouletteDataObject* reply) {
    auto rows = RowsOf(reply);
    // The rows in use stay in place here, so a wheel already on screen can still be played.
    if (!rows) {
        Debug::Log("RouletteManager : no roulette rows from the server; the roulette button is hidden");
        SetActive(rouletteButtonParent, false);
        return;
    }
    serverRouletteList = std::move(*rows);
    roulette_list = serverRouletteList;
    SetActive(rouletteButtonParent, true);
    // An owed wheel prepared at the start, before these rows came, was made of the built-in rows:
    // made again from the served ones while it is not turning yet.
    const GameObject* panel = activeFalseObject.Get();
    // Each condition protects a wheel that must not be replaced: one that is turning, one already
    // paid, or a panel that is closed. RouletteCount is not moved on again, so the wheel number
    // stays the same.
    if (SpinOwed() && !RouletteFlag && !getItemFlg && panel && panel->ActiveSelf()) TouchStart();
}

// ---- video

void RouletteManager::VideoJudge() {
    if (NGUILifeRepairManager::LifeWatchLimit.Get() <= 0) return;
    const std::int64_t p = ServerKeyGet::ServerVideoCoolTimeBoost.Get();
    // p offer tickets and the rest of 100 refusals.
    if (p >= 100 || (p > 0 && Morva::WeightedDraw::Draw({p}, 100) == 0)) {
        if (GameObject* d = videoDialog.Get()) {
            if (auto* oc = d->GetComponent<DialogOpenClose>()) oc->Open();
            else d->SetActive(true);
        }
    }
}

void RouletteManager::VideoShow() {
    MainManager* mm = MainManager::instanceS.Get();
    RewardManager* rm = mm ? mm->rewardManager.Get() : nullptr;
    if (!rm) {
        Debug::Log("RouletteManager.VideoShow : no main manager; the video is not offered");
        return;
    }
    SetActive(videoDialog, false);
    // The wall stays up until one of the two callbacks takes it down, so GetItem and Error must
    // both do so. Both are registered before Show, which may lead to either of them.
    SetActive(guardWall, true);
    DavoRevoManager::VideoFlg = true;
    Ref<RouletteManager> self(this);
    rm->SetErrorAction(
        [self] {
            if (RouletteManager* m = self.Get()) m->Error();
        },
        this);
    rm->SetAction(
        [self] {
            if (RouletteManager* m = self.Get()) m->GetItem();
        },
        this);
    rm->Show();
}

void RouletteManager::GetItem() {
    SetActive(guardWall, false);
    if (UserSave::RouletteWatchLimit.Get() > 0) UserSave::RouletteWatchLimit.Set(UserSave::RouletteWatchLimit.Get() - 1);
    // Never earlier than the stored time: a clock set back keeps the later one.
    const DateTime now = WallClock::LocalNow();
    const auto stored = Morva::TimeCustom::ParseDefaultTimeText(UserSave::RouletteTime.Get());
    if (!stored || Seconds(*stored) <= Seconds(now)) UserSave::RouletteTime.Set(Morva::TimeCustom::DefaultTimeText(now));
    // The owed wheel and its wheel number reach the disk with the spent budget.
    RouletteOwed.Set(std::max(RouletteOwed.Get(), PaidSpins()) + 1);
    UserSave::RouletteCount.Set(NextWheel(UserSave::RouletteCount.Get(), roulette_list.size()));
    // One save covers the budget, the time, the owed count and the wheel number, and it comes
    // before the wheel is built. A game ended after this point finds the wheel owed at the next
    // start.
    PreferenceStore::Save();
    TouchStart();
}

void RouletteManager::Error() {
    Debug::Log("RouletteManager : no roulette video was watched; nothing counted");
    SetActive(guardWall, false);
}

// ---- wheels

void RouletteManager::ShowPanel() {
    // EndAnime squeezes the panel's height to zero, so the scale has to be restored before the
    // panel is shown again.
    if (GameObject* p = activeFalseObject.Get()) {
        p->transform().localScale = {1, 1, 1};
        p->SetActive(true);
    }
    SetActive(fillterPanelObject, true);
    // The board rests at the centre of its base; a fall cut short by a new wheel starts over.
    if (GameObject* b = board.Get()) {
        b->transform().localEulerAngles = {0, 0, 0};
        b->transform().localPosition = {0, 0, 0};
    }
    // Puts the finger back at its resting place. FallTween takes the current height as the place
    // to land, so a finger caught in mid-fall would otherwise come to rest too high. This is why
    // TouchStart calls ShowPanel before CreateTarget.
    ApplyPose();
}

// A stored wheel number below 1 is read as wheel 1. Clearing videoTimeCorrect makes the next wait
// run for the full cool time.
void RouletteManager::TouchStart() {
    ShowPanel();
    // The wheel number was moved on with the owed wheel (GetItem).
    CreateTarget(std::max(1, UserSave::RouletteCount.Get()));
    SetActive(getItemWindow, false);
    SetActive(backFilter, true);
    videoTimeCorrect = 0;
}

void RouletteManager::CreateTarget(int rouletteNum) {
    // Clearing getItemFlg lets the new wheel be paid, and clearing rouletteOkFlag blocks a start
    // until the pieces have landed. Both happen before the template check, so without a template
    // the wheel cannot be started.
    getItemFlg = false;
    fallCount = 0;
    rouletteOkFlag = false;
    RouletteFlag = false;
    GameObject* tpl = targetTemplate.Get();
    // The finger's present angle becomes the rest angle that FlickFinger and ReturnFinger work
    // from.
    if (GameObject* f = finger.Get()) fingerRotZ = f->transform().localEulerAngles.z;
    if (!tpl) return;
    // The template is switched on while it is copied and hidden again after the loop.
    tpl->SetActive(true);
    for (auto& t : targetList)
        if (RouletteTarget* r = t.Get()) Engine::Destroy(r->gameObject());
    targetList.clear();
    if (!roulette_list.empty()) {
        categoryList.clear();
        for (const RouletteList& r : WheelRows(roulette_list, rouletteNum)) categoryList.emplace_back(r);
    }
    const RouletteTarget* proto = tpl->GetComponent<RouletteTarget>();
    const int baseDepth = proto && proto->frameSprite ? proto->frameSprite->depth : 0;
    const Color baseColor = proto && proto->frameSprite ? proto->frameSprite->color : Color::White();
    const Vector3 iconScale = proto && proto->itemObject ? proto->itemObject->transform().localScale : Vector3{1, 1, 1};
    const size_t n = categoryList.size();
    const float s = n > 0 ? 1.0f / static_cast<float>(n) : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        const Category& c = categoryList[i];
        const float begin = static_cast<float>(i) * s;
        // The last segment ends at exactly 1, so float rounding leaves no gap at the end of the
        // circle.
        const float end = i + 1 == n ? 1.0f : static_cast<float>(i + 1) * s;
        GameObject* copy = GameObject::Instantiate(tpl);
        copy->SetParent(tpl->Parent(), false);
        copy->SetName("RouletteSegment" + std::to_string(i + 1));
        copy->transform().localPosition = tpl->transform().localPosition;
        copy->transform().localScale = tpl->transform().localScale;
        copy->transform().localEulerAngles = tpl->transform().localEulerAngles;
        RouletteTarget* t = copy->GetComponent<RouletteTarget>();
        if (!t) continue;
        // The clone's references still name the template's children: find its own.
        t->frameSprite = ChildWidget<Sprite>(copy, "Frame");
        GameObject* item = copy->FindChild("Item");
        t->itemObject = item;
        t->itemSprite = ChildWidget<Sprite>(copy, "Icon");
        t->itemNum = ChildWidget<Label>(copy, "Num");
        if (Sprite* icon = t->itemSprite.Get()) icon->spriteName = SetSpriteName(c.presentId);
        if (Sprite* f = t->frameSprite.Get()) {
            // Each frame is filled from the start of the circle to its own end and lies one layer
            // below the one before. With eight segments the second is filled to 0.25, and the
            // first, filled to 0.125, covers half of it, leaving one slice visible.
            f->depth = baseDepth - static_cast<int>(i + 1);
            f->fillAmount = end;
            f->color = i % 2 == 1 ? Color::White() : baseColor;
        }
        if (Label* l = t->itemNum.Get()) l->text = "x" + std::to_string(c.itemNum);
        if (item) {
            // Places the icon on the middle line of its slice, with 90 degrees added so that the
            // circle starts at the top. For the first of eight the middle is 22.5 degrees, so the
            // angle is 112.5 and a distance of 65 gives about (-25, 60).
            const float a = ((begin + end) / 2 * 360.0f + 90.0f) * 3.14159265f / 180.0f;
            item->transform().localPosition = {distance * std::cos(a), distance * std::sin(a), 0};
        }
        targetList.emplace_back(t);
    }
    tpl->SetActive(false);
    int j = 0;
    for (auto& t : targetList) {
        RouletteTarget* r = t.Get();
        if (!r) continue;
        ++j;
        // Icon and number of a segment share a delay, and each segment starts 0.1 seconds after
        // the one before. Eight segments with board and finger make 18 falls, the last ending
        // after about 2.8 seconds.
        if (Sprite* icon = r->itemSprite.Get()) FallTween(icon->gameObject(), 0.1f * static_cast<float>(j), 0);
        if (Label* l = r->itemNum.Get()) FallTween(l->gameObject(), 0.1f * static_cast<float>(j), 0);
    }
    FallTween(board.Get(), 0, 1);
    FallTween(finger.Get(), 0, 1);
    for (auto& t : targetList)
        if (RouletteTarget* r = t.Get())
            if (GameObject* item = r->itemObject.Get()) item->transform().localScale = iconScale;
    if (n == 0) Debug::LogWarning("RouletteManager : wheel " + std::to_string(rouletteNum) + " has no segments");
}

void RouletteManager::FallTween(GameObject* target, float delay, int easeType) {
    if (!target) return;
    // Counted before the tween starts, so that its end can be matched. A missing target returns
    // earlier and is not counted, as no end would come to balance it.
    ++fallCount;
    Vector3 p = target->transform().localPosition;
    const float restY = p.y;
    p.y = 400;
    target->transform().localPosition = p;
    MoveTo(target, {p.x, restY, p.z},
           {2.0f, delay, easeType == 0 ? Tweener::Method::EaseOutBounce : Tweener::Method::EaseOutBack, this, "FallTweenEnd"});
}

void RouletteManager::FallTweenEnd() {
    --fallCount;
    // The last piece to land allows the start.
    if (fallCount <= 0) rouletteOkFlag = true;
}

// ---- the spin

void RouletteManager::CatStart() {
    if (RouletteFlag || !rouletteOkFlag) return;
    if (categoryList.empty()) {
        Debug::LogWarning("RouletteManager.CatStart : the wheel has no segments; nothing to spin");
        return;
    }
    // Set before setRouletteFlag, which derives the brake from it.
    rotSpeed = 20;
    setRouletteFlag(true);
    const size_t n = categoryList.size();
    const int ticket = Random::Range(0, 100);
    randomPercentage = static_cast<float>(ticket);
    const int i = WinningSegment(categoryList, ticket);
    // A point well inside the segment, so the stop's rounding never reaches a neighbour.
    const float u = 0.1f + 0.8f * Random::Value();
    const float part = 100.0f / static_cast<float>(n);
    const float P = part * static_cast<float>(i) + part * u;
    rotPrizeZ = 3.6f * P;
    const float z0 = board ? board->transform().localEulerAngles.z : 0.0f;
    // Adding z0 cancels the board's starting angle, and 230 balances the brake. From speed 20 over
    // 300 frames the board turns about 3010 degrees past this point, and 3010 + 230 is nine full
    // turns. The third of eight segments with u at 0.5 gives P 31.25 and a braking point of 342.5;
    // the board stops at 247.5, which is the fraction 0.3125. A change of rotSpeed or rotFrame
    // needs a new value here.
    rotPrizeZ += z0 + 230;
    rotTotal = 0;
    minusStart = false;
}

void RouletteManager::SpinStep() {
    GameObject* b = board.Get();
    if (!b) {
        RouletteFlag = false;
        return;
    }
    Vector3& e = b->transform().localEulerAngles;
    e.z = NormalisedAngle(e.z - rotSpeed);
    rotTotal += rotSpeed;
    const float a = static_cast<float>(ToRoundDown(e.z, 1));
    // The board turns toward smaller angles, so the fraction is counted backwards. An angle of 0
    // is treated as 0, since the formula would give 1 and pick the last segment.
    const float d = a == 0 ? 0.0f : 1 - a / 360.0f;
    const int before = targetNo;
    const size_t n = categoryList.size();
    const float s = n > 0 ? 1.0f / static_cast<float>(n) : 1.0f;
    const RouletteTarget* proto = targetTemplate ? targetTemplate->GetComponent<RouletteTarget>() : nullptr;
    const Vector3 iconScale = proto && proto->itemObject ? proto->itemObject->transform().localScale : Vector3{1, 1, 1};
    for (size_t i = 0; i < n && i < targetList.size(); ++i) {
        const float lo = static_cast<float>(i) * s;
        const float hi = i + 1 == n ? 1.0f : static_cast<float>(i + 1) * s;
        GameObject* item = targetList[i] ? targetList[i]->itemObject.Get() : nullptr;
        // Both ends are included, so a fraction exactly on a border matches two segments and the
        // later one stays in targetNo.
        if (lo <= d && d <= hi) {
            if (item) item->transform().localScale = iconScale * 1.5f;
            targetNo = static_cast<int>(i);
        } else if (item) {
            item->transform().localScale = iconScale;
        }
    }
    if (rotTotal >= rotPrizeZ) {
        if (!minusStart) {
            // Frames move in steps of 20 and overshoot the braking point by a varying amount. This
            // adds the missing part once, so braking starts from exactly one step past it: at 360
            // against 342.5 it turns 2.5 more, making 362.5.
            e.z = NormalisedAngle(e.z - (rotSpeed - (rotTotal - rotPrizeZ)));
            minusStart = true;
        }
        rotSpeed += minusSpeed;
    }
    if (rotSpeed <= 0) {
        RouletteFlag = false;
        rouletteOkFlag = false;
        // Rests the board on the cut angle from which targetNo was chosen, so the picture and the
        // prize agree.
        e.z = a == 0 ? 360.0f : a;
        EnterItemOnce(true);
    }
    if (targetNo != before) FlickFinger();
}

void RouletteManager::FlickFinger() {
    GameObject* f = finger.Get();
    if (!f) return;
    // The floor of 1 avoids a division by zero near the stop. At speed 20 the minimums apply, 10
    // degrees in 0.05 seconds; at speed 1 it is 25 degrees in 0.2 seconds. The goal is measured
    // from the rest angle, so flicks that overlap do not add up.
    const float v = std::max(rotSpeed, 1.0f);
    Vector3 to = f->transform().localEulerAngles;
    to.z = fingerRotZ + std::max(fingerMove / v, moveMin);
    RotateTo(f, to, {std::max(fingerTime / v, timeMin), 0, Tweener::Method::EaseOutBack, this, "ReturnFinger"});
}

void RouletteManager::ReturnFinger() {
    GameObject* f = finger.Get();
    if (!f) return;
    const float v = std::max(rotSpeed, 1.0f);
    Vector3 to = f->transform().localEulerAngles;
    to.z = fingerRotZ;
    // Names no end method, so the flick ends here.
    RotateTo(f, to, {std::max(fingerTime / v, timeMin), 0, Tweener::Method::EaseOutBack});
}

// ---- the prize

void RouletteManager::EnterItemOnce(bool force) {
    // After the extra wheel of TwitterSuccsess the control's own call does nothing, while the stop
    // of the spin passes force and still pays.
    if (replay && !force) return;
    if (targetNo < 0 || targetNo >= static_cast<int>(categoryList.size())) return;
    const Category& c = categoryList[static_cast<size_t>(targetNo)];
    if (Sprite* s = getItemSprite.Get()) s->spriteName = SetSpriteName(c.presentId);
    if (Label* l = getItemLabel.Get()) l->text = "x" + std::to_string(c.itemNum);
    SetActive(getItemWindow, true);
    GetItem(true);
}

bool RouletteManager::GetItem(bool /*sceneLoadFlag*/) {
    // The stop, EnterItem and EndFinish can all reach this point for one wheel; the flag lets the
    // first saved call pay and the later ones return true. A refused save leaves it unset, so
    // closing the panel tries again.
    if (getItemFlg) return true;
    if (targetNo < 0 || targetNo >= static_cast<int>(categoryList.size())) return false;
    const Category c = categoryList[static_cast<size_t>(targetNo)];
    const bool owed = SpinOwed();
    const int owedSerial = RouletteOwed.Get();
    int category = 1;
    const bool saved = AchieveJudgement::SaveTierWithGift("RouletteManager.GetItem", [&] {
        category = GetItem(c.presentId, c.itemNum);
        // The paid count is set inside the same save as the prize, so one cannot be stored without
        // the other. It takes the owed count itself, after which SpinOwed is false. A wheel that
        // was not owed leaves it alone.
        if (owed)
            if (Tbl_New_User_2* cur = Currency()) cur->int03 = owedSerial;
        UserSave::SaveUserAll();
    });
    if (!saved) {
        Debug::LogWarning("RouletteManager.GetItem : the prize could not be saved; nothing granted");
        return false;
    }
    getItemFlg = true;
    if (!DavoRevoManager::DebugMode) {
        Morva::WebService::CommonHistory h;
        h.type = 16;
        h.string01 = Utility::GenerateId.Get();
        h.string02 = UserSave::DogName;
        h.int01 = category;
        h.int02 = c.itemNum;
        h.int03 = UserSave::RouletteCount.Get();
        h.int30 = Utility::VersionCode();
        Morva::WebService::Service::InsertCommonHistory(h);
    }
    return true;
}

void RouletteManager::EndAnime() {
    // Closing is refused during the turn, as targetNo would still be changing when EndFinish pays.
    if (RouletteFlag) return;
    GameObject* p = activeFalseObject.Get();
    SetActive(backFilter, false);
    if (!p) {
        EndFinish();
        return;
    }
    Vector3 to = p->transform().localScale;
    to.y = 0;
    ScaleTo(p, to, {0.5f, 0, Tweener::Method::EaseInBack, this, "EndFinish"});
}

void RouletteManager::EndFinish() {
    SetActive(activeFalseObject, false);
    SetActive(fillterPanelObject, false);
    GetItem(true);
}

// Gives one extra wheel per life of this object, with the rows of wheel 1. It touches neither the
// owed count nor the wheel number, so the order of the video wheels goes on unchanged.
void RouletteManager::TwitterSuccsess() {
    if (replay) return;
    ShowPanel();
    CreateTarget(1);
    replay = true;
}

void RouletteManager::Change3D() {
    board3DFlag = !board3DFlag;
    ApplyPose();
}

void RouletteManager::ApplyPose() {
    // The tilt goes on the base and the turn on the board itself, so a change of view leaves the
    // spin angle alone.
    if (GameObject* b = boardBase.Get()) b->transform().SetWorldRotation(board3DFlag ? board3DRot : Vector3{0, 0, 0});
    if (GameObject* f = finger.Get()) {
        const Vector3 p = board3DFlag ? finger3DPos : finger2DPos;
        f->transform().localPosition = p;
    }
    if (GameObject* b = baloon.Get()) b->transform().localPosition = board3DFlag ? baloon3DPos : baloon2DPos;
}

const MethodTable* RouletteManager::Methods() const {
    // The tweens name FallTweenEnd, ReturnFinger and EndFinish as text, so a renamed method needs
    // its entry here and the text at the tween changed together. Without FallTweenEnd the wheel
    // would never be ready.
    static const MethodTable t{{"VideoJudge", Method(&RouletteManager::VideoJudge)},
                               {"VideoShow", Method(&RouletteManager::VideoShow)},
                               {"CatStart", Method(&RouletteManager::CatStart)},
                               {"EnterItem", Method(&RouletteManager::EnterItem)},
                               {"EndAnime", Method(&RouletteManager::EndAnime)},
                               {"Change3D", Method(&RouletteManager::Change3D)},
                               {"FallTweenEnd", Method(&RouletteManager::FallTweenEnd)},
                               {"ReturnFinger", Method(&RouletteManager::ReturnFinger)},
                               {"EndFinish", Method(&RouletteManager::EndFinish)}};
    return &t;
}
