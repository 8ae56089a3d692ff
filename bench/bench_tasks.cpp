// The task window in the running town, from the tap on the main screen's task button to the drawn frame:
// on the daily tab (today's set of the save) and on the achievement tab (27 rows), against the same
// window's asset copied onto the canvas without filling it, in one run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "GameEngine/GameComponents.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuPanel.h"
#include "GameScript/UI/UIManager.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "logger/Logger.h"
#include "bench/ConfigRows.h"

namespace fs = std::filesystem;

namespace {

struct TaskBench {
    TaskBench() {
        Logger::enableLog = false;
        std::string tmpl = (fs::temp_directory_path() / "rivertown-tasks-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        bench::OpenConfigRows(dir);
        const std::string save = (dir / "save.db3").string();
        fs::copy_file(std::string(RIVERTOWN_DEFAULT_ASSET_DIR) + "/GameData/gamedb_v101.db3", save);
        GameDBManager::Instance().InitConn(save);
        GameDBManager::Instance().Init_Encrypt();
        engine = std::make_unique<engine::Engine>(nullptr, &clock);
        RegisterGameComponents();
        engine::LoadScene("Scene/MainScene");
        Logger::enableLog = false;  // the game manager switched it on as it woke
        engine->Frame();
        PlayerManage::InitData();
        UIChengjiuManage::CreatData();
        UIRenwuManage::CreatData();
        // A few tiers to claim, so the list sorts.
        UIChengjiuManage::IngAdd(ChengjiuId::daikuan, 1);
        UIChengjiuManage::IngAdd(ChengjiuId::tiandinum, 5);
    }
    ~TaskBench() {
        engine.reset();
        GameDBManager::Instance().Disconnect();
        ConfigDBManager::Instance().Disconnect();
        fs::remove_all(dir);
    }
    // Closes whatever the last iteration opened, outside the timing.
    void Close() {
        if (engine::GameObject* go = engine::GameObject::FindObject("Canvas/UIRenwuPanel"))
            engine::Object::Destroy(go);
        engine->Frame();
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    fs::path dir;
};

std::unique_ptr<TaskBench> gTasks;

TaskBench& Tasks() {
    if (!gTasks) gTasks = std::make_unique<TaskBench>();
    return *gTasks;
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gTasks.reset();
    return 0;
}
