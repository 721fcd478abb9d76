#pragma once
// The mini-game template's coin counter: ItemManager::Coin is a number in memory only, 5000 at
// every start, never saved, and not the player's coins. NGUICoinTextSet shows it on a label.
#include "platform/Object.h"
#include "platform/Widgets.h"

class ItemManager : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<ItemManager>(*this); }
    static constexpr const char* CoinSave = "CoinSave";
    static constexpr int PriceGold = 600;
    static constexpr int PriceSilver = 300;
    static constexpr int PriceTime = 300;
    static constexpr int PricePenetrate = 150;
    static constexpr int PriceMoves = 300;
    static constexpr int PriceFree = 300;

    static inline int DebugCoin = 5000;
    // Added to `money` on the next frame; nothing in the game sets it.
    static inline int CoinPlus = 0;
    static int Coin() { return DebugCoin; }
    static void Coin(int value) { DebugCoin = value; }

    int money = 0;     // the working value
    int nowMoney = 0;  // the value shown
    using ObjRef = Platform::Ref<Platform::GameObject>;
    Platform::Ref<Platform::Label> dummyMoneyText;
    ObjRef goldCheck, silverCheck, timeCheck, shopDialog, goldImage, silverImage;

    void OnFirstFrame() override;
    void OnFrame() override;
    void ItemUseStartButton();
    void UseMoney();
    void NoMoney();
    void UseDummyMoney(int value);
    void ReturnDummyMoney(int value);
    // Asks the game server for the player's status and logs its int01 when it comes; returns -1
    // at once, before any reply.
    static int MoneyCheck();
    // The last status value MoneyCheck heard (nothing reads it).
    static inline int LastStatusInt01 = 0;
};

class NGUICoinTextSet : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NGUICoinTextSet>(*this);
    }
    Platform::Ref<Platform::Label> cointText;
    void OnFrame() override;
};
