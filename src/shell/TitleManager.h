#pragma once
#include <memory>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

// Runs "Title": fades in, and on a tap preloads "Game" behind the loading gauge.
class TitleManager : public Platform::Behaviour {
public:
    static inline bool SceneChange = false;

    // Scene data.
    Platform::GameObject* gaugeParent = nullptr;
    Platform::Sprite* gauge = nullptr;
    Platform::Label* tapToStartUILabel = nullptr;
    Platform::Animator* tapStartAnimation = nullptr;

    std::shared_ptr<Platform::AsyncLoad> async;
    bool sceneNextFlg = false;
    float min = 94;
    float max = 864;
    float range = 0;
    float progressPlus = 0;

    void SceneChangeStageSelectButton();

    void OnFirstFrame() override;
    void OnFrame() override;
    const Platform::MethodTable* Methods() const override;
};
