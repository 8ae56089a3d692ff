/*
 * Passes each console line to one sink held for the whole process, which can be replaced at run
 * time.
 */
#include "logger/Console.h"

#include <cstdio>
#include <string>

namespace Console {
namespace {

void DefaultSink(Level level, std::string_view line) {
    const char* tag = level == Level::Info ? "" : level == Level::Warning ? "[warn] " : "[error] ";
    std::string out(tag);
    out.append(line);
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stderr);
}

Sink& Current() {
    // Built on first use, so code that logs during static initialisation already finds a working
    // sink.
    static Sink sink = DefaultSink;
    return sink;
}

}  // namespace

Sink SetSink(Sink sink) {
    Sink old = Current();
    Current() = sink ? std::move(sink) : Sink(DefaultSink);
    return old;
}

void Write(Level level, std::string_view line) {
    Current()(level, line);
}

}  // namespace Console
