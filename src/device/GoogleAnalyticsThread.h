#pragma once
// The host of the analytics routines: a hidden object that survives scene changes.
#include "platform/Object.h"

namespace VQ {

class GoogleAnalyticsThread : public Platform::Behaviour {
public:
    // Made on the first read: an object named "___GoogleAnalyticsThread".
    static GoogleAnalyticsThread* Instance();

private:
    static inline Platform::Ref<GoogleAnalyticsThread> instance_;
};

} // namespace VQ
