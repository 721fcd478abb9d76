// Saving, the time catch-up, pause, resume and quit.
#include <chrono>

#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/TimeCustom.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "pond/DavoRevoManager.h"
#include "online/RankingManager.h"
#include "progression/TutorialAquarium.h"
#include "shell/GameScene.h"

using namespace Platform;

namespace {

// Never gives a negative time: an unreadable or future time counts as 0 seconds, so a bad stamp
// cannot add or take away progress. The text and the name serve the log only.
double SecondsSince(const std::optional<DateTime>& then, const std::string& text, const char* what) {
    if (!then) {
        Debug::LogWarning(std::string(what) + ": unreadable time \"" + text + "\"; counted as now");
        return 0;
    }
    // The stored time is local, so it is converted to a clock point before the subtraction. A
    // stamp of 10:00 read at 10:05 gives 300.
    const auto t = WallClock::FromLocal(*then);
    const double s = std::chrono::duration<double>(WallClock::Now() - t).count();
    if (s < 0) {
        // A stored time ahead of the clock (the clock was set back) adds nothing.
        Debug::LogWarning(std::string(what) + ": time \"" + text + "\" lies in the future; counted as now");
        return 0;
    }
    return s;
}

} // namespace

double DavoRevoManager::SecondsSinceDbStamp(const std::string& stamp, const char* what) {
    return SecondsSince(Morva::TimeCustom::ParseDbTimeStamp(stamp), stamp, what);
}

// Texts made by NowTimeText must be read here; database stamps have a parser of their own in
// SecondsSinceDbStamp. Mixing the two could make a time unreadable, and it would then count as 0.
double DavoRevoManager::SecondsSinceTimeText(const std::string& text, const char* what) {
    return SecondsSince(Morva::TimeCustom::ParseDefaultTimeText(text), text, what);
}

std::string DavoRevoManager::NowTimeText() { return Morva::TimeCustom::DefaultTimeText(WallClock::LocalNow()); }

// Writes the whole pond: pending catches first, then the database rows in one scope, then the
// preferences, and last the server totals.
void DavoRevoManager::Save() {
    // Comes before the counting and the writes below, so whatever it changes is part of this save.
    CommitCatches();
    {
        UserSave::SaveScope scope;
        // The kind and catch totals are derived values. They are refreshed here because the player
        // save and SendServer follow and should carry the current figures.
        FishKindCountSet();
        if (!UserSave::NewUser2List.empty()) {
            Tbl_New_User_2& c = UserSave::NewUser2List[0];
            // Each save restarts the cat's waiting time, so OfflineCatchUp measures from the last
            // save and not from the last visit.
            c.cat_attack_time = NowTimeText();
            c.new_total_playtime = UserSave::Truncate(UserSave::NewTotalPlayTimeNow);
        }
        UserSave::SaveUserAll();
        UserSave::SaveDog();
        for (const Ref<Fish>& f : fishList)
            if (f) UserSave::SaveFish(*f);
        UserSave::PictureSave();
        scope.Commit();
    }
    // The preferences are stored apart from the database scope and need their own flush.
    PreferenceStore::Save();
    if (!DebugMode) {
        SendServer();
        RankingManager::InsertRanking();
    }
}

// Sends each total in a separate numbered call, so the numbers have to keep their present meaning.
// Run after Save has refreshed the totals; an empty name is not sent.
void DavoRevoManager::SendServer() {
    using Service = Morva::WebService::Service;
    if (!UserSave::DogName.empty()) Service::UpdateUserName(UserSave::DogName, nullptr, nullptr, nullptr);
    // Totals 7, 8 and 10 come from the currency record. Without one they are left out, so no zero
    // replaces the figures the server holds.
    const Tbl_New_User_2* currency = UserSave::NewUser2List.empty() ? nullptr : &UserSave::NewUser2List[0];
    if (!currency) Debug::LogWarning("SendServer: no currency record loaded; its three totals are not sent");
    Service::UpdateInt01(UserSave::StatusCoin, nullptr, nullptr, nullptr);
    Service::UpdateInt02(UserSave::TotalFishShear, nullptr, nullptr, nullptr);
    Service::UpdateInt03(UserSave::StatusFishKind, nullptr, nullptr, nullptr);
    Service::UpdateInt04(UserSave::DogStroke, nullptr, nullptr, nullptr);
    Service::UpdateInt05(UserSave::Truncate(UserSave::StatusPlayTime), nullptr, nullptr, nullptr);
    Service::UpdateInt06(UserSave::StatusFishMaxBuy, nullptr, nullptr, nullptr);
    if (currency) Service::UpdateInt07(currency->status_asset1, nullptr, nullptr, nullptr);
    if (currency) Service::UpdateInt08(currency->status_asset2, nullptr, nullptr, nullptr);
    Service::UpdateInt09(Utility::LocalGenerateIdUseFlg, nullptr, nullptr, nullptr);
    if (currency) Service::UpdateInt10(currency->int02, nullptr, nullptr, nullptr);
}

void DavoRevoManager::Load() {
    if (Engine::Exists()) Engine::Current().LoadScene(GameScene::Game);
}

