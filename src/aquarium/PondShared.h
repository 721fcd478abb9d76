#pragma once
// The pond's statics the aquarium reads and writes, under the names the aquarium uses.
#include "pond/DavoRevoManager.h"

struct PondShared {
    static inline bool& BillingFlg = DavoRevoManager::BillingFlg;
    static inline bool& VideoFlg = DavoRevoManager::VideoFlg;
    static inline bool& FishAddGenerateFlg = DavoRevoManager::FishAddGenerateFlg;
    static inline const PrefInt& SocialHelp = DavoRevoManager::SocialHelp;
};
