#pragma once
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

// The white scene-change fade, one per scene.
class LoadingManager : public Platform::Behaviour {
public:
    static inline Platform::Ref<LoadingManager> instance;
    static inline bool SceneChange = false;
    static inline std::shared_ptr<Platform::AsyncLoad> Async;

    static void SceneChangeStart(const std::string& sceneName);
    static void SceneChangeDummyStart(const std::string& sceneName);

    // Scene data.
    Platform::Sprite* fadeAllUISprite = nullptr;
    float nowAlpha = 1.0f;  // the opacity the scene starts with

    float progressPlus = 0;
    bool force = false;

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    static bool Begin();
    // A load that was cancelled or failed: the change ends here, in the current scene.
    static void Abandon();
    void SetOverlay(float alpha);
};
