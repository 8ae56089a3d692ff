// A player's action as a tap runs it, in the running town (headless): a sale at the market, a building
// put up in a slot, a labourer hired; against the floor of one bare commit of one changed row in a WAL
// database with synchronous=FULL on the same disk. What the action shows (its box, its sound) is part
// of it; resetting what it used up (goods, the hired row) is not. As in play, a frame follows every tap
// (outside the time), so what a tap threw away is gone before the next one. The floor is also
// committed once after every tap (outside the action's time), so that a disk shared with other work
// weighs on both alike: x_bare_commit is the action's wall time over those commits', x_bare_commit_cpu
// the same in CPU time.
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

// The floor: one row changed in its own BEGIN/COMMIT.
class BareCommits {
  public:
    explicit BareCommits(const std::string& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, v TEXT);"
                     "INSERT OR IGNORE INTO t VALUES (1, '')",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "UPDATE t SET v = ? WHERE id = 1", -1, &st_, nullptr);
    }
    ~BareCommits() {
        sqlite3_finalize(st_);
        sqlite3_close(db_);
    }
    BareCommits(const BareCommits&) = delete;
    BareCommits& operator=(const BareCommits&) = delete;

    void Commit() {
        const std::string v = std::to_string(++n_);
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_text(st_, 1, v.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st_);
        sqlite3_reset(st_);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    // One commit timed, for an action's floor.
    void TimedCommit() {
        bench::Stopwatch sw;
        Commit();
        wall += sw.Wall();
        cpu += sw.CpuTime();
    }
    double wall = 0, cpu = 0;

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    int n_ = 0;
};

BareCommits& Floor() {
    static BareCommits floor((TheTown().dir / "bare.db3").string());
    return floor;
}

// The taps of an action (the benchmark's time, set by hand; the CPU column holds the frames between
// them too, tap_cpu_us the taps alone), what the game's connection ran during them, and the floor's
// commits made between them.
class ActionClock {
  public:
    explicit ActionClock(benchmark::State& state)
        : state_(state), floorWall_(Floor().wall), floorCpu_(Floor().cpu) {}
    void Start() {
        statements_ -= gStatements;
        commits_ -= gCommits;
        sw_ = bench::Stopwatch();
    }
    void Stop() {
        const double wall = sw_.Wall();
        cpu_ += sw_.CpuTime();
        statements_ += gStatements;
        commits_ += gCommits;
        wall_ += wall;
        state_.SetIterationTime(wall);
    }
    // Outside the action's time: a floor commit, then the frame that follows a tap, a sixtieth of a
    // second later (without time passing, the count-up and box routines every tap starts never end,
    // and each frame walks more of them).
    void BetweenTaps() {
        Floor().TimedCommit();
        TheTown().clock.AdvanceReal(1.0 / 60);
        TheTown().engine->Frame();
    }
    ~ActionClock() {
        const auto n = static_cast<double>(state_.iterations());
        if (n == 0) return;
        state_.counters["statements"] = static_cast<double>(statements_) / n;
        state_.counters["commits"] = static_cast<double>(commits_) / n;
        state_.counters["tap_cpu_us"] = cpu_ / n * 1e6;
        const double floorWall = Floor().wall - floorWall_, floorCpu = Floor().cpu - floorCpu_;
        if (floorWall > 0) state_.counters["x_bare_commit"] = wall_ / floorWall;
        if (floorCpu > 0) state_.counters["x_bare_commit_cpu"] = cpu_ / floorCpu;
    }
    ActionClock(const ActionClock&) = delete;
    ActionClock& operator=(const ActionClock&) = delete;

  private:
    benchmark::State& state_;
    bench::Stopwatch sw_;
    int64_t statements_ = 0, commits_ = 0;
    double wall_ = 0, cpu_ = 0, floorWall_, floorCpu_;
};

void BM_BareCommit(benchmark::State& state) {
    BareCommits& floor = Floor();
    for (auto _ : state) floor.Commit();
}

void BM_Action_MarketSale(benchmark::State& state) {
    TheTown();
    auto* market = UIManager::Instance->Open<UIJishiPanel>();
    if (!market) return state.SkipWithError("no market window");
    market->PanelOpen();
    ActionClock clock(state);
    for (auto _ : state) {
        if (UICangkuManage::GoodNum(1111) < 10) UICangkuManage::GoodAdd(1111, 100, false);
        clock.Start();
        market->OnItemClick(1111, 5, 20);
        clock.Stop();
        clock.BetweenTaps();
    }
}

void BM_Action_Build(benchmark::State& state) {
    TheTown();
    if (!JianzhuManage::Instance) return state.SkipWithError("no building manager");
    JianzhuManage::Instance->jzidSel = 801;
    ActionClock clock(state);
    for (auto _ : state) {
        clock.Start();
        JianzhuManage::Instance->JianzhuFix(2003);
        clock.Stop();
        clock.BetweenTaps();
    }
}

void BM_Action_Hire(benchmark::State& state) {
    TheTown();
    UIManager::Instance->OnLaoliPanel(0);
    auto* labour = UILaoliPanel::Instance.get();
    if (!labour) return state.SkipWithError("no labour window");
    ActionClock clock(state);
    for (auto _ : state) {
        clock.Start();
        labour->OnItemZhaoBtn(901);
        labour->OnQyBtn();
        clock.Stop();
        if (auto last = TableLaoliList::LastItem()) last->DeleteData();  // room for the next one
        PlayerManage::LaoliUpdate();
        clock.BetweenTaps();
    }
}

BENCHMARK(BM_BareCommit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Action_MarketSale)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Action_Build)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Action_Hire)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
