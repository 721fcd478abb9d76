// Frame logic of the full pond (24 slots, fish swimming, food falling) with no dog, cat,
// decorations or fever, beside the same pond with the dog wandering, a cat mid-visit, every
// decoration placed, one being dragged and a fever running; and one item use with its save.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "PondBenchSupport.h"

#include <cmath>
#include <memory>

#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "pond/Cat.h"
#include "pond/DavoRevoManager.h"
#include "pond/Dog.h"
#include "pond/PondDecoration.h"
#include "shell/GameScene.h"
#include "shell/Scenes.h"

using namespace Platform;

namespace {

struct ItemsPond {
    std::unique_ptr<Engine> engine;
    DavoRevoManager* m = nullptr;
    Dog* dog = nullptr;
    Cat* cat = nullptr;
    bool pressed = false;
    int frame = 0;

    ItemsPond() {
        engine = vqbench::BootPondEngine();
        // A named dog, so the pond plays without the first-run tutorial over it.
        UserSave::oRMAccess->InsertUserDog(static_cast<int>(UserSave::FixDogLoveMax));
        for (const Tbl_User_Dog& d : UserSave::oRMAccess->GetUserDog())
            UserSave::oRMAccess->UpdateUserDog("Pochi", d.position_x, d.position_y, d.aizyuo_do, d.stroked_count);
        DavoRevoManager::SlideHelp.Set(1);
        DavoRevoManager::DiamondHelp.Set(1);
        DavoRevoManager::SocialHelp.Set(1);
        // Every pond decoration and Ex decoration in use, spread over the pond.
        for (int t = 1; t <= 12; ++t)
            UserSave::oRMAccess->InsertUserItems(100 + t, 9, 899 + t, "", (t % 4) * 90 - 135, 200 - (t / 4) * 110, 1);
        for (int t = 1; t <= 5; ++t)
            UserSave::oRMAccess->InsertUserItems(120 + t, 30, 2999 + t, "", t * 70 - 210, -230, 1);
        m = vqbench::FillPond(*engine);
        dog = m->dog->GetComponent<Dog>();
        cat = m->cat->GetComponent<Cat>();
        m->catNextTimer = 1e9f;
        for (int i = 0; i < 120; ++i) engine->Step(1.0f / 60);
    }
    enum Part { Creatures = 1, Decorations = 2, Drag = 4, Fever = 8, StillFinger = 16 };
    int parts = 0;
    void Set(int p) {
        parts = p;
        const bool creatures = parts & Creatures, decorations = parts & (Decorations | Drag);
        m->dog->Parent()->SetActive(creatures);
        m->dogLoveGaugeUISprite->gameObject()->Parent()->SetActive(creatures);
        for (int t = 1; t <= 12; ++t) decorations ? m->DecorationItemOn(t) : m->DecorationItemOff(t);
        for (int t = 1; t <= 5; ++t) decorations ? m->ExDecorationItemOn(t) : m->ExDecorationItemOff(t);
        UserSave::StatusConsumeItemFeverGrowthTime = (parts & Fever) ? 1e9f : -1;
        UserSave::StatusConsumeItemRareFeverGrowthTime = -1;
        if (pressed) engine->InjectPointer({PointerEvent::Kind::Release, 0.5f, 0.5f});
        pressed = false;
        engine->Step(1.0f / 60);
        if (creatures) {
            UserSave::DogLove = 10000;
            cat->targettingPositionX = -1e9f;
            if (!cat->job) cat->FirstSet(true, true);
        } else {
            cat->job = false;
            m->cat->SetActive(false);
        }
        if (!(parts & Drag)) return;
        // The video gift's offer, opened since the pond started, is closed first: it would take the press.
        if (m->videoDialog) m->videoDialog->SetActive(false);
        // A press held on the stone lantern, brought to the front: after the hold it follows the finger.
        DecorationItem* d = m->decorationItemList[3].Get();
        d->transform().localPosition = {0, 40, d->transform().localPosition.z};
        engine->Step(1.0f / 60);
        const Rect r = d->uiSprite->ScreenRect();
        engine->InjectPointer({PointerEvent::Kind::Press, (r.x + r.width / 2) / Engine::ScreenWidth(),
                               (r.y + r.height / 2) / Engine::ScreenHeight()});
        pressed = true;
        for (int i = 0; i < 20; ++i) engine->Step(1.0f / 60);
    }
    void Frame() {
        if (pressed && !(parts & StillFinger)) {
            // The finger keeps moving in a small circle.
            const float a = static_cast<float>(frame++ % 60) / 60.0f * 6.2831853f;
            engine->InjectPointer({PointerEvent::Kind::Move, 0.5f + 0.1f * std::cos(a), 0.5f + 0.1f * std::sin(a)});
        }
        engine->Step(1.0f / 60);
    }
};

ItemsPond& Pond() {
    static ItemsPond p;
    return p;
}

// The argument names what runs besides the full pond: 0 nothing; 1 the dog and a visiting cat;
// 2 every decoration; 4 a drag (with the decorations); 8 a fever; 15 all of them. With 16 the
// dragging finger holds still: the drag's own logic without the engine's hit tests of a moving
// pointer, which every swipe over the pond pays as well.
void BM_PondFrameLogic(benchmark::State& state) {
    ItemsPond& p = Pond();
    p.Set(static_cast<int>(state.range(0)));
    for (auto _ : state) p.Frame();
    state.counters["dragging"] = p.m->decorationFlg && p.m->decorationTimer < 0 ? 1 : 0;
    state.counters["fever"] = UserSave::StatusConsumeItemFeverGrowthTime > 0 ? 1 : 0;
    p.Set(0);
}
BENCHMARK(BM_PondFrameLogic)->Arg(0)->Arg(1)->Arg(2)->Arg(4 | 2)->Arg(16 | 4 | 2)->Arg(8)->Arg(15)->Arg(16 | 15)->Unit(benchmark::kMicrosecond);

// One use of a fever agent: the effect, the pond's whole save in one transaction, the event.
void BM_ConsumeItemUseWithItsSave(benchmark::State& state) {
    ItemsPond& p = Pond();
    for (auto _ : state) {
        UserSave::StatusConsumeItemFeverGrowthHave = 10;
        p.m->ConsumeItemUse(3);
    }
    UserSave::StatusConsumeItemFeverGrowthTime = -1;
}
BENCHMARK(BM_ConsumeItemUseWithItsSave)->Unit(benchmark::kMicrosecond);

} // namespace

VQ_BENCHMARK_MAIN()
