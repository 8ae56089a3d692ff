#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>
#include <functional>
#include <string>

enum class ZhangmuType {
    other = 0,
    laoli = 1,
    daikuan = 2,
    fushui = 3,
    jianzhu = 4,
    jiaoyi = 5,
    jishi = 6,
    tiandi = 7,
    madui = 8
};

class UIZhangmuManage {
  public:
    static void DaikuanMonjs() {
        if (DaikuanMonjsStub) DaikuanMonjsStub();
    }
    static void ZhangmuAdd(const std::string& text, int32_t inout, int32_t qian, int32_t state,
                           ZhangmuType type) {
        if (ZhangmuAddStub) ZhangmuAddStub(text, inout, qian, state, type);
    }

    // Stand-in until the ledger lands, so the settlement paths can be driven.
    static inline std::function<void()> DaikuanMonjsStub;
    // Stand-in until the ledger lands, so the lines that callers book can be seen.
    static inline std::function<void(const std::string&, int32_t, int32_t, int32_t, ZhangmuType)>
        ZhangmuAddStub;
};
