#pragma once
// One pond davorevo: an egg that sinks into place, hatches and grows while there is food (or in
// a flash during a fever), swims in short diagonal runs, turns away from the walls and is
// scooped by a touch or a drag once adult or spoiled. Its slot row in tbl_user_sheep is saved
// from these fields and the object's local position (pond coordinates, design pixels).
#include <string>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Triggers.h"
#include "platform/Widgets.h"

class DavoRevoManager;

class Fish : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<Fish>(*this); }

    Platform::Ref<Platform::Sprite> uiSprite;
    Platform::Ref<DavoRevoManager> davoRevoManager;
    Platform::Ref<Platform::Collider> boxCollider;
    int fishNumber = 0;          // slot: the _id of its tbl_user_sheep row
    int kindNumber = 200;        // FishKindNumber
    std::string fishMotionString1, fishMotionString2;
    int movingType = 0;          // 0 idle, 1 swimming, 2 turning on the spot
    int motionType = 0;
    float motionTimer = 0.5f;
    float moveTimer = 0;
    float moveSpeed = 0.1f;      // world units a second
    float moveSpeedX = 1, moveSpeedY = 1;
    float moveX = 0, moveY = 0;
    float limitX = 170, limitTopY = 115, limitBottomY = -115;
    float moveNextTimerU = 0, moveNextTimerR = 0, moveNextTimerD = 0, moveNextTimerL = 0;
    int fishGrowth = 0;          // FishGrowthStage: 0 egg .. 3 adult, 4 spoiled, -1 caught
    float growthMaxTime = 30;    // seconds of growth in total
    float growthRestTime = 30;   // seconds still to go
    float eggTimer = 1;
    int special = 0;             // 1: goes to the aquarium when caught
    Platform::Ref<Platform::GameObject> specialGameObject;

    // Fever growth per frame, independent of the frame time.
    static constexpr float FeverStep = 850.0f / 45.0f;

    void Initialize(int num, int kind, int growth, float posX, float posY, int special);
    void ImageSet();
    bool LimitJudge();
    void WallHitCall(int t);
    void TapSelect();
    static int numberCast(int bigNumber) { return bigNumber - 199; }
    // The sprite names of a stage: "egg", or "fish<n>_<i>".
    static std::string SpriteName(int kind, int stage, int picture);

    void OnFrame() override;
    void OnPointerPress(bool down) override;
    void OnPointerDragOver() override;

    void MoveCheck();
    void MoveChange();
    void Move();
    void Limit();
    void MotionChangeCheck();
    void GrowthCheck();
};

// An invisible trigger along one side of the pond; `vec` names the sides it blocks:
// 1 up and left, 2 up and right, 3 down and right, 4 down and left.
class PondWall : public Platform::TriggerArea {
public:
    int vec = 1;
    void OnTriggerStay(Platform::GameObject& other) override;

private:
    // Each body's fish, found once: a component search every fixed step for every fish at a
    // wall costs more than the rest of the wall.
    std::vector<std::pair<const Platform::GameObject*, Platform::Ref<Fish>>> fishOf_;
};
