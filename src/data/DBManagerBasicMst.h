#pragma once
#include "platform/Object.h"

// Keeps the master-database holder's object alive over scene loads; the first one wins.
class DBManagerBasicMst : public Platform::Behaviour {
public:
    static inline bool objCreated = false;
    void OnCreated() override;
};
