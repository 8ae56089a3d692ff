#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.

// The mining spot of the town.
class ShengchanWakuang {
  public:
    static inline ShengchanWakuang* Instance = nullptr;

    void Init() {}
};
