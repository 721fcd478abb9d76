/*
 * Pays one login gift per new server day and shows it in a dialog. The first frame repairs the
 * stored counters, picks the gift card and starts a delayed check, which passes the server's time
 * to Login. Login compares it with the stored day, saves the gift and only then moves the
 * counters. OnFrame afterwards opens the day's icon and rolls the coin figure up. The counters and
 * the date live in preferences and the gift in the user's save, so a database record per paid day
 * reconciles them after an interruption.
 */
#include "progression/LoginBonusManager.h"

#include <algorithm>
#include <cstdio>

#include "aquarium/CurrencyLabels.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "online/Service.h"
#include "platform/PreferenceStore.h"
#include "platform/Value.h"
#include "pond/DavoRevoManager.h"
#include "progression/AchieveJudgement.h"
#include "progression/TutorialAquarium.h"
#include "ui/DialogOpenClose.h"
#include "ui/LocalizeData.h"

using namespace Platform;
using G = LoginBonusManager::GiftType;

// Seven gifts, read by Login at slot ContinuousLoginSub - 1. This card serves players with fewer
// than seven counted logins, the next one everyone else.
const LoginBonusManager::Card LoginBonusManager::LoginBonus1List = {{
    {G::Diamond, 5}, {G::Coin, 200}, {G::Diamond, 5}, {G::Coin, 300}, {G::ItemHasteGrowth, 1}, {G::Coin, 500},
    {G::Diamond, 5}}};
const LoginBonusManager::Card LoginBonusManager::LoginBonus2List = {{
    {G::Coin, 500}, {G::Diamond, 5}, {G::Coin, 1000}, {G::Diamond, 5}, {G::Coin, 1500}, {G::ItemFeverGrowth, 1},
    {G::Coin, 2000}}};
// Both name lists are indexed by the numeric GiftType, so their order must follow that enum.
const std::array<std::string, 6> LoginBonusManager::jpItemNameString = {"コイン", "即成長剤", "超成長剤",
                                                                        "フィーバー成長剤", "犬ガム", "虹の雫"};
const std::array<std::string, 6> LoginBonusManager::usItemNameString = {
    "Coin", "Instant growth agent", "Ultra growth agent", "Fever growth agent", "Dog Gum", "Drops"};

// Exactly one of the three pictures is active for states 1 to 3; any other state hides them all.
void LoginBonusIcon::Show(int state) {
    if (GameObject* o = egg1.Get()) o->SetActive(state == 1);
    if (GameObject* o = egg2.Get()) o->SetActive(state == 2);
    if (GameObject* o = egg3.Get()) o->SetActive(state == 3);
}

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // spares a special case. Years are then grouped into eras of 400, each 146097 days long;
    // subtracting 399 makes negative years round down.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With months counted from March as 0, (153 * month + 2) / 5 gives the days before each: March
    // 0, April 31, May 61. For 1970-01-01 doy is 306 and the function returns 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The default date stands for a server time that could not be had. Seconds are not compared.
bool IsZero(const DateTime& t) { return t.year <= 1 && t.month == 1 && t.day == 1 && t.hour == 0 && t.minute == 0; }

// Counters restored from a transfer may hold anything; they are brought into their ranges.
void Clamp(const PrefInt& p, int lo, int hi, const char* what) {
    const int v = p.Get();
    // A value in range is not written back, so a normal start leaves the preference untouched.
    if (v >= lo && v <= hi) return;
    const int fixed = std::clamp(v, lo, hi);
    Debug::LogWarning(std::string("LoginBonusManager: ") + what + " " + std::to_string(v) + " out of range, taken as " +
                      std::to_string(fixed));
    p.Set(fixed);
}

// Changes memory only; Login calls SaveUserAll right after it within the same save.
void Credit(G type, int n) {
    using AchieveJudgement::SaturatedAdd;
    switch (type) {
        case G::Coin: UserSave::StatusCoin = SaturatedAdd(UserSave::StatusCoin, n); break;
        case G::ItemHasteGrowth:
            UserSave::StatusConsumeItemHasteGrowthHave = SaturatedAdd(UserSave::StatusConsumeItemHasteGrowthHave, n);
            break;
        case G::ItemSuperGrowth:
            UserSave::StatusConsumeItemSuperGrowthHave = SaturatedAdd(UserSave::StatusConsumeItemSuperGrowthHave, n);
            break;
        case G::ItemFeverGrowth:
            UserSave::StatusConsumeItemFeverGrowthHave = SaturatedAdd(UserSave::StatusConsumeItemFeverGrowthHave, n);
            break;
        case G::ItemDogBone:
            UserSave::StatusConsumeItemDogsBoneHave = SaturatedAdd(UserSave::StatusConsumeItemDogsBoneHave, n);
            break;
        case G::Diamond:
            if (UserSave::NewUser2List.empty()) Debug::LogError("LoginBonusManager: no currency record for the drops");
            else UserSave::NewUser2List[0].int02 = SaturatedAdd(UserSave::NewUser2List[0].int02, n);
            break;
    }
}

} // namespace

