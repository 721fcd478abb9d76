#include "pond/DavoRevoManager.h"

#include "data/ServerKeyGet.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/Clock.h"

void DavoRevoManager::OnCreated() {
    Platform::Time::SetTargetFrameRate(60);
    ServerKeyGet::GetKey();
}

void DavoRevoManager::FishKindCountSet() {
    int kinds = 0;
    int total = 0;
    for (const Tbl_User_Wool& row : UserSave::UserWoolList) {
        if (row.sheard_count != 0) ++kinds;
        total += row.sheard_count;
    }
    UserSave::StatusFishKind = kinds;
    UserSave::TotalFishShear = total;
}

void DavoRevoManager::TakeoverFish() {
    for (const Platform::Ref<Fish>& fish : fishList)
        if (fish) UserSave::TakeoverFish(*fish);
}

void DavoRevoManager::SendServer() {
    using Service = Morva::WebService::Service;
    if (!UserSave::DogName.empty()) Service::UpdateUserName(UserSave::DogName, nullptr, nullptr, nullptr);
    const Tbl_New_User_2* currency = UserSave::NewUser2List.empty() ? nullptr : &UserSave::NewUser2List[0];
    if (!currency) Debug::LogWarning("SendServer: no currency record loaded; its three totals are not sent");
    Service::UpdateInt01(UserSave::StatusCoin, nullptr, nullptr, nullptr);
    Service::UpdateInt02(UserSave::TotalFishShear, nullptr, nullptr, nullptr);
    Service::UpdateInt03(UserSave::StatusFishKind, nullptr, nullptr, nullptr);
    Service::UpdateInt04(UserSave::DogStroke, nullptr, nullptr, nullptr);
    Service::UpdateInt05(UserSave::Truncate(UserSave::StatusPlayTime), nullptr, nullptr, nullptr);
    Service::UpdateInt06(UserSave::StatusFishMaxBuy, nullptr, nullptr, nullptr);
    if (currency) Service::UpdateInt07(currency->status_asset1, nullptr, nullptr, nullptr);
    if (currency) Service::UpdateInt08(currency->status_asset2, nullptr, nullptr, nullptr);
    Service::UpdateInt09(Utility::LocalGenerateIdUseFlg, nullptr, nullptr, nullptr);
    if (currency) Service::UpdateInt10(currency->int02, nullptr, nullptr, nullptr);
}
