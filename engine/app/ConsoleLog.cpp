/*
 * Installs a console sink that writes each line to stderr and, with a time stamp, to a log file.
 * The sink's closure and g_file share ownership of the open file, so it stays open as long as
 * either holds it. Uninstall therefore has to replace the sink as well as reset g_file.
 */
#include "engine/app/ConsoleLog.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/app/Application.h"
#include "logger/Console.h"

namespace engine {
namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
std::shared_ptr<std::FILE> g_file;

const char* Tag(Console::Level level) {
    return level == Console::Level::Info ? "" : level == Console::Level::Warning ? "[warn] " : "[error] ";
}

// The logger's information lines begin with their own "HH:MM:SS ": the file adds only the date to them.
bool StartsWithTime(std::string_view line) {
    // The length test comes first, since the others read up to index 8. "09:15:02 saved" passes;
    // "9:15:02 saved" fails at index 2.
    if (line.size() < 9 || line[2] != ':' || line[5] != ':' || line[8] != ' ') return false;
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if (line[i] < '0' || line[i] > '9') return false;
    return true;
}
}  // namespace

std::string ConsoleLog::DefaultFile() {
    return Application::persistentDataPath() + "/logs/console.log";
}

bool ConsoleLog::Install(const std::string& logFile) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(logFile).parent_path(), ec);
    // Append mode keeps the lines of earlier runs.
    std::shared_ptr<std::FILE> file(std::fopen(logFile.c_str(), "ab"), FileCloser());
    if (!file) file.reset();
    g_file = file;
    Console::SetSink([file](Console::Level level, std::string_view line) {
        std::string out(Tag(level));
        out.append(line);
        out.push_back('\n');
        std::fwrite(out.data(), 1, out.size(), stderr);
        if (file) {
            std::time_t t = std::time(nullptr);
            std::tm tm{};
            localtime_r(&t, &tm);
            char stamp[32];
            // The test sees the line with its tag, so a warning never counts as beginning with a
            // time and gets the full stamp.
            std::strftime(stamp, sizeof stamp, StartsWithTime(out) ? "%Y-%m-%d " : "%Y-%m-%d %H:%M:%S ", &tm);
            std::fputs(stamp, file.get());
            std::fwrite(out.data(), 1, out.size(), file.get());
            // Flushed at every line, so the last lines before a crash are in the file.
            std::fflush(file.get());
        }
    });
    return static_cast<bool>(file);
}

void ConsoleLog::Uninstall() {
    Console::SetSink(nullptr);
    g_file.reset();
}

}  // namespace engine
