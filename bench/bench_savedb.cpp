// Save database: one row write (WAL against the rollback journal) and a whole save load.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanList.h"
#include "Common/DataBase/GameData/TableGuide/TableGuideList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiList.h"
#include "Common/DataBase/GameData/TableJingshang/TableJingshangList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "logger/Logger.h"
#include "bench/Floor.h"

namespace fs = std::filesystem;

namespace {

// Times two costs of the save database in a throwaway copy of the default save: writing one
// changed row under two journal modes, and loading a filled save into the table lists. TempSave
// owns the folder and connects the process-wide GameDBManager to the copy, so one benchmark at a
// time can use it. For the load, FillSave writes the rows, the connection is dropped, and the file
// is read back by GameDBLoad or by bare SQL. The bare read leaves its time under a key built from
// the ledger size, and the load with the same size is reported against it, so the bare read has to
// run first.
struct TempSave {
    TempSave() {
        std::string tmpl = (fs::temp_directory_path() / "rivertown-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place with a unique suffix, so it needs the writable
        // buffer of tmpl.
        dir = mkdtemp(tmpl.data());
        save = (dir / "gamedb1001.db3").string();
        fs::copy_file(std::string(RIVERTOWN_DEFAULT_ASSET_DIR) + "/GameData/gamedb_v101.db3", save);
        // The manager is one shared instance, so a connection left by an earlier benchmark is
        // dropped before this save is opened.
        GameDBManager::Instance().Disconnect();
        GameDBManager::Instance().InitConn(save);
    }
    ~TempSave() {
        // Disconnect comes before the removal, so the database is not still open while its folder
        // is deleted.
        GameDBManager::Instance().Disconnect();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string save;
};

// Sorts the samples in place, so the caller's order is lost. With 400 samples the median is
// element 200, the upper of the two middle ones, and p99 is element 396. An empty vector adds no
// counters.
void Percentiles(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void SaveOneChangedRecord(benchmark::State& state, bool wal) {
    Logger::enableLog = false;
    TempSave save;
    // With wal true the journal mode stays as InitConn left it; only the other case switches the
    // open connection to a rollback journal, before the first write.
    if (!wal) GameDBManager::Instance().ExecuteNoQueryCMD("PRAGMA journal_mode=DELETE");
    auto row = std::make_shared<TablePlayData>();
    row->id = 1;
    row->shengwang = "+,120";
    // This first save is untimed, so the row has already been written once when the measured saves
    // begin.
    row->SaveData();
    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        // The value differs on each pass, so a pass does not save the same contents as the one
        // before.
        row->qian = ++n;
        auto t0 = std::chrono::steady_clock::now();
        row->SaveData();
        auto dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Manual time takes seconds, while the samples for the percentiles are kept in
        // microseconds. Only SaveData lies between the two clock reads.
        state.SetIterationTime(dt);
        us.push_back(dt * 1e6);
    }
    Percentiles(state, us);
}

void BM_SaveData_WAL(benchmark::State& state) {
    SaveOneChangedRecord(state, true);
}
void BM_SaveData_RollbackJournal(benchmark::State& state) {
    SaveOneChangedRecord(state, false);
}
BENCHMARK(BM_SaveData_WAL)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_SaveData_RollbackJournal)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

// Writes rows keyed 1 to count. The key goes in through the first column, so one template serves
// the tables without naming their key field; set then fills the other fields before the row is
// saved.
template <class T>
void Fill(int count, auto&& set) {
    for (int k = 1; k <= count; ++k) {
        auto r = std::make_shared<T>();
        r->Columns().front()->template As<int32_t>() = k;
        set(*r, k);
        r->SaveData();
    }
}

// A late-game save: `ledgerRows` ledger lines and every other table filled as a long game leaves it.
void FillSave(int ledgerRows) {
    auto& db = GameDBManager::Instance();
    // One transaction spans the tables, so up to 100,000 ledger rows need not be committed one by
    // one.
    db.BeginTransaction();
    // The values cycle to vary the rows: k = 31 gives day 1, goods number 31, type 11, qian 1147
    // and inout 1.
    Fill<TableZhangmuData>(ledgerRows, [](TableZhangmuData& r, int k) {
        r.timeset = "光绪三年五月初" + std::to_string(k % 30);
        r.cont = "出售稻米" + std::to_string(k % 50) + "石";
        r.type = k % 20;
        r.qian = k * 37;
        r.inout = k % 2;
        r.state = 1;
    });
    // The type runs from 101 to 109: k = 8 gives 109 and k = 9 wraps to 101. State and level share
    // k % 3, so they are equal in each row.
    Fill<TableShengchanData>(52, [](TableShengchanData& r, int k) {
        r.tdlock = 2;
        r.type = 101 + k % 9;
        r.timestar = "1700000000";
        r.state = k % 3;
        r.level = k % 3;
    });
    Fill<TableCangkuData>(40, [](TableCangkuData& r, int k) {
        r.goodid = 1000 + k;
        r.count = k * 3;
    });
    Fill<TablePlayData>(1, [](TablePlayData& r, int) {
        r.qian = 123456;
        r.shengwang = "+,5000";
    });
    Fill<TableJiaoyiData>(1, [](TableJiaoyiData& r, int) {
        r.item1 = "1001,20,300";
        r.item2 = "1002,10,150";
        r.item3 = "1003,5,90";
        r.startime = "1700000000";
        r.limtime = "3600";
    });
    Fill<TableLaoliData>(12, [](TableLaoliData& r, int k) {
        r.renid = k;
        r.work = k;
    });
    Fill<TableUserinfoData>(1, [](TableUserinfoData& r, int) {
        r.username = "掌柜";
        r.uuid = "0123456789abcdef";
    });
    Fill<TableJianzhuData>(60, [](TableJianzhuData& r, int k) {
        r.jzid = k;
        r.jztime = "0";
        r.lv = 1;
    });
    Fill<TableDaikuanData>(10, [](TableDaikuanData& r, int k) { r.qian = k * 1000; });
    Fill<TableTimesaveData>(30,
                            [](TableTimesaveData& r, int k) { r.timevalue = std::to_string(20260000 + k); });
    Fill<TableRenwuData>(10, [](TableRenwuData& r, int k) { r.rwid = k; });
    Fill<TableGuideData>(30, [](TableGuideData& r, int) { r.state = 1; });
    Fill<TableChengjiuData>(28, [](TableChengjiuData& r, int k) { r.cjid = k * 10; });
    // Even keys get 9998 and odd keys 9999.
    Fill<TableQdmonthData>(40, [](TableQdmonthData& r, int k) { r.jlgood = 9998 + k % 2; });
    Fill<TableJingshangData>(20, [](TableJingshangData& r, int k) {
        r.posid = k;
        r.sellgood = "1001,10";
        r.jlgood = "1002,3";
    });
    Fill<TableJueseData>(9, [](TableJueseData& r, int k) { r.goodid = k; });
    Fill<TableBasedataData>(60, [](TableBasedataData& r, int k) {
        r.intval = k;
        r.strval = "20261227";
    });
    Fill<TableRenwuzhuData>(30, [](TableRenwuzhuData& r, int k) { r.rwid = 1100 + k; });
    db.EndTransaction();
}

// Adds nothing to Component; it exists so that a game object can own the load's coroutine.
class Loader : public engine::Component {};

// Empties the static caches of the same 18 tables that FillSave fills. The list types appear in no
// parameter and cannot be deduced, hence the explicit call of the lambda's template operator. A
// table added to the load belongs here too, or its old rows stay cached between passes.
void ClearCaches() {
    []<class... L>() {
        (L::_dataDic.clear(), ...);
    }.template
    operator()<TableShengchanList, TableCangkuList, TablePlayList, TableJiaoyiList, TableLaoliList,
               TableUserinfoList, TableZhangmuList, TableJianzhuList, TableDaikuanList, TableTimesaveList,
               TableRenwuList, TableGuideList, TableChengjiuList, TableQdmonthList, TableJingshangList,
               TableJueseList, TableBasedataList, TableRenwuzhuList>();
}

// GameDBLoad as the game starts it on a later start: no wait, done within the call; the caches of the
// previous iteration are freed outside the measured time.
void BM_GameDBLoad(benchmark::State& state) {
    Logger::enableLog = false;
    TempSave save;
    FillSave(static_cast<int>(state.range(0)));
    // Declared after save, so the engine is destroyed first and the folder is removed last.
    engine::Engine eng;
    engine::Application::SetPersistentDataPath(save.dir.string());
    auto& db = GameDBManager::Instance();
    // The copy below takes only the main file. Closing the last connection lets SQLite move
    // write-ahead log contents into it, so the filled rows come along.
    db.Disconnect();
    fs::create_directories(fs::path(db.GetSavePath()).parent_path());
    fs::copy_file(save.save, db.GetSavePath());
    auto* owner = engine::GameObject::Create("GameManage")->AddComponent<Loader>();
    double wall = 0;
    for (auto _ : state) {
        // As at the game's start: no caches of an earlier load to free.
        state.PauseTiming();
        ClearCaches();
        state.ResumeTiming();
        // Started after the caches are cleared, so wall sums the loads alone, just as the paused
        // benchmark timer does.
        bench::Stopwatch sw;
        owner->StartCoroutine(db.GameDBLoad(false));
        wall += sw.Wall();
        // The result can be read right after StartCoroutine only because this load finishes within
        // that call.
        if (db.LastLoadResult != GameDBLoadResult::Loaded) state.SkipWithError("load failed");
    }
    // Counted from the cache of the last pass, so it shows the rows really loaded rather than the
    // number asked for.
    state.counters["ledger_rows"] = static_cast<double>(TableZhangmuList::GetAllItems().size());
    // The key must match the one the bare read stores: an argument of 1000 gives bare_read_1000 in
    // both.
    bench::RatioTo(state, "bare_read_" + std::to_string(state.range(0)), wall);
    // The path set above lies in the folder that save deletes on return, so it is not left in
    // place for later benchmarks.
    engine::Application::SetPersistentDataPath("");
}

// The floor of a load: every column of every ledger row read by bare SQL, nothing kept.
void BM_BareLedgerRead(benchmark::State& state) {
    Logger::enableLog = false;
    TempSave save;
    FillSave(static_cast<int>(state.range(0)));
    GameDBManager::Instance().Disconnect();
    sqlite3* db = nullptr;
    sqlite3_open_v2(save.save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    int64_t rows = 0;
    bench::Stopwatch sw;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Preparing and finalizing happen inside the loop, so the floor includes compiling the
        // query on each pass.
        sqlite3_prepare_v2(db, "SELECT * FROM table_zhangmu", -1, &st, nullptr);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Asking for text makes SQLite convert numeric columns as well, and DoNotOptimize
            // keeps the compiler from dropping the unused reads.
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
        // An unfinalized statement would make the sqlite3_close below return busy and leave the
        // database open.
        sqlite3_finalize(st);
    }
    bench::KeepFloor(state, "bare_read_" + std::to_string(state.range(0)), sw.Wall());
    sqlite3_close(db);
    state.counters["ledger_rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BareLedgerRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// After its floor: the bare read of the same rows in this run (x_bare_read_N).
BENCHMARK(BM_GameDBLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
