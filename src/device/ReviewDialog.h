#pragma once
#include "data/PrefProperty.h"

// The ask-for-a-review dialog; its flag says the player has rated the game.
class ReviewDialog {
public:
    // Written without a flush.
    static inline const PrefInt AppRateFlg{"AppRateFlgSave"};
};
