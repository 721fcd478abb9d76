/*
 * Builds the dog's bank, bowl and gauges, the cat, and two effect templates, and stores what the
 * controller needs in the fields of `m`. AddSprite makes one picture; AddMotion builds on it to
 * make a motion object that starts hidden and joins its animal's sprite list. BuildPondDogAndCat
 * runs the motion tables through AddMotion and calls MotionChange only once an animal's lists are
 * full. The dog is built before the cat, so the dog's link to the cat is set after both exist.
 */
#include "pond/PondSceneDog.h"

#include <array>
#include <memory>
#include <string>

#include "platform/Widgets.h"
#include "pond/Cat.h"
#include "pond/DavoRevoManager.h"
#include "pond/Dog.h"
#include "pond/PondWidgets.h"
#include "progression/PictureBookManager.h"
#include "ui/SpriteAnimations.h"

using namespace Platform;

namespace {

// The bowl and its food take 78 and 79, just under the animals; the gauges take 96 to 98, above
// them.
constexpr int kCreature = 80;  // the depth order gives the dog, cat and decorations 80 upward

Sprite* AddSprite(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h, int depth,
                  Vector3 pos = {}) {
    Sprite* s = AddWidget<Sprite>(parent, name, w, h, depth, pos);
    s->spriteName = sprite;
    return s;
}

// A motion object: a sprite looping the frames `run` + "1" .. `run` + frames.
GameObject* AddMotion(GameObject* parent, const std::string& name, const std::string& run, int frames, float speed,
                      int w, int h, std::vector<Ref<Sprite>>& sprites) {
    // With 2 frames and the run "dog_walk_" the first picture is "dog_walk_1". With 0 frames the
    // run is already the full sprite name and is used unchanged.
    Sprite* s = AddSprite(parent, name, frames > 0 ? run + "1" : run, w, h, kCreature);
    // One frame or none needs no animation component, so `speed` has no effect there: "dog_turn_"
    // with 1 frame simply stays on "dog_turn_1".
    if (frames > 1) {
        auto* a = s->gameObject()->AddComponent<Morva::NGUISpriteAnimation>();
        auto p = std::make_shared<Morva::NGUISpriteAnimation::Pattern>();
        // The same name goes into initAnimation below, so the starting animation names the one
        // pattern in the list.
        p->patternName = name;
        p->spriteName = run;
        p->animationCount = frames;
        p->animationSpeed = speed;
        p->roop = true;
        a->patternList.push_back(p);
        a->initAnimation = name;
        a->sprite = s;
        a->play = true;
    }
    sprites.emplace_back(s);
    // Motions start hidden because they all lie at the same spot under one animal; the caller
    // picks the first one with MotionChange.
    s->gameObject()->SetActive(false);
    return s->gameObject();
}

} // namespace

