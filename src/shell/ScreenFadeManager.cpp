/*
 * Paints one colour over the whole screen and moves it from one value to another over time. FadeIn
 * and FadeOut set the end colours, the length and the callback, then StartSequence replaces the
 * running routine with FadeUpdate. That routine writes the current colour once a frame, and OnDraw
 * paints with it.
 */
#include "shell/ScreenFadeManager.h"

#include "framework/Debug.h"
#include "platform/Clock.h"
#include "platform/Engine.h"

ScreenFadeManager* ScreenFadeManager::Instance() {
    if (!mInstance.Get()) {
        Platform::GameObject* obj = Platform::GameObject::Create("ScreenFadeManager");
        mInstance = obj->AddComponent<ScreenFadeManager>();
    }
    return mInstance.Get();
}

void ScreenFadeManager::OnCreated() {
    Debug::Log("Create Singleton Instance.");
    texture = std::make_unique<Platform::Texture>(1, 1);
    texture->Fill(Platform::Color::White());
}

void ScreenFadeManager::FadeIn(float t_time, Platform::Color t_color, OnComplete t_cb) {
    callBack = std::move(t_cb);
    from = t_color;
    to = t_color.WithAlpha(0);
    time = t_time;
    StartSequence("FadeUpdate");
}

void ScreenFadeManager::FadeOut(float t_time, Platform::Color t_color, OnComplete t_cb) {
    callBack = std::move(t_cb);
    from = t_color.WithAlpha(0);
    to = t_color;
    time = t_time;
    StartSequence("FadeUpdate");
}

void ScreenFadeManager::StartSequence(const std::string& function_name) {
    // Two routines writing the same colour would fight, so the old one stops first. The name stays
    // set after a fade ends.
    if (!sequence.empty()) {
        StopRoutine(sequence);
        sequence.clear();
    }
    sequence = function_name;
    if (function_name == "FadeUpdate") StartRoutine(function_name, FadeUpdate());
}

Platform::Routine ScreenFadeManager::FadeUpdate() {
    float now_time = 0;
    // A time of zero or less skips the loop, which also avoids dividing by zero.
    while (time > 0 && now_time < time) {
        now_time += Platform::Time::DeltaTime();
        now = Platform::Color::Lerp(from, to, now_time / time);
        co_await Platform::NextFrame{};
    }
    // The last step can overshoot: with time 0.2 and frames of 0.15 the ratio goes 0.75, then 1.5.
    now = to;
    // The callback may start another fade; take it first so it runs once.
    OnComplete cb = std::move(callBack);
    callBack = nullptr;
    if (cb) cb();
}

void ScreenFadeManager::OnDraw(Platform::DrawContext& dc) {
    if (now.a == 0 || !texture) return;
    dc.DrawTexture({0, 0, dc.ScreenWidth(), dc.ScreenHeight()}, *texture, now);
}
