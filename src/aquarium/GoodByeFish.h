#pragma once
#include <vector>

#include "platform/Object.h"
#include "platform/Widgets.h"

class AquariumFish;

// One thumbnail of the multi-release dialog.
class GoodByeFish : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Sprite> fishUILabel;  // a picture, despite its name
    Platform::Ref<Platform::Label> nameUILabel;
    std::vector<Platform::Ref<Platform::GameObject>> rankObjectList;
    bool set = false;
    Platform::Ref<AquariumFish> aquariumFish;

    void Initialize(bool set, AquariumFish* af);
    void OnFrame() override;
};
