#pragma once
#include "platform/Object.h"

// The life counter. Seconds one life takes to come back; the server settings replace it.
class LifeManager : public Platform::Behaviour {
public:
    static inline int CureTime = 900;
};
