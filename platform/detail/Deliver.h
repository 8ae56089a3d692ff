#pragma once
// Answers of the stand-in come later, on the main thread: in step 2 of a later frame of the running
// engine, once the given real time has passed. An answer scheduled before platform::Reset is dropped.
#include <cstdint>
#include <functional>

namespace platform::detail {

// Runs fn in a later frame once `seconds` of real time have passed (0: the next frame). Without a
// running engine nothing can answer: logged, and fn never runs.
void After(double seconds, std::function<void()> fn);

// Bumped by Reset; answers of an older generation are dropped.
uint64_t Generation();
void NextGeneration();

}  // namespace platform::detail
