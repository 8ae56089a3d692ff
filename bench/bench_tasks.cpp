// The task window in the running town, from the tap on the main screen's task button to the drawn frame:
// on the daily tab (today's set of the save) and on the achievement tab (27 rows), against the same
// window's asset copied onto the canvas without filling it, in one run.
#include <benchmark/benchmark.h>

#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuPanel.h"
#include "GameScript/UI/UIManager.h"
#include "bench/RunningTown.h"
#include "engine/core/GameObject.h"

namespace {

struct TaskBench : bench::RunningTown {
    TaskBench() : RunningTown("tasks") {
        PlayerManage::InitData();
        UIChengjiuManage::CreatData();
        UIRenwuManage::CreatData();
        // A few tiers to claim, so the list sorts.
        UIChengjiuManage::IngAdd(ChengjiuId::daikuan, 1);
        UIChengjiuManage::IngAdd(ChengjiuId::tiandinum, 5);
    }
    // Closes whatever the last iteration opened, outside the timing.
    void Close() {
        if (engine::GameObject* go = engine::GameObject::FindObject("Canvas/UIRenwuPanel"))
            engine::Object::Destroy(go);
        engine->Frame();
    }
};

TaskBench& Tasks() {
    return bench::Shared<TaskBench>();
}

void BM_TaskWindow_EmptyAsset(benchmark::State& state) {
    TaskBench& b = Tasks();
    for (auto _ : state) {
        UIManager::Instance->GetPanel<UIRenwuPanel>("UIRenwuPanel", "canvas", 0);
        b.engine->Frame();
        state.PauseTiming();
        b.Close();
        state.ResumeTiming();
    }
}

void BM_TaskWindow_DailyTab(benchmark::State& state) {
    TaskBench& b = Tasks();
    for (auto _ : state) {
        UIManager::Instance->OnRenwuPanel();
        b.engine->Frame();
        state.PauseTiming();
        b.Close();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(TableRenwuList::GetAllItems().size());
}

void BM_TaskWindow_AchievementTab(benchmark::State& state) {
    TaskBench& b = Tasks();
    size_t rows = 0;
    for (auto _ : state) {
        UIManager::Instance->OnRenwuPanel();
        UIRenwuPanel* w = engine::GameObject::FindObject("Canvas/UIRenwuPanel")->GetComponent<UIRenwuPanel>();
        w->tabCj->SetIsOn(true);  // the tab's tap
        b.engine->Frame();
        state.PauseTiming();
        rows = static_cast<size_t>(w->contentCj->childCount());
        b.Close();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_TaskWindow_EmptyAsset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TaskWindow_DailyTab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TaskWindow_AchievementTab)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
