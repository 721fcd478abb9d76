#pragma once
// The diamond shop: rainbow drops buy one of twenty fixed packs (coins, growth agents, dog bones,
// a slot pack, golden fish). A pack button opens the confirm dialog; its confirm pays and grants
// in one save, pushes the new drop balance and logs event 19.
#include <array>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Widgets.h"

class DiamondUseDialog;

class DiamondShopManager : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<DiamondShopManager>(*this);
    }
    enum class DetailType : int {
        coins_lv1 = 0, coins_lv2, coins_lv3, coins_lv4, coins_lv5, coins_lv6,
        medicine_lv1, medicine_lv2, medicine_lv3, medicine_lv4, medicine_lv5, sheep_3,
        medicine_lv6, medicine_lv7,
        goldenfish_1, goldenfish_2, goldenfish_3, goldenfish_4, goldenfish_5, goldenfish_6,
    };
    static constexpr int PackCount = 20;
    struct DiamondParameter {
        int useNum = 0;  // drops paid
        int getNum = 0;  // amount the dialog shows
        DetailType detailType = DetailType::coins_lv1;
    };

    DiamondShopManager();

    std::array<DiamondParameter, PackCount> diamonParameterArray;
    DetailType chooseDetailType = DetailType::coins_lv1;
    Platform::Ref<DiamondUseDialog> diamondUseDialog;
    Platform::Ref<Platform::GameObject> diamondNotEnumDialog, successDialog;

    void UseButton(DetailType dt);
    void UseConfirmButton();
    // The two outcomes: granted (saved, then shown, pushed and logged), or too few drops.
    void Success();
    void Failure();

    // The rainbow drops (0 without a currency record).
    static int Drops();

private:
    void CloseDialog();
};

class DiamondUseButton : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<DiamondUseButton>(*this);
    }
    Platform::Ref<DiamondShopManager> diamondShopManager;
    DiamondShopManager::DetailType detailType = DiamondShopManager::DetailType::coins_lv1;
    void OnClick();
    const Platform::MethodTable* Methods() const override;
};

class DiamondUseDialog : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<DiamondUseDialog>(*this);
    }
    Platform::Ref<Platform::Label> useUILabel, getUILabel;
    Platform::Ref<Platform::Sprite> getItemUISprite;
    std::vector<std::string> spriteList;  // by detail type
    void Initialize(const DiamondShopManager::DiamondParameter& dp);
    // "1,000,000".
    static std::string Thousands(long long value);
};