// Counts from midnight of the stored day, so any time on the next date gives at least 1. Stored 2
// October, now 3 October 00:05 is 86700 seconds, hence 1; 23:59 on 2 October gives 0.
long long LoginBonusManager::DaysSince(int year, int month, int day, const DateTime& today) {
    const long long last = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400;
    const long long now = DaysFromCivil(today.year, static_cast<unsigned>(today.month), static_cast<unsigned>(today.day)) *
                              86400 +
                          today.hour * 3600LL + today.minute * 60LL + today.second;
    return (now - last) / 86400;  // C++ division cuts towards zero
}

std::string LoginBonusManager::ItemName(GiftType type, bool japanese) {
    const auto i = static_cast<size_t>(type);
    if (i >= jpItemNameString.size()) return "";
    return japanese ? jpItemNameString[i] : usItemNameString[i];
}

void LoginBonusManager::OnFirstFrame() {
    // The repairs come before anything is derived from the counters. A month or day of 0 stays
    // legal, because Login reads it as no stored day.
    Clamp(TotalLogin, 0, 1000000, "TotalLogin");
    Clamp(FirstAction, 0, 1, "FirstAction");
    Clamp(Month, 0, 12, "Month");
    Clamp(Day, 0, 31, "Day");
    Clamp(Year, 0, 9999, "Year");
    const int total = TotalLogin.Get();
    // The continuous counters are rebuilt from the total at every start, so missed days do not
    // reset them.
    ContinuousLogin.Set(total);
    // A total of 7 stays 7, 8 becomes 1 and 14 becomes 0. Login adds one and wraps 8 to 1, so
    // after both 7 and 14 logins the next gift is in slot 1.
    ContinuousLoginSub.Set(total > 7 ? total % 7 : total);
    // At a total of 6 the next gift is slot 7 of the first card, 5 Diamond; at 7 it is slot 1 of
    // the second, 500 coins. The labels below come from the same card that Login pays from.
    LoginBonusList = total < 7 ? &LoginBonus1List : &LoginBonus2List;
    for (size_t i = 0; i < LoginBonusList->size(); ++i) {
        const DLB& d = (*LoginBonusList)[i];
        if (i < numUILabelList.size())
            if (Label* l = numUILabelList[i].Get()) l->text = "x" + std::to_string(d.giftNum);
        const auto g = static_cast<size_t>(d.giftType);
        if (i < giftUISpriteList.size() && g < giftSpriteList.size())
            if (Sprite* s = giftUISpriteList[i].Get()) s->spriteName = giftSpriteList[g];
    }
    ShowIcons();
    timer = 1;
    LoginFlg = true;
    LoginBonusCheck(0.3f);
}

void LoginBonusManager::LoginBonusCheck(float wait) { StartRoutine("LoginBonusCheck", CheckRoutine(wait)); }

Routine LoginBonusManager::CheckRoutine(float wait) {
    co_await WaitSeconds{wait};
    // Tested after the wait, so a tutorial or market update that began meanwhile still stops the
    // check.
    if (TutorialAquarium::TutorialAruariumFlg || DavoRevoManager::TutorialFlg || DavoRevoManager::MarketUpdateFlg)
        co_return;
    // The answer may come after the manager is destroyed; the Ref then yields null and the
    // callback leaves.
    Ref<LoginBonusManager> self(this);
    Morva::WebService::Service::LoadServerTime(nullptr, nullptr, [self](DateTime today) {
        LoginBonusManager* m = self.Get();
        if (!m) return;
        if (IsZero(today)) {
            Debug::Log("時間とれないよ：LoginBonus");
            return;
        }
        m->Login(today);
    });
}

