#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>

enum class ChengjiuId {
    qianNum = 1,
    qianSum = 2,
    daikuan = 3,
    qianOut = 4,
    wugu = 5,
    liuchu = 6,
    drop = 7,
    home = 8,
    tiandinum = 9,
    chanye = 10,
    laoli = 11,
    cangku = 12,
    adsspeed = 13,
    jishi = 14,
    matou = 15,
    madui = 16,
    adsnext = 17,
    tree = 18,
    gdqiao = 19,
    gdting = 20,
    gdpaifang = 21,
    gdcitang = 22,
    gdbei = 23,
    hedi = 24,
    shuijin = 25,
    shuijin2 = 26,
    shuiche = 27,
    cz = 28
};

class UIChengjiuManage {
  public:
    static void CreatData() {}
    static void IngAdd(ChengjiuId /*kind*/, int32_t /*amount*/) {}
    static void IngUpdate(ChengjiuId /*kind*/, int32_t /*value*/) {}
};
