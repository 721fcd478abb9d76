#pragma once
#include <string>

#include "platform/Object.h"
#include "platform/Widgets.h"

class AquariumManager;

// One special fish in the tank, one per aquarium slot. Its tbl_aquarium_fish row is saved from
// these fields and the object's local position.
class AquariumFish : public Platform::Behaviour {
public:
    enum class MoveType { Stop = 0, Walk = 1 };

    static constexpr float LimitX = 180;
    static constexpr float LimitTopY = 205;
    static constexpr float LimitBottomY = -205;
    static constexpr float ZLimit = 0.4f;

    Platform::Ref<AquariumManager> aquariumManager;
    Platform::Ref<Platform::Collider> boxCollider;
    Platform::Ref<Platform::GameObject> scaleParent;
    Platform::Ref<Platform::GameObject> hungryPop;
    Platform::Ref<Platform::GameObject> sellParent;
    Platform::Ref<Platform::Sprite> uiSprite;

    int fishNumber = 0;          // the _id of its tbl_aquarium_fish row
    int kindNumber = 1;          // FishKindNumber
    MoveType moveType = MoveType::Stop;
    float moveTimer = 0;
    float moveSpeed = 0.1f;      // world units per second
    float moveSpeedX = 1;
    float moveSpeedY = 1;
    float moveX = 0;
    float moveY = 0;
    std::string fishMotionString1;
    std::string fishMotionString2;
    int motionType = 0;
    float motionTimer = 0.5f;
    float zScale = 1;            // 0.6 far .. 1.4 near; saved as text
    int zDirection = 0;
    int fishGrowth = 0;          // -1 empty, 0 growing, 1 grown
    float growthMaxTime = 30;    // seconds
    float growthRestTime = 30;   // seconds
    int rank = 4;                // AquariumRank: 1 S, 2 A, 3 B, 4 C
    float timeHungry = 30;       // seconds
    float timeHungryMax = 30;    // seconds
    int foodNow = 0;
    int foodMax = 0;
    int sheardCount = 0;         // arrival key
    int foodType = 0;
    int medicineType = 0;
    int other = 0;
    bool goodByeFlg = false;

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AquariumFish>(*this);
    }

    void Initialize(int num, int kind, int growth, float posX, float posY, float scaleZ, int rank, float timeHungry);
    // Finds its parts among its children by name (a clone gets its own, not the template's).
    void Bind();
    void ImageSet();
    static int numberCast(int bigNumber) { return bigNumber - 199; }

    void OnFrame() override;

    void MoveCheck();
    void Limit();
    void MotionChangeCheck();
    void GrowthCheck();
    void HungryCheck();
    void MoveChange();
    void Move();
    // The picture's colour for a depth scale: (c, c, 1).
    static float TintFor(float zScale);
    // The current depth scale, read from the scale node.
    float DepthScale() const;

private:
    Platform::Transform& ScaleNode() const;
};
