// A notice list reply in the open notice window, from its arrival to the next frame: the reply read
// (200 records with bodies of 10,000 units, or an empty array), the old rows cleared, the new ones
// copied and filled, and one frame, in one run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "GameEngine/GameComponents.h"
#include "GameScript/UI/GonggaoPanel/GonggaoRules.h"
#include "GameScript/UI/GonggaoPanel/UIGonggaoPanel.h"
#include "GameScript/UI/UIManager.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "logger/Logger.h"
#include "bench/ConfigRows.h"

namespace fs = std::filesystem;

namespace {

struct NoticeBench {
    NoticeBench() {
        Logger::enableLog = false;
        std::string tmpl = (fs::temp_directory_path() / "rivertown-notices-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        bench::OpenConfigRows(dir);
        const std::string save = (dir / "save.db3").string();
        fs::copy_file(std::string(RIVERTOWN_DEFAULT_ASSET_DIR) + "/GameData/gamedb_v101.db3", save);
        GameDBManager::Instance().InitConn(save);
        GameDBManager::Instance().Init_Encrypt();
        engine = std::make_unique<engine::Engine>(nullptr, &clock);
        RegisterGameComponents();
        engine::LoadScene("Scene/MainScene");
        Logger::enableLog = false;
        engine->Frame();
        UIManager::Instance->OnGonggaoPanel();
        engine->Frame();
        window = engine::GameObject::FindObject("Canvas/UIGonggaoPanel")->GetComponent<UIGonggaoPanel>();
    }
    ~NoticeBench() {
        engine.reset();
        GameDBManager::Instance().Disconnect();
        ConfigDBManager::Instance().Disconnect();
        fs::remove_all(dir);
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    UIGonggaoPanel* window = nullptr;
    fs::path dir;
};

std::unique_ptr<NoticeBench> gBench;

NoticeBench& Bench() {
    if (!gBench) gBench = std::make_unique<NoticeBench>();
    return *gBench;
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The engine goes before the program's own statics.
    gBench.reset();
    return 0;
}
