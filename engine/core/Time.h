#pragma once
// Clocks. The frame loop samples them once per frame (step 1); game code reads the samples here.
// - time():      game time since start, in seconds; stops while the app is paused.
// - deltaTime(): game time since the previous frame (0 while paused).
// - realtimeSinceStartup(): real time since the engine started; runs on during pauses.
// - UnixNow():   the device clock, Unix seconds (64-bit). Read live, not per frame: it is a wall clock
//                that game code also reads outside the loop.
// Every clock comes from a ClockSource; tests install a hand-driven one (ManualClock).
#include <cstdint>

namespace engine {

class ClockSource {
  public:
    virtual ~ClockSource() = default;
    // Monotonic seconds from an arbitrary origin.
    virtual double RealSeconds() = 0;
    // The device's wall clock, seconds since 1970-01-01 UTC (fractional).
    virtual double UnixSeconds() = 0;
};

// steady_clock and system_clock.
class SystemClock final : public ClockSource {
  public:
    double RealSeconds() override;
    double UnixSeconds() override;
};

// Driven by hand: nothing moves until told.
class ManualClock final : public ClockSource {
  public:
    explicit ManualClock(double unixSeconds = 1700000000.0) : unix_(unixSeconds) {}
    double RealSeconds() override { return real_; }
    double UnixSeconds() override { return unix_; }
    // Moves real time and the device clock together (time passing).
    void Advance(double seconds) {
        real_ += seconds;
        unix_ += seconds;
    }
    void AdvanceReal(double seconds) { real_ += seconds; }
    void AdvanceDevice(double seconds) { unix_ += seconds; }
    void SetDevice(double unixSeconds) { unix_ = unixSeconds; }

  private:
    double real_ = 0;
    double unix_;
};

class Time {
  public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return static_cast<float>(delta_); }
    static float realtimeSinceStartup() { return static_cast<float>(real_); }
    static double realtimeAsDouble() { return real_; }
    static int64_t frameCount() { return frame_; }
    static int64_t UnixNow();
    static double UnixNowPrecise();

    // The source every clock reads; nullptr restores the system clock. The Engine sets it.
    static void SetClockSource(ClockSource* source);
    static ClockSource& clockSource();

  private:
    friend class Engine;
    static inline double time_ = 0, delta_ = 0, real_ = 0;
    static inline int64_t frame_ = 0;
};

}  // namespace engine
