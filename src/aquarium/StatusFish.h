#pragma once
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Widgets.h"

class AquariumFish;
class AquariumManager;
class StatusManager;

// One card of the status screen: a tank slot, read live from its fish.
class StatusFish : public Platform::Behaviour {
public:
    Platform::Ref<AquariumManager> aquariumManager;
    Platform::Ref<StatusManager> statuslManager;
    Platform::Ref<Platform::GameObject> sellIcon;
    std::vector<Platform::Ref<Platform::GameObject>> rankObjectList;  // mark k: rank k + 1
    Platform::Ref<AquariumFish> aquariumFish;
    Platform::Ref<Platform::Sprite> uiSprite;
    Platform::Ref<Platform::Label> nameUILabel;
    int number = 0;
    int status = 0;
    int kindType = 0;
    Platform::Ref<Platform::GameObject> goodByeIcon, goodByeCheck, goodByeMaxFilter;

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<StatusFish>(*this); }
    const Platform::MethodTable* Methods() const override;

    void Initialize(int iNumber, int status, const std::string& spriteName, const std::string& nameString, int kindType,
                    AquariumFish* aquariumFish);
    void OnFrame() override;
    // Finds its parts among its children by name and points its buttons at itself.
    void Bind();
    void OnPointerClick() override { OnClick(); }
    void OnClick();
    void GoodByeFishSetButton();
    // The fish's slot is empty (or its fish is gone).
    bool Empty() const;
};
