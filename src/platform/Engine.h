#pragma once
// Coordinates (one scene space for every scene):
//   - The design is 450 x 800 pixels, portrait 9:16, origin at the centre, y up.
//   - 100 design pixels make one world unit; the world camera's orthographic size is 4, so it
//     shows 8 world units from bottom to top (and 4.5 across).
//   - A UI root (CreateUIRoot) has scale 0.01: under it, and in every scene builder, local
//     positions and widget sizes are design pixels.
//   - The screen is the window's drawable area, or the headless target (--window, default 540x960),
//     in pixels from the top left. The camera's viewport (Camera, letterboxed by the scene's
//     Adjust2dCamera) maps the design onto it; the rest of the screen is black bars.
//   - The Renderer draws in screen pixels. Widgets go through the camera; the immediate-mode draw
//     pass (OnDraw) gets the whole screen, so fades also cover the bars.
//   - Pointer events are normalised over the whole screen (0..1 from the top left); a point over a
//     bar hits nothing.
//
// The main loop: scenes, the frame order, routines, delayed calls, destroys and the pointer.
//
// One frame (Engine::Step):
//   pointer events -> fixed steps (0.02 s) -> background loads advance -> first-frame calls ->
//   per-frame calls -> routines (next frame / seconds / until) -> delayed calls -> late per-frame ->
//   drawing -> end-of-frame routines -> destroys -> scene switch.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Object.h"

namespace Platform {

class Renderer;
struct PhaseList;

class Scene {
public:
    const std::string& Name() const { return name_; }
    int BuildIndex() const { return index_; }
    // Root objects of this scene, in creation order.
    std::vector<GameObject*> RootObjects() const;

private:
    friend class Engine;
    std::string name_;
    int index_ = -1;
};

// A background scene load. Progress rises and stops at 0.9 until activation is allowed.
class AsyncLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& SceneName() const { return scene_; }
    // Replaced by another load, or failed (no such scene, its builder threw); done as well.
    bool Cancelled() const { return cancelled_; }

private:
    friend class Engine;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
};

struct PointerEvent {
    enum class Kind { Press, Move, Release } kind = Kind::Press;
    float x = 0, y = 0;  // normalised screen coordinates, 0..1 from the top left
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // Scenes are registered by name; the index is the registration order.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    int SceneIndex(const std::string& name) const;
    // Switches at the end of the current frame. Cancels held-back background loads.
    void LoadScene(const std::string& name);
    void LoadScene(int index);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    // Loads at once (start-up and tests).
    void LoadSceneNow(const std::string& name);
    Scene* ActiveScene() const { return active_.get(); }
    // Frames a background load takes to reach 0.9.
    void SetBackgroundLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

    // Objects created between BeginBuild and EndBuild get their "created" calls together at EndBuild.
    void BeginBuild();
    void EndBuild();

    void Step(float deltaSeconds);
    long long Frame() const { return frame_; }

    static void DontDestroyOnLoad(GameObject* obj);
    static void Destroy(GameObject* obj, float delaySeconds = 0);
    static void Destroy(Behaviour* component, float delaySeconds = 0);
    // Frees at once, without waiting for the end of the frame.
    static void DestroyImmediate(GameObject* obj);

    // Every live object, in creation order.
    std::vector<GameObject*> AllObjects() const;
    GameObject* Find(const std::string& name) const;  // active objects only
    template <class T>
    T* FindObjectOfType() const {
        for (auto* o : AllObjects()) {
            if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto* o : AllObjects()) {
            if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    // Application pause and quit, broadcast to every live object.
    void Pause(bool paused);
    void Quit();
    bool QuitRequested() const { return quit_; }

    // Pointer input (applied at the start of the next frame).
    void InjectPointer(PointerEvent e) { pointerQueue_.push_back(e); }
    // A press now and the release one frame later.
    void InjectTap(float x, float y);

    // Drawing: the renderer is optional (pure logic tests have none).
    void SetRenderer(Renderer* r) { renderer_ = r; }
    Renderer* GetRenderer() const { return renderer_; }
    void SetRenderEveryFrame(bool on) { renderEveryFrame_ = on; }
    // Whether this frame will be drawn (known from the frame's start): render-time work such as
    // effect kernels runs only then, so undrawn headless frames stay cheap.
    bool DrawsThisFrame() const { return renderer_ && (renderEveryFrame_ || !screenshots_.empty()); }
    // Draws this frame and writes a PNG after drawing.
    void RequestScreenshot(const std::string& path) { screenshots_.push_back(path); }

    // The design's size in design pixels, and design pixels per world unit.
    static constexpr float DesignWidth = 450.0f;
    static constexpr float DesignHeight = 800.0f;
    static constexpr float PixelsPerUnit = 100.0f;
    // How far (design pixels) a pressed pointer may travel and still click at its release.
    static constexpr float ClickDistance = 12.0f;
    // The screen in pixels: the renderer's target, else the size set here (tests without a
    // renderer; 540 x 960 unless set).
    static float ScreenWidth();
    static float ScreenHeight();
    static void SetScreenSize(int width, int height);

    // Internal, used by GameObject and Behaviour.
    struct Internal;
    Internal& In() { return *in_; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    // False (nothing of the new scene left) when its builder threw.
    bool SwitchTo(int index);
    // Switches; when the new scene cannot be built, builds `current` again and returns false.
    bool SwitchOrStay(int index, int current);
    void DestroySceneObjects();
    void DestroyNow(GameObject* obj);
    void RunPointer();
    void RunPhase(PhaseList& list, void (Behaviour::*call)());
    void RunFirstFrames();
    void RunRoutines(WaitKind phase);
    void RunInvokes();
    void Render();
    void ProcessDestroys();

    std::unique_ptr<Internal> in_;
    std::vector<std::pair<std::string, SceneBuilder>> scenes_;
    std::unique_ptr<Scene> active_;
    Scene persistentScene_;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    int pendingSwitch_ = -1;
    int loadFrames_ = 3;
    long long frame_ = 0;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    std::vector<PointerEvent> pointerQueue_;
    std::vector<PointerEvent> pointerNextFrame_;
    Renderer* renderer_ = nullptr;
    bool renderEveryFrame_ = true;
    std::vector<std::string> screenshots_;
};

} // namespace Platform
