// A notice list reply in the open notice window, from its arrival to the next frame: the reply read
// (200 records with bodies of 10,000 units, or an empty array), the old rows cleared, the new ones
// copied and filled, and one frame, in one run.
#include <benchmark/benchmark.h>

#include <string>

#include "GameScript/UI/GonggaoPanel/GonggaoRules.h"
#include "GameScript/UI/GonggaoPanel/UIGonggaoPanel.h"
#include "GameScript/UI/UIManager.h"
#include "bench/RunningTown.h"
#include "engine/core/GameObject.h"

namespace {

struct NoticeBench : bench::RunningTown {
    NoticeBench() : RunningTown("notices") {
        UIManager::Instance->OnGonggaoPanel();
        engine->Frame();
        window = engine::GameObject::FindObject("Canvas/UIGonggaoPanel")->GetComponent<UIGonggaoPanel>();
    }

    UIGonggaoPanel* window = nullptr;
};

NoticeBench& Bench() {
    return bench::Shared<NoticeBench>();
}

std::string Reply(int records) {
    std::string body(9999, 'x');
    body += "#";
    std::string s = "[";
    for (int i = 0; i < records; ++i) {
        if (i) s += ",";
        s += R"({"id":1,"qu":1,"tit":"公告标题","desc":")";
        s += body;
        s += R"(","hg":300})";
    }
    s += "]";
    return s;
}

void ListArrives(benchmark::State& state, int records) {
    NoticeBench& b = Bench();
    const std::string reply = Reply(records);
    for (auto _ : state) {
        auto list = gonggao::ReadGgList(reply);
        b.window->ClearList();
        int32_t pm = 0;
        for (const ggData& d : list->gg) b.window->ItemLoad(++pm, d.tit, d.desc, d.hg);
        b.engine->Frame();
    }
    state.counters["rows"] = records;
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
}

void BM_NoticeList_Empty(benchmark::State& state) {
    ListArrives(state, 0);
}
void BM_NoticeList_200x10000(benchmark::State& state) {
    ListArrives(state, 200);
}

BENCHMARK(BM_NoticeList_Empty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoticeList_200x10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
