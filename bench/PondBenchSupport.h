#pragma once
// The full pond the pond benchmarks measure: 24 slots, fish swimming at mixed stages, food
// falling. BootPondEngine stops after boot so a benchmark can seed saved rows before the pond.
#include <memory>

#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "pond/DavoRevoManager.h"
#include "shell/GameScene.h"
#include "shell/Scenes.h"

namespace vqbench {

inline std::unique_ptr<Platform::Engine> BootPondEngine() {
    Platform::Log::SetEcho(false);
    auto engine = std::make_unique<Platform::Engine>();
    RegisterScenes(*engine);
    engine->LoadSceneNow(BootSceneName);
    engine->Step(1.0f / 60);
    return engine;
}

// The pond as a returning player sees it: the dog has its name, so the first run's dialog is not
// drawn over the pond (the renderer would skip what it covers).
inline void PastTheFirstRun() {
    if (ORMAccess* db = UserSave::oRMAccess.Get()) {
        db->InsertUserDog(static_cast<int>(UserSave::FixDogLoveMax));
        for (const Tbl_User_Dog& d : db->GetUserDog())
            db->UpdateUserDog("Pochi", d.position_x, d.position_y, d.aizyuo_do, d.stroked_count);
    }
    UserSave::DogName = "Pochi";
    for (auto* seen : {&DavoRevoManager::SlideHelp, &DavoRevoManager::DiamondHelp, &DavoRevoManager::SocialHelp})
        seen->Set(1);
}

// Loads "Game", buys every slot, hatches and sets a mix of stages with every swimming fish on the move.
inline DavoRevoManager* FillPond(Platform::Engine& engine) {
    PastTheFirstRun();
    engine.LoadSceneNow(GameScene::Game);
    engine.Step(1.0f / 60);
    // The day's login card and the video gift's offer are closed as the player would.
    for (Platform::GameObject* o : engine.AllObjects())
        if (o->Name() == "LoginBonusDialog" || o->Name() == "videoDialog") o->SetActive(false);
    DavoRevoManager* m = engine.FindObjectOfType<DavoRevoManager>();
    for (int i = 0; i < 3; ++i) {
        m->TestFishPlusBuy();
        engine.Step(1.0f / 60);
    }
    m->EggGenerateButton();
    UserSave::StatusFishFoodGauge = UserSave::StatusFishFoodGaugeMax = 1e7f;
    int k = 0;
    for (auto& f : m->fishList) {
        f->fishGrowth = 1 + (k++ % 3);
        f->growthRestTime = f->fishGrowth == 3 ? -10.0f : 800.0f;
        f->ImageSet();
    }
    return m;
}

}  // namespace vqbench
