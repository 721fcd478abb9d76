#pragma once
// The stray cat's visit: it walks in along the top or the bottom edge, eyes the pond for 2 s,
// then runs off or dashes in and spoils a fish. Positions are local to the cat's area.
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class DavoRevoManager;

class Cat : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }

    enum CatMotionType : int {
        WalkUp = 0, WalkDown = 1, TargettingUp = 2, TargettingDown = 3, Escape = 4, Attack = 5, AttackStep = 6,
    };
    static constexpr int MotionCount = 7;

    Platform::Ref<DavoRevoManager> davoRevoManager;
    std::vector<Platform::Ref<Platform::GameObject>> motionList;
    int catMotionType = WalkUp;
    bool catUp = false;
    bool catRight = false;
    Platform::Vector3 firstPositionRightUp{270, 260, 0};
    Platform::Vector3 firstPositionLeftUp{-270, 260, 0};
    Platform::Vector3 firstPositionRightDown{270, -280, 0};
    Platform::Vector3 firstPositionLeftDown{-270, -280, 0};
    float targettingPositionX = 110;
    float targettingTimer = 2;
    Platform::Vector3 attackStartPosition{320, 80, 0};
    float escapeEndPositionX = 290;
    bool job = false;
    bool attackFlg = false;
    std::vector<Platform::Ref<Platform::Sprite>> motionSpriteList;

    void FirstSet(bool up, bool right);
    void ForceAttack(int min);
    void MotionEnd();
    void MotionChange(int mt);

    void OnFrame() override;
    void TurnCheck();

private:
    // Hidden (at the area's origin, or where it ran off), the visit over and the next one scheduled.
    void EndVisit(bool toOrigin);
};
