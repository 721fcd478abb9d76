#include "shell/Scenes.h"

#include <cmath>

#include "data/DBManagerBasicMst.h"
#include "framework/Adjust2dCamera.h"
#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "data/ORMAccessMst.h"
#include "data/ServerKeyGet.h"
#include "device/AdManager.h"
#include "device/AdTitle.h"
#include "device/UnityAdsManager.h"
#include "device/VideoTimer.h"
#include "online/JsonManager.h"
#include "platform/Camera.h"
#include "aquarium/AquariumScene.h"
#include "pond/PondScene.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "shell/AudioManager.h"
#include "shell/DeviceServices.h"
#include "device/DeviceObjects.h"
#include "shell/GameScene.h"
#include "shell/LoadingManager.h"
#include "shell/Main.h"
#include "shell/MainManager.h"
#include "shell/OnlineScreens.h"
#include "shell/TitleManager.h"
#include "ui/ConfigPanel.h"
#include "ui/MaterialBehaviours.h"
#include "ui/StorageNotice.h"
#include "ui/TitleEffects.h"
#include "ui/WaveControl.h"

using namespace Platform;

namespace {

void RegisterArt() {
    static bool done = false;
    if (done) return;
    done = true;
    // The aquarium's stand-in until its scene's own art; the title's art is SVG (assets/art).
    // A vertical gradient, drawn as bands.
    auto gradient = [](Renderer& r, const Rect& rect, Color top, Color bottom, Color tint) {
        const int bands = 48;
        for (int i = 0; i < bands; ++i) {
            const float fi = static_cast<float>(i);
            Color c = Color::Lerp(top, bottom, fi / float(bands - 1));
            c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            r.FillRect({rect.x, rect.y + rect.height * fi / bands, rect.width, rect.height / bands + 1}, c);
        }
    };
    SpriteArt::Register("aquarium_bg", [gradient](Renderer& r, const Rect& rect, Color tint) {
        gradient(r, rect, {0.30f, 0.70f, 0.90f, 1}, {0.05f, 0.20f, 0.45f, 1}, tint);
        r.FillRect({rect.x, rect.y + rect.height * 0.88f, rect.width, rect.height * 0.12f}, {0.85f, 0.78f, 0.55f, tint.a});
    });
}

} // namespace

GameObject* AddSceneCamera() {
    GameObject* o = GameObject::Create("Main Camera");
    o->AddComponent<Camera>();
    o->AddComponent<Morva::Adjust2dCamera>()->update = true;
    return o;
}

namespace {

// The full-screen ripple over the title's water: drops at taps and now and then.
void AddTitleRipple(GameObject* ui) {
    RegisterWaterShaders();
    auto* water = AddWidget<MeshRenderer>(ui, "Water", 450, 800, 1);
    water->sharedMaterial = std::make_shared<Material>("Morva/WaterSurface");
    water->gameObject()->AddComponent<DisableMaterials>();
    GameObject* o = GameObject::Create("WaveControl", ui);
    auto input = std::make_shared<Texture>(256, 256);
    input->Fill(Color::Clear());
    o->AddComponent<WaveDrops>()->target = input;
    auto* wave = o->AddComponent<WaveControl>();
    wave->myMaterial = std::make_shared<Material>("Morva/Ripple");
    wave->inputTex = input;
    wave->targetRenderer = water;
}

} // namespace

// The scene's game-server request host.
void AddRequestHost() { GameObject::Create("JsonManager")->AddComponent<Morva::JsonManager>(); }

void RegisterSceneArt() { RegisterArt(); }

// The white scene-change overlay; `startAlpha` is the opacity the scene opens with.
void AddLoadingManager(GameObject* uiRoot, float startAlpha) {
    Sprite* overlay = AddWidget<Sprite>(uiRoot, "FadeAll", int(Engine::DesignWidth), int(Engine::DesignHeight), 1000);
    overlay->spriteName = "white";
    overlay->color = {1, 1, 1, startAlpha};
    overlay->gameObject()->SetActive(startAlpha > 0);
    GameObject* o = GameObject::Create("LoadingManager", uiRoot);
    auto* lm = o->AddComponent<LoadingManager>();
    lm->fadeAllUISprite = overlay;
    lm->nowAlpha = startAlpha;
}