bool LoginBonusManager::Login(const DateTime& today) {
    if (GameObject* d = LoginBonusDialog.Get(); d && d->ActiveSelf()) d->SetActive(false);
    const bool first = FirstAction.Get() == 0;
    int year = Year.Get(), month = Month.Get(), day = Day.Get();
    // A first login has no stored day, so a fixed early date is used, which makes any later server
    // date earn a bonus. An unreadable date is treated the same way.
    if (first || month < 1 || day < 1) {
        if (!first) Debug::LogWarning("LoginBonusManager: no readable stored day; taken as the first");
        year = 2014;
        month = 10;
        day = 2;
    }
    const long long days = DaysSince(year, month, day, today);
    // The two differ only for a first login dated no later than that fixed day: the streak
    // advances, but no gift is paid and the total stays.
    const bool counts = days >= 1 || first;
    const bool bonus = days >= 1;

    int cont = ContinuousLogin.Get(), sub = ContinuousLoginSub.Get(), total = TotalLogin.Get();
    if (counts) {
        cont = AchieveJudgement::SaturatedAdd(cont, 1);
        if (++sub > 7) sub = 1;
    }
    char dateText[16];
    std::snprintf(dateText, sizeof dateText, "%04d-%02d-%02d", today.year, today.month, today.day);
    ORMAccess* db = UserSave::oRMAccess.Get();
    // The record is looked up by the same pair that is inserted with the gift below: the date text
    // and the total after this login. Changing one side alone would let an interrupted day be paid
    // twice.
    if (bonus && db) {
        // This very bonus day paid already on this server day (the game was stopped before its
        // counters were written): the counters catch up with the gift, which is not paid again.
        std::optional<ORMAccess::LoginBonusPaid> paid;
        try {
            paid = db->LoginBonusPaidOn(dateText, AchieveJudgement::SaturatedAdd(total, 1));
        } catch (const std::exception& e) {
            Debug::LogWarning(std::string("LoginBonusManager: paid days could not be read: ") + e.what());
            // Without knowing whether the day was paid, nothing is paid or counted. The stored day
            // stays, so a later check can try again.
            ShowIcons();
            return false;
        }
        if (paid) {
            Debug::LogWarning("LoginBonusManager: this server day was paid before; its counters are restored");
            TotalLogin.Set(paid->totalLogin);
            // The larger count is kept, so catching up never lowers the streak.
            ContinuousLogin.Set(std::max(cont, paid->totalLogin));
            ContinuousLoginSub.Set(std::clamp(paid->continuousLoginSub, 1, 7));
            FirstAction.Set(1);
            Year.Set(today.year);
            Month.Set(today.month);
            Day.Set(today.day);
            ShowIcons();
            PreferenceStore::Save();
            return false;
        }
    }
    if (bonus) {
        // The clamp keeps the index within the card's seven entries even if the stored sub-counter
        // was negative.
        const DLB gift = (*LoginBonusList)[static_cast<size_t>(std::clamp(sub, 1, 7) - 1)];
        // Taken before Credit changes the balance, as the starting figure for the roll-up.
        const int coinsBefore = std::max(UserSave::StatusCoin, 0);
        // The gift is saved before any counter moves: a state that cannot be saved counts nothing.
        const bool saved = AchieveJudgement::SaveTierWithGift("LoginBonusManager", [&] {
            Credit(gift.giftType, gift.giftNum);
            UserSave::SaveUserAll();
            if (db) db->InsertLoginBonusPaid(dateText, AchieveJudgement::SaturatedAdd(total, 1), sub);
        });
        // Counters and date are untouched at this point, so the same day can still earn its gift
        // at the next check.
        if (!saved) {
            ShowIcons();
            return false;
        }
        total = AchieveJudgement::SaturatedAdd(total, 1);
        loginFlg = true;
        // Restarts the delay after which OnFrame opens the egg.
        timer = 1;
        const bool jp = LocalizeData::LanguageType == 1;
        const std::string name = ItemName(gift.giftType, jp);
        const std::string n = std::to_string(gift.giftNum);
        if (Label* l = totalUILabel.Get())
            l->text = jp ? "通算ログイン\n" + std::to_string(total) + "日目" : "Login Day " + std::to_string(total) + " !";
        if (Label* l = continuousUILabel.Get())
            l->text = jp ? "連続ログイン\n" + std::to_string(cont) + "日目"
                         : "Consecutive Login Bonus!\n Login Day " + std::to_string(cont) + " !";
        if (Label* l = coinGetUILabel.Get())
            l->text = jp ? name + "を" + n + "個ゲットしました！" : "You got " + n + " " + name + " !";
        // A coin day shows the balance before the gift; it counts up to the new one as the egg opens.
        countOnOpen = gift.giftType == G::Coin;
        countFlg = finalFlg = false;
        dummyCoin = static_cast<float>(coinsBefore);
        if (GameObject* row = coinCountRow.Get()) row->SetActive(countOnOpen);
        if (Label* l = coinCountUILabel.Get()) l->text = RollingBalanceLabel::Figure(dummyCoin);
        if (GameObject* d = LoginBonusDialog.Get()) d->SetActive(true);
        // The history gets the Japanese item name whatever language the player uses.
        AchieveJudgement::SendGiftHistory(ItemName(gift.giftType, true), static_cast<int>(gift.giftType),
                                          gift.giftNum, 1);
    }
    // A server date before the stored one (a clock set back) keeps the later day, so setting it
    // forward again does not pay the same day twice.
    const long long dateStep = DaysFromCivil(today.year, static_cast<unsigned>(today.month), static_cast<unsigned>(today.day)) -
                               DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Compares whole dates because DaysSince rounds towards zero: with 5 October stored and 4
    // October 18:00 now, it gives 0, while dateStep is -1 and the later day is kept.
    if (first || dateStep >= 0) {
        Year.Set(today.year);
        Month.Set(today.month);
        Day.Set(today.day);
    }
    if (counts) {
        FirstAction.Set(1);
        ContinuousLogin.Set(cont);
        ContinuousLoginSub.Set(sub);
        TotalLogin.Set(total);
    }
    ShowIcons();
    PreferenceStore::Save();
    return bonus;
}

