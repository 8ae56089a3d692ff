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

#include <fstream>
#include <string>

#include "bench/Floor.h"
#include "tests/support/SdlTown.h"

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

using sdltown::Screen;

enum class Run { Passing, EverySecond, Idle, Redrawn };

// The CPU time of the frames, per frame a multiple of the empty window's (x_empty_window).
void Frames(benchmark::State& state, Screen& s, Run run, bool floor = false) {
    bench::Stopwatch sw;
    for (auto _ : state) {
        if (run == Run::EverySecond) s.clock.Advance(1.0);
        if (run == Run::Passing || run == Run::Redrawn) s.clock.AdvanceReal(1.0 / 60);
        if (run == Run::Redrawn) s.backend->RedrawWhole();
        s.eng->Frame();
    }
    if (floor)
        bench::KeepFloor(state, "empty_window", sw.CpuTime());
    else
        bench::RatioTo(state, "empty_window", sw.CpuTime());
}

void BM_Frame_EmptyWindow(benchmark::State& state) {
    Screen s(false);
    Frames(state, s, Run::Redrawn, true);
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
