#pragma once
// The aquarium's exchange window: golden fish for silver fish in one of six fixed packs (larger
// packs give more silver fish per golden fish). Each exchange is saved at once and logged.
#include <array>

#include "platform/Object.h"
#include "platform/Widgets.h"

class AssetChangeDialog : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AssetChangeDialog>(*this);
    }
    std::array<int, 6> exChangeNum1Array{10, 50, 100, 200, 300, 500};           // golden fish paid
    std::array<int, 6> exChangeNum2Array{1000, 5250, 11000, 22800, 36000, 63500};  // silver fish received
    int num = 0;
    int exChangeAsset1Num = 0, exChangeAsset2Num = 0;
    Platform::Ref<Platform::GameObject> exChangeDialog;
    Platform::Ref<Platform::Label> exChangeAsset1UILabel, exChangeAsset2UILabel;

    void ExChangeSelectButton(int i);
    void ExChangeConfirmButton();
    const Platform::MethodTable* Methods() const override;
};
