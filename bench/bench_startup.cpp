// Start-up: from process start to the login screen's first frame (the game runs one frame and quits),
// cold on an empty data folder (first start) and warm on the folder a start left behind. Baseline, in
// the same run: a process that only opens the window and draws one frame. All on SDL's dummy video
// driver, so no display is needed and both draw the same way.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Floor.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

#if defined(RIVERTOWN_APP_EXE) && defined(RIVERTOWN_WINDOW_ONLY_EXE)

struct TempDir {
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "rivertown-startup-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// Runs the program to its end; its exit code must be 0.
void Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
}

std::vector<std::string> Game(const fs::path& data) {
    return {RIVERTOWN_APP_EXE, "--frames", "1", "--data-dir", data.string()};
}

void Environment() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void BM_WindowOnly(benchmark::State& state) {
    Environment();
    bench::Stopwatch sw;
    for (auto _ : state) Run({RIVERTOWN_WINDOW_ONLY_EXE});
    bench::KeepFloor(state, "window_only", sw.Wall());
}

void BM_LoginScreenCold(benchmark::State& state) {
    Environment();
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            TempDir data;
            state.ResumeTiming();
            bench::Stopwatch sw;
            Run(Game(data.path));
            wall += sw.Wall();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    bench::RatioTo(state, "window_only", wall);
}

void BM_LoginScreenWarm(benchmark::State& state) {
    Environment();
    TempDir data;
    Run(Game(data.path));  // the first start made the folder
    bench::Stopwatch sw;
    for (auto _ : state) Run(Game(data.path));
    bench::RatioTo(state, "window_only", sw.Wall());
}

BENCHMARK(BM_WindowOnly)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoginScreenCold)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoginScreenWarm)->Unit(benchmark::kMillisecond)->Iterations(20);

#endif

}  // namespace

BENCHMARK_MAIN();
