#pragma once
// The game's logging facade: three levels with their own switches. Every message goes to the
// engine's console log and to the sink `record`.
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "logger/Format.h"

class IRecord {
  public:
    virtual ~IRecord() = default;
    virtual void Log(std::string_view msg) = 0;
    virtual void LogError(std::string_view msg) = 0;
    virtual void LogWarn(std::string_view msg) = 0;
};

namespace Engine {

// Appends level-prefixed lines to "morvex_Log.log" in the log folder, only when recording is on.
class GameLogger : public IRecord {
  public:
    explicit GameLogger(bool IsRecord);
    ~GameLogger() override;

    void Log(std::string_view msg) override;
    void LogError(std::string_view msg) override;
    void LogWarn(std::string_view msg) override;

    // Where a recording logger puts its file (the app sets the persistent data folder). Empty: no file.
    static void SetLogFolder(std::string folder);
    static const std::string& LogFolder();

  private:
    void Write(std::string_view prefix, std::string_view msg);
    std::unique_ptr<std::ofstream> mFile;
};

}  // namespace Engine

class Logger {
  public:
    static inline bool enableLog = true;
    static inline bool enableWarnLog = true;
    static inline bool enableErrorLog = true;
    static inline bool IsRecord = false;

    static IRecord& record();
    // Replaces the sink (tests, or a recording logger); nullptr restores the default one.
    static void SetRecord(std::unique_ptr<IRecord> sink);

    static void Log(std::string_view msg);
    static void LogWarn(std::string_view msg);
    static void LogError(std::string_view msg);
    static void LogError(std::string_view msg, const std::exception& ex);

    template <typename... Args>
    static void LogFormat(std::string_view content, const Args&... args) {
        if (!enableLog) return;
        Log(logfmt::Format(content, args...));
    }
    template <typename... Args>
    static void LogWarnFormat(std::string_view content, const Args&... args) {
        if (!enableWarnLog) return;
        LogWarn(logfmt::Format(content, args...));
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view content, const Args&... args) {
        if (!enableErrorLog) return;
        LogError(logfmt::Format(content, args...));
    }

    // Kept for completeness: times follow the device's own settings, so nothing calls it.
    static void Init();
};
