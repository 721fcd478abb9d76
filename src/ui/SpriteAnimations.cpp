/*
 * Animates sprite widgets by writing numbered or listed names into spriteName on a timer, and
 * builds outlined texts from shifted copies of one text mesh. Both animators follow the same path:
 * the first frame picks an entry, then OnFrame adds the frame time, moves on by at most one
 * picture when its duration is reached, and writes the new name. OutlineFont stores size and
 * colour until Initialize makes its slots; Refresh then creates, fills and places the copies. The
 * remaining components reapply a render queue or toggle widgets from their own OnFrame.
 */
#include "ui/SpriteAnimations.h"

#include "framework/SceneObjectCustom.h"
#include "platform/Clock.h"

using namespace Platform;

namespace Morva {

// ---- NGUISpriteAnimation ----

int NGUISpriteAnimation::ChangeAnimation(const std::string& patternName) {
    // The first matching entry wins. Without a match the current pattern keeps running and the
    // result is 0, the same value as for a match at index 0.
    for (size_t i = 0; i < patternList.size(); ++i)
        if (patternList[i] && patternList[i]->patternName == patternName) {
            ChangeAnimation(static_cast<int>(i));
            return static_cast<int>(i);
        }
    return 0;
}

void NGUISpriteAnimation::ChangeAnimation(int index) {
    // A bad index or an empty entry changes nothing, so the old pattern and its frame counter
    // stay; OnFrame relies on this when it compares the patterns afterwards.
    if (index < 0 || index >= static_cast<int>(patternList.size()) || !patternList[static_cast<size_t>(index)]) return;
    animationCount = 0;
    animationSpeed = 0;
    currentPattern = patternList[static_cast<size_t>(index)];
    ShowFrame();
}

void NGUISpriteAnimation::Play() {
    // Clears both blocking flags but keeps the frame and its elapsed time, so a paused animation
    // goes on where it was.
    stop = false;
    pause = false;
    play = true;
}

void NGUISpriteAnimation::Stop() {
    // Rewinds the counters but leaves the sprite name alone: the picture on show stays until a
    // later step or pattern change writes a new one.
    animationCount = 0;
    animationSpeed = 0;
    stop = true;
}

void NGUISpriteAnimation::SetRandomAnimationSpeed() {
    // Places the timer at a random point within the current frame's duration, which puts equal
    // animations out of step. Call it after ChangeAnimation, which sets the timer back to 0.
    if (currentPattern) animationSpeed = Random::Range(0.0f, currentPattern->animationSpeed);
}

void NGUISpriteAnimation::ShowFrame() {
    // The counter starts at 0 and the names at 1: "title_fish" with a count of 2 gives
    // "title_fish3".
    if (Sprite* s = sprite.Get(); s && currentPattern)
        s->spriteName = currentPattern->spriteName + std::to_string(animationCount + 1);
}

void NGUISpriteAnimation::OnFrame() {
    if (!play || pause || stop || !currentPattern) return;
    animationSpeed += Time::DeltaTime();
    // Time beyond the limit is dropped, not carried over. With 0.15 seconds per frame and updates
    // of 0.1, the second update reaches 0.2, advances one frame and restarts from 0.
    if (animationSpeed < currentPattern->animationSpeed) return;
    animationCount += 1;
    animationSpeed = 0;
    if (animationCount >= currentPattern->animationCount) {
        // Keeps the finished pattern alive and comparable after ChangeAnimation has replaced
        // currentPattern.
        std::shared_ptr<Pattern> ending = currentPattern;
        // The pattern's own repeat is tested before the order, so a repeating pattern holds an
        // ordered sequence at its place.
        if (ending->roop) {
            animationCount = 0;
        } else if (order && orderCount + 1 < static_cast<int>(patternList.size())) {
            // With three entries, orderCount 0 and 1 move on here, while 2 falls through to the
            // restart or the end.
            orderCount += 1;
            // Sent before the switch, so the receiver still finds the ending pattern as the
            // current one.
            if (GameObject* t = ending->finishTarget.Get(); t && !ending->finishSendMessage.empty())
                t->SendMessage(ending->finishSendMessage);
            // orderCount has moved on even if this entry is empty, so the next step tries the one
            // after it.
            ChangeAnimation(orderCount);
            // An empty next entry leaves the ending pattern on its last frame.
            if (currentPattern == ending) animationCount = std::max(0, ending->animationCount - 1);
        } else if (order && roop) {
            orderCount = 0;
            ChangeAnimation(0);
            if (currentPattern == ending) animationCount = std::max(0, ending->animationCount - 1);
        } else {
            // The end of an ordered sequence, or a single pattern that does not repeat: both hold
            // the last frame (frame numbers past the pattern name no sprite).
            animationCount = std::max(0, ending->animationCount - 1);
            if (order) {
                // Cleared before the callbacks, so that a callback may call Play again. Left set,
                // the held last frame would reach the end once more after each frame duration and
                // report the finish again.
                play = false;
                if (finish) finish();
                if (GameObject* t = finishTarget.Get(); t && !finishSendMessage.empty()) t->SendMessage(finishSendMessage);
            }
        }
    }
    ShowFrame();
}

// ---- NGUISpriteSimpleAnimation ----

bool NGUISpriteSimpleAnimation::Status::TimeLimit() {
    _time += Time::DeltaTime();
    return _time >= time;
}

NGUISpriteSimpleAnimation::Status* NGUISpriteSimpleAnimation::Current() const {
    // Null stands for an index outside the list as well as for an empty entry; callers check for
    // it. The list keeps ownership.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(statusList.size())) return nullptr;
    return statusList[static_cast<size_t>(currentIndex)].get();
}

void NGUISpriteSimpleAnimation::Init() {
    // Leading empty entries are skipped. If all are empty, currentIndex stays as it was.
    for (size_t i = 0; i < statusList.size(); ++i)
        if (statusList[i]) {
            currentIndex = static_cast<int>(i);
            statusList[i]->Init();
            Reset();
            return;
        }
}

void NGUISpriteSimpleAnimation::Reset() {
    Status* s = Current();
    if (!s) return;
    // Restarted before the widget is looked up, so the timing holds even without a sprite.
    s->_time = 0;
    Sprite* w = sprite.Get();
    if (!w) return;
    // Cleared and restored first, so that the widget refreshes even for the same name.
    std::string old = w->spriteName;
    w->spriteName.clear();
    w->spriteName = old;
    w->spriteName = s->spriteName;
    if (makePixelPerfect) {
        Vector2 native = SpriteArt::NativeSize(s->spriteName);
        // A native size of zero in either direction leaves the widget's size as it is.
        if (native.x > 0 && native.y > 0) {
            w->width = static_cast<int>(native.x);
            w->height = static_cast<int>(native.y);
        }
    }
}

void NGUISpriteSimpleAnimation::OnFrame() {
    if (!play || !sprite || statusList.empty()) return;
    Status* s = Current();
    if (!s) return;
    s->_time += Time::DeltaTime();
    if (s->_time < s->time) return;
    currentIndex += 1;
    int n = static_cast<int>(statusList.size());
    if (currentIndex >= n) {
        if (!roop) {
            // The index returns to the last entry with its time still past the limit, so later
            // frames end up here again and change nothing.
            currentIndex = n - 1;
            return;  // the last sprite stays
        }
        currentIndex = 0;
    }
    // Looks forward for the next filled entry: in {A, empty, B} the index goes from 0 to 1 and
    // settles on 2. Reset then starts that entry's time from 0.
    for (int i = currentIndex; i < n; ++i)
        if (statusList[static_cast<size_t>(i)]) {
            currentIndex = i;
            Reset();
            return;
        }
    // Nothing set follows: the animation halts.
    play = false;
}

// ---- OutlineFont ----

const std::array<Vector3, 8> OutlineFont::Gap{Vector3{-1, 0, 0},        Vector3{1, 0, 0},      Vector3{0, 1, 0},
                                              Vector3{0, -1, 0},        Vector3{-0.75f, -0.75f, 0},
                                              Vector3{0.75f, -0.75f, 0}, Vector3{0.75f, 0.75f, 0},
                                              Vector3{-0.75f, 0.75f, 0}};

// The outline copies are left out because each has a single owner; the new object gets its own
// from Initialize. The material is shared, so recolouring it shows on both.
OutlineFont::OutlineFont(const OutlineFont& o)
    : Behaviour(o), textMesh(o.textMesh), material(o.material), size_(o.size_), color_(o.color_) {}

OutlineFont::Outline::Outline(Platform::TextMesh* textMesh, Vector3 center, Vector3 gap) : textMesh_(textMesh) {
    Center(center);
    // Stored after Center has placed the copy, which therefore sits exactly at the centre until
    // Gap moves it by a scaled offset.
    gap_ = gap;
}

void OutlineFont::Outline::Center(Vector3 c) {
    center_ = c;
    // Uses the stored unit offset without the size; a later Size call brings the copy back to the
    // outline's width.
    if (Platform::TextMesh* t = textMesh_.Get()) t->transform().localPosition = center_ + gap_;
}

void OutlineFont::Outline::Gap(Vector3 value) {
    if (Platform::TextMesh* t = textMesh_.Get()) t->transform().localPosition = center_ + value;
}

void OutlineFont::Outline::Destroy() {
    if (Platform::TextMesh* t = textMesh_.Get()) SceneObjectCustom::Destroy(t->gameObject());
}

void OutlineFont::Size(float value) {
    size_ = value;
    if (!textMesh || outline.empty()) return;
    // Each offset is scaled from the stored unit one, so repeated calls do not add up: the left
    // copy lies at -0.035 for size 0.035 and at -0.07 for 0.07.
    for (auto& o : outline)
        if (o) o->Gap(o->Gap() * size_);
}

void OutlineFont::Color(Platform::Color value) {
    color_ = value;
    // Before Initialize the colour is just remembered, and the material keeps its own; Refresh
    // applies it later.
    if (outline.empty()) return;
    if (material) material->color = color_;
    for (auto& o : outline)
        if (o && o->TextMesh()) o->TextMesh()->color = color_;
}

void OutlineFont::Initialize() {
    if (!textMesh) return;
    // The slots start empty and are filled by Refresh. They must exist first, since Size, Color
    // and the loop there do nothing on an empty list.
    if (outline.empty()) outline.resize(Gap.size());
    Refresh();
}

void OutlineFont::Refresh() {
    // Goes through the virtual getters and setters, so a subclass's size and colour take effect
    // here too.
    Size(Size());
    Color(Color());
    Platform::TextMesh* main = textMesh.Get();
    if (!main) return;
    for (size_t i = 0; i < outline.size(); ++i) {
        bool made = false;
        // Covers a slot not filled yet and one whose text is gone; existing copies are reused and
        // just updated.
        if (!outline[i] || !outline[i]->TextMesh()) {
            GameObject* o = GameObject::Create("Outline " + std::to_string(i));
            auto* t = o->AddComponent<Platform::TextMesh>();
            outline[i] = std::make_unique<Outline>(t, Vector3{0, 0, 0}, Gap[i % Gap.size()]);
            made = true;
        }
        Platform::TextMesh* copy = outline[i]->TextMesh();
        GameObject* co = copy->gameObject();
        co->SetParent(main->gameObject(), false);
        co->transform().localEulerAngles = {0, 0, 0};
        co->transform().localScale = {1, 1, 1};
        copy->sharedMaterial = material;
        // One step behind the text: a main depth of 12 puts the copies at 11.
        copy->sortingOrder() = main->depth - 1;
        copy->text = main->text;
        copy->offsetZ = main->offsetZ;
        copy->characterSize = main->characterSize;
        copy->lineSpacing = main->lineSpacing;
        copy->anchor = main->anchor;
        copy->alignment = main->alignment;
        copy->tabSize = main->tabSize;
        copy->fontSize = main->fontSize;
        copy->fontStyle = main->fontStyle;
        copy->font = main->font;
        copy->color = main->color;
        // A new copy did not exist when Size ran above, so it is moved out from the centre here.
        if (made) outline[i]->Gap(outline[i]->Gap() * size_);
    }
    // The copies draw with the text as one picture while they match it.
    std::vector<Platform::TextMesh*> copies;
    for (auto& o : outline)
        if (o && o->TextMesh()) copies.push_back(o->TextMesh());
    main->SetLayers(copies);
}

// ---- front queue and forced rebuilds ----

void NGUIRenderFront::OnEnabled() {
    // A renderer assigned beforehand is kept.
    if (!_renderer) _renderer = gameObject()->GetComponent<Platform::TextMesh>();
}

void NGUIRenderFront::OnFrame() {
    Platform::TextMesh* r = _renderer.Get();
    // Tested each frame, so a queue changed elsewhere is set back, and written only on a
    // difference.
    if (r && r->sharedMaterial && r->sharedMaterial->renderQueue != RenderQueue) r->sharedMaterial->renderQueue = RenderQueue;
}

} // namespace Morva

namespace {
// Every 10th frame, or every frame when fast.
bool Due(bool fast, int& count) {
    if (fast) return true;
    // Calls 1 to 9 return false, the 10th returns true and starts over. The counter belongs to the
    // caller, so each component keeps its own rhythm.
    if (++count < 10) return false;
    count = 0;
    return true;
}
void Rebuild(Behaviour* b) {
    if (!b) return;
    // Off and on within one call sends the widget through its enabling again. It ends up enabled
    // even if it was disabled before.
    b->SetEnabled(false);
    b->SetEnabled(true);
}
} // namespace

void NGUILabelActiveForce::OnFrame() {
    if (Due(fast, count)) Rebuild(uiLabel.Get());
}

void NGUISpriteActiveForce::OnFrame() {
    // Asked once for both widgets, because each call advances the counter.
    if (!Due(fast, count)) return;
    Rebuild(uiSprite.Get());
    Rebuild(ui2DSprite.Get());
}
