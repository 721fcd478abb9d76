/*
 * Small behaviours that react to an animation's progress, swap controllers or sprites on a tap,
 * flip through images, or write values to labels and the log. Each works alone on its own object
 * and keeps its state in its own fields. The animation ones poll normalized time each frame, where
 * 1 is the end of the clip, and several restart an object by switching it off and on.
 * ImageChangeCustom builds on ImageChange and shares its counter and timer.
 */
#include "ui/AnimationBehaviours.h"

#include <cmath>
#include <cstdio>

#include "aquarium/ItemManager.h"
#include "framework/Debug.h"
#include "framework/SceneObjectCustom.h"
#include "platform/Clock.h"

using namespace Platform;

namespace {
// A missing animator reads as 0, the start of the clip, so the waits for a later point simply go
// on.
float Progress(const Ref<Animator>& a) { return a ? a->NormalizedTime() : 0.0f; }
void Restart(GameObject* o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}
} // namespace

void SeAnimationEnd::OnFrame() {
    // The check flag makes the sounds play once, at 80% of the clip.
    if (check || Progress(firstTutaAnim) < 0.8f) return;
    check = true;
    AudioManager::Play(audio);
    if (secondSeFlg) AudioManager::Play(secondAudio);
}

void AnimationActiveFalseToObject::OnFrame() {
    Animator* a = anim.Get();
    if (!a || !a->HasController() || a->NormalizedTime() < 1) return;
    a->SetEnabled(true);
    gameObject()->SetActive(false);
}

void AnimationChangeButton::OnClick() {
    Animator* a = animator.Get();
    if (!a) return;
    // A press is ignored until the running clip is almost over. Without a controller there is
    // nothing to wait for, so the first press works.
    if (a->HasController() && a->NormalizedTime() <= 0.99f) return;
    // The count flips between 0 and 1: the first press uses anim1, the second anim2, the third
    // anim1 again.
    Animator* from = count == 0 ? anim1.Get() : anim2.Get();
    // The controller is set before the restart, so the object comes back on with the new
    // animation.
    a->SetController(from ? from->Controller() : nullptr);
    Restart(a->gameObject());
    count = count == 1 ? 0 : count + 1;
}

const MethodTable* AnimationChangeButton::Methods() const {
    static const MethodTable t{{"OnClick", Method(&AnimationChangeButton::OnClick)}};
    return &t;
}

void AnimationChangeSprite::OnEnabled() {
    uiSprite.Reset();
    // UI2DSprite is itself a Sprite, so the plain sprite has to be picked out by skipping that
    // type.
    for (auto* s : gameObject()->GetComponents<Sprite>())
        if (!dynamic_cast<UI2DSprite*>(s)) {
            uiSprite = s;
            break;
        }
    ui2DSprite = gameObject()->GetComponent<UI2DSprite>();
    count = 0;
}

void AnimationChangeSprite::OnLateFrame() {
    if (!next) return;
    AnimationNext();
    // However often the flag is set before this runs, the picture moves on by one step.
    next = false;
}

void AnimationChangeSprite::AnimationNext() {
    if (spriteList.empty()) return;
    // The count may equal the list size between calls and wraps here: three sprites give 0, 1, 2,
    // then 0.
    if (count >= static_cast<int>(spriteList.size()) || count < 0) count = 0;
    const SpriteAsset& s = spriteList[static_cast<size_t>(count)];
    if (Sprite* w = uiSprite.Get()) w->spriteName = s.name;
    if (UI2DSprite* w = ui2DSprite.Get()) w->SetSprite2D(s);
    count += 1;
}

const MethodTable* AnimationChangeSprite::Methods() const {
    static const MethodTable t{{"Next", Method(&AnimationChangeSprite::Next)},
                               {"AnimationNext", Method(&AnimationChangeSprite::AnimationNext)}};
    return &t;
}

void AnimationEndAction::OnFrame() {
    // Nothing here clears the flag again, so it stays set even if the animation starts over.
    if (Progress(firstTutaAnim) >= soundTimer) firstFlg = true;
}

void AnimationMotionObject::OnFrame() {
    Animator* a = firstAnime.Get();
    if (!a) return;
    a->speed = animationSpeed;
    if (loopType == LoopType::Loop && a->NormalizedTime() >= LoopPositon) Restart(gameObject());
}

// The TapSecond kinds accept only the first tap, while the Many kinds restart the second animation
// on each tap. Kinds without Loop also end the looping in OnFrame; the Loop kinds leave loopType
// as it was.
void AnimationMotionObject::Tap() {
    switch (actionType) {
    case ActionType::None: return;
    case ActionType::TapSecond:
    case ActionType::TapSecondLoop:
        if (tapCount != 0) return;
        tapCount = 1;
        break;
    case ActionType::TapSecondMany:
    case ActionType::TapSecondManyLoop: tapCount += 1; break;
    }
    if (Animator* a = firstAnime.Get()) a->SetController(secondAnime);
    Restart(gameObject());
    if (actionType == ActionType::TapSecond || actionType == ActionType::TapSecondMany) loopType = LoopType::None;
}

const MethodTable* AnimationMotionObject::Methods() const {
    static const MethodTable t{{"Tap", Method(&AnimationMotionObject::Tap)}};
    return &t;
}

