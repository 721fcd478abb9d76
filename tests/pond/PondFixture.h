#pragma once
// The pond scene run in process: boot, then "Game", with a fresh player in a temporary folder,
// a fixed wall clock and seeded randomness. Helpers tap objects, sweep the pond and reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "aquarium/AquariumManager.h"
#include "data/MasterSave.h"
#include "data/ServerKeyGet.h"
#include "data/UserSave.h"
#include "data/DBManagerBasicMst.h"
#include "data/MasterTestSupport.h"
#include "data/UserTestSupport.h"
#include "../support/NamedDog.h"
#include "online/RankingManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Widgets.h"
#include "pond/DavoRevoManager.h"
#include "pond/Fish.h"
#include "progression/IncentiveManager.h"
#include "progression/TutorialAquarium.h"
#include "shell/GameScene.h"
#include "shell/LoadingManager.h"
#include "shell/Scenes.h"

namespace vqtest {

inline void ResetPondStatics() {
    DavoRevoManager::TutorialFlg = false;
    DavoRevoManager::FishAddGenerateFlg = false;
    DavoRevoManager::NewNumberList.clear();
    DavoRevoManager::NewNumber2List.clear();
    DavoRevoManager::VideoFlg = false;
    DavoRevoManager::VideoGiftFlg = false;
    DavoRevoManager::RateSelectFlg = false;
    DavoRevoManager::BillingFlg = false;
    DavoRevoManager::TapFlg = false;
    DavoRevoManager::DebugMode = false;
    DavoRevoManager::TutorialAquariumDebug = false;
    TutorialAquarium::TutorialAruariumFlg = false;
    TutorialAquarium::GenerateCount = 0;
    AquariumManager::SceneChange = false;
    LoadingManager::SceneChange = false;
    IncentiveManager::Data.reset();
    IncentiveManager::ItemGetFlg = false;
    IncentiveManager::IncentiveShownFlg = false;
}

class PondTest : public EngineTest {
protected:
    // Cleared by a test of the first run itself, before SetUp.
    bool namedDog = true;
    void SetUp() override {
        EngineTest::SetUp();
        ResetUserState();
        ResetMasterState();
        DBManagerBasicMst::objCreated = false;
        ResetPondStatics();
        logs = std::make_unique<Platform::LogCapture>();
        RegisterScenes(*engine);
        engine->LoadSceneNow(BootSceneName);
        Step();
        if (namedDog) NameTheDog();
    }
    void TearDown() override {
        logs.reset();
        engine.reset();
        ResetPondStatics();
        ResetUserState();
        ResetMasterState();
        DBManagerBasicMst::objCreated = false;
        EngineTest::TearDown();
    }

    // Cleared by tests of the rewarded-video offer: elsewhere an egg press never offers a video,
    // whose dialog would take the taps meant for the pond.
    bool noVideoOffer = true;
    // Loads "Game" now and runs its first frame.
    DavoRevoManager* OpenPond() {
        engine->LoadSceneNow(GameScene::Game);
        Step();
        if (noVideoOffer) ServerKeyGet::ServerVideoCoolTimeBoost.Set(0);
        return M();
    }
    // The scene's next load of "Game" (Load, a resume, the reset) has happened.
    DavoRevoManager* AfterReload(DavoRevoManager* before, int maxFrames = 120) {
        // A reload frees the old controller (its address may be reused).
        Platform::Ref<DavoRevoManager> old(before);
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            if (!old && M()) {
                Step();
                return M();
            }
        }
        return nullptr;
    }
    DavoRevoManager* M() const { return engine->FindObjectOfType<DavoRevoManager>(); }
    std::vector<Fish*> Fishes() const {
        std::vector<Fish*> out;
        if (DavoRevoManager* m = M())
            for (auto& f : m->fishList)
                if (f) out.push_back(f.Get());
        std::sort(out.begin(), out.end(), [](Fish* a, Fish* b) { return a->fishNumber < b->fishNumber; });
        return out;
    }
    std::vector<Fish*> Shown() const {
        std::vector<Fish*> out;
        for (Fish* f : Fishes())
            if (f->gameObject()->ActiveSelf()) out.push_back(f);
        return out;
    }
    Platform::GameObject* Obj(const std::string& name) const {
        for (auto* o : engine->AllObjects())
            if (o->Name() == name && !o->IsDestroying()) return o;
        return nullptr;
    }
    // Normalised screen point of an object's collider (or widget) centre.
    static Platform::Vector2 ScreenPoint(Platform::GameObject* o) {
        Platform::Rect r{};
        if (auto* c = o->GetComponent<Platform::Collider>()) r = c->ScreenRect();
        else if (auto* w = o->GetComponent<Platform::Widget>()) r = w->ScreenRect();
        return {(r.x + r.width / 2) / Platform::Engine::ScreenWidth(), (r.y + r.height / 2) / Platform::Engine::ScreenHeight()};
    }
    void TapObject(Platform::GameObject* o) {
        ASSERT_NE(o, nullptr);
        const Platform::Vector2 p = ScreenPoint(o);
        engine->InjectTap(p.x, p.y);
        Step(2);
    }
    void Click(const std::string& name) { TapObject(Obj(name)); }
    // A press, moves in small steps, a release: one finger across the screen (normalised points).
    void Drag(Platform::Vector2 from, Platform::Vector2 to, int steps = 40) {
        using K = Platform::PointerEvent::Kind;
        engine->InjectPointer({K::Press, from.x, from.y});
        Step();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            engine->InjectPointer({K::Move, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Step();
        }
        engine->InjectPointer({K::Release, to.x, to.y});
        Step();
    }
    // Lays eggs in every empty slot and lets them grow to adults with food in the pond.
    void GrowAllAdults() {
        UserSave::StatusFishFoodGauge = UserSave::StatusFishFoodGaugeMax = 100000;
        for (Fish* f : Shown()) {
            f->fishGrowth = 2;
            f->growthRestTime = 0.001f;
        }
        Step();
    }
    int Db(const std::string& sql) {
        auto& db = *UserSave::oRMAccess->dbManager;
        return static_cast<int>(std::get<std::int64_t>(db.QueryScalar(sql)));
    }
    void AdvanceClock(double seconds) {
        Platform::WallClock::Advance(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
    }

    std::unique_ptr<Platform::LogCapture> logs;
};

} // namespace vqtest
