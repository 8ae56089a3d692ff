#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>
#include <functional>
#include <string>

class UICangkuManage {
  public:
    static void GoodAdd(int32_t goodid, int32_t num, bool showTip) {
        if (GoodAddStub) GoodAddStub(goodid, num, showTip);
    }
    static int32_t CangkuNum() { return CangkuNumStub ? CangkuNumStub() : 0; }
    static std::string GoodName(int32_t goodid) {
        return GoodNameStub ? GoodNameStub(goodid) : std::string();
    }

    // Stand-ins until the warehouse lands, so the callers' goods movements can be driven.
    static inline std::function<std::string(int32_t)> GoodNameStub;
    static inline std::function<void(int32_t, int32_t, bool)> GoodAddStub;
    static inline std::function<int32_t()> CangkuNumStub;
};
