#pragma once
// The lives and the time to the next life on two labels, and the more-lives badge.
// NGUILifeTextSet is the same setter for the atlas-UI labels.
#include "platform/Object.h"
#include "platform/Widgets.h"

class LifeTextSet : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Label> lifeText;     // the time, or "FULL"
    Platform::Ref<Platform::Label> lifeNumText;  // the number of lives
    Platform::Ref<Platform::GameObject> plusIcon;

    void OnFrame() override;
    // "mm:ss" of a whole number of seconds, minutes in total (75:00 for an hour and a quarter).
    static std::string MinutesSeconds(long long seconds);

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }
};

class NGUILifeTextSet : public LifeTextSet {};
