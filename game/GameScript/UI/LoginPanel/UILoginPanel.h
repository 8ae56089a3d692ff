#pragma once
// Stub awaiting its feature: only what the server-time check calls, with empty or default bodies.
#include <string>

// The login screen.
class UILoginPanel {
  public:
    // Writes the text into the login screen's tip line; nothing when no login screen exists.
    static void ShowTipLog(const std::string& /*text*/) {}
};
