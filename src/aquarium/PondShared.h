#pragma once
// The pond's statics the aquarium reads and writes. They belong to the pond's controller; until
// it carries them they live here, under the same names.
#include <string>

#include "framework/PrefProperty.h"

struct PondShared {
    static inline bool BillingFlg = false;
    static inline bool VideoFlg = false;
    static inline bool FishAddGenerateFlg = false;
    static inline const PrefInt SocialHelp{"SocialHelpSave"};
};
