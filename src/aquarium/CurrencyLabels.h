#pragma once
// Labels of the player's balances that roll toward every new value by a tenth of the gap plus one
// per frame and show it truncated: coins, golden fish, silver fish and rainbow drops. A balance
// without a currency record reads 0.
#include <string>

#include "platform/Object.h"
#include "platform/Widgets.h"

class RollingBalanceLabel : public Platform::Behaviour {
public:
    // The label; the one on the same object when not set.
    Platform::Ref<Platform::Label> uILabel;
    float nowCoin = 0;  // the value shown

    void OnEnabled() override;
    void OnFrame() override;
    // One frame's step from `shown` toward `value`.
    static float Roll(float shown, int value);
    // The figure a rolling label shows for `shown`: truncated to an integer.
    static std::string Figure(float shown);
    virtual int Value() const = 0;

protected:
    void ShowNow();
};

class HaveCoinUILabelSet : public RollingBalanceLabel {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<HaveCoinUILabelSet>(*this);
    }
    int Value() const override;
};

class HaveAsset1UILabelSet : public RollingBalanceLabel {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<HaveAsset1UILabelSet>(*this);
    }
    int Value() const override;
};

class HaveAsset2UILabelSet : public RollingBalanceLabel {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<HaveAsset2UILabelSet>(*this);
    }
    int Value() const override;
};

// The rainbow drop balance.
class DiamondTextSet : public RollingBalanceLabel {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<DiamondTextSet>(*this);
    }
    float NowDiamon() const { return nowCoin; }
    void Init() {}
    int Value() const override;
};
