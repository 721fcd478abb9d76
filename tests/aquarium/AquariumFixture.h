/*
 * Boots a small engine with two persistent database objects, then lets each test load the real
 * aquarium scene as often as it needs. The seeding helpers write straight to the user database, so
 * the usual order is to enter once so that the rows exist, seed them, and enter again so that the
 * scene loads them. Taps and clicks then drive the scene, while results can be read both from
 * memory through the manager and `UserSave` and from the database through `Int`. Static flags
 * outlive an engine, so they are reset before and after each test.
 */
#pragma once
// The aquarium scene on the shipped master data and a fresh user database, with a fixed wall
// clock; helpers to seed slot rows the way the pond fills them, to tap objects and to reload.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "aquarium/AquariumFish.h"
#include "aquarium/AquariumManager.h"
#include "aquarium/AquariumScene.h"
#include "aquarium/PondShared.h"
#include "aquarium/SellManager.h"
#include "aquarium/StatusManager.h"
#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "data/ORMAccessMst.h"
#include "data/UserSave.h"
#include "framework/TimeCustom.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Pointer.h"
#include "platform/PreferenceStore.h"
#include "platform/SdlRenderer.h"
#include "platform/Sqlite.h"
#include "platform/Widgets.h"
#include "pond/DavoRevoManager.h"
#include "progression/TutorialAquarium.h"
#include "shell/LoadingManager.h"
#include "support/EngineFixture.h"
#include "../data/MasterTestSupport.h"
#include "../data/UserTestSupport.h"

namespace vqtest {

// These values are process-wide and survive the engine, so a flag left set by one test, such as
// the tutorial one, would change how the next test's scene behaves. A new static that the aquarium
// reads belongs here too. Note that `DecorationPositionScaleCorrect` starts at 20, not zero.
inline void ResetAquariumStatics() {
    AquariumManager::SceneChange = false;
    AquariumManager::NotEnoughAsset1Flg = false;
    AquariumManager::NotEnoughAsset2Flg = false;
    AquariumManager::AquaiumFishNoticeTime = 0;
    AquariumManager::AquaiumFishNoticeFlg = false;
    AquariumManager::AquaiumSellNoticeTime = 0;
    AquariumManager::AquaiumSellNoticeFlg = false;
    AquariumManager::DecorationPositionScaleCorrect = 20;
    TutorialAquarium::TutorialAruariumFlg = false;
    TutorialAquarium::NextFlg = false;
    TutorialAquarium::TutorialCount = 0;
    TutorialAquarium::GenerateCount = 0;
    PondShared::BillingFlg = false;
    PondShared::VideoFlg = false;
    PondShared::FishAddGenerateFlg = false;
    SellManager::SoldAnimFlg = false;
    SellManager::SoldTblAquariumSell = 0;
    DavoRevoManager::DebugMode = false;
    LoadingManager::SceneChange = false;
    Platform::Pointer::Reset();
}

class AquariumTest : public EngineTest {
protected:
    // The order matters: the asset root and the clean master, user and static state must be in
    // place before the Boot scene creates the database objects, and the following `Step` gives
    // them a frame before a test touches them.
    void SetUp() override {
        EngineTest::SetUp();
        Platform::FileSystem::SetAssetRoot(BuiltAssetDir);
        ResetMasterState();
        ResetUserState();
        ResetAquariumStatics();
        RegisterScenes();
        engine->LoadSceneNow("Boot");
        Step();
    }
    void TearDown() override {
        // The engine holds only a raw pointer to the renderer, so it is detached first and the
        // engine destroyed before the renderer.
        if (engine) engine->SetRenderer(nullptr);
        engine.reset();
        renderer.reset();
        ResetUserState();
        ResetMasterState();
        ResetAquariumStatics();
        EngineTest::TearDown();
    }
    // Boot marks both database objects `DontDestroyOnLoad`, so they outlive each later scene load
    // and `Db()` keeps working after `EnterAquarium`.
    void RegisterScenes() {
        engine->RegisterScene("Boot", [](Platform::Scene&) {
            auto* keep = Platform::GameObject::Create("ORMAccessMst");
            keep->AddComponent<ORMAccessMst>();
            Platform::Engine::DontDestroyOnLoad(keep);
            auto* user = Platform::GameObject::Create("ORMAccess");
            user->AddComponent<ORMAccess>();
            Platform::Engine::DontDestroyOnLoad(user);
        });
        engine->RegisterScene("Game", [](Platform::Scene&) {
            Platform::GameObject::Create("MasterSave")->AddComponent<MasterSave>();
        });
        engine->RegisterScene("Aquarium", BuildAquarium);
    }

