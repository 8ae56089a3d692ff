// Configuration loader: LoadDataAysnc from the packaged container to the open connection, for the
// packaged configuration and for a 10 MB database. Baseline: a plain copy of a file of the same size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Common/DataBase/ConfigContainerSettings.h"
#include "Common/DataBase/ConfigDBManager.h"
#include "GameEngine/Utils/DESFileClass.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "logger/Logger.h"

namespace fs = std::filesystem;

namespace {

// Times the configuration loader against a plain copy of the same container, once for the packaged
// folder and once for a generated one. MakeLargePackage fills a SQLite database and encrypts it
// into ConfigData/config.dat; LargePackage does this once per process, so both 10 MB benchmarks
// use the same file. RunLoader steps the loading coroutine frame by frame in an engine of its own.
// Each TempDir deletes its folder and contents when destroyed.
struct TempDir {
    TempDir() {
        // mkdtemp writes the chosen name over the six X's, so the template has to be a modifiable
        // string.
        std::string tmpl = (fs::temp_directory_path() / "rivertown-bench-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// A packaged folder holding a container of about `bytes` of configuration rows.
void MakeLargePackage(const fs::path& pkg, size_t bytes) {
    const std::string db = (pkg / "large.db3").string();
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    // The BEGIN stays open until the COMMIT after the loop; otherwise every insert would be a
    // transaction of its own.
    sqlite3_exec(
        h,
        "CREATE TABLE base_goods (id INTEGER PRIMARY KEY, itemname TEXT, type INTEGER, pricetype INTEGER,"
        " price INTEGER, desc TEXT, value INTEGER); BEGIN;",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO base_goods VALUES (?, '草料', 1, 0, 2, ?, 0)", -1, &st, nullptr);
    const std::string desc(400, 'x');
    // Counts a row as 430 bytes, 400 of them desc: for 10 << 20 bytes the last id is 24385.
    for (int id = 1; static_cast<size_t>(id) * 430 < bytes; ++id) {
        sqlite3_bind_int(st, 1, id);
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so desc must stay unchanged
        // until the statement is finalized.
        sqlite3_bind_text(st, 2, desc.c_str(), static_cast<int>(desc.size()), SQLITE_STATIC);
        sqlite3_step(st);
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(st);
    }
    // Finalized before the close, as sqlite3_close refuses a connection with open statements.
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    fs::create_directories(pkg / "ConfigData");
    DESFileClass::EncryptFile(db, (pkg / "ConfigData/config.dat").string(),
                              ConfigContainerSettings::Password(""));
}

// Adds nothing to Component; it only gives RunLoader an owner for the coroutine.
class Loader : public engine::Component {};

void RunLoader(benchmark::State& state, const std::string& pkg) {
    Logger::enableLog = false;
    // Declared before eng, so the folder outlives the engine.
    TempDir data;
    engine::Engine eng;
    engine::Application::SetPersistentDataPath(data.path.string());
    engine::Resources::SetAssetFolder(pkg);
    auto& db = ConfigDBManager::Instance();
    auto* owner = engine::GameObject::Create("UILoginPanel")->AddComponent<Loader>();
    for (auto _ : state) {
        db.Disconnect();
        engine::Coroutine run = owner->StartCoroutine(db.LoadDataAysnc());
        while (run.isRunning()) eng.Frame();
        if (!db.IsConnected()) state.SkipWithError("load failed");
    }
    state.counters["container_bytes"] = static_cast<double>(fs::file_size(pkg + "/ConfigData/config.dat"));
    db.Disconnect();
    engine::Resources::SetAssetFolder("");
    engine::Application::SetPersistentDataPath("");
}

void RunCopy(benchmark::State& state, const std::string& pkg) {
    TempDir data;
    const std::string to = (data.path / "copy.dat").string();
    for (auto _ : state)
        fs::copy_file(pkg + "/ConfigData/config.dat", to, fs::copy_options::overwrite_existing);
}

std::string RealPackage() {
    return RIVERTOWN_DEFAULT_ASSET_DIR;
}

const std::string& LargePackage() {
    static TempDir dir;
    // The comma expression turns a void call into an initializer, which a function-local static
    // runs only once.
    static bool made = (MakeLargePackage(dir.path, 10u << 20), true);
    (void)made;
    static const std::string path = dir.path.string();
    return path;
}

void BM_LoadDataAysnc_Packaged(benchmark::State& state) {
    RunLoader(state, RealPackage());
}
void BM_LoadDataAysnc_10MB(benchmark::State& state) {
    // The argument is evaluated first, so building the package stays outside the timed loop.
    RunLoader(state, LargePackage());
}
void BM_Baseline_FileCopy_Packaged(benchmark::State& state) {
    RunCopy(state, RealPackage());
}
void BM_Baseline_FileCopy_10MB(benchmark::State& state) {
    RunCopy(state, LargePackage());
}

BENCHMARK(BM_LoadDataAysnc_Packaged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_FileCopy_Packaged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDataAysnc_10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_FileCopy_10MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
