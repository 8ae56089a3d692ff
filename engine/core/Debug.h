#pragma once
// The engine's console log (logger/Console.h) for engine and game code that writes to it directly.
#include <exception>
#include <string_view>

namespace engine {

class Debug {
  public:
    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);
    static void LogError(std::string_view msg);
    static void LogException(const std::exception& ex);
};

}  // namespace engine
