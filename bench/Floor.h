#pragma once
// Ratios to a floor measured in the same run: a floor benchmark keeps its time per iteration under a
// name, and a later benchmark of the same program reports its own time as a multiple of it (counter
// "x_<floor>"). The floor must run first, which Google Benchmark does in registration order.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <map>
#include <string>

namespace bench {

// Wall and CPU (this thread) time since it was made.
class Stopwatch {
  public:
    Stopwatch() : wall_(std::chrono::steady_clock::now()), cpu_(Cpu()) {}
    double Wall() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
    }
    double CpuTime() const { return Cpu() - cpu_; }

  private:
    static double Cpu() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    std::chrono::steady_clock::time_point wall_;
    double cpu_;
};

inline std::map<std::string, double>& Floors() {
    static std::map<std::string, double> floors;
    return floors;
}

// seconds: the time the loop took (excluding paused parts is the caller's business).
inline void KeepFloor(benchmark::State& state, const std::string& name, double seconds) {
    if (state.iterations() > 0) Floors()[name] = seconds / static_cast<double>(state.iterations());
}

inline void RatioTo(benchmark::State& state, const std::string& name, double seconds) {
    auto it = Floors().find(name);
    if (it == Floors().end() || it->second <= 0 || state.iterations() == 0) return;
    state.counters["x_" + name] = seconds / static_cast<double>(state.iterations()) / it->second;
}

}  // namespace bench
