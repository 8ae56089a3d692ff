#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>

// The fixed daily tasks (base_renwu ids); the production tasks 201 to 215 have no names.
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
    static void RenwuIngAdd(RenwuId /*task*/, int32_t /*amount*/) {}
    static void RenwuIngAdd(int32_t /*taskId*/, int32_t /*amount*/) {}
};