namespace {

void BuildBoot(Scene&) {
    GameObject* o = GameObject::Create("Main");
    o->AddComponent<Main>();
    // The persistent main manager, with the ad placement and the video controller it holds.
    GameObject* mm = GameObject::Create("MainManager");
    auto* manager = mm->AddComponent<MainManager>();
    {
        using Morva::Android::Ad::AdController;
        // The interstitial: preloaded by the pond, shown by its button.
        auto* inter = GameObject::Create("Interstitial", mm)->AddComponent<AdController>();
        inter->adSetting = Morva::AdSetting::InitializeInterstitial;
        inter->adType = AdController::AdType::Interstitial;
        inter->onEnable = inter->onClick = false;
        manager->interstitial = inter;
        // The exit dialog: yes quits, the neutral button opens the row's link.
        auto* exitDialog = GameObject::Create("AdEscapeDialog", mm)->AddComponent<AdController>();
        exitDialog->adSetting = Morva::AdSetting::ExitDialog;
        exitDialog->adType = AdController::AdType::Dialog;
        exitDialog->load = true;
        exitDialog->onClick = false;
        exitDialog->applicationQuit = exitDialog->openUrl = true;
        // Escape, wherever its row is in use; the quit dialog keeps the key elsewhere.
        exitDialog->keyCode = Platform::KeyCode::Escape;
        auto buttons = [](AdController::AlertDialog& d, const char* title, const char* message, const char* yes,
                          const char* more, const char* no) {
            d.title = title;
            d.message = message;
            d.positiveButton = AdController::AlertDialog::Button{yes, "AdEscapeDialog", "Positive", ""};
            d.neutralButton = AdController::AlertDialog::Button{more, "AdEscapeDialog", "Neutral", ""};
            d.negativeButton = AdController::AlertDialog::Button{no, "", "", ""};
        };
        buttons(exitDialog->alertDialogJapanese, "確認", "アプリを終了しますか？", "はい", "その他", "いいえ");
        buttons(exitDialog->alertDialogEnglish, "Check", "App Exit?", "Yes", "More", "No");
        manager->adEscapeDialog = exitDialog;
        auto* menuDialog = GameObject::Create("AdMenuDialog", mm)->AddComponent<AdController>();
        menuDialog->adType = AdController::AdType::Dialog;
        menuDialog->onClick = false;
        manager->adMenuDialog = menuDialog;
    }
    manager->rewardManager = GameObject::Create("RewardManager", mm)->AddComponent<RewardManager>();
    // The two database holders live for the whole run, from before the first pond.
    GameObject* mst = GameObject::Create("ORMAccessMst");
    mst->AddComponent<ORMAccessMst>();
    mst->AddComponent<DBManagerBasicMst>();
    GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
    // The video ad manager (persistent; later copies are discarded) and the video times.
    GameObject::Create("UnityAdsManager")->AddComponent<Morva::UnityAdsManager>();
    GameObject::Create("VideoTimer")->AddComponent<VideoTimer>();
    Morva::Android::AddAndroidManager();
    Morva::Android::AddInstallReport();
}

void BuildTitle(Scene&) {
    RegisterArt();
    // The ad table and the ad plugin's answers (addressed to this object by name).
    GameObject::Create("AdManager")->AddComponent<Morva::Android::Ad::AdManager>();
    AudioManager::Create();
    AddSceneCamera();
    GameObject* ui = CreateUIRoot();
    AddWidget<Sprite>(ui, "Background", 450, 800, 0)->spriteName = "title_bg";
    AddTitleRipple(ui);

    Label* logo = AddWidget<Label>(ui, "Logo", 420, 84, 10, {0, 217, 0});
    logo->text = "[ffffff]ヴェロキン[-]";
    logo->fontSize = 54;
    Label* sub = AddWidget<Label>(ui, "LogoSub", 420, 34, 10, {0, 158, 0});
    sub->text = "VELLOQUIN";
    sub->fontSize = 25;
    sub->color = {1, 0.95f, 0.7f, 1};
    AddTitleEffects(ui);

    Label* tap = AddWidget<Label>(ui, "TapToStart", 375, 42, 20, {0, -233, 0});
    tap->text = "TAP TO START";
    tap->fontSize = 27;
    auto* anim = tap->gameObject()->AddComponent<Animator>();
    anim->AddClip("Pulse", {1.2f, true, [](GameObject& g, float t) {
                                float s = 1.0f + 0.08f * std::sin(t * 2 * 3.14159265f);
                                g.transform().localScale = {s, s, 1};
                            }});
    anim->Play("Pulse");

    GameObject* gaugeParent = GameObject::Create("Gauge", ui);
    gaugeParent->transform().localPosition = {0, -300, 0};
    AddWidget<Sprite>(gaugeParent, "GaugeFrame", 375, 52, 30)->spriteName = "gauge_frame";
    Sprite* gauge = AddWidget<Sprite>(gaugeParent, "GaugeBar", 71, 39, 31, {-181, 0, 0});
    gauge->spriteName = "gauge_bar";
    gauge->pivot = Pivot::Left;

    // The whole screen is the tap control.
    GameObject* tapArea = GameObject::Create("TapArea", ui);
    auto* col = tapArea->AddComponent<Collider>();
    col->size = {Engine::DesignWidth, Engine::DesignHeight};
    col->depth = 5;
    auto* button = tapArea->AddComponent<Button>();

    GameObject* tm = GameObject::Create("TitleManager");
    auto* title = tm->AddComponent<TitleManager>();
    title->gaugeParent = gaugeParent;
    title->gauge = gauge;
    title->min = 39;
    title->max = 362;
    title->tapToStartUILabel = tap;
    title->tapStartAnimation = anim;
    button->target = tm;
    button->methodName = "SceneChangeStageSelectButton";

    // The icon ads across the top and the "more apps" button (shown while its row is on).
    Morva::Android::Ad::AddTitleAds(ui);

    AddLoadingManager(ui, 0.0f);
    AddRequestHost();
    AddDeviceServices(ui, DeviceScene::Title);
}

} // namespace

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(BootSceneName, BuildBoot);
    engine.RegisterScene(GameScene::Title, BuildTitle);
    engine.RegisterScene(GameScene::Game, BuildPondScene);
    engine.RegisterScene(GameScene::Aquarium, BuildAquarium);
}
