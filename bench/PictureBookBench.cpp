// The picture book's fish tab with its 78 entries (63 kinds and 15 Ex kinds) in the pond: the
// tab's build as the book opens, and a drawn frame at 540 x 960 with the tab open.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <memory>
#include <string>

#include "BenchBoot.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "platform/Engine.h"
#include "platform/SdlRenderer.h"
#include "platform/Sqlite.h"
#include "pond/DavoRevoManager.h"
#include "pond/PondScene.h"
#include "progression/PictureBookManager.h"

using namespace Platform;

namespace {

struct PondBook {
    std::string dir;
    std::unique_ptr<Engine> engine;
    PictureBookManager* book = nullptr;

    PondBook() {
        engine = vqbench::BootWithSaves(dir, "book", "Game", BuildPondScene);
        // A player past the first run who has caught every other kind.
        UserSave::oRMAccess->InsertUserDog(28800);
        for (const Tbl_User_Dog& d : UserSave::oRMAccess->GetUserDog())
            UserSave::oRMAccess->UpdateUserDog("Pochi", d.position_x, d.position_y, d.aizyuo_do, d.stroked_count);
        UserSave::oRMAccess->dbManager->Execute("UPDATE tbl_user_wool SET sheard_count = _id % 2");
        DavoRevoManager::SlideHelp.Set(1);
        DavoRevoManager::DiamondHelp.Set(1);
        DavoRevoManager::SocialHelp.Set(1);
        engine->LoadSceneNow("Game");
        for (int i = 0; i < 90; ++i) engine->Step(1.0f / 60);
        GameObject* panel = engine->Find("Design")->FindChild("PictureBookPanel");
        book = panel->GetComponent<PictureBookManager>();
        panel->SetActive(true);
        for (int i = 0; i < 60; ++i) engine->Step(1.0f / 60);
    }
};

PondBook& TheBook() {
    static PondBook b;
    return b;
}

// The fish tab's 78 entries made afresh, as opening the book or switching back to fish does.
void BM_PictureBookFishTabBuild(benchmark::State& state) {
    PondBook& b = TheBook();
    for (auto _ : state) {
        b.book->FishButton();
        state.PauseTiming();
        b.engine->Step(1.0f / 60);  // the replaced entries go
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(b.book->pictureBookList.size());
}
BENCHMARK(BM_PictureBookFishTabBuild)->Unit(benchmark::kMicrosecond);

// The frame in which the book opens: the build and the first frame's logic.
void BM_PictureBookOpenFrame(benchmark::State& state) {
    PondBook& b = TheBook();
    b.engine->SetRenderer(nullptr);
    for (auto _ : state) {
        b.book->FishButton();
        b.engine->Step(1.0f / 60);
    }
}
BENCHMARK(BM_PictureBookOpenFrame)->Unit(benchmark::kMicrosecond);

void BM_PictureBookFishTabDrawnFrame(benchmark::State& state) {
    PondBook& b = TheBook();
    b.book->FishButton();
    SdlRenderer r(540, 960, false);
    b.engine->SetRenderer(&r);
    b.engine->Step(1.0f / 60);  // pictures rasterised once
    for (auto _ : state) b.engine->Step(1.0f / 60);
    b.engine->SetRenderer(nullptr);
}
BENCHMARK(BM_PictureBookFishTabDrawnFrame)->Unit(benchmark::kMillisecond);

} // namespace

VQ_BENCHMARK_MAIN()
