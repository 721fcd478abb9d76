#pragma once
// A placed Ex decoration of the pond; its type feeds the Ex kind lottery while it is shown.
#include "platform/Object.h"

class ExDecorationItem : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<ExDecorationItem>(*this);
    }
    int type = 1;  // 1-based; its item row is 2999 + type in category 30
};
