#pragma once
// Stub awaiting its feature: only what the game shell and the main screen's day tick call, with empty
// or default bodies.
#include <cstdint>
#include <functional>
#include <string>

// The fixed buildings that open a window when tapped.
enum class BuildType {
    cangku = 1,
    home = 2,
    matou = 3,
    jishi = 4,
    madui = 5,
    jingshang = 6,
    ta = 7,
    yaoqianshu = 8
};

class JianzhuManage {
  public:
    static inline JianzhuManage* Instance = nullptr;

    void InitStar() {}
    void LoadJianzhuInfo() { ++LoadJianzhuInfoStub; }
    void LoadCangkuMode() {}
    void JiangliAdd(int32_t /*slot*/) {}
    int32_t Jianzhu_Other(int32_t /*jzid*/) { return JianzhuOtherStub; }
    // The caravan object in the town.
    void ShowMadui(bool val) {
        if (ShowMaduiStub) ShowMaduiStub(val);
    }
    // The tip bubble of the caravan or the market.
    void ShowJzTip(BuildType bty) {
        if (ShowJzTipStub) ShowJzTipStub(bty);
    }
    // The dock marker's text, shown or hidden.
    void ShowMatouTime(const std::string& val, bool show) {
        if (ShowMatouTimeStub) ShowMatouTimeStub(val, show);
    }

    // Stand-ins until the buildings land, so the shell's and the day tick's calls can be driven.
    static inline int LoadJianzhuInfoStub = 0;
    static inline int32_t JianzhuOtherStub = 0;
    static inline std::function<void(bool)> ShowMaduiStub;
    static inline std::function<void(BuildType)> ShowJzTipStub;
    static inline std::function<void(const std::string&, bool)> ShowMatouTimeStub;
};