void ButtonTapAnimation::SetUp() {
    if (!anim) {
        anim = gameObject()->GetComponent<Animator>();
        if (!anim) anim = gameObject()->AddComponent<Animator>();
    }
    if (!tapAnim) {
        GameObject* holder = GameObject::Create("TapAnimation", gameObject());
        // The holder stays inactive: it only stores the controller that Tap copies to the button.
        holder->SetActive(false);
        auto* a = holder->AddComponent<Animator>();
        a->LoadController(TapAnimationResource);
        tapAnim = a;
    }
}

void ButtonTapAnimation::OnEnabled() {
    // A button that comes back on starts without a controller, so no tap animation runs until the
    // next tap.
    if (Animator* a = anim.Get()) a->ClearController();
    touchLate = true;
    firstFlg = false;
}

void ButtonTapAnimation::Tap() {
    Animator* a = anim.Get();
    if (!a) return;
    a->ClearController();
    // A controller chosen for this button goes before the one loaded in SetUp.
    if (anim2) a->SetController(tapAnim2);
    else if (Animator* t = tapAnim.Get()) a->SetController(t->Controller());
}

const MethodTable* ButtonTapAnimation::Methods() const {
    static const MethodTable t{{"Tap", Method(&ButtonTapAnimation::Tap)}};
    return &t;
}

// ---- image flip-books ----

void ImageChange::OnEnabled() {
    if (!image) image = gameObject()->GetComponent<Sprite>();
    // A random first wait below one second keeps objects enabled together from stepping in time.
    if (randomStart) changeTimer = Random::ValueBelowOne();
}

void ImageChange::Show(int index) {
    // An index outside the list leaves the present image in place.
    if (index < 0 || index >= static_cast<int>(motionList.size())) return;
    if (Sprite* s = image.Get()) s->spriteName = motionList[static_cast<size_t>(index)];
}

void ImageChange::Step() {
    changeTimer -= Time::DeltaTime();
    if (changeTimer >= 0) return;
    // An empty list shows nothing; a count left past a shortened list starts again.
    if (motionList.empty()) return;
    if (count >= static_cast<int>(motionList.size()) || count < 0) count = 0;
    Show(count);
    // From here the count names the next image, not the one shown; ImageChangeCustom relies on
    // this.
    count += 1;
    if (count >= static_cast<int>(motionList.size())) count = 0;
    changeTimer = coolTime;
}

void ImageChangeCustom::Step() {
    finalWaitTimer -= Time::DeltaTime();
    // During the final wait neither the images nor the drop timer move.
    if (finalWaitTimer > 0) return;
    ImageChange::Step();
    timer -= Time::DeltaTime();
    // As the count names the next image, this is true once the last but one is showing. With four
    // images that is index 2 and count 3, so the last image appears only in rounds where the timer
    // has not yet run out.
    if (count == static_cast<int>(motionList.size()) - 1 && timer < 0) {
        timer = waitTime;
        GenerateDrop();
        count = 0;
        Show(0);
        finalWaitTimer = finalTime;
    }
}

void ImageChangeCustom::GenerateDrop() {
    GameObject* tpl = generateObject.Get();
    if (!tpl) {
        Debug::LogWarning("ImageChangeCustom: no template to drop", gameObject());
        return;
    }
    GameObject* copy = Morva::SceneObjectCustom::Clone(tpl, tpl->Parent() ? &tpl->Parent()->transform() : nullptr);
    if (!copy) return;
    copy->transform().localScale = {1, 1, 1};
    Vector3 p = transform().Position();
    // The copy is placed yHosei below this object, wherever the template stands.
    copy->transform().SetPosition({p.x, p.y - yHosei, p.z});
    copy->SetActive(true);
}

void ImageColorListSet::FindImage() {
    if (!image) image = gameObject()->GetComponent<Sprite>();
}

Color ImageColorListSet::Cut(Color c) {
    // Cuts towards zero to two decimals: 0.567 becomes 56.7, then 56, then 0.56, and -0.567
    // becomes -0.56. Alpha is set to 1 whatever it was.
    auto cut = [](float v) { return (v >= 0 ? std::floor(v * 100) : std::ceil(v * 100)) / 100; };
    return {cut(c.r), cut(c.g), cut(c.b), 1};
}

void ImageColorListSet::OnEditorChange() {
    FindImage();
    if (!set) return;
    // Cleared at once, so each tick of the box adds one colour.
    set = false;
    if (Sprite* s = image.Get()) colorList.push_back(Cut(s->color));
}

void CoinTextSet::OnFrame() {
    if (Label* l = cointText.Get()) l->text = std::to_string(ItemManager::Coin());
}

namespace {
std::string Vec(const Vector3& v) {
    char buf[96];
    // Huge coordinates are cut off at the buffer's end instead of running past it.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}
std::string Num(float v) {
    char buf[32];
    // Keeps six significant digits and drops trailing zeros: 1.50 prints as 1.5, and 1234567 as
    // 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
} // namespace

void DebugPosition::OnFrame() {
    Vector3 p = transform().Position();
    if (detail) Debug::Log("X : " + Num(p.x) + ", Y : " + Num(p.y) + ", Z : " + Num(p.z));
    else Debug::Log(gameObject()->Name() + " : " + Vec(p));
}

void DebugTwoDistance::OnFrame() {
    GameObject* t = targetObject.Get();
    if (!t) return;
    Vector3 d = t->transform().Position() - transform().Position();
    // Straight-line distance: an offset of (3, 4, 0) logs 5.
    Debug::Log(Num(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z)));
}
