#pragma once
// Stub awaiting its feature: only what the game shell and the rewarded videos call, with empty or
// default bodies.
#include <cstdint>
#include <functional>

// The fixed daily tasks (base_renwu ids).
enum class RenwuId {
    shengchan = 101,
    scSpeed = 102,
    jishi = 103,
    matou = 104,
    matounew = 105,
    wakuang = 106,
    tiandi = 107,
    changye = 108,
    tree = 109,
    maduiads = 110,
    guaji = 111
};

class UIRenwuManage {
  public:
    static void CreatData() {}
    // Daily-task progress.
    static void RenwuIngAdd(RenwuId task, int32_t amount) {
        if (RenwuIngAddStub) RenwuIngAddStub(task, amount);
    }

    // Stand-in until the daily tasks land, so the progress can be seen.
    static inline std::function<void(RenwuId, int32_t)> RenwuIngAddStub;
};
