#pragma once
// The engine's console log as the app runs it: every line to stderr and appended to a log file
// (<persistentDataPath>/logs/console.log). Tests install their own capturing sink instead
// (tests/support/Harness.h).
#include <string>

namespace engine {

class ConsoleLog {
  public:
    // Installs the sink; false (and stderr only) when the file cannot be opened.
    static bool Install(const std::string& logFile);
    static std::string DefaultFile();  // <persistentDataPath>/logs/console.log
    // Restores the logger's default sink and closes the file.
    static void Uninstall();
};

}  // namespace engine
