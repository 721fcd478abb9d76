#pragma once
#include "platform/Object.h"

// A companion component of the user-database holder's object; it does nothing of its own.
class DBManagerBasic : public Platform::Behaviour {
public:
    static inline bool objCreated = false;  // never used
};
