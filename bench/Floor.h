#pragma once
// Ratios to a floor measured in the same run: a floor benchmark keeps its time per iteration under a
// name, and a later benchmark of the same program reports its own time as a multiple of it (counter
// "x_<floor>"). The floor must run first, which Google Benchmark does in registration order. With
// repetitions, every repetition is divided by the median of the floor's repetitions (not by its last
// one, which a single slow run would make the figure of every later repetition).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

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

// Per floor: its time per iteration in each repetition so far.
inline std::map<std::string, std::vector<double>>& Floors() {
    static std::map<std::string, std::vector<double>> floors;
    return floors;
}

// seconds: the time the loop took (excluding paused parts is the caller's business).
inline void KeepFloor(benchmark::State& state, const std::string& name, double seconds) {
    if (state.iterations() > 0) Floors()[name].push_back(seconds / static_cast<double>(state.iterations()));
}

inline double FloorMedian(const std::string& name) {
    auto it = Floors().find(name);
    if (it == Floors().end() || it->second.empty()) return 0;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline void RatioTo(benchmark::State& state, const std::string& name, double seconds) {
    const double floor = FloorMedian(name);
    if (floor <= 0 || state.iterations() == 0) return;
    state.counters["x_" + name] = seconds / static_cast<double>(state.iterations()) / floor;
}

}  // namespace bench
