/*
 * Declares the single fade overlay, whose fade methods feed a per-frame routine and whose draw
 * method shows the result.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/Render.h"

// A full-screen colour overlay, made on demand in the current scene; fades and calls back.
class ScreenFadeManager : public Platform::Behaviour {
public:
    using OnComplete = std::function<void()>;

    static ScreenFadeManager* Instance();

    void FadeIn(float t_time, Platform::Color t_color, OnComplete t_cb);
    void FadeOut(float t_time, Platform::Color t_color, OnComplete t_cb);

    void OnCreated() override;
    void OnDraw(Platform::DrawContext& dc) override;

    Platform::Color Now() const { return now; }
    const std::string& Sequence() const { return sequence; }

private:
    void StartSequence(const std::string& function_name);
    Platform::Routine FadeUpdate();

    // Instance creates a new object whenever this reference gives null.
    static inline Platform::Ref<ScreenFadeManager> mInstance;
    std::unique_ptr<Platform::Texture> texture;
    std::string sequence;
    // The current colour starts with alpha 0, so OnDraw paints nothing before the first fade.
    Platform::Color from{0, 0, 0, 0}, to{0, 0, 0, 0}, now{0, 0, 0, 0};
    float time = 0;
    OnComplete callBack;
};
