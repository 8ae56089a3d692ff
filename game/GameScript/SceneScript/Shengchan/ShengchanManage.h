#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>
#include <functional>

class ShengchanManage {
  public:
    static inline ShengchanManage* Instance = nullptr;

    void ShuiMonjs(int32_t year) {
        if (ShuiMonjsStub) ShuiMonjsStub(year);
    }
    void Init() {}
    void InitStar() {}
    static void CreatShengchanData() {}
    int32_t SctypeNumFromGoodid(int32_t /*goodid*/) { return 0; }
    int32_t GetChangyeNum() { return 0; }
    int32_t GetScTypeNum() { return GetScTypeNumStub ? GetScTypeNumStub() : 0; }
    bool IsGoodHaveScType(int32_t goodid) { return IsGoodHaveScTypeStub && IsGoodHaveScTypeStub(goodid); }
    // Buys the plot of the last tap on an unowned plot (the purchase dialog's button).
    void TiandiBuy() {
        if (TiandiBuyStub) TiandiBuyStub();
    }

    // Stand-in until the town lands, so the land tax can be driven.
    static inline std::function<void(int32_t)> ShuiMonjsStub;
    // Stand-in until the town lands, so the dock's gate can be driven.
    static inline std::function<int32_t()> GetScTypeNumStub;
    // Stand-in until the town lands, so the daily draw's production tasks can be driven.
    static inline std::function<bool(int32_t)> IsGoodHaveScTypeStub;
    // Stand-in until the town lands, so the purchase dialog's button can be seen.
    static inline std::function<void()> TiandiBuyStub;
};
