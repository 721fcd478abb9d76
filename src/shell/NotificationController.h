#pragma once
// The five local notices of the pond and the aquarium (NoticeKind): scheduled when the game
// pauses or quits, by their switches and the times the pond and the aquarium computed, and
// cancelled when the scene starts and when the game resumes. A switch turned off (settings,
// aquarium buttons, a transfer) cancels its notice at once.
#include <array>
#include <string>

#include "device/Notification.h"
#include "platform/Object.h"

enum class NoticeKind { FishFood = 0, DogLove = 1, FishGrowth = 2, AquariumFish = 3, AquariumSell = 4 };

class NotificationController : public Platform::Behaviour {
public:
    // Entry 2 x id is Japanese, 2 x id + 1 English.
    std::array<Morva::Android::Notification::Parameter, 10> Parameters;

    NotificationController();

    void InitNotification();
    void SetNotification();
    // The delay of a notice in ms, or nullopt when its switch or its condition holds it back.
    static std::optional<long long> Delay(NoticeKind kind);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NotificationController>(*this);
    }
};
