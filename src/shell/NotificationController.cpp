/*
 * Turns times kept by UserSave, DavoRevoManager and AquariumManager into device notices. One
 * number, 0 to 4, is at once the NoticeKind, the row of the text table and the id given to the
 * system, so the three must stay in step. SetNotification asks Delay about each id and schedules
 * those that get a value, while InitNotification takes them back. OnFrame only watches the
 * switches.
 */
#include "shell/NotificationController.h"

#include "aquarium/AquariumManager.h"
#include "data/UserSave.h"
#include "framework/Utility.h"
#include "platform/Notices.h"
#include "pond/DavoRevoManager.h"

using Morva::Android::Notification;

namespace {

// A stored 0 means the notice is on; other values hold it back. The return after the switch serves
// values outside the enum.
const PrefInt& Switch(NoticeKind kind) {
    switch (kind) {
    case NoticeKind::FishFood: return UserSave::KeyFishFoodNotice;
    case NoticeKind::DogLove: return UserSave::KeyDogLoveNotice;
    case NoticeKind::FishGrowth: return UserSave::KeyFishGrowthNotice;
    case NoticeKind::AquariumFish: return UserSave::KeyAquariumFishNotice;
    case NoticeKind::AquariumSell: return UserSave::KeyAquariumSellNotice;
    }
    return UserSave::KeyFishFoodNotice;
}

// Single precision, cut toward zero.
long long Ms(float seconds) { return static_cast<long long>(seconds * 1000.0f); }

} // namespace

NotificationController::NotificationController() {
    static const char* const texts[5][2] = {
        {"エサがきれています。補充しましょう！", "Food is no longer."},
        {"番犬の愛情度が足りていません！猫に襲われてしまいます！",
         "Dog of affection degree is not enough! Davorevo will be attacked by a cat!"},
        {"ダボレボが育ったみたいじゃの", "A davorevo grew up."},
        {"水槽のダボレボが出荷可能になったみたいじゃの", "Davorevo are in the fish tank can now be shipped."},
        {"屋台のダボレボが売れたようじゃの", "Stalls of davorevo was sold."},
    };
    // Row id and column lang land at 2 x id + lang, so the English dog text (1, 1) goes to entry
    // 3.
    for (int id = 0; id < 5; ++id)
        for (int lang = 0; lang < 2; ++lang)
            Parameters[static_cast<size_t>(2 * id + lang)] =
                Notification::Parameter(id, texts[id][lang], "Velloquin", texts[id][lang], 0LL, 0LL);
}

std::optional<long long> NotificationController::Delay(NoticeKind kind) {
    if (Switch(kind).Get() != 0) return std::nullopt;
    switch (kind) {
    case NoticeKind::FishFood: return Ms(UserSave::StatusFishFoodGauge);
    // With DogLove at 6000 this gives 240 seconds, so 240000 ms.
    case NoticeKind::DogLove: return Ms(UserSave::DogLove - 5760.0f);
    case NoticeKind::FishGrowth:
        // The flag is tested before the time is read, so an unset flag schedules nothing, whatever
        // the time holds.
        if (!DavoRevoManager::GrowthNoticeFlg) return std::nullopt;
        return Ms(DavoRevoManager::GrowthNoticeTime);
    case NoticeKind::AquariumFish:
        if (!AquariumManager::AquaiumFishNoticeFlg) return std::nullopt;
        return Ms(AquariumManager::AquaiumFishNoticeTime);
    case NoticeKind::AquariumSell:
        if (!AquariumManager::AquaiumSellNoticeFlg) return std::nullopt;
        return Ms(AquariumManager::AquaiumSellNoticeTime);
    }
    return std::nullopt;
}

void NotificationController::InitNotification() {
    Notification::CancelNotificationAll();
    for (int i = 0; i < static_cast<int>(Parameters.size()); ++i) Notification::CancelNotificationSchedule(i);
}

void NotificationController::SetNotification() {
    const bool japanese = Utility::Japanese();
    for (int id = 0; id < 5; ++id) {
        const auto& p = Parameters[static_cast<size_t>(japanese ? 2 * id : 2 * id + 1)];
        const auto delay = Delay(static_cast<NoticeKind>(id));
        if (!delay) continue;
        Notification::SetNotificationSchedule(id, p.ticker, p.title, p.text, *delay);
    }
}

void NotificationController::OnFirstFrame() { InitNotification(); }

// Polls the switches each frame, so code that turns one off need not call this class. Has limits
// the cancel to ids that still have a notice.
void NotificationController::OnFrame() {
    for (int id = 0; id < 5; ++id)
        if (Switch(static_cast<NoticeKind>(id)).Get() != 0 && Platform::Notices::Has(id))
            Notification::CancelNotificationSchedule(id);
}

void NotificationController::OnAppPause(bool paused) {
    if (paused) SetNotification();
    else InitNotification();
}

void NotificationController::OnAppQuit() { SetNotification(); }
