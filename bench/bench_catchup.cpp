// The offline catch-up after absences of 1, 30 and 365 days with a full town (52 plots, every labourer
// kind hired and at work, a stocked warehouse, a loan): the porters' sale on a market day, the
// offline-income report, every missed month's wages and instalment and every completed year's land tax;
// time, SQL statements and ledger lines booked, in one run for
//   New         the catch-up's transaction with saves written once before the COMMIT and statements
//               prepared once (the goal: 365 days in at most 45 ms, 1 day in at most 1.5 ms);
//   OldPath     the same transaction with every save its own statement, prepared anew;
//   Autocommit  the old path without the transaction: every write committed on its own.
// The ledger lines must be the same in all three (one per booking).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "GameEngine/GameManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "logger/Logger.h"
#include "bench/ConfigRows.h"
#include "tests/support/game/FullTown.h"

namespace fs = std::filesystem;

namespace {

int64_t gStatements = 0;

int CountStatement(unsigned, void*, void*, void*) {
    ++gStatements;
    return 0;
}
int InstallCounter(sqlite3* db, char**, const struct sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CountStatement, nullptr);
    return SQLITE_OK;
}

struct Town {
    Town() {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(InstallCounter));
        Logger::enableLog = false;
        std::string tmpl = (fs::temp_directory_path() / "rivertown-catchup-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        bench::OpenConfigRows(dir);
        engine = std::make_unique<engine::Engine>(nullptr, &clock);
        camera = engine::GameObject::Create("Main Camera")->AddComponent<GameManage>();
        Logger::enableLog = false;  // the manager switched it on as it woke
        ShengchanManage::Instance = &town;
        fulltown::MakeCanvases();

        base = (dir / "base.db3").string();
        fs::copy_file(std::string(RIVERTOWN_DEFAULT_ASSET_DIR) + "/GameData/gamedb_v101.db3", base);
        GameDBManager::Instance().Disconnect();
        GameDBManager::Instance().InitConn(base);
        GameDBManager::Instance().Init_Encrypt();
        fulltown::Fill(engine::Time::UnixNow());
        GameDBManager::Instance().Disconnect();
        start = engine::Time::UnixNow();
    }
    ~Town() {
        GameDBManager::Instance().Disconnect();
        ConfigDBManager::Instance().Disconnect();
        ShengchanManage::Instance = nullptr;
        engine.reset();
        fs::remove_all(dir);
    }

    // A fresh copy of the prepared save, loaded, with the device clock `days` real days later.
    void Load(int days) {
        GameDBManager::Instance().Disconnect();
        const std::string run = (dir / "run.db3").string();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(run + suffix);
        fs::copy_file(base, run);
        GameDBManager::Instance().InitConn(run);
        GameDBManager::Instance().Init_Encrypt();
        clock.SetDevice(static_cast<double>(start) + days * 86400.0);
        PlayerManage::InitData();
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    GameManage* camera = nullptr;
    ShengchanManage town;
    fs::path dir;
    std::string base;
    int64_t start = 0;
};

// Made on first use and torn down at the end of main, while the engine's process-wide services (the audio
// device among them) still exist: a teardown at exit would find some of them already destroyed.
std::unique_ptr<Town> gTown;

Town& TheTown() {
    if (!gTown) gTown = std::make_unique<Town>();
    return *gTown;
}

enum class Path { New, OldPath, Autocommit };

void Catchup(benchmark::State& state, Path path) {
    Town& town = TheTown();
    auto& db = GameDBManager::Instance();
    const int days = static_cast<int>(state.range(0));
    int64_t statements = 0;
    size_t lines = 0;
    int32_t stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        town.Load(days);
        db.CoalesceWrites = db.CacheStatements = path == Path::New;
        db.UseTransactions = path != Path::Autocommit;
        const size_t linesBefore = TableZhangmuList::_dataDic.size();
        gStatements = 0;
        state.ResumeTiming();
        town.camera->ReloadData();
        state.PauseTiming();
        statements = gStatements;
        lines = TableZhangmuList::_dataDic.size() - linesBefore;
        stored = UICangkuManage::CangkuNum();
        db.CoalesceWrites = db.CacheStatements = db.UseTransactions = true;
        state.ResumeTiming();
    }
    state.counters["statements"] = static_cast<double>(statements);
    state.counters["months"] = days * 12.0;
    state.counters["ledger_lines"] = static_cast<double>(lines);
    state.counters["stored"] = static_cast<double>(stored);  // the warehouse after the sale and the report
}

void BM_Catchup_New(benchmark::State& state) {
    Catchup(state, Path::New);
}
void BM_Catchup_OldPath(benchmark::State& state) {
    Catchup(state, Path::OldPath);
}
void BM_Catchup_Autocommit(benchmark::State& state) {
    Catchup(state, Path::Autocommit);
}

BENCHMARK(BM_Catchup_New)->Arg(1)->Arg(30)->Arg(365)->Arg(3650)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Catchup_OldPath)->Arg(1)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Catchup_Autocommit)->Arg(1)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gTown.reset();
    return 0;
}