void BuildPondDogAndCat(GameObject* d, GameObject* pond, DavoRevoManager* m) {
    // ---- the dog's strip of bank: x -103..185, y -40..60 in its own local units
    GameObject* area = GameObject::Create("DogArea", d);
    // Children of the area are placed in its local units: the bowl's x of 165 becomes 165 * 0.8 =
    // 132 design pixels.
    area->transform().localPosition = {0, PondDogAreaY, 0};
    area->transform().localScale = {PondDogAreaScale, PondDogAreaScale, 1};
    // Taps on the bank aim the dog's dash; the dog itself, in front, takes strokes.
    auto* dash = GameObject::Create("DogDush Button", area)->AddComponent<Collider>();
    // Centred on the strip and a little larger: x runs from 41 - 170 = -129 to 211, 26 units past
    // each end, and y from -52 to 72.
    dash->gameObject()->transform().localPosition = {41, 10, 0};
    dash->size = {340, 124};
    dash->depth = 2;

    GameObject* bowl = AddSprite(area, "Dog Food", "dog_bowl", 56, 34, kCreature - 2, {165, -30, 0})->gameObject();
    auto* bowlHit = bowl->AddComponent<Collider>();
    bowlHit->size = {64, 48};
    // The colliders are layered bank 2, dog 20, bowl 22, so the bowl lies in front of the dog
    // where they overlap.
    bowlHit->depth = 22;
    Sprite* food = AddSprite(bowl, "dogFoodUISprite", "dog_food_1", 56, 34, kCreature - 1);
    food->gameObject()->SetActive(false);
    m->dogFoodUISprite = food;
    m->dogFoodSpriteList = {"dog_bowl", "dog_food_1", "dog_food_2"};

    GameObject* dogObject = GameObject::Create("Dog", area);
    auto* dogHit = dogObject->AddComponent<Collider>();
    dogHit->size = {84, 72};
    dogHit->depth = 20;
    Dog* dog = dogObject->AddComponent<Dog>();
    dog->davoRevoManager = m;
    dog->foodGameObject = bowl;
    struct Run {
        const char* name;
        const char* run;
        int frames;
        float speed;
    };
    // Row order becomes motionList order: Stop is index 0 and BarkDown index 9, and the sit added
    // later takes index 10. Inserting a row shifts the ones after it.
    static const std::array<Run, 10> runs{{
        {"Stop", "dog_stop_", 2, 0.6f},
        {"Walk", "dog_walk_", 2, 0.2f},
        {"Turn", "dog_turn_", 1, 1},
        {"Dash", "dog_dash_", 2, 0.08f},
        {"Stroke", "dog_stroke_", 2, 0.25f},
        {"Food", "dog_eat_", 2, 0.2f},
        {"BarkStepUp", "dog_barkstepup_", 2, 0.15f},
        {"BarkStepDown", "dog_barkstepdown_", 2, 0.15f},
        {"BarkUp", "dog_barkup_", 2, 0.25f},
        {"BarkDown", "dog_barkdown_", 2, 0.25f},
    }};
    for (const Run& r : runs)
        dog->motionList.emplace_back(AddMotion(dogObject, r.name, r.run, r.frames, r.speed, 96, 80, dog->motionSpriteList));
    // The learned motions, then the default extra motion, which also fills the extra slot.
    for (size_t k = 0; k < PictureBookManager::dogMotionNumberList.size(); ++k) {
        // A learned motion is a single picture: the full name is passed with 0 frames, so
        // AddMotion appends no frame number and adds no animation.
        const std::string n = "dog1_" + std::to_string(PictureBookManager::dogMotionNumberList[k]);
        dog->motionExList.emplace_back(AddMotion(dogObject, "EX " + n, n, 0, 1, 96, 80, dog->motionSpriteList));
    }
    // One object enters both motion lists, last in each, but its sprite is added to
    // motionSpriteList only once.
    GameObject* sit = AddMotion(dogObject, "EX default", "dog_sit_", 2, 0.5f, 96, 80, dog->motionSpriteList);
    dog->motionExList.emplace_back(sit);
    dog->motionList.emplace_back(sit);
    dog->MotionChange(Dog::Stop);
    m->dog = dogObject;

    // ---- gauges over the dog (placed each frame by the controller), name under its feet
    GameObject* gauge = GameObject::Create("dogLoveGauge", d);
    // `life` keeps its default of 0, so the gauge pops in over 0.2 seconds when shown and
    // PondEffect does not hide it again.
    gauge->AddComponent<PondEffect>()->appearTime = 0.2f;
    AddSprite(gauge, "Frame", "dog_love_gauge_frame", 74, 14, 96, {0, 0, 0});
    Sprite* love = AddSprite(gauge, "dogLoveGaugeUISprite", "dog_love_gauge_fill", 68, 8, 97, {-34, 0, 0});
    // With the pivot at the left, x = -34 is the fill's left end and a 68 wide fill reaches 34.
    // Changing the width then moves only the right end.
    love->pivot = Pivot::Left;
    m->dogLoveGaugeUISprite = love;
    AddSprite(gauge, "Heart", "effect_heart", 18, 16, 98, {-44, 0, 0});
    m->dogBone = AddSprite(gauge, "dogBone", "dog_bone", 26, 14, 98, {-46, -14, 0})->gameObject();
    GameObject* boneGauge = GameObject::Create("dogBoneGaugeParent", gauge);
    boneGauge->transform().localPosition = {0, -14, 0};
    AddSprite(boneGauge, "Frame", "dog_bone_gauge_frame", 74, 10, 96);
    Sprite* bone = AddSprite(boneGauge, "dogBoneGaugeUISprite", "dog_bone_gauge_fill", 68, 6, 97, {-34, 0, 0});
    bone->pivot = Pivot::Left;
    m->dogBoneGaugeUISprite = bone;
    Label* gumTime = AddWidget<Label>(boneGauge, "dogBonedHeaderUILabel", 70, 16, 98, {74, 0, 0});
    gumTime->fontSize = 13;
    gumTime->color = {0.35f, 0.22f, 0.08f, 1};
    m->dogBonedHeaderUILabel = gumTime;
    m->dogBoneGaugeParent = boneGauge;
    m->dogBone->SetActive(false);
    boneGauge->SetActive(false);
    // The name is a child of the gauge, so it moves, scales and hides together with it.
    Label* name = AddWidget<Label>(gauge, "dogNameUILabel", 120, 20, 98, {0, -106, 0});
    name->fontSize = 15;
    name->color = {0.25f, 0.18f, 0.1f, 1};
    m->dogNameUILabel = name;

    // ---- the cat, hidden between visits
    GameObject* catArea = GameObject::Create("CatArea", d);
    catArea->transform().localPosition = {0, PondCatAreaY, 0};
    catArea->transform().localScale = {PondCatAreaScale, PondCatAreaScale, 1};
    GameObject* catObject = GameObject::Create("Cat", catArea);
    Cat* cat = catObject->AddComponent<Cat>();
    cat->davoRevoManager = m;
    // As with the dog, row order is the order of cat->motionList, from WalkUp at index 0 to
    // AttackStep at index 6.
    static const std::array<Run, 7> catRuns{{
        {"WalkUp", "cat_walkup_", 2, 0.18f},
        {"WalkDown", "cat_walkdown_", 2, 0.18f},
        {"TargettingUp", "cat_stareup_", 2, 0.5f},
        {"TargettingDown", "cat_staredown_", 2, 0.5f},
        {"Escape", "cat_escape_", 2, 0.08f},
        {"Attack", "cat_attack_", 2, 0.08f},
        {"AttackStep", "cat_attackstep_", 2, 0.08f},
    }};
    for (const Run& r : catRuns)
        cat->motionList.emplace_back(AddMotion(catObject, r.name, r.run, r.frames, r.speed, 84, 66, cat->motionSpriteList));
    cat->MotionChange(Cat::WalkUp);
    catObject->SetActive(false);
    m->cat = catObject;
    dog->cat = cat;

    // ---- effect templates; their copies end themselves
    // The hearts rise from the dog's back, above its head, so the stroked dog stays in view.
    GameObject* stroke = GameObject::Create("dogStrokeEffect", d);
    AddSprite(stroke, "Hearts", "effect_stroke", 36, 33, 95, {0, 34, 0});
    stroke->AddComponent<PondEffect>()->appearTime = 0.3f;
    stroke->SetActive(false);
    m->dogStrokeEffect = stroke;
    // The spray hangs under the pond, not the design root, so its position is in the pond's own
    // coordinates.
    GameObject* spray = AddSprite(pond, "sprayEffect", "effect_spray", 90, 70, 76)->gameObject();
    spray->AddComponent<PondEffect>()->appearTime = 0.3f;
    spray->SetActive(false);
    m->sprayEffect = spray;
}
