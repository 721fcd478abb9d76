#pragma once
// The pond's guard dog: wanders its strip of bank, turns its head, dashes to a double-tapped
// point, is stroked, eats from its bowl, and barks at the cat while its affection is high.
// Each motion is shown by its own child object; positions are local to the dog's area.
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class Cat;
class DavoRevoManager;

class Dog : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }

    enum DogMotionType : int {
        Stop = 0, Walk = 1, Turn = 2, Dash = 3, Stroke = 4, Food = 5,
        BarkStepUp = 6, BarkStepDown = 7, BarkUp = 8, BarkDown = 9, EX = 10,
    };
    static constexpr int MotionCount = 11;

    using ObjRef = Platform::Ref<Platform::GameObject>;
    Platform::Ref<DavoRevoManager> davoRevoManager;
    Platform::Ref<Cat> cat;
    ObjRef fishAchieveManager;
    // Shown while the picture book is open; no book, no extra motions held back.
    ObjRef pictureBookManager;
    std::vector<ObjRef> motionList;    // one per DogMotionType; the last is the extra motion's slot
    std::vector<ObjRef> motionExList;  // the learned motions in record order, then the default extra
    int dogMotionType = Stop;
    int turnType = 0;
    float moveTimer = 0;
    float turnTimer = 0.5f;
    float moveSpeed = 0.1f;
    float moveSpeedX = 1, moveSpeedY = 1;
    float moveX = 0, moveY = 0;
    float limitRightX = 185, limitLeftX = -103, limitTopY = 60, limitBottomY = -40;
    Platform::Vector3 dashTargetPosition{}, dashFirstPosition{};
    float dashMoveTime = 0;
    float dashMoveSpeed = 1.5f;
    bool dashFlg = false;
    float doubleTapTimer = 0;
    float foodNextTimer = 3;
    ObjRef foodGameObject;
    bool barkFlg = false;
    float soundTimer = 0;
    float strokeTimer = 0;
    std::vector<Platform::Ref<Platform::Sprite>> motionSpriteList;

    void DogDashButton(float vec_x, float vec_y, float vec_z);
    void StrokeButton();
    void MotionChange(int mt);

    void OnFrame() override;
    void OnPointerPress(bool down) override;

    void BarkCheck();
    void MoveCheck();
    void MoveChange();
    void Move();
    void Limit();
    void MotionChangeCheck();
    void DogDashCheck();
    // Clamps onto the first bound the dog is beyond (right, left, top, bottom); true when it was.
    bool DushLimit();
    void FoodCheck();
    // Owned dog houses other than the first.
    static int OwnedExtraHouses();

private:
    float dt_ = 0;
    void FaceDash();
    bool PictureBookOpen() const;
};
