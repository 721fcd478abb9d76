#pragma once
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Widgets.h"

class SellManager;
struct Tbl_Aquarium_Sell;

// One card of the stall: a stall row found by its _id and read live every frame.
class SellFish : public Platform::Behaviour {
public:
    Platform::Ref<SellManager> sellManager;
    Platform::Ref<Platform::GameObject> sellButton;
    Platform::Ref<Platform::Sprite> fishBowlUISprite;
    std::vector<Platform::Ref<Platform::GameObject>> rankObjectList;
    Platform::Ref<Platform::Sprite> uiSprite;
    Platform::Ref<Platform::Label> nameUILabel;
    Platform::Ref<Platform::GameObject> soldOutIcon;
    Platform::Ref<Platform::Animator> soldAnimator;
    Platform::Ref<Platform::GameObject> newIcon;
    int number = 0;
    int status = 0;     // the row's status when the card was built
    int kindType = 0;
    int rowId = 0;      // _id of its stall row
    int motionType = 0;
    float motionTimer = 0;

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<SellFish>(*this); }
    const Platform::MethodTable* Methods() const override;

    void Initialize(int iNumber, int status, const std::string& spriteName, const std::string& nameString, int kindType,
                    const Tbl_Aquarium_Sell& row);
    // The live row, or null when the list no longer holds it.
    Tbl_Aquarium_Sell* Row() const;
    void OnFrame() override { Update(); }
    void Update();
    // Finds its parts among its children by name and points its buttons at itself.
    void Bind();
    void OnPointerClick() override { OnClick(); }
    void OnClick();
    void SellDialogNormalButton();
    // Starts the sold animation.
    void PlaySold();
};
