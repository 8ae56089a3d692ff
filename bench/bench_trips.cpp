// The merchant-trip window in the running town: opening its trip tab (the list rebuilt, one frame) and
// starting a trip (the start tap with its save transaction), with 10,000 claimed trips and 3 under way
// in the save, against an empty trip table, in one run. A player waits for either within one frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "Common/DataBase/GameData/TableJingshang/TableJingshangList.h"
#include "GameEngine/GameDBTransaction.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/JingshangPanel/UIJingshangPanel.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIManager.h"
#include "bench/RunningTown.h"

namespace {

struct TripBench : bench::RunningTown {
    TripBench() : RunningTown("trips") {
        PlayerManage::InitData();
        PlayerManage::QianAdd(1000000);
        PlayerManage::ShengwangAdd(500);
        for (int32_t ren : {951, 952, 953, 954}) LaoliManage::RenAdd(ren);
    }
    // No trip at all, or 10,000 claimed ones and 3 under way (porters 951 to 953), then the window open.
    void Build(bool full) {
        {
            GameDBTransaction tx;
            for (const auto& row : TableJingshangList::GetAllItems()) row->DeleteData();
            for (int32_t ren : {951, 952, 953, 954}) LaoliManage::RenWork(ren, 0);
            const int32_t n = full ? 10003 : 0;
            for (int32_t id = 1; id <= n; ++id) {
                auto row = std::make_shared<TableJingshangData>();
                row->id = id;
                row->posid = 101 + id % 6;
                row->rennum = 951 + id % 3;
                row->startime = std::to_string(engine::Time::UnixNow() - 600);
                row->sellgood = "1131,20";
                row->jlgood = "5005,7";
                row->state = id <= 10000 ? 1 : 0;
                row->SaveData();
            }
            if (full)
                for (int32_t ren : {951, 952, 953}) LaoliManage::RenWork(ren, 302);
            tx.Commit();
        }
        if (!UIJingshangPanel::Instance) UIManager::Instance->OnJingshangPanel();
        engine->Frame();
    }
    // The set-up of a trip to 宾州: the free porter, rice to sell, soybeans to buy.
    void SetUp() {
        UICangkuManage::GoodAdd(1131, 30 - UICangkuManage::GoodNum(1131), false);
        UIJingshangPanel& w = *UIJingshangPanel::Instance;
        w.OnEventItemjs(101);
        w.OnEventItemLl(954);
        w.OnSelgodFromCangku(1131);
        w.OnEventBtn(5005);
    }
};

TripBench& Trips() {
    return bench::Shared<TripBench>();
}

void TripTab(benchmark::State& state, bool full) {
    TripBench& b = Trips();
    b.Build(full);
    for (auto _ : state) {
        UIJingshangPanel::Instance->OnTabXingcheng(true);
        b.engine->Frame();
    }
    state.counters["rows"] = static_cast<double>(TableJingshangList::GetAllItems().size());
}

void TripStart(benchmark::State& state, bool full) {
    TripBench& b = Trips();
    b.Build(full);
    int64_t started = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.SetUp();
        state.ResumeTiming();
        UIJingshangPanel::Instance->OnSetOkbtn();
        b.engine->Frame();
        state.PauseTiming();
        // The new trip goes again, so every start meets the same table.
        if (auto last = TableJingshangList::LastItem(); last && last->rennum == 954) {
            last->DeleteData();
            ++started;
        }
        LaoliManage::RenWork(954, 0);
        b.clock.AdvanceReal(1.1);  // the start's toast is gone before the next
        b.engine->Frame();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(TableJingshangList::GetAllItems().size());
    state.counters["started"] = static_cast<double>(started);
}

void BM_TripTab_Empty(benchmark::State& state) {
    TripTab(state, false);
}
void BM_TripTab_10000Claimed3Open(benchmark::State& state) {
    TripTab(state, true);
}
void BM_TripStart_Empty(benchmark::State& state) {
    TripStart(state, false);
}
void BM_TripStart_10000Claimed3Open(benchmark::State& state) {
    TripStart(state, true);
}

BENCHMARK(BM_TripTab_Empty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TripTab_10000Claimed3Open)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TripStart_Empty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TripStart_10000Claimed3Open)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
