#pragma once
// The running town the benchmarks measure in: the main scene, headless, over a fresh copy of the
// new-player save and the configuration rows in a temporary folder of its own, one frame run. Each
// benchmark program keeps one for the whole run (Shared) and lets it go, engine first, before the
// program's own statics (Main).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "GameEngine/GameComponents.h"
#include "bench/ConfigRows.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "logger/Logger.h"

namespace bench {

struct RunningTown {
    // name: what the temporary folder is called after; a screen of 0 x 0 keeps the backend's own.
    explicit RunningTown(const std::string& name, int screenWidth = 0, int screenHeight = 0) {
        namespace fs = std::filesystem;
        Logger::enableLog = false;
        std::string tmpl = (fs::temp_directory_path() / ("rivertown-" + name + "-XXXXXX")).string();
        dir = mkdtemp(tmpl.data());
        OpenConfigRows(dir);
        const std::string save = (dir / "save.db3").string();
        fs::copy_file(std::string(RIVERTOWN_DEFAULT_ASSET_DIR) + "/GameData/gamedb_v101.db3", save);
        GameDBManager::Instance().InitConn(save);
        GameDBManager::Instance().Init_Encrypt();
        engine = std::make_unique<engine::Engine>(nullptr, &clock);
        if (screenWidth > 0)
            if (auto* headless = dynamic_cast<engine::HeadlessBackend*>(&engine->backend()))
                headless->SetScreenSize(screenWidth, screenHeight);
        RegisterGameComponents();
        engine::LoadScene("Scene/MainScene");
        Logger::enableLog = false;  // the game manager switched it on as it woke
        engine->Frame();
    }
    ~RunningTown() {
        engine.reset();
        GameDBManager::Instance().Disconnect();
        ConfigDBManager::Instance().Disconnect();
        std::filesystem::remove_all(dir);
    }
    RunningTown(const RunningTown&) = delete;
    RunningTown& operator=(const RunningTown&) = delete;

    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    std::filesystem::path dir;
};

inline std::vector<std::function<void()>>& Releases() {
    static std::vector<std::function<void()>> releases;
    return releases;
}

// The program's one T, made on first use.
template <class T>
T& Shared() {
    static std::unique_ptr<T> one;
    if (!one) {
        one = std::make_unique<T>();
        Releases().push_back([] { one.reset(); });
    }
    return *one;
}

// A benchmark program's main: runs what the command line asks, then lets every shared fixture go,
// the last made first.
inline int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto it = Releases().rbegin(); it != Releases().rend(); ++it) (*it)();
    Releases().clear();
    return 0;
}

}  // namespace bench
