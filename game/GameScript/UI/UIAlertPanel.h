#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <functional>
#include <string>

// The action of the typed dialog's button.
enum class AlertDlgType { nul = 0, TiandiAdd = 1, haoping = 2, haopingnul = 3 };

class UIAlertPanel {
  public:
    static inline UIAlertPanel* Instance = nullptr;

    void ShowTips(const std::string& text) {
        if (ShowTipsStub) ShowTipsStub(text);
    }
    void ShowTipsBtn(const std::string& text, const std::string& title, const std::string& button) {
        if (ShowTipsBtnStub) ShowTipsBtnStub(text, title, button);
    }
    void ShowDlg(const std::string& text, AlertDlgType type, const std::string& title,
                 const std::string& button) {
        if (ShowDlgStub) ShowDlgStub(text, type, title, button);
    }
    void ShowIconDlg(const std::string& /*text*/, const std::string& /*goodsCountList*/,
                     const std::string& /*title*/, const std::string& /*button*/) {}

    // Stand-ins until the alert layer lands, so callers' toasts and boxes can be seen.
    static inline std::function<void(const std::string&)> ShowTipsStub;
    static inline std::function<void(const std::string&, const std::string&, const std::string&)>
        ShowTipsBtnStub;
    static inline std::function<void(const std::string&, AlertDlgType, const std::string&,
                                     const std::string&)>
        ShowDlgStub;
};
