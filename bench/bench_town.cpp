// One headless frame of the running town: all 52 plots producing with their 1-second ticks, against a
// town whose plots are all locked, in one run. Frames of 1/60 s (a tick falls on one frame in 60) and of
// 1 s (every tick runs in every frame, the worst frame). The device clock stands still, so no production
// ends while it is measured.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "ConstSystem/TimerTypeManager.h"
#include "GameEngine/GameComponents.h"
#include "GameScript/SceneScript/SceneManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "logger/Logger.h"
#include "bench/ConfigRows.h"

namespace fs = std::filesystem;

namespace {

struct TownBench {
    TownBench() {
        Logger::enableLog = false;
        std::string tmpl = (fs::temp_directory_path() / "rivertown-town-XXXXXX").string();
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
    }
    ~TownBench() {
        engine.reset();
        GameDBManager::Instance().Disconnect();
        ConfigDBManager::Instance().Disconnect();
        fs::remove_all(dir);
    }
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
    int Ticks() const {
        int n = 0;
        for (const auto& t : TimerTypeManager::Instance->Timers())
            if (!t->removed) ++n;
        return n;
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    fs::path dir;
};

std::unique_ptr<TownBench> gTown;

TownBench& TheTown() {
    if (!gTown) gTown = std::make_unique<TownBench>();
    return *gTown;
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

BENCHMARK(BM_TownFrame_Locked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrame_Producing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrame_Locked_EveryTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrame_Producing_EveryTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gTown.reset();
    return 0;
}
