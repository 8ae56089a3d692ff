/*
 * Reads the wall clock through one replaceable source pointer and presents the input state as a
 * single touch. Swapping g_source redirects both Unix reads at once. BeginFrame clears the press
 * and release flags, so flags set before it in a frame are lost.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <cmath>

#include "engine/core/Input.h"

namespace engine {
namespace {
SystemClock g_system;
ClockSource* g_source = &g_system;
}  // namespace

double SystemClock::RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double SystemClock::UnixSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Time::SetClockSource(ClockSource* source) {
    g_source = source ? source : &g_system;
}
ClockSource& Time::clockSource() {
    return *g_source;
}
int64_t Time::UnixNow() {
    // Floor rather than a plain cast, which rounds toward zero: -0.5 gives -1, not 0.
    return static_cast<int64_t>(std::floor(g_source->UnixSeconds()));
}
double Time::UnixNowPrecise() {
    return g_source->UnixSeconds();
}

int Input::touchCount() {
    // The release frame still counts as a touch, so its Ended phase can be read.
    return held_[0] || up_[0] ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    Touch t;
    t.fingerId = index;
    t.position = position_;
    t.deltaPosition = position_ - framePrev_;
    if (down_[0])
        t.phase = TouchPhase::Began;
    else if (up_[0])
        t.phase = TouchPhase::Ended;
    else
        t.phase = t.deltaPosition == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
    return t;
}

void Input::BeginFrame() {
    framePrev_ = position_;
    scroll_ = {};
    for (int i = 0; i < 3; ++i) down_[i] = up_[i] = false;
}

}  // namespace engine
