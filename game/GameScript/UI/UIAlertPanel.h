#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <functional>
#include <string>

class UIAlertPanel {
  public:
    static inline UIAlertPanel* Instance = nullptr;

    void ShowTips(const std::string& text) {
        if (ShowTipsStub) ShowTipsStub(text);
    }
    void ShowTipsBtn(const std::string& text, const std::string& title, const std::string& button) {
        if (ShowTipsBtnStub) ShowTipsBtnStub(text, title, button);
    }
    void ShowIconDlg(const std::string& /*text*/, const std::string& /*goodsCountList*/,
                     const std::string& /*title*/, const std::string& /*button*/) {}

    // Stand-in until the alert layer lands, so callers' message boxes can be seen.
    static inline std::function<void(const std::string&, const std::string&, const std::string&)>
        ShowTipsBtnStub;
    static inline std::function<void(const std::string&)> ShowTipsStub;
};
