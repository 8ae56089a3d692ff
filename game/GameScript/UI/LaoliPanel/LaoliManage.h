#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>
#include <functional>

class LaoliManage {
  public:
    static bool IsWorkLaoliAll() { return WorkLaoliStub; }
    static void CangkuAutoMai() {}
    static void GongqianPay(int32_t month) {
        if (GongqianPayStub) GongqianPayStub(month);
    }
    static void FuzhaiClear(int32_t renid) {
        if (FuzhaiClearStub) FuzhaiClearStub(renid);
    }

    // Stand-ins until labour lands, so the settlement paths can be driven.
    static inline bool WorkLaoliStub = false;
    static inline std::function<void(int32_t)> GongqianPayStub;
    static inline std::function<void(int32_t)> FuzhaiClearStub;
};
