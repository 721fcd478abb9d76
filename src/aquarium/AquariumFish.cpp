/*
 * Swims one tank fish around at random while its growth and hunger run down, and shows the outcome
 * on its picture and child marks. MoveChange draws a course (speeds, diagonal, depth direction)
 * and a duration; Move follows it each frame until moveTimer runs out. Depth is kept as a uniform
 * scale on the scale node, mirrored in zScale, and also drives the tint. A cloned fish needs Bind
 * before Initialize, since Initialize writes the scale and picture through the references Bind
 * fills.
 */
#include "aquarium/AquariumFish.h"

#include <cmath>

#include "platform/Clock.h"
#include "progression/TutorialAquarium.h"
#include "framework/SwimBox.h"

using namespace Platform;

// Without a scale node the fish's own transform carries the depth scale, so callers need no null
// check.
Transform& AquariumFish::ScaleNode() const {
    GameObject* node = scaleParent.Get();
    return node ? node->transform() : transform();
}

float AquariumFish::DepthScale() const { return ScaleNode().localScale.z; }

void AquariumFish::Initialize(int num, int kind, int growth, float posX, float posY, float scaleZ, int rank_,
                              float timeHungry_) {
    fishNumber = num;
    kindNumber = kind;
    fishGrowth = growth;
    transform().localPosition = {posX, posY, 0};
    zScale = scaleZ;
    ScaleNode().localScale = {scaleZ, scaleZ, scaleZ};
    rank = rank_;
    timeHungry = timeHungryMax = timeHungry_;
    ImageSet();
}

// Kind 200 casts to 1 and gives "fish1_3" and "fish1_4". Every call also returns the fish to its
// first picture.
void AquariumFish::ImageSet() {
    fishMotionString1 = "fish" + std::to_string(numberCast(kindNumber)) + "_3";
    fishMotionString2 = "fish" + std::to_string(numberCast(kindNumber)) + "_4";
    motionType = 0;
    if (Sprite* s = uiSprite.Get()) s->spriteName = fishMotionString1;
}

void AquariumFish::OnFrame() {
    MoveCheck();
    Limit();
    MotionChangeCheck();
    GrowthCheck();
    HungryCheck();
}

void AquariumFish::MoveCheck() {
    moveTimer -= Time::DeltaTime();
    if (moveTimer < 0)
        MoveChange();
    else
        Move();
}

// The limits apply to the local position, whereas Move steps in world units.
void AquariumFish::Limit() {
    Morva::ClampToSwimBox(transform().localPosition, LimitX, LimitBottomY, LimitTopY, [this] { MoveChange(); });
}

void AquariumFish::MotionChangeCheck() {
    motionTimer -= Time::DeltaTime();
    if (motionTimer < 0 && moveType == MoveType::Walk) {
        motionType = motionType == 0 ? 1 : 0;
        if (Sprite* s = uiSprite.Get()) s->spriteName = motionType == 0 ? fishMotionString1 : fishMotionString2;
        // Faster fish swap pictures sooner: speeds 2 and 2 give 0.175 s, and the slowest draw, 0.5
        // and 0.5, gives 2.05 s. MoveChange never draws a zero speed, so the divisions hold.
        motionTimer = 0.5f / moveSpeedX / moveSpeedY + 0.05f;
    }
}

// Only growth 0 can become 1; an empty slot stays at -1. The tutorial stops this countdown but not
// the hunger one.
void AquariumFish::GrowthCheck() {
    if (!TutorialAquarium::TutorialAruariumFlg) growthRestTime -= Time::DeltaTime();
    if (growthRestTime < -10) growthRestTime = -10;
    if (fishGrowth == 0 && growthRestTime < 0) fishGrowth = 1;
    if (GameObject* mark = sellParent.Get()) mark->SetActive(growthRestTime < 0);
}

void AquariumFish::HungryCheck() {
    timeHungry -= Time::DeltaTime();
    if (timeHungry < -10) timeHungry = -10;
    if (GameObject* pop = hungryPop.Get()) pop->SetActive(timeHungry < 0);
}

void AquariumFish::MoveChange() {
    moveTimer = Random::Range(0.5f, 2.0f);
    moveSpeedX = Random::Range(0.5f, 3.0f);
    moveSpeedY = Random::Range(0.5f, 3.0f);
    // Each axis has an even chance of being redrawn from a faster range.
    if (Random::Range(0, 2) == 0) moveSpeedX = Random::Range(1.5f, 3.2f);
    if (Random::Range(0, 2) == 0) moveSpeedY = Random::Range(1.5f, 3.2f);
    static constexpr int dirs[5][2] = {{0, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    int d = Random::Range(0, 5);
    moveX = static_cast<float>(dirs[d][0]);
    moveY = static_cast<float>(dirs[d][1]);
    moveType = d == 0 ? MoveType::Stop : MoveType::Walk;
    ImageSet();
    // Keeping the depth is always a candidate. A walking fish may also recede from 0.6 upwards or
    // approach up to 1.4; a stopped fish has n = 1 and keeps its depth.
    int candidates[3] = {0, 0, 0};
    int n = 1;
    if (moveType == MoveType::Walk) {
        if (zScale >= 0.6f) candidates[n++] = -1;
        if (zScale <= 1.4f) candidates[n++] = 1;
    }
    zDirection = candidates[Random::Range(0, n)];
}

void AquariumFish::Move() {
    const float dt = Time::DeltaTime();
    Vector3 w = transform().Position();
    w.x += moveSpeed * moveSpeedX * dt * moveX;
    w.y += moveSpeed * moveSpeedY * dt * moveY;
    transform().SetPosition(w);
    if (moveX != 0 && moveY != 0) {
        if (Sprite* s = uiSprite.Get()) {
            Vector3& sc = s->transform().localScale;
            // Swimming right needs a negative x scale. Taking the absolute value first keeps the
            // size and stops the sign from flipping every frame.
            sc.x = std::fabs(sc.x) * (moveX >= 0 ? -1.0f : 1.0f);
        }
    }
    if (zDirection != 0) {
        Transform& node = ScaleNode();
        // A fixed step per frame, not scaled by the frame time.
        float step = (moveSpeedX + moveSpeedY) * static_cast<float>(zDirection) / 10000.0f;
        float s = node.localScale.z + step;
        if (s > 1.4f) s = 1.4f;
        // The smallest allowed scale depends on height: 1.0 at y = -205, 0.8 at y = 0 and 0.6 at y
        // = 205, so a fish near the bottom cannot look far away.
        float h = 1.0f - (transform().localPosition.y + 205.0f) * ZLimit / 410.0f;
        if (s < h) s = h;
        node.localScale = {s, s, s};
        zScale = s;
    }
    if (Sprite* s = uiSprite.Get()) {
        float c = TintFor(zScale);
        if (c > 1) c = 1;
        s->color = {c, c, 1, 1};
    }
}

// Scale 0.6 gives 130 / 255, about 0.51, and 1.1 gives exactly 1. Larger scales exceed 1, which is
// why Move caps the result.
float AquariumFish::TintFor(float z) { return ((1.3f - z) * -2.0f * 125.0f + 310.0f - 5.0f) / 255.0f; }

// A child that is not found leaves its reference empty, and the frame checks then skip that part.
void AquariumFish::Bind() {
    GameObject* o = gameObject();
    scaleParent = o->FindChild("Scale");
    hungryPop = o->FindChild("Hungry");
    sellParent = o->FindChild("Ship");
    GameObject* pic = o->FindChild("Picture");
    uiSprite = pic ? pic->GetComponent<Sprite>() : nullptr;
    boxCollider = o->GetComponent<Collider>();
}
