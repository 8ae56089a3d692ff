#pragma once
// The app's identity, folders and services.
//
// Platform: this build is a Linux desktop player (RuntimePlatform::LinuxPlayer). Game code that differs
// by platform (the phone-only log file, the phone-only way of fetching a packaged file) tests
// Application::platform() / isMobilePlatform(); tests may pretend another platform with SetPlatform.
//
// Folders:
// - persistentDataPath(): where the game writes (save, preferences, logs). Default
//   $XDG_DATA_HOME/rivertown, else ~/.local/share/rivertown; the app's --data-dir sets it. Created on
//   first use.
// - streamingAssetsPath() / dataPath(): the packaged asset folder (Resources::assetFolder()).
#include <string>

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    LinuxEditor,
    WindowsEditor,
    OSXEditor
};

class Application {
  public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static bool isMobilePlatform();
    static bool isEditor();

    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);  // "" restores the default
    static std::string DefaultPersistentDataPath();
    static std::string streamingAssetsPath();
    static std::string dataPath();

    // Ends the app: OnApplicationQuit runs in the next frame, then the loop stops.
    static void Quit();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

class SystemInfo {
  public:
    // 32 hex digits, stable for one machine and user (a hash of /etc/machine-id and the user id).
    static std::string deviceUniqueIdentifier();
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
  public:
    static int width();
    static int height();
    static int sleepTimeout();
    // NeverSleep keeps the screen awake (passed on to the backend).
    static void SetSleepTimeout(int value);
};

// The system clipboard (in memory with the headless backend, or with no engine).
class Clipboard {
  public:
    static std::string GetText();
    static void SetText(const std::string& text);
};

}  // namespace engine
