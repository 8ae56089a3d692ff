#pragma once
// The two clocks the timer service counts on, as read for the current frame.
namespace TimerClock {
float GameTime();  // frame clock time since start; stands still while the app is paused
float RealTime();  // real time since start
}  // namespace TimerClock
