/*
 * Fades the title in and, after a tap, loads the game scene in the background while a gauge fills.
 * The tap starts the load with activation held back, and OnFrame follows its progress until 0.9,
 * then hands over to LoadingManager once.
 */
#include "shell/TitleManager.h"

#include "framework/Debug.h"
#include "shell/AudioManager.h"
#include "shell/GameScene.h"
#include "shell/LoadingManager.h"
#include "shell/ScreenFadeManager.h"

void TitleManager::OnFirstFrame() {
    if (gaugeParent) gaugeParent->SetActive(false);
    range = max - min;
    // The flag is static and outlives the scene; left set, it would block the button on the next
    // visit.
    SceneChange = false;
    ScreenFadeManager::Instance()->FadeIn(0.2f, Platform::Color::Black(), [] { Debug::Log("フェードイン完了"); });
    AudioManager::TitleSoundStart();
}

void TitleManager::SceneChangeStageSelectButton() {
    if (SceneChange) return;
    SceneChange = true;
    if (gaugeParent) gaugeParent->SetActive(true);
    async = Platform::Engine::Current().LoadSceneAsync(GameScene::Game);
    async->allowSceneActivation = false;
    if (tapToStartUILabel) tapToStartUILabel->text = "NOW LOADING...";
    if (tapStartAnimation) {
        tapStartAnimation->SetEnabled(false);
        tapStartAnimation->gameObject()->transform().localScale = {1, 1, 1};
    }
}

void TitleManager::OnFrame() {
    if (!async || sceneNextFlg) return;
    // The gauge climbs at most 0.05 a frame, however fast the load is.
    progressPlus += 0.05f;
    if (progressPlus > async->Progress()) progressPlus = async->Progress();
    if (gauge) {
        // The added 0.1 fills the gauge at the hand-over: 94 + 770 * (0.9 + 0.1) = 864, the
        // default max.
        gauge->width = static_cast<int>(min + range * (progressPlus + 0.1f));
        gauge->height = static_cast<int>(min);
    }
    if (progressPlus >= 0.9f) {
        sceneNextFlg = true;
        LoadingManager::SceneChangeDummyStart(GameScene::Game);
    }
}

const Platform::MethodTable* TitleManager::Methods() const {
    static const Platform::MethodTable table{
        {"SceneChangeStageSelectButton", Platform::Method(&TitleManager::SceneChangeStageSelectButton)}};
    return &table;
}
