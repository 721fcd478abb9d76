// Presents claimed in the pond.
#include "aquarium/PurchaseGrantTable.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "platform/Clock.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/Engine.h"
#include "pond/DavoRevoManager.h"
#include "progression/PresentElements.h"

using namespace Platform;

void DavoRevoManager::GetGift(int presentType, int elementId, int elementVolume) {
    PresentElements::Apply(presentType, elementId, elementVolume, [this] { GiftFishPlus(); }, [this] { GiftSpecial(); });
}

// The shop's slot pack: the same three rows and the same limit as a bought one.
void DavoRevoManager::GiftFishPlus() {
    if (UserSave::StatusFishMaxBuy >= SlotPack::MaxPacks) return;
    SlotPack::Add();
}

void DavoRevoManager::GiftSpecial() {
    int shown = 0;
    for (const auto& f : fishList)
        if (f) ++shown;
    if (shown == 15) {
        if (ORMAccess* db = UserSave::oRMAccess.Get()) {
            db->InsertUserSheep(15);
            UserSave::UserSheepList = db->GetUserSheep();
        }
        // Slot index 15 is the row numbered 16.
        if (Fish* f = MakeFish(16)) {
            f->Initialize(16, 200, 0, Random::Range(-110.0f, 110.0f), Random::Range(-96.0f, 96.0f), 0);
            f->gameObject()->SetActive(true);
            fishList.emplace_back(f);
        }
    }
    // The gift slot event goes whatever the developer switches.
    Morva::WebService::CommonHistory h;
    h.type = 6;
    h.string01 = Utility::GenerateId.Get();
    h.string02 = UserSave::DogName;
    h.int01 = static_cast<int>(UserSave::UserSheepList.size());
    int ids = 0;
    for (const Tbl_User_Sheep& r : UserSave::UserSheepList) ids += r._id;
    h.int02 = ids;
    h.int30 = Utility::VersionCode();
    Morva::WebService::Service::InsertCommonHistory(h);
}
