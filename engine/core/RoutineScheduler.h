#pragma once
// The engine's list of running routines (internal: game code uses Component::StartCoroutine).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
class Component;

namespace detail {

class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait. owner may be nullptr (then only Stop/StopAll end it).
    Coroutine Start(Component* owner, Routine routine, std::string name);
    void Stop(uint64_t id);
    void StopAll(const Component* owner);
    void StopAll();
    bool IsRunning(uint64_t id) const;
    // Step 4. With `runs`, a routine whose owner it refuses waits on (not resumed, not ended).
    void ResumeReady(const std::function<bool(const Component*)>& runs = nullptr);
    int count() const;

  private:
    void Resume(RoutineState& s);
    void Kill(RoutineState& s);
    void Sweep();
    std::vector<std::unique_ptr<RoutineState>> states_;
    int depth_ = 0;  // > 0 while a routine runs (no sweeping then)
};

// Name of a coroutine function from its signature: "Routine A::B(int)" -> "A::B".
std::string RoutineName(const char* signature);

}  // namespace detail
}  // namespace engine
