/*
 * Declares components that are configured through public fields and then driven by the
 * first-frame, enable and frame hooks. Cloning goes through the copy constructor: counters and
 * flags are copied, while pattern and status entries, held by shared pointers, are shared with the
 * source. OutlineFont is the exception with its own copy constructor, as its outline copies cannot
 * be shared.
 */
#pragma once
// Frame-by-frame atlas sprite animations, outlined world texts, a material held at the front
// render queue, and forced rebuilds of labels and sprites.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/TextMesh.h"
#include "platform/Widgets.h"
#include "ui/UI2DSprite.h"

namespace Morva {

// Frames advance while play is set and both stop and pause are clear; Play brings about exactly
// that state. With order set, the patterns run one after another through the list.
class NGUISpriteAnimation : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NGUISpriteAnimation>(*this);
    }
    struct Pattern {
        std::string patternName;
        std::string spriteName;  // frame k (from 1) is spriteName + k
        int animationCount = 0;  // frames
        float animationSpeed = 0.1f;  // seconds per frame
        bool roop = false;
        // Receives finishSendMessage when an ordered sequence moves on to a following entry, not
        // when the pattern repeats or ends the list.
        Platform::Ref<Platform::GameObject> finishTarget;
        std::string finishSendMessage;
        std::function<void()> finish;  // never called
    };

    // Must equal the patternName of an entry; it is looked up on the first frame.
    std::string initAnimation;
    bool play = false;
    bool order = false;
    // Restarts an ordered sequence at entry 0 after its last one; without order it has no effect.
    bool roop = false;
    // Entries may be empty (null), as a list in the scene can be.
    std::vector<std::shared_ptr<Pattern>> patternList;
    Platform::Ref<Platform::Sprite> sprite;
    // Told once the whole ordered sequence has ended, after the finish callback.
    Platform::Ref<Platform::GameObject> finishTarget;
    std::string finishSendMessage;
    std::function<void()> finish;
    // The frame on show, counted from 0.
    int animationCount = 0;
    // Seconds spent on the current frame, compared with the pattern's field of the same name.
    float animationSpeed = 0;
    bool stop = false;
    bool pause = false;
    std::shared_ptr<Pattern> currentPattern;
    int orderCount = 0;

    int ChangeAnimation(const std::string& patternName);
    void ChangeAnimation(int index);
    void Play();
    void Pause() { pause = true; }
    void Stop();
    void SetRandomAnimationSpeed();

    // The sequence starts from the initial pattern's place in the list, so entries before it are
    // left out of the first round.
    void OnFirstFrame() override { orderCount = ChangeAnimation(initAnimation); }
    void OnFrame() override;

private:
    void ShowFrame();
};

class NGUISpriteSimpleAnimation : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NGUISpriteSimpleAnimation>(*this);
    }
    struct Status {
        float time = 0;
        std::string spriteName;
        // Seconds this entry has been on show, against its limit in `time`.
        float _time = 0;
        void Init() { _time = 0; }
        // Adds the frame time and tells whether `time` is reached.
        bool TimeLimit();
    };
    bool play = false;
    bool roop = false;
    bool makePixelPerfect = false;
    Platform::Ref<Platform::Sprite> sprite;
    // Entries may be empty; playback passes over them to the next filled one.
    std::vector<std::shared_ptr<Status>> statusList;
    int currentIndex = 0;

    void Init();
    void Reset();
    void OnFirstFrame() override { Init(); }
    // Enabling the component again rewinds it to the first filled entry.
    void OnEnabled() override { Init(); }
    void OnFrame() override;

private:
    Status* Current() const;
};

class OutlineFont : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<OutlineFont>(*this); }
    // Unit offsets of the eight copies: four straight ones of length 1 and four diagonals of about
    // 1.06 (0.75 times the root of 2), so the outline is nearly even all round.
    static const std::array<Platform::Vector3, 8> Gap;

    // Ties one copy of the text to its centre and unit offset. It refers to the text mesh without
    // owning it, so dropping an Outline leaves the object in the scene unless Destroy is called.
    class Outline {
    public:
        explicit Outline(Platform::TextMesh* textMesh) : textMesh_(textMesh) {}
        Outline(Platform::TextMesh* textMesh, Platform::Vector3 center, Platform::Vector3 gap);
        Platform::TextMesh* TextMesh() const { return textMesh_.Get(); }
        void TextMesh(Platform::TextMesh* t) { textMesh_ = t; }
        Platform::Vector3 Center() const { return center_; }
        void Center(Platform::Vector3 c);
        Platform::Vector3 Gap() const { return gap_; }
        // Places the copy at centre + value; the stored unit offset stays.
        void Gap(Platform::Vector3 value);
        void Destroy();

    private:
        Platform::Ref<Platform::TextMesh> textMesh_;
        Platform::Vector3 center_{};
        Platform::Vector3 gap_{};
    };

    Platform::Ref<Platform::TextMesh> textMesh;
    // Shared by all the copies, so one colour change reaches the whole outline.
    std::shared_ptr<Platform::Material> material;
    // Empty until Initialize, which is how Size and Color tell that there is nothing to move or
    // tint yet.
    std::vector<std::unique_ptr<Outline>> outline;

    virtual float Size() const { return size_; }
    virtual void Size(float value);
    virtual Platform::Color Color() const { return color_; }
    virtual void Color(Platform::Color value);
    virtual void Initialize();

    OutlineFont() = default;
    OutlineFont(const OutlineFont& o);

protected:
    virtual void Refresh();

private:
    // Factor on the unit offsets, in the main text's local units.
    float size_ = 0.1f;
    Platform::Color color_ = Platform::Color::Black();
};

// Works on the shared material, so other texts drawn with the same one get this queue too.
class NGUIRenderFront : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<NGUIRenderFront>(*this); }
    static constexpr int RenderQueue = 10000;
    Platform::Ref<Platform::TextMesh> _renderer;
    void OnEnabled() override;
    void OnFrame() override;
};

} // namespace Morva

class NGUILabelActiveForce : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NGUILabelActiveForce>(*this);
    }
    Platform::Ref<Platform::Label> uiLabel;
    bool fast = false;
    // Frames counted since the last rebuild; it stands still while fast is set.
    int count = 0;
    void OnFrame() override;
};

// Either widget may be left unset; an empty reference is skipped.
class NGUISpriteActiveForce : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NGUISpriteActiveForce>(*this);
    }
    Platform::Ref<Platform::Sprite> uiSprite;
    Platform::Ref<UI2DSprite> ui2DSprite;
    bool fast = false;
    int count = 0;
    void OnFrame() override;
};
