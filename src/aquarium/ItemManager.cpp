/*
 * Keeps a working amount, money, apart from the shared coin number. Dummy spending and refunds
 * change only money, and UseMoney writes it back. Each frame the number on the label steps toward
 * money, so a change is counted out on screen instead of jumping.
 */
#include "aquarium/ItemManager.h"

#include <cstdlib>

#include "framework/Debug.h"
#include "online/Service.h"

void ItemManager::OnFirstFrame() {
    CoinPlus = 0;
    money = nowMoney = Coin();
    for (const ObjRef& o : {goldCheck, silverCheck, timeCheck})
        if (Platform::GameObject* g = o.Get()) g->SetActive(false);
}

void ItemManager::OnFrame() {
    const int gap = money - nowMoney;
    // A gap of 250 closes in two steps of 100 and then 50 of 1; the small step keeps the count
    // from overshooting.
    const int step = std::abs(gap) >= 100 ? 100 : 1;
    if (gap > 0) nowMoney += step;
    else if (gap < 0) nowMoney -= step;
    if (Platform::Label* l = dummyMoneyText.Get()) l->text = std::to_string(nowMoney);
    if (CoinPlus > 0) {
        money += CoinPlus;
        CoinPlus = 0;
    }
}

void ItemManager::ItemUseStartButton() {
    UseMoney();
    gameObject()->SetActive(false);
}

void ItemManager::UseMoney() { Coin(money); }

void ItemManager::NoMoney() {
    if (Platform::GameObject* g = shopDialog.Get()) g->SetActive(true);
}

void ItemManager::UseDummyMoney(int value) { money -= value; }

void ItemManager::ReturnDummyMoney(int value) { money += value; }

int ItemManager::MoneyCheck() {
    Morva::WebService::Service::LoadUserStatus(
        [](std::shared_ptr<Morva::WebService::User> user) {
            // A reply without a user leaves LastStatusInt01 as it was.
            if (!user) return;
            Debug::Log(std::to_string(user->int01));
            LastStatusInt01 = user->int01;
        },
        nullptr);
    return -1;
}

void NGUICoinTextSet::OnFrame() {
    if (Platform::Label* l = cointText.Get()) l->text = std::to_string(ItemManager::Coin());
}
