/*
 * Gives both clock readings as a constant zero on every call.
 */
#include "ConstSystem/TimerClock.h"

namespace TimerClock {
float GameTime() { return 0.0f; }
float RealTime() { return 0.0f; }
}  // namespace TimerClock
