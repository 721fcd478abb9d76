#pragma once
#include "platform/Object.h"

// The mini-game template's item manager. Its coin count lives in memory only and is not the
// player's coins.
class ItemManager : public Platform::Behaviour {
public:
    static inline int DebugCoin = 5000;
    static int Coin() { return DebugCoin; }
    static void Coin(int value) { DebugCoin = value; }
};