void LoginBonusManager::ShowIcons() {
    // With a sub-counter of 3, p is 2: the first two icons get state 3 and lose their coin
    // objects, and the third onwards get state 1. At 0, p is -1 and all seem still to come.
    const int p = ContinuousLoginSub.Get() - 1;
    for (size_t i = 0; i < bonusCoin.size(); ++i)
        if (LoginBonusIcon* icon = bonusCoin[i].Get()) icon->Show(static_cast<int>(i) >= p ? 1 : 3);
    for (size_t i = 0; i < coinParent.size(); ++i)
        if (GameObject* o = coinParent[i].Get()) o->SetActive(static_cast<int>(i) >= p);
}

void LoginBonusManager::OnFrame() {
    // A step per frame, not per second: from 1 it takes about forty frames to fall below -1.
    timer -= 0.05f;
    if (timer < -1 && loginFlg) {
        const int p = ContinuousLoginSub.Get() - 1;
        if (p >= 0 && p < static_cast<int>(bonusCoin.size()))
            if (LoginBonusIcon* icon = bonusCoin[static_cast<size_t>(p)].Get()) icon->Show(2);
        // Called again on each frame until countFlg is up; gifts other than coins never get here.
        if (countOnOpen && !countFlg) CountStart();
    }
    finaltimer -= Time::DeltaTime();
    if (countFlg && !finalFlg) {
        const auto target = static_cast<float>(UserSave::StatusCoin);
        // Each frame covers a twentieth of the remaining gap: from 1000 towards 1500 the first
        // step adds 25. Steps shrink near the end, so the roll stops once it is within one coin
        // instead of waiting for equality.
        dummyCoin += (target - dummyCoin) * 0.05f;
        if (dummyCoin + 1 >= target) {
            finalFlg = true;
            dummyCoin = target - 1;
            finaltimer = 0.3f;
        }
        // The last frame shows the balance itself, not the one below it the step stops at.
        if (Label* l = coinCountUILabel.Get()) l->text = RollingBalanceLabel::Figure(finalFlg ? target : dummyCoin);
    }
}

void LoginBonusManager::TutorialLogin() {
    // Must be cleared first, since CheckRoutine gives up while this flag is set.
    DavoRevoManager::TutorialFlg = false;
    LoginBonusCheck(1);
}

void LoginBonusManager::LoginBonusClose() {
    if (GameObject* d = LoginBonusDialog.Get(); d && d->ActiveSelf()) {
        if (auto* anim = d->GetComponent<DialogOpenClose>()) anim->Tap();
        else d->SetActive(false);
    }
    // The pond's manager is told even when the dialog was already closed or is absent.
    if (DavoRevoManager* m = davoRevoManager.Get()) m->LoginBonusClose();
}

#ifdef VQ_DEVELOPER_BUILD
void LoginBonusManager::DebugLogin() {
    // Plays tomorrow's date by the local clock. Once that day is stored, a second call on the same
    // day finds no new day and pays nothing.
    Login(WallClock::Local(WallClock::Now() + std::chrono::hours(24)));
}
#endif

const MethodTable* LoginBonusManager::Methods() const {
    // Built on the first call and kept for the whole run, so the returned pointer stays valid.
    static const MethodTable table{
        {"TutorialLogin", Method(&LoginBonusManager::TutorialLogin)},
        {"LoginBonusClose", Method(&LoginBonusManager::LoginBonusClose)},
        {"CountStart", Method(&LoginBonusManager::CountStart)},
    };
    return &table;
}
