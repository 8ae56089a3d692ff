#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>
#include <functional>
#include <string>

class UICangkuManage {
  public:
    static int32_t CangkuNum() { return CangkuNumStub ? CangkuNumStub() : 0; }
    static std::string GoodName(int32_t goodid) {
        return GoodNameStub ? GoodNameStub(goodid) : std::string();
    }

    // Adds n (signed) of a good; the tip flag shows what changed as a toast.
    static void GoodAdd(int32_t goodid, int32_t n, bool showTip) {
        if (GoodAddStub) GoodAddStub(goodid, n, showTip);
    }

    // Stand-ins until the warehouse lands.
    static inline std::function<std::string(int32_t)> GoodNameStub;
    static inline std::function<void(int32_t, int32_t, bool)> GoodAddStub;
    static inline std::function<int32_t()> CangkuNumStub;
};
