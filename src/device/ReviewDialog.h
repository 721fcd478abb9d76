#pragma once
// The review prompt's stored state. The pond and the account transfer read and write the same key.
#include "framework/PrefProperty.h"

class ReviewDialog {
public:
    // 0 the prompt was never answered, 1 answered; the setter does not flush.
    static inline const PrefInt AppRateFlg{"AppRateFlgSave"};
};
