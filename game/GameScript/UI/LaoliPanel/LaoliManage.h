#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
// The three queries of the labourers at a work place are real already: the plots need them.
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

    // Labourers at a work code (a plot id 1 to 52, 301 the warehouse porters, ...).
    static int32_t WorkStateFromTiandi(int32_t work);
    // The base_laoli id of the last labourer at that work, 0 when none.
    static int32_t WorkLaoliFromTiandi(int32_t work);
    // The last labourer's harvest delay: 20, 10 or 0 as his efficiency reaches 100 and 200; never below 0.
    static int32_t WorkXiaolvFromTiandi(int32_t work);

    // Stand-ins until labour lands, so the settlement paths can be driven.
    static inline bool WorkLaoliStub = false;
    static inline std::function<void(int32_t)> GongqianPayStub;
    static inline std::function<void(int32_t)> FuzhaiClearStub;
};
