#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.

class SceneManage {
  public:
    static inline SceneManage* Instance = nullptr;

    void LoadData() {}
};
