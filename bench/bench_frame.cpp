// One SDL frame (dummy video driver, software renderer, the default 405 x 720 window), CPU time of the
// main thread, in one run:
//   EmptyWindow           the floor: the bare window cleared and presented, nothing in the tree;
//   LoginScreen           the login screen as it stands after its start, time passing (1/60 s a frame);
//   BusyTown              the main screen over the town with all 52 plots producing, time passing;
//   *_EverySecond         a second passes every frame: every clock label and tick changes each frame;
//   *_Idle                the same screens with the clocks standing still: nothing changes;
//   *_Redrawn             every frame drawn whole, as an expose asks for.
// peak_rss_mb is the process's peak resident set at the end of the busy town's run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "GameEngine/GameComponents.h"
#include "GameScript/SceneScript/SceneManage.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "engine/app/Application.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "logger/Logger.h"

namespace fs = std::filesystem;

namespace {

double PeakRssMb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            in >> kb;
            return kb / 1024;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

struct Screen {
    explicit Screen(bool scene) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string tmpl = (fs::temp_directory_path() / "rivertown-frame-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        engine::Application::SetPersistentDataPath(dir.string());
        RegisterGameComponents();
        engine::sdl::WindowOptions wo;
        wo.audio = false;
        auto b = std::make_unique<engine::sdl::SdlBackend>(wo);
        backend = b.get();
        eng = std::make_unique<engine::Engine>(std::move(b), &clock);
        eng->SetTargetFrameRate(0);
        if (scene) engine::LoadScene("Scene/MainScene");
        Logger::enableLog = false;
    }
    ~Screen() {
        eng.reset();
        GameDBManager::Instance().Disconnect();
        ConfigDBManager::Instance().Disconnect();
        engine::Application::SetPersistentDataPath("");
        fs::remove_all(dir);
    }
    // Frames with time passing until done() holds (false after 30 s of real time).
    bool Until(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            clock.Advance(0.05);
            eng->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool LoginReady() {
        return Until([] { return UILoginPanel::Instance && UILoginPanel::Instance->ConfigReady(); });
    }
    // The login screen hands over ("登录", then "开始" until it has), then every plot produces.
    bool BusyTown() {
        if (!LoginReady()) return false;
        UILoginPanel::Instance->OnStarBtn();
        if (!Until([] { return UILoginPanel::Instance->LoggedIn(); })) return false;
        for (int press = 0; press < 2 && UILoginPanel::Instance; ++press) {
            UILoginPanel::Instance->LoadGamedbAndPlay();
            if (!Until([] { return !UILoginPanel::Instance || !UILoginPanel::Instance->LoadRuns(); }))
                return false;
        }
        if (UILoginPanel::Instance || !SceneManage::Instance) return false;
        const int32_t types[] = {125, 127, 123, 122};
        for (int32_t id = 1; id <= 52; ++id) {
            auto row = TableShengchanList::GetItemById(id);
            if (!row) {
                row = std::make_shared<TableShengchanData>();
                row->id = id;
            }
            row->tdlock = 2;
            row->type = types[id % 4];
            row->state = 1;
            row->level = 0;
            row->timestar = std::to_string(engine::Time::UnixNow());
            row->SaveData();
        }
        SceneManage::Instance->LoadData();
        for (int i = 0; i < 10; ++i) {
            clock.AdvanceReal(1.0 / 60);
            eng->Frame();
        }
        return true;
    }

    engine::ManualClock clock;
    engine::sdl::SdlBackend* backend = nullptr;
    std::unique_ptr<engine::Engine> eng;
    fs::path dir;
};

enum class Run { Passing, EverySecond, Idle, Redrawn };

void Frames(benchmark::State& state, Screen& s, Run run) {
    for (auto _ : state) {
        if (run == Run::EverySecond) s.clock.Advance(1.0);
        if (run == Run::Passing || run == Run::Redrawn) s.clock.AdvanceReal(1.0 / 60);
        if (run == Run::Redrawn) s.backend->RedrawWhole();
        s.eng->Frame();
    }
}

void BM_Frame_EmptyWindow(benchmark::State& state) {
    Screen s(false);
    Frames(state, s, Run::Redrawn);
}

void LoginScreen(benchmark::State& state, Run run) {
    Screen s(true);
    if (!s.LoginReady()) return state.SkipWithError("the login screen did not get ready");
    Frames(state, s, run);
}
void BM_Frame_LoginScreen(benchmark::State& state) {
    LoginScreen(state, Run::Passing);
}
void BM_Frame_LoginScreen_EverySecond(benchmark::State& state) {
    LoginScreen(state, Run::EverySecond);
}
void BM_Frame_LoginScreen_Idle(benchmark::State& state) {
    LoginScreen(state, Run::Idle);
}
void BM_Frame_LoginScreen_Redrawn(benchmark::State& state) {
    LoginScreen(state, Run::Redrawn);
}

void BusyTown(benchmark::State& state, Run run) {
    Screen s(true);
    if (!s.BusyTown()) return state.SkipWithError("the login screen did not hand over");
    Frames(state, s, run);
    state.counters["peak_rss_mb"] = PeakRssMb();
}
void BM_Frame_BusyTown(benchmark::State& state) {
    BusyTown(state, Run::Passing);
}
void BM_Frame_BusyTown_EverySecond(benchmark::State& state) {
    BusyTown(state, Run::EverySecond);
}
void BM_Frame_BusyTown_Idle(benchmark::State& state) {
    BusyTown(state, Run::Idle);
}
void BM_Frame_BusyTown_Redrawn(benchmark::State& state) {
    BusyTown(state, Run::Redrawn);
}

BENCHMARK(BM_Frame_EmptyWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_LoginScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_LoginScreen_EverySecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_LoginScreen_Idle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_LoginScreen_Redrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_BusyTown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_BusyTown_EverySecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_BusyTown_Idle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_BusyTown_Redrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
