// The save reset as the player waits for it, in the running town (headless): from the OK of the reset
// warning to the restart dialog, over a full town (every plot owned and producing, labourers, goods,
// buildings, loans, tasks and a ledger of 10,000 lines), against the same over a new game's save,
// measured in the same run. Each pass starts from a fresh copy of its save and a fresh town (untimed),
// not from the shared running town: a reset holds its engine and seals its save until the quit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanData.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuData.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliData.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuData.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveData.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuData.h"
#include "GameEngine/GameComponents.h"
#include "GameEngine/GameDBTransaction.h"
#include "GameScript/SceneScript/SceneManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/ShezhiPanel/UIShezhiPanel.h"
#include "GameScript/UI/TYDlgPanel.h"
#include "GameScript/UI/UIManager.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "logger/Logger.h"
#include "bench/ConfigRows.h"
#include "bench/Floor.h"
#include "bench/RunningTown.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLedgerLines = 10000;

// The two saves, made once: a new game as the login screen seeds it, and that game played full.
struct Saves {
    Saves() {
        Logger::enableLog = false;
        std::string tmpl = (fs::temp_directory_path() / "rivertown-reset-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        bench::OpenConfigRows(dir);
        newGame = (dir / "new.db3").string();
        fullTown = (dir / "full.db3").string();
        fs::copy_file(std::string(RIVERTOWN_DEFAULT_ASSET_DIR) + "/GameData/gamedb_v101.db3", newGame);
        {
            Open(newGame);
            engine::Engine e(nullptr, &clock);
            PlayerManage::InitData();
            PlayerManage::StartGameDb();
            GameDBManager::Instance().Disconnect();
        }
        fs::copy_file(newGame, fullTown);
        Open(fullTown);
        engine::Engine e(nullptr, &clock);
        PlayerManage::InitData();
        {
            GameDBTransaction tx;
            const std::string now = std::to_string(engine::Time::UnixNow());
            for (const auto& plot : TableShengchanList::GetAllItems()) {
                plot->tdlock = 2;
                plot->type = 102;
                plot->state = 1;
                plot->timestar = now;
                plot->SaveData();
            }
            for (int32_t id = 1; id <= 30; ++id) Row<TableLaoliData>(id)->renid = 901;
            for (int32_t id = 1; id <= kLedgerLines; ++id) {
                auto line = Row<TableZhangmuData>(id);
                line->cont = "卖出:粟";
                line->qian = 60;
                line->timeset = "1年1月1日";
            }
            for (int32_t id = 301; id <= 320; ++id) Row<TableJianzhuData>(id)->jzid = 3001;
            for (int32_t id = 1; id <= 5; ++id) Row<TableDaikuanData>(id)->qian = 6000;
            for (int32_t id = 1; id <= 10; ++id) Row<TableRenwuData>(id)->rwid = 1000 + id;
            for (int32_t goodid : {1100, 1111, 1112}) UICangkuManage::GoodAdd(goodid, 500, false);
            for (int32_t id = 1; id <= 9; ++id) {
                auto stamp = PlayerManage::GetTimesave(id);
                stamp->timevalue = now;
                stamp->SaveData();
            }
        }
        GameDBManager::Instance().Disconnect();
    }
    ~Saves() {
        ConfigDBManager::Instance().Disconnect();
        fs::remove_all(dir);
    }
    static void Open(const std::string& save) {
        GameDBManager::Instance().InitConn(save);
        GameDBManager::Instance().Init_Encrypt();
    }
    // A row written whole when the transaction ends.
    template <class T>
    static std::shared_ptr<T> Row(int32_t id) {
        auto row = std::make_shared<T>();
        row->id = id;
        row->SaveData();
        return row;
    }

    engine::ManualClock clock;
    fs::path dir;
    std::string newGame, fullTown;
};

Saves& TheSaves() {
    return bench::Shared<Saves>();
}

// A fresh copy of the save under a running town, the settings open on the reset warning.
struct Town {
    explicit Town(const std::string& source) {
        Saves& saves = TheSaves();
        save = (saves.dir / "run.db3").string();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
        fs::copy_file(source, save);
        Saves::Open(save);
        engine = std::make_unique<engine::Engine>(nullptr, &saves.clock);
        RegisterGameComponents();
        engine::LoadScene("Scene/MainScene");
        Logger::enableLog = false;  // the game manager switched it on as it woke
        engine->Frame();
        PlayerManage::InitData();
        PlayerManage::GuideIs = false;
        if (SceneManage::Instance) SceneManage::Instance->LoadData();
        engine->Frame();
        UIManager::Instance->OnShezhiPanel();
        if (UIShezhiPanel::Instance) {
            UIShezhiPanel::Instance->OnTabMore(true);
            UIShezhiPanel::Instance->OnRestar();
            if (engine::GameObject* dlg = UIShezhiPanel::Instance->gameObject()->Find("TYDlgPanel"))
                ok = dlg->GetComponent<TYDlgPanel>();
        }
    }
    ~Town() {
        engine.reset();
        GameDBManager::Instance().Disconnect();
    }
    std::string save;
    std::unique_ptr<engine::Engine> engine;
    TYDlgPanel* ok = nullptr;
};

// The OK of the warning: the reset, its box and the restart dialog. Only that is timed (manual time).
double ResetOnce(benchmark::State& state, const std::string& source) {
    Town town(source);
    if (!town.ok) {
        state.SkipWithError("no reset warning");
        return 0;
    }
    bench::Stopwatch sw;
    town.ok->OnOkBtn();
    const double wall = sw.Wall();
    if (!GameDBManager::Instance().WritesSealed()) state.SkipWithError("the reset did not commit");
    state.SetIterationTime(wall);
    return wall;
}

void BM_Reset_NewGame(benchmark::State& state) {
    double wall = 0;
    for (auto _ : state) wall += ResetOnce(state, TheSaves().newGame);
    bench::KeepFloor(state, "new_game", wall);
}

void BM_Reset_FullTown(benchmark::State& state) {
    double wall = 0;
    for (auto _ : state) wall += ResetOnce(state, TheSaves().fullTown);
    bench::RatioTo(state, "new_game", wall);
    state.counters["ledger_lines"] = kLedgerLines;
}

BENCHMARK(BM_Reset_NewGame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_Reset_FullTown)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
