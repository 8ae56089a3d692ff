// A player's action as a tap runs it, in the running town (headless): a sale at the market, a building
// put up in a slot, a labourer hired; against the floor, measured in the same run, of one bare commit
// of one changed row in a WAL database with synchronous=FULL on the same disk. What the action shows
// (its box, its sound) is part of it; resetting what it used up (goods, the hired row) is not.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/JishiPanel/UIJishiPanel.h"
#include "GameScript/UI/LaoliPanel/UILaoliPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIManager.h"
#include "bench/Floor.h"
#include "bench/RunningTown.h"

namespace {

int64_t gStatements = 0, gCommits = 0;

int CountStatement(unsigned, void*, void* stmt, void*) {
    ++gStatements;
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
    if (sql && std::string_view(sql).starts_with("COMMIT")) ++gCommits;
    return 0;
}
int InstallCounter(sqlite3* db, char**, const struct sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CountStatement, nullptr);
    return SQLITE_OK;
}

// Statements and commits per action, from what the game's connection ran while it was measured.
void Count(benchmark::State& state, int64_t statements, int64_t commits) {
    const auto n = static_cast<double>(state.iterations());
    state.counters["statements"] = static_cast<double>(gStatements - statements) / n;
    state.counters["commits"] = static_cast<double>(gCommits - commits) / n;
}

// Before the town opens its databases, so that every connection counts.
struct CountedConnections {
    CountedConnections() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(InstallCounter)); }
};

struct Town : CountedConnections, bench::RunningTown {
    Town() : RunningTown("actions") {
        PlayerManage::InitData();
        PlayerManage::GuideIs = false;
        auto play = PlayerManage::GetPlayDb();
        play->qian = 2000000000;
        play->SaveData();
        PlayerManage::Qian = play->qian;
        PlayerManage::Fangzi = 5;  // room for the hired hands
    }
};

Town& TheTown() {
    return bench::Shared<Town>();
}

void BM_BareCommit(benchmark::State& state) {
    Town& town = TheTown();
    const std::string file = (town.dir / "bare.db3").string();
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(
        db,
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);"
        "INSERT INTO t VALUES (1, '')",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE t SET v = ? WHERE id = 1", -1, &st, nullptr);
    int n = 0;
    bench::Stopwatch sw;
    for (auto _ : state) {
        const std::string v = std::to_string(++n);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_text(st, 1, v.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    bench::KeepFloor(state, "bare_commit", sw.Wall());
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_Action_MarketSale(benchmark::State& state) {
    Town& town = TheTown();
    auto* market = UIManager::Instance->Open<UIJishiPanel>();
    if (!market) return state.SkipWithError("no market window");
    market->PanelOpen();
    const int64_t statements = gStatements, commits = gCommits;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (UICangkuManage::GoodNum(1111) < 10) UICangkuManage::GoodAdd(1111, 100, false);
        state.ResumeTiming();
        bench::Stopwatch sw;
        market->OnItemClick(1111, 5, 20);
        wall += sw.Wall();
    }
    Count(state, statements, commits);
    bench::RatioTo(state, "bare_commit", wall);
    town.engine->Frame();
}

void BM_Action_Build(benchmark::State& state) {
    Town& town = TheTown();
    if (!JianzhuManage::Instance) return state.SkipWithError("no building manager");
    JianzhuManage::Instance->jzidSel = 801;
    const int64_t statements = gStatements, commits = gCommits;
    bench::Stopwatch sw;
    for (auto _ : state) JianzhuManage::Instance->JianzhuFix(2003);
    bench::RatioTo(state, "bare_commit", sw.Wall());
    Count(state, statements, commits);
    town.engine->Frame();
}

void BM_Action_Hire(benchmark::State& state) {
    Town& town = TheTown();
    UIManager::Instance->OnLaoliPanel(0);
    auto* labour = UILaoliPanel::Instance.get();
    if (!labour) return state.SkipWithError("no labour window");
    const int64_t statements = gStatements, commits = gCommits;
    double wall = 0;
    for (auto _ : state) {
        bench::Stopwatch sw;
        labour->OnItemZhaoBtn(901);
        labour->OnQyBtn();
        wall += sw.Wall();
        state.PauseTiming();
        if (auto last = TableLaoliList::LastItem()) last->DeleteData();  // room for the next one
        PlayerManage::LaoliUpdate();
        state.ResumeTiming();
    }
    Count(state, statements, commits);
    bench::RatioTo(state, "bare_commit", wall);
    town.engine->Frame();
}

BENCHMARK(BM_BareCommit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Action_MarketSale)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Action_Build)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Action_Hire)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
