/*
 * Filters messages by level, then sends each one to the console first and to the current record
 * second. The default record is built on first use and reads IsRecord and the log folder at that
 * moment, so both must be set before the first message, or SetRecord(nullptr) called afterwards to
 * build a new one.
 */
#include "logger/Logger.h"

#include <ctime>
#include <filesystem>

#include "logger/Console.h"

namespace {

std::string LocalTime(const char* pattern) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, pattern, &tm);
    return buf;
}

std::unique_ptr<IRecord>& Sink() {
    static std::unique_ptr<IRecord> sink = std::make_unique<Engine::GameLogger>(Logger::IsRecord);
    return sink;
}

std::string& Folder() {
    static std::string folder;
    return folder;
}

}  // namespace

namespace Engine {

// The file is opened here once. If recording is off, the folder is empty or the open fails, mFile
// stays null and Write drops its lines.
GameLogger::GameLogger(bool IsRecord) {
    if (!IsRecord || Folder().empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    // Binary mode keeps the "\r\n" of Write unchanged on any platform; append mode keeps the lines
    // of earlier runs.
    auto file =
        std::make_unique<std::ofstream>(Folder() + "/morvex_Log.log", std::ios::binary | std::ios::app);
    if (file->is_open()) mFile = std::move(file);
}

GameLogger::~GameLogger() = default;

void GameLogger::SetLogFolder(std::string folder) {
    Folder() = std::move(folder);
}
const std::string& GameLogger::LogFolder() {
    return Folder();
}

// The prefix opens the bracket that is closed here after the time.
void GameLogger::Write(std::string_view prefix, std::string_view msg) {
    if (!mFile) return;
    std::string line(prefix);
    line += LocalTime("%Y-%m-%d %H:%M:%S");
    line += "]";
    line += msg;
    line += "\r\n";
    mFile->write(line.data(), static_cast<std::streamsize>(line.size()));
    // Flushed after each line, so lines already logged are not left in the stream's buffer if the
    // process dies.
    mFile->flush();
}

void GameLogger::Log(std::string_view msg) {
    Write("[INFO：", msg);
}
void GameLogger::LogError(std::string_view msg) {
    Write("[ERROR：", msg);
}
void GameLogger::LogWarn(std::string_view msg) {
    Write("[WARN：", msg);
}

}  // namespace Engine

IRecord& Logger::record() {
    return *Sink();
}

void Logger::SetRecord(std::unique_ptr<IRecord> sink) {
    Sink() = sink ? std::move(sink) : std::make_unique<Engine::GameLogger>(IsRecord);
}

void Logger::Log(std::string_view msg) {
    if (!enableLog) return;
    std::string line = LocalTime("%H:%M:%S");
    line += " ";
    line += msg;
    Console::Write(Console::Level::Info, line);
    // The record gets the bare message, since GameLogger adds its own time stamp.
    record().Log(msg);
}

void Logger::LogWarn(std::string_view msg) {
    if (!enableWarnLog) return;
    Console::Write(Console::Level::Warning, msg);
    record().LogWarn(msg);
}

void Logger::LogError(std::string_view msg) {
    if (!enableErrorLog) return;
    Console::Write(Console::Level::Error, msg);
    record().LogError(msg);
}

void Logger::LogError(std::string_view msg, const std::exception& ex) {
    if (!enableErrorLog) return;
    // C++ exceptions carry no stack trace; the detail section stays empty.
    std::string text(msg);
    text += "\n错误类型：";
    text += ex.what();
    text += "\n详细信息：\n";
    LogError(text);
}

void Logger::Init() {}