void DavoRevoManager::RateGift() {
    // Off and on again, so an effect still showing from an earlier gift starts anew.
    if (GameObject* e = rateEffect.Get()) {
        e->SetActive(false);
        e->SetActive(true);
    }
    // Saved at once: the reload that follows a resume reads the player state back.
    UserSave::StatusConsumeItemHasteGrowthHave += 1;
    UserSave::SaveUserAll();
}

// Pausing stores the state and the time. Resuming reloads the scene unless the player left for a
// video, the rating page or a purchase and came back soon enough.
void DavoRevoManager::PauseResumeRule(bool paused) {
    if (paused) {
        Save();
        UserSave::PauseTime.Set(NowTimeText());
        // Save has already flushed the preferences, but before PauseTime was set, so a second
        // flush is needed to keep the time.
        PreferenceStore::Save();
        return;
    }
    // A resume during the tutorial never reloads here; the flags below are still cleared.
    if (!TutorialAquarium::TutorialAruariumFlg) {
        if (VideoFlg || RateSelectFlg || BillingFlg) {
            // With no stored time the absence is counted from now, which gives about 0 seconds and
            // no reload.
            if (UserSave::PauseTime.Get().empty()) UserSave::PauseTime.Set(NowTimeText());
            const double away = SecondsSinceTimeText(UserSave::PauseTime.Get(), "PauseTime");
            // Up to 600 seconds away keeps the scene as it was; 601 seconds reloads it.
            if (static_cast<float>(away) > 600.0f) Load();
        } else {
            Load();
        }
    }
    if (VideoFlg && videoDialog) videoDialog->SetActive(false);
    VideoFlg = false;
    // The gift depends on the flag, so it comes before the flag is cleared. With all three flags
    // down, the next ordinary resume reloads again.
    if (RateSelectFlg) RateGift();
    RateSelectFlg = false;
    BillingFlg = false;
}

void DavoRevoManager::OnAppPause(bool paused) { PauseResumeRule(paused); }

void DavoRevoManager::OnAppQuit() { Save(); }

// A destroyed scene commits its catches but does not run the full Save.
void DavoRevoManager::OnDestroyed() { CommitCatches(); }

// The steps build on each other: the cat and food steps test the affection and food that step 1
// has already lowered.
void DavoRevoManager::OfflineCatchUp() {
    // 1. Food, affection and dog gum by the time away.
    const double e = SecondsSinceDbStamp(UserSave::LastLoginTime, "LastLoginTime");
    if (e >= 0) {
        const float ef = static_cast<float>(e);
        UserSave::StatusFishFoodGauge -= ef;
        // Dog gum shields the affection for the whole absence, even if it runs out on the way.
        // With 100 seconds of gum and 500 away, the gum ends at 0 and DogLove is unchanged.
        if (UserSave::StatusConsumeItemDogsBoneTime <= 0) {
            UserSave::DogLove -= ef;
        } else {
            UserSave::StatusConsumeItemDogsBoneTime -= ef;
            if (UserSave::StatusConsumeItemDogsBoneTime < 0) UserSave::StatusConsumeItemDogsBoneTime = 0;
        }
    }
    // 2. Cat visits while away.
    bool windowPassed = false;
    int visits = 0;
    if (!UserSave::NewUser2List.empty()) {
        Tbl_New_User_2& c = UserSave::NewUser2List[0];
        // A record without a time starts its wait now, so it brings no visits this time.
        if (c.cat_attack_time.empty()) c.cat_attack_time = NowTimeText();
        // Save writes this same field, so a Save run before this step would leave almost no time
        // to count.
        const float t = static_cast<float>(SecondsSinceTimeText(c.cat_attack_time, "cat_attack_time"));
        const int h = UserSave::MyHouseType();
        const auto& a = MasterSave::DogHouseAttackTimeArray;
        // The house type picks the waiting time and is checked against the table before it is used
        // as an index.
        if (h >= 0 && h < static_cast<int>(a.size()) && a[static_cast<size_t>(h)] <= t) {
            // Counts the table entries reached since the wait ended. With a wait of 3600, 5000
            // seconds away and entries 0, 1000 and 2000, the excess is 1400 and there are 2
            // visits.
            for (float cv : MasterSave::CatAttackNumArray)
                if (cv <= t - a[static_cast<size_t>(h)]) ++visits;
            // Starting the wait again keeps the same absence from being counted twice. It happens
            // even if the dog still has affection and the visits are not replayed.
            c.cat_attack_time = NowTimeText();
            windowPassed = true;
        }
    }
    // 3. The visits are replayed only on a dog with no affection left.
    if (UserSave::DogLove <= 0 && windowPassed && !TutorialAquarium::TutorialAruariumFlg) {
        if (cat) cat->SetActive(true);
        CatForceAttack(visits);
    }
    // 4. No food left.
    if (UserSave::StatusFishFoodGauge <= 0 && !UserSave::DogName.empty() && !TutorialAquarium::TutorialAruariumFlg &&
        noneFoodEffect)
        noneFoodEffect->SetActive(true);
}