    // Loads the aquarium afresh and runs its first frames.
    void EnterAquarium(int frames = 2) {
        // A load builds new scene objects, so pointers to fish, panels or dialogs taken earlier
        // must be fetched again afterwards.
        engine->LoadSceneNow("Aquarium");
        Step(frames);
    }
    AquariumManager* Manager() { return engine->FindObjectOfType<AquariumManager>(); }
    Platform::SqliteConnection& Db() { return *UserSave::oRMAccess->dbManager; }
    // `std::get` throws if the result is not an integer, so the query must yield one, as a count
    // or an integer column does.
    std::int64_t Int(const std::string& sql) { return std::get<std::int64_t>(Db().QueryScalar(sql)); }
    // The time is counted back from the test's clock: 300 gives a row saved five minutes ago,
    // which the scene then treats as time away.
    static std::string Stamp(int secondsAgo) {
        auto t = Platform::WallClock::Now() - std::chrono::seconds(secondsAgo);
        return Morva::TimeCustom::DbTimeStamp(Platform::WallClock::Local(t));
    }
    // A special fish in a tank slot, as the pond leaves it.
    void SeedFish(int slot, int kind, int growRest, int growMax, int rank, int arrival, int savedSecondsAgo = 0,
                  int stage = 0) {
        // This is an UPDATE, so the row must already exist; an unknown slot changes nothing and
        // reports nothing. `stage` goes to `sheard_flag`, where 0 is growing, 1 finished and -1 an
        // empty slot. Hunger starts at 600 of 600 seconds.
        Db().Execute("UPDATE tbl_aquarium_fish SET type_id = ?, sheard_flag = ?, time_to_grow = ?, time_to_grow_max = ?, "
                     "rank = ?, sheard_count = ?, reset_date_time = ?, time_to_hungry = 600, time_to_hungry_max = 600, "
                     "scale_z = '1', position_x = 0, position_y = 0, food_now = 0, food_max = 100 WHERE _id = ?",
                     {std::int64_t{kind}, std::int64_t{stage}, std::int64_t{growRest}, std::int64_t{growMax},
                      std::int64_t{rank}, std::int64_t{arrival}, Stamp(savedSecondsAgo), std::int64_t{slot}});
    }
    void SeedSell(int slot, int kind, int left, int max, int rank, int status, int order, int savedSecondsAgo = 0) {
        // Status 0 is on sale, 1 sold and -1 an empty row. `order` is the listing key that the
        // stall sorts its cards by.
        Db().Execute("UPDATE tbl_aquarium_sell SET type_id = ?, time_to_sell = ?, time_to_sell_max = ?, rank = ?, "
                     "status = ?, sell_count = ?, update_time = ? WHERE _id = ?",
                     {std::int64_t{kind}, std::int64_t{left}, std::int64_t{max}, std::int64_t{rank},
                      std::int64_t{status}, std::int64_t{order}, Stamp(savedSecondsAgo), std::int64_t{slot}});
    }
    void SetCurrency(int golden, int silver, int tickets) {
        // Only the database changes here; `Currency()` shows the new amounts once the scene has
        // been entered again.
        Db().Execute("UPDATE tbl_new_user_2 SET status_asset1 = ?, status_asset2 = ?, status_time_ticket = ?",
                     {std::int64_t{golden}, std::int64_t{silver}, std::int64_t{tickets}});
    }
    Tbl_New_User_2& Currency() { return UserSave::NewUser2List[0]; }

    template <class T>
    T* Named(const std::string& name) {
        // Null means either that no such object was found or that it lacks the component.
        Platform::GameObject* o = engine->Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // A tap in the middle of an object's widget (or collider).
    bool Tap(Platform::GameObject* o) {
        if (!o) return false;
        Platform::Rect r{};
        // A collider takes precedence over a widget when an object has both. The result tells only
        // that the object existed, not that anything reacted to the tap.
        if (auto* c = o->GetComponent<Platform::Collider>()) r = c->ScreenRect();
        else if (auto* w = o->GetComponent<Platform::Widget>()) r = w->ScreenRect();
        // Injected positions are fractions of the screen, so the centre in pixels is divided by
        // the screen size.
        engine->InjectTap((r.x + r.width / 2) / Platform::Engine::ScreenWidth(),
                          (r.y + r.height / 2) / Platform::Engine::ScreenHeight());
        Step(2);
        return true;
    }
    bool Tap(const std::string& name) { return Tap(engine->Find(name)); }
    void Click(const std::string& name) {
        Platform::GameObject* o = engine->Find(name);
        // A failed assertion here leaves only `Click`, not the calling test. The handler is called
        // directly, so no pointer or hit test is involved.
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<Platform::Button>()->OnPointerClick();
    }
    // Draws the next frame at 540 x 960 and writes it under build/screenshots/.
    std::string Screenshot(const std::string& name) {
        // The renderer is made on first use and kept until `TearDown`, so tests without
        // screenshots run without one.
        if (!renderer) {
            renderer = std::make_unique<Platform::SdlRenderer>(540, 960, false);
            engine->SetRenderer(renderer.get());
        }
        std::filesystem::create_directories(std::string(VQ_BINARY_DIR) + "/screenshots");
        std::string path = std::string(VQ_BINARY_DIR) + "/screenshots/" + name + ".png";
        engine->RequestScreenshot(path);
        Step();
        return path;
    }
    std::unique_ptr<Platform::SdlRenderer> renderer;
    // Moves the wall clock without running a frame; the scene notices nothing until it is stepped
    // or entered again.
    void Advance(int seconds) { Platform::WallClock::Advance(std::chrono::seconds(seconds)); }
};

} // namespace vqtest
