// One headless frame of the running town: all 52 plots producing with their 1-second ticks, against a
// town whose plots are all locked, in one run. Frames of 1/60 s (a tick falls on one frame in 60) and of
// 1 s (every tick runs in every frame, the worst frame). The device clock stands still, so no production
// ends while it is measured. The same producing town with its actors (3 boars walking to and fro over
// producing plots, 5 porters by the warehouse, a mining burst of a tap every other frame), and the
// trigger pass alone over every collider of that town.
#include <benchmark/benchmark.h>

#include <memory>

#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "ConstSystem/TimerTypeManager.h"
#include "GameScript/SceneScript/AnimPath/AnimManage.h"
#include "GameScript/SceneScript/AnimPath/AnimPathEditor.h"
#include "GameScript/SceneScript/AnimPath/AnimPathFollow.h"
#include "GameScript/SceneScript/Drop/DropManage.h"
#include "GameScript/SceneScript/SceneManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanWakuang.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "bench/RunningTown.h"
#include "engine/core/Events.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"

namespace {

struct TownBench : bench::RunningTown {
    // The game's canvas, as in the town's tests: 100 pixels per world unit.
    TownBench() : RunningTown("town", 720, 1280) { PlayerManage::InitData(); }
    // Every plot locked, or every plot owned and producing (industries of long production times).
    void Build(bool producing) {
        const int32_t types[] = {125, 127, 123, 122};
        for (int32_t id = 1; id <= 52; ++id) {
            auto row = TableShengchanList::GetItemById(id);
            if (!row) {
                row = std::make_shared<TableShengchanData>();
                row->id = id;
            }
            row->tdlock = producing ? 2 : 0;
            row->type = producing ? types[id % 4] : 0;
            row->state = producing ? 1 : 0;
            row->level = 0;
            row->timestar = std::to_string(engine::Time::UnixNow());
            row->SaveData();
        }
        SceneManage::Instance->LoadData();
        engine->Frame();
        engine->Frame();
    }
    // Boars pacing inside three producing plots (they never leave one, so none is spoilt) and five
    // porters on the warehouse path.
    void Actors() {
        if (actors) return;
        actors = true;
        // Past the login screen, so the taps reach the mine.
        if (UILoginPanel::Instance) engine::Object::Destroy(UILoginPanel::Instance->gameObject());
        engine->Frame();
        const float plotX[] = {-2, 0, 2};
        engine::GameObject* prefab = engine::LoadPrefab("Anim/other/drop_yezhu");
        for (float x : plotX) {
            engine::GameObject* path = engine::GameObject::Create("benchpath");
            path->transform()->SetPosition({x - 0.4f, 0.2f, 0});
            engine::GameObject::Create("a", path)->transform()->SetPosition({x + 0.4f, 0.2f, 0});
            engine::GameObject::Create("b", path)->transform()->SetPosition({x - 0.4f, 0.2f, 0});
            auto* road = path->AddComponent<AnimPathEditor>();
            engine::GameObject* boar =
                engine::Object::Instantiate(prefab, DropManage::Instance->animList.get());
            boar->transform()->SetPosition(path->transform()->position());
            boar->SetActive(true);
            auto* walker = boar->GetComponent<AnimPathFollow>();
            walker->PathToFollow = road;
            walker->StartFollow = true;
            walker->inPause = false;
        }
        for (int32_t i = 0; i < 5; ++i) {
            auto row = std::make_shared<TableLaoliData>();
            row->id = 500 + i;
            row->renid = 951 + i;
            row->work = 301;
            row->SaveData();
        }
        AnimManage::Instance->LoadDataCangku();
        for (int i = 0; i < 10; ++i) {
            clock.AdvanceReal(0.5);
            engine->Frame();
        }
    }
    // A tap on the mine: pressed on even frames, released on odd ones.
    void MineTap() {
        const engine::Vector3 s =
            engine::Camera::main()->WorldToScreenPoint(ShengchanWakuang::Instance->transform()->position());
        const auto kind =
            (frame++ % 2 == 0) ? engine::PointerEvent::Kind::Down : engine::PointerEvent::Kind::Up;
        engine->PushEvent(engine::PointerEvent{kind, {s.x, s.y}, 0});
    }
    int Ticks() const {
        int n = 0;
        for (const auto& t : TimerTypeManager::Instance->Timers())
            if (!t->removed) ++n;
        return n;
    }

    bool actors = false;
    int64_t frame = 0;
};

TownBench& TheTown() {
    return bench::Shared<TownBench>();
}

void Frame(benchmark::State& state, bool producing, double dt) {
    TownBench& town = TheTown();
    town.Build(producing);
    for (auto _ : state) {
        town.clock.AdvanceReal(dt);  // game time only: the ticks run, no production ends
        town.engine->Frame();
    }
    state.counters["ticks"] = town.Ticks();
}

void BM_TownFrame_Locked(benchmark::State& state) {
    Frame(state, false, 1.0 / 60);
}
void BM_TownFrame_Producing(benchmark::State& state) {
    Frame(state, true, 1.0 / 60);
}
void BM_TownFrame_Locked_EveryTick(benchmark::State& state) {
    Frame(state, false, 1.0);
}
void BM_TownFrame_Producing_EveryTick(benchmark::State& state) {
    Frame(state, true, 1.0);
}

// Registered after the plain ones: the actors stay in the town once placed.
void BM_TownFrame_Producing_WithActors(benchmark::State& state) {
    TownBench& town = TheTown();
    town.Build(true);
    town.Actors();
    for (auto _ : state) {
        town.MineTap();
        town.clock.AdvanceReal(1.0 / 60);
        town.engine->Frame();
    }
    state.counters["boars"] = static_cast<double>(DropManage::Instance->animList->childCount());
    state.counters["heat"] = ShengchanWakuang::Instance->coolnum;
    state.counters["taps"] = ShengchanWakuang::Instance->qianTemp;
}
void BM_TriggerPass_TownWithActors(benchmark::State& state) {
    TownBench& town = TheTown();
    town.Actors();
    for (auto _ : state) engine::SceneSystem::TriggerPass();
}

BENCHMARK(BM_TownFrame_Locked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrame_Producing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrame_Locked_EveryTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrame_Producing_EveryTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrame_Producing_WithActors)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPass_TownWithActors)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
