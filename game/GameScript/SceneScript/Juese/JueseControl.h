#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.

// The player's figure in the town.
class JueseControl {
  public:
    static inline JueseControl* Instance = nullptr;

    void LoadMode() {}
};
