#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <string>

class UIAlertPanel {
public:
    static inline UIAlertPanel* Instance = nullptr;

    void ShowTips(const std::string& /*text*/) {}
    void ShowTipsBtn(const std::string& /*text*/, const std::string& /*title*/, const std::string& /*button*/) {}
    void ShowIconDlg(const std::string& /*text*/, const std::string& /*goodsCountList*/, const std::string& /*title*/,
                     const std::string& /*button*/) {}
};
