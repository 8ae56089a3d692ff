// A ranking list reply in the open ranking window, from its arrival to the next frame: the reply read
// (200 records, or an empty array), the old rows cleared, the new ones copied and filled, and one frame,
// in one run.
#include <benchmark/benchmark.h>

#include <string>

#include "GameScript/UI/PaihangPanel/UIPaihangPanel.h"
#include "GameScript/UI/UIManager.h"
#include "bench/RunningTown.h"
#include "engine/core/GameObject.h"

namespace {

struct RankingBench : bench::RunningTown {
    RankingBench() : RunningTown("ranking") {
        UIManager::Instance->OnPaihangPanel();
        engine->Frame();
        window = engine::GameObject::FindObject("Canvas/UIPaihangPanel")->GetComponent<UIPaihangPanel>();
    }

    UIPaihangPanel* window = nullptr;
};

RankingBench& Bench() {
    return bench::Shared<RankingBench>();
}

std::string Reply(int records) {
    std::string s = "[";
    for (int i = 0; i < records; ++i) {
        if (i) s += ",";
        s += R"({"id":)" + std::to_string(i) + R"(,"qu":1017,"userid":)" + std::to_string(1000 + i) +
             R"(,"username":"<b>东家)" + std::to_string(i) + R"(号</b>","qian":)" +
             std::to_string(900000000 - i * 4000) + R"(,"info":)" + std::to_string(i % 2) +
             R"(,"shengwang":)" + std::to_string(5000 - i) + "}";
    }
    return s + "]";
}

void ListArrives(benchmark::State& state, int records) {
    RankingBench& b = Bench();
    const std::string reply = Reply(records);
    for (auto _ : state) {
        b.window->ClearItem();
        b.window->ListReply(reply, false);
        b.engine->Frame();
    }
    state.counters["rows"] = records;
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
}

void BM_RankingList_Empty(benchmark::State& state) {
    ListArrives(state, 0);
}
void BM_RankingList_200(benchmark::State& state) {
    ListArrives(state, 200);
}

BENCHMARK(BM_RankingList_Empty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankingList_200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
