#pragma once
#include <vector>

#include "online/Service.h"
#include "platform/Object.h"
#include "pond/Fish.h"

// The pond scene's controller. Grows with the pond; for now it holds the switches and the
// slot operations the player-data layer relies on.
class DavoRevoManager : public Platform::Behaviour {
public:
    // Developer switches, off in this build and never changed at run time.
    // The history switch lives with the service that honours it.
    static inline bool& DataNotSend = Morva::WebService::Service::DataNotSend;
    static inline bool DebugMode = false;

    // One fish per slot; entries may go missing with their objects.
    std::vector<Platform::Ref<Fish>> fishList;

    // The pond runs at 60 frames a second and refreshes the server settings on every load.
    void OnCreated() override;

    // UserSave.StatusFishKind = normal kinds caught at least once, UserSave.TotalFishShear = all catches.
    void FishKindCountSet();
    // Copies every live fish into its loaded slot row, ahead of an account transfer.
    void TakeoverFish();
    // Pushes the dog's name and the player's ten totals to the game server; answers are not read.
    void SendServer();
};
