/*
 * Changes scenes behind a full-screen fade, one change at a time. SceneChangeStart takes the
 * static guard and begins a load that is held back; OnFrame then raises the overlay's opacity and
 * releases the load once the screen is covered. The guard and the load are static and shared by
 * the managers of all scenes, while opacity and timer belong to each manager. A new scene's
 * manager starts opaque and fades out, which completes the transition.
 */
#include "shell/LoadingManager.h"

#include <algorithm>

#include "framework/Debug.h"
#include "platform/Clock.h"
#include "shell/GameScene.h"

void LoadingManager::OnCreated() { instance = this; }

void LoadingManager::OnDestroyed() {
    // A scene that ends in the middle of a change (a reload) must not leave the guard set,
    // or every later change of the run would be dropped.
    if (instance.Get() == this && SceneChange) {
        // After a normal change the guard is already clear. The instance test keeps a manager that
        // is destroyed late from cancelling a change that belongs to its successor.
        SceneChange = false;
        Async.reset();
    }
}

void LoadingManager::Abandon() {
    // The overlay fades back out and the next change is taken.
    const std::string name = Async ? Async->SceneName() : std::string("?");
    const Platform::Scene* here = Platform::Engine::Current().ActiveScene();
    Debug::LogError("LoadingManager: the change to " + name + " failed; staying in " +
                    (here ? here->Name() : std::string("?")));
    SceneChange = false;
    Async.reset();
    if (LoadingManager* m = instance.Get()) {
        m->progressPlus = 0;
        m->force = false;
    }
}

// A request made during a change is dropped, not queued.
bool LoadingManager::Begin() {
    if (SceneChange) return false;
    SceneChange = true;
    return true;
}

void LoadingManager::SceneChangeStart(const std::string& sceneName) {
    if (!Begin()) return;
    Async = Platform::Engine::Current().LoadSceneAsync(sceneName);
    // Held back so that a quick load cannot swap the scenes before the overlay is opaque.
    Async->allowSceneActivation = false;
    if (Async->Cancelled()) {
        Abandon();
        return;
    }
    if (LoadingManager* m = instance.Get()) {
        m->nowAlpha = 0;
        m->SetOverlay(0);
    } else {
        Debug::LogError("LoadingManager is not in this scene");
    }
}

void LoadingManager::SceneChangeDummyStart(const std::string& sceneName) {
    (void)sceneName;  // the forced change always lands in the pond
    if (!Begin()) return;
    if (LoadingManager* m = instance.Get()) {
        m->nowAlpha = 0;
        m->SetOverlay(0);
        // No load is started on this path, so OnFrame waits for the timer alone.
        m->force = true;
    } else {
        Debug::LogError("LoadingManager is not in this scene");
    }
}

void LoadingManager::SetOverlay(float alpha) {
    if (!fadeAllUISprite) return;
    fadeAllUISprite->color = {1, 1, 1, alpha};
    fadeAllUISprite->gameObject()->SetActive(true);
}

void LoadingManager::OnFrame() {
    LoadingManager* m = instance.Get();
    if (!m) return;
    float dt = Platform::Time::DeltaTime();
    if (!SceneChange) {
        // Opacity falls by 1 per second, so a scene that starts at 1 is clear after about a second
        // and the overlay object is switched off.
        m->nowAlpha -= dt;
        if (m->nowAlpha < 0) {
            m->nowAlpha = 0;
            if (m->fadeAllUISprite) m->fadeAllUISprite->gameObject()->SetActive(false);
        }
    }
    if (m->fadeAllUISprite) m->fadeAllUISprite->color = {1, 1, 1, m->nowAlpha};
    if (!SceneChange) return;
    if (Async && Async->Cancelled()) {
        Abandon();
        return;
    }

    // The sprite was painted above with the previous frame's opacity. With 0.25 s frames, the
    // fifth frame paints 1.0 and then brings progressPlus to 1.25, so the swap happens only after
    // a fully opaque paint.
    progressPlus += dt;
    nowAlpha = std::min(nowAlpha + dt, 1.0f);
    auto reset = [m, this] {
        SceneChange = false;
        progressPlus = 0;
        nowAlpha = 1;
        m->force = false;
    };
    if (m->force && progressPlus > 1) {
        reset();
        Platform::Engine::Current().LoadScene(GameScene::Game);
        return;
    }
    // A slow load simply leaves the overlay opaque until its progress reaches 0.9.
    if (Async && Async->Progress() >= 0.9f && progressPlus > 1) {
        Async->allowSceneActivation = true;
        reset();
    }
}
