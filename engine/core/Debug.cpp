/*
 * Forwards each message straight to Console::Write at Info, Warning or Error level and keeps no
 * state; an exception becomes an Error line made of a prefix and its what() text.
 */
#include "engine/core/Debug.h"

#include <string>

#include "logger/Console.h"

namespace engine {

void Debug::Log(std::string_view msg) {
    Console::Write(Console::Level::Info, msg);
}
void Debug::LogWarning(std::string_view msg) {
    Console::Write(Console::Level::Warning, msg);
}
void Debug::LogError(std::string_view msg) {
    Console::Write(Console::Level::Error, msg);
}
void Debug::LogException(const std::exception& ex) {
    Console::Write(Console::Level::Error, std::string("exception: ") + ex.what());
}

}  // namespace engine
