// The pond's shop with its 83 rows built (kennels, filters, pumps, pond and Ex decorations): the
// rows' own frame logic, the build of the five lists, and a drawn frame at 540 x 960 with the
// shop open.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "aquarium/PlacementShopItem.h"
#include "aquarium/ShopScreens.h"
#include "data/ORMAccess.h"
#include "data/ORMAccessMst.h"
#include "data/UserSave.h"
#include "BenchBoot.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SdlRenderer.h"
#include "platform/Widgets.h"
#include "pond/DavoRevoManager.h"
#include "pond/PondScene.h"

using namespace Platform;

namespace {

struct PondShop {
    std::string dir;
    std::unique_ptr<Engine> engine;
    std::vector<PlacementShopItemManager*> lists;
    GameObject* shop = nullptr;

    PondShop() {
        engine = vqbench::BootWithSaves(dir, "shop", "Game", BuildPondScene);
        // A player past the first run.
        UserSave::oRMAccess->InsertUserDog(28800);
        for (const Tbl_User_Dog& d : UserSave::oRMAccess->GetUserDog())
            UserSave::oRMAccess->UpdateUserDog("Pochi", d.position_x, d.position_y, d.aizyuo_do, d.stroked_count);
        DavoRevoManager::SlideHelp.Set(1);
        DavoRevoManager::DiamondHelp.Set(1);
        DavoRevoManager::SocialHelp.Set(1);
        engine->LoadSceneNow("Game");
        for (int i = 0; i < 90; ++i) engine->Step(1.0f / 60);
        shop = engine->Find("Design")->FindChild("shopDialog");
        // Every list shown once, so each builds its rows.
        for (const char* page : {"ShopPageEquipment", "ShopPageDecoration"}) {
            ShopScreens::OpenPage(shop, page);
            engine->Step(1.0f / 60);
        }
        for (const char* tab : {"EquipTabFilter", "EquipTabPump", "EquipTabHouse"}) {
            ShopScreens::OpenPage(shop, "ShopPageEquipment");
            engine->Find(tab)->GetComponent<Button>()->OnPointerClick();
            engine->Step(1.0f / 60);
        }
        ShopScreens::OpenPage(shop, "ShopPageDecoration");
        engine->Find("DecorationTabEx")->GetComponent<Button>()->OnPointerClick();
        engine->Step(1.0f / 60);
        ShopScreens::OpenPage(shop, "ShopPageEquipment");
        engine->Step(1.0f / 60);
        for (auto* o : engine->AllObjects())
            if (auto* m = o->GetComponent<PlacementShopItemManager>()) lists.push_back(m);
    }
    int Rows() const {
        int n = 0;
        for (auto* m : lists) n += static_cast<int>(m->placementShopItemList.size());
        return n;
    }
};

PondShop& TheShop() {
    static PondShop s;
    return s;
}

// What the lists and rows do each frame: the body band of every row and every row's buttons.
void BM_PondShopRowsFrameLogic(benchmark::State& state) {
    PondShop& s = TheShop();
    for (auto _ : state) {
        for (auto* m : s.lists) {
            m->OnFrame();
            for (auto& r : m->placementShopItemList) r->Check();
        }
    }
    state.counters["rows"] = s.Rows();
}
BENCHMARK(BM_PondShopRowsFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_PondShopBuild(benchmark::State& state) {
    PondShop& s = TheShop();
    for (auto _ : state) {
        for (auto* m : s.lists) m->Build();
        state.PauseTiming();
        s.engine->Step(1.0f / 60);  // the replaced rows go
        state.ResumeTiming();
    }
    state.counters["rows"] = s.Rows();
}
BENCHMARK(BM_PondShopBuild)->Unit(benchmark::kMillisecond);

void BM_PondFrameWithShopOpen(benchmark::State& state) {
    PondShop& s = TheShop();
    s.engine->SetRenderer(nullptr);
    for (auto _ : state) s.engine->Step(1.0f / 60);
}
BENCHMARK(BM_PondFrameWithShopOpen)->Unit(benchmark::kMicrosecond);

void BM_PondShopDrawnFrame(benchmark::State& state) {
    PondShop& s = TheShop();
    SdlRenderer r(540, 960, false);
    s.engine->SetRenderer(&r);
    s.engine->Step(1.0f / 60);  // pictures rasterised once
    for (auto _ : state) s.engine->Step(1.0f / 60);
    s.engine->SetRenderer(nullptr);
}
BENCHMARK(BM_PondShopDrawnFrame)->Unit(benchmark::kMillisecond);

} // namespace

VQ_BENCHMARK_MAIN()
