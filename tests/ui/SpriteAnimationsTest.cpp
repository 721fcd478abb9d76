/*
 * Checks sprite frame animation, text outlines and forced label rebuilds by stepping the engine
 * and reading what the widgets then hold. The animation tests share one sprite and one animator
 * from SetUp: a test adds patterns, names the starting one, then steps with a chosen frame time
 * and collects sprite names, while finish messages land in a global list. The outline tests go
 * from the positions of the copies to comparing rendered pixels. Patterns and initAnimation have
 * to be set before the first step, as the animator is already set to play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/SdlRenderer.h"
#include "support/EngineFixture.h"
#include "ui/SpriteAnimations.h"

using namespace Platform;
using Morva::NGUISpriteAnimation;

namespace {

// Global because the receiver is reached by method name and holds no link to the test; SetUp
// clears it so that no messages carry over.
std::vector<std::string> gMessages;

class FinishReceiver : public Behaviour {
public:
    // An empty argument is stored as "done", so a message sent without a value still leaves a
    // readable entry.
    void Done(const std::string& s) { gMessages.push_back(s.empty() ? "done" : s); }
    void DoneA() { gMessages.push_back("A"); }
    void DoneB() { gMessages.push_back("B"); }
    void DoneC() { gMessages.push_back("C"); }
    const MethodTable* Methods() const override {
        static const MethodTable t{{"Done", Method(&FinishReceiver::Done)},
                                   {"DoneA", Method(&FinishReceiver::DoneA)},
                                   {"DoneB", Method(&FinishReceiver::DoneB)},
                                   {"DoneC", Method(&FinishReceiver::DoneC)}};
        return &t;
    }
};

class SpriteAnimationTest : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gMessages.clear();
        receiver = GameObject::Create("Receiver");
        receiver->AddComponent<FinishReceiver>();
        sprite = AddWidget<Sprite>(CreateUIRoot(), "Animated", 50, 50, 1);
        anim = sprite->gameObject()->AddComponent<NGUISpriteAnimation>();
        anim->sprite = sprite;
        anim->play = true;
    }
    // Pattern and sprite share one name, and the shown name is that name plus a frame number
    // counted from 1: "egg" with 3 frames gives egg1 to egg3. A finish target is set only when
    // there is a message to send.
    void AddPattern(const std::string& name, int frames, bool roop = false, const std::string& message = "") {
        auto p = std::make_shared<NGUISpriteAnimation::Pattern>();
        p->patternName = name;
        p->spriteName = name;
        p->animationCount = frames;
        p->animationSpeed = 0.1f;
        p->roop = roop;
        if (!message.empty()) {
            p->finishTarget = receiver;
            p->finishSendMessage = message;
        }
        anim->patternList.push_back(p);
    }
    // The sprite names shown over `frames` steps of 0.1 s.
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            // The step equals the animationSpeed that AddPattern sets, so one step uses up exactly
            // one frame's time.
            Step(1, 0.1f);
            shown.push_back(sprite->spriteName);
        }
        return shown;
    }
    GameObject* receiver = nullptr;
    Sprite* sprite = nullptr;
    NGUISpriteAnimation* anim = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(SpriteAnimationTest, ARepeatingPatternCyclesItsNumberedFrames) {
    AddPattern("fish_swim", 3, true);
    anim->initAnimation = "fish_swim";
    // The first step starts the pattern and also spends frame 1's 0.1 s, so the list opens with
    // frame 2.
    EXPECT_EQ(Run(7), (Names{"fish_swim2", "fish_swim3", "fish_swim1", "fish_swim2", "fish_swim3", "fish_swim1", "fish_swim2"}));
}

TEST_F(SpriteAnimationTest, AnOrderedRepeatingSequenceHandsOverWithTheEndingPatternsMessage) {
    AddPattern("A", 1, false, "DoneA");
    AddPattern("B", 1, false, "DoneB");
    AddPattern("C", 1, false, "DoneC");
    anim->order = true;
    anim->roop = true;
    anim->initAnimation = "A";
    EXPECT_EQ(Run(6), (Names{"B1", "C1", "A1", "B1", "C1", "A1"}));
    // Each one-frame pattern ends on every step it is current. A to B sends "A" and B to C sends
    // "B", but the wrap from C to A sends nothing, so six steps give two rounds of two messages.
    EXPECT_EQ(gMessages, (Names{"A", "B", "A", "B"}));
}

TEST_F(SpriteAnimationTest, AnOrderedSequenceWithoutRepeatEndsOnItsLastFrameOnce) {
    AddPattern("A", 2);
    AddPattern("B", 2);
    anim->order = true;
    anim->initAnimation = "A";
    anim->finishTarget = receiver;
    anim->finishSendMessage = "Done";
    int finished = 0;
    anim->finish = [&] { ++finished; };
    // Step 4 runs out B's last frame and ends the sequence. The remaining steps keep B2 on screen
    // and must not fire the callback or the message again.
    EXPECT_EQ(Run(6), (Names{"A2", "B1", "B2", "B2", "B2", "B2"}));
    EXPECT_FALSE(anim->play);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(gMessages, (Names{"done"}));
}

TEST_F(SpriteAnimationTest, ASinglePatternWithoutRepeatHoldsItsLastFrame) {
    AddPattern("egg", 3);
    anim->initAnimation = "egg";
    EXPECT_EQ(Run(6), (Names{"egg2", "egg3", "egg3", "egg3", "egg3", "egg3"}));
}

TEST_F(SpriteAnimationTest, NamesIndicesLongFramesAndAMissingPattern) {
    AddPattern("A", 5, true);
    AddPattern("B", 5, true);
    anim->patternList.push_back(nullptr);
    anim->initAnimation = "B";
    // Long enough to apply initAnimation but far below the 0.1 s a frame lasts, so B is current
    // and still on its first frame.
    Step(1, 0.01f);
    EXPECT_EQ(anim->orderCount, 1);
    EXPECT_EQ(anim->ChangeAnimation("nope"), 0);
    EXPECT_EQ(anim->currentPattern->patternName, "B");
    anim->ChangeAnimation(2);  // empty entry
    anim->ChangeAnimation(7);  // past the list
    EXPECT_EQ(anim->currentPattern->patternName, "B");
    // Catching up on 2.0 s would mean twenty frames, four full rounds of five, ending on B1 again.
    // B2 therefore proves a single advance.
    Step(1, 2.0f);  // one long frame: one frame on
    EXPECT_EQ(sprite->spriteName, "B2");

    // Without a current pattern nothing happens.
    auto* bare = GameObject::Create("Bare")->AddComponent<NGUISpriteAnimation>();
    bare->play = true;
    bare->initAnimation = "none";
    Step(3, 0.1f);
    EXPECT_EQ(bare->currentPattern, nullptr);
}

TEST_F(SpriteAnimationTest, SimpleAnimationStepsThroughItsEntriesAndStopsOrLoops) {
    auto* simple = sprite->gameObject()->AddComponent<Morva::NGUISpriteSimpleAnimation>();
    // Both animators write to the same sprite, so the pattern animator is stopped to leave the
    // names to the simple one.
    anim->play = false;
    simple->sprite = sprite;
    simple->play = true;
    simple->makePixelPerfect = true;
    // Gives s2 a known size, so the width check below shows that makePixelPerfect resized the
    // widget from 50 to 64.
    SpriteArt::SetNativeSize("s2", {64, 32});
    for (auto [t, n] : {std::pair{0.2f, "s1"}, {0.1f, "s2"}}) {
        auto st = std::make_shared<Morva::NGUISpriteSimpleAnimation::Status>();
        st->time = t;
        st->spriteName = n;
        simple->statusList.push_back(st);
    }
    // s1 lasts 0.2 s: after step 1 half of it is left, step 2 moves on to s2, and without repeat
    // s2 stays.
    EXPECT_EQ(Run(5), (Names{"s1", "s2", "s2", "s2", "s2"}));
    EXPECT_EQ(sprite->width, 64);
    simple->roop = true;
    // The run above has come to its end, so Init is needed to start again from the first entry.
    // With repeat on, s2 gives way to s1 after 0.1 s, and s1 then fills two steps.
    simple->Init();
    EXPECT_EQ(Run(4), (Names{"s1", "s2", "s1", "s1"}));
}

TEST_F(SpriteAnimationTest, OutlineCopiesSitAroundTheTextBehindItInTheOutlineColour) {
    GameObject* t = GameObject::Create("Title");
    auto* text = t->AddComponent<TextMesh>();
    text->text = "ヴェロキン";
    text->depth = 5;
    auto* outline = t->AddComponent<Morva::OutlineFont>();
    outline->Initialize();  // without a text mesh: nothing
    EXPECT_TRUE(outline->outline.empty());
    outline->textMesh = text;
    outline->material = std::make_shared<Material>();
    outline->Initialize();
    ASSERT_EQ(outline->outline.size(), 8u);
    // Straight copies sit 0.1 away and diagonal ones 0.075 on each axis. That is about 0.106 along
    // the diagonal, so the outline is nearly equally thick all round.
    const Vector3 expected[] = {{-0.1f, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, -0.1f, 0},
                                {-0.075f, -0.075f, 0}, {0.075f, -0.075f, 0}, {0.075f, 0.075f, 0}, {-0.075f, 0.075f, 0}};
    for (size_t i = 0; i < 8; ++i) {
        TextMesh* copy = outline->outline[i]->TextMesh();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->gameObject()->Name(), "Outline " + std::to_string(i));
        EXPECT_EQ(copy->gameObject()->Parent(), t);
        EXPECT_NEAR(copy->transform().localPosition.x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(copy->transform().localPosition.y, expected[i].y, 1e-6) << i;
        EXPECT_EQ(copy->depth, 4);
        EXPECT_EQ(copy->text, "ヴェロキン");
        // The copy keeps the text's colour; its material carries the outline colour.
        EXPECT_EQ(copy->color, text->color);
        EXPECT_EQ(copy->sharedMaterial, outline->material);
    }
    EXPECT_EQ(outline->material->color, Color::Black());
    // Size and Color act on the copies and material already built; no further Initialize is
    // needed.
    outline->Size(0.2f);
    EXPECT_NEAR(outline->outline[0]->TextMesh()->transform().localPosition.x, -0.2f, 1e-6);
    outline->Color({1, 0, 0, 1});
    EXPECT_EQ(outline->material->color, (Color{1, 0, 0, 1}));
}

// Renders each look twice, once as a single combined picture and once as nine separate draws, and
// requires the two to match closely.
TEST_F(SpriteAnimationTest, AnOutlinedTextDrawsAsOnePictureThatLooksLikeItsNineCopies) {
    SdlRenderer r(270, 480, false);
    engine->SetRenderer(&r);
    engine->SetRenderEveryFrame(true);
    GameObject* ui = CreateUIRoot();
    AddWidget<Sprite>(ui, "Water", 450, 800, 0)->color = {0.3f, 0.6f, 0.7f, 1};
    GameObject* t = GameObject::Create("Title", ui);
    t->transform().localPosition = {10, 120, 0};
    auto* text = t->AddComponent<TextMesh>();
    text->text = "ヴェロキン";
    text->fontSize = 40;
    text->characterSize = 10;  // under the UI root: 40 design pixels
    text->depth = 5;
    auto* outline = t->AddComponent<Morva::OutlineFont>();
    outline->textMesh = text;
    outline->material = std::make_shared<Material>();
    outline->Color({0.08f, 0.24f, 0.42f, 1});
    outline->Size(2.5f);
    outline->Initialize();
    std::vector<TextMesh*> copies;
    // Taken once and used again after later Initialize calls, so it relies on those keeping the
    // same eight TextMesh objects.
    for (auto& o : outline->outline) copies.push_back(o->TextMesh());

    // Pixels are read row by row in a fixed order, so one index means the same spot in all
    // captured frames.
    auto frame = [&] {
        Step();
        std::vector<Color> px;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) px.push_back(r.ReadPixel(static_cast<float>(x), static_cast<float>(y)));
        return px;
    };
    // The largest difference of the three colour channels on a 0 to 255 scale; alpha is left out.
    auto diff = [](Color a, Color b) {
        return 255 * std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
    };
    // The changes pile up, as nothing is reset between cases: the size case still has the red
    // outline, and the later ones keep both. Their order therefore matters.
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"as built", [] {}},
        {"outline colour", [&] { outline->Color({0.9f, 0.1f, 0.1f, 1}); }},
        {"outline size", [&] { outline->Size(4); }},
        {"text, refreshed", [&] { text->text = "ヴェロ"; outline->Initialize(); }},
        {"text colour, refreshed", [&] { text->color = {1, 1, 0.5f, 1}; outline->Initialize(); }},
        {"font size, refreshed", [&] { text->fontSize = 28; outline->Initialize(); }},
        {"text not yet refreshed", [&] { text->text = "No.1"; }},  // the copies keep theirs
    };
    std::vector<Color> before;
    for (auto& c : cases) {
        c.change();
        const auto one = frame();
        text->SetLayers({});  // the same copies, each drawn on its own
        const auto nine = frame();
        // Puts the combined drawing back before the next case takes its first frame.
        text->SetLayers(copies);
        float worst = 0;
        int changed = 0;
        for (size_t i = 0; i < one.size(); ++i) {
            worst = std::max(worst, diff(one[i], nine[i]));
            // Counts pixels that moved by more than 8 levels since the previous case. That lies
            // above the 6 allowed between the two drawing ways, so rounding alone does not pass
            // for a change.
            if (!before.empty()) changed += diff(before[i], nine[i]) > 8;
        }
        EXPECT_LE(worst, 6.0f) << c.what;  // the nine draws round nine times, the picture once
        if (!before.empty()) {
            EXPECT_GT(changed, 0) << c.what << " changed nothing";
        }
        before = nine;
    }
    EXPECT_GE(r.LayeredTextCacheSize(), 5u);  // the refreshed looks were drawn as one picture
    // The renderer is a local, so the engine has to let go of it before it is destroyed.
    engine->SetRenderer(nullptr);
}

// A forced rebuild shows up as the label being enabled again, so the frame number is noted on each
// OnEnabled.
class CountingLabel : public Label {
public:
    std::vector<long long> rebuilt;
    void OnEnabled() override { rebuilt.push_back(Time::FrameCount()); }
};

TEST_F(SpriteAnimationTest, ForcedRebuildsEveryTenthFrameOrEveryFrameWhenFast) {
    auto* label = GameObject::Create("L")->AddComponent<CountingLabel>();
    auto* force = label->gameObject()->AddComponent<NGUILabelActiveForce>();
    force->uiLabel = label;
    // Drops enables recorded while the scene was being built.
    label->rebuilt.clear();
    Step(30);
    // These are absolute frame numbers, so no step may be added before Step(30).
    EXPECT_EQ(label->rebuilt, (std::vector<long long>{10, 20, 30}));
    force->fast = true;
    label->rebuilt.clear();
    Step(2);
    EXPECT_EQ(label->rebuilt.size(), 2u);

    // A material at the front queue moves every text drawn with it.
    auto m = std::make_shared<Material>();
    auto* a = GameObject::Create("A")->AddComponent<TextMesh>();
    a->sharedMaterial = m;
    a->gameObject()->AddComponent<Morva::NGUIRenderFront>();
    Step();
    EXPECT_EQ(m->renderQueue, Morva::NGUIRenderFront::RenderQueue);
}

} // namespace
