#pragma once
// The engine's console log. It lives here, below the engine, so that the logger can write to it
// without depending on the engine; the engine installs its own sink at start-up.
#include <functional>
#include <string_view>

namespace Console {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Replaces the sink (nullptr restores the default, which writes to stderr). Returns the old one.
Sink SetSink(Sink sink);
void Write(Level level, std::string_view line);

}  // namespace Console
