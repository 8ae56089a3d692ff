/*
 * Keeps the app-wide settings in file-level globals and passes them on to the engine when there is
 * one. Calls that need the engine ask Engine::TryInstance() first, so they also work before it
 * exists: the screen size is then 0, Quit does nothing and the clipboard is a string in memory.
 * The save folder and the device id come from the environment and the system alone.
 */
#include "engine/app/Application.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
RuntimePlatform g_platform = RuntimePlatform::LinuxPlayer;
std::string g_dataPath;
int g_frameRate = 60;
int g_sleep = SleepTimeout::SystemSetting;
std::string g_clipboard;

// The caller gives the start value h, so two starts yield two different hashes of one text. The
// product wraps at 64 bits, as unsigned arithmetic allows.
uint64_t Fnv1a(const std::string& s, uint64_t h) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}
}  // namespace

RuntimePlatform Application::platform() {
    return g_platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    g_platform = p;
}
bool Application::isMobilePlatform() {
    return g_platform == RuntimePlatform::Android || g_platform == RuntimePlatform::IPhonePlayer;
}
bool Application::isEditor() {
    return g_platform == RuntimePlatform::LinuxEditor || g_platform == RuntimePlatform::WindowsEditor ||
           g_platform == RuntimePlatform::OSXEditor;
}

std::string Application::DefaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts: with XDG_DATA_HOME=data the variable is passed over and HOME
    // is used. Without HOME the folder lies under the working directory.
    if (xdg && *xdg == '/') return std::string(xdg) + "/rivertown";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/rivertown";
}

std::string Application::persistentDataPath() {
    // An empty string stands for "not chosen", so the default is worked out once and kept. The
    // folder is created at every call, so one deleted meanwhile comes back; a failure stays in ec
    // and the path is returned all the same.
    if (g_dataPath.empty()) g_dataPath = DefaultPersistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(g_dataPath, ec);
    return g_dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    g_dataPath = std::move(path);
}
std::string Application::streamingAssetsPath() {
    return Resources::assetFolder();
}
std::string Application::dataPath() {
    return Resources::assetFolder();
}

void Application::Quit() {
    if (Engine* e = Engine::TryInstance()) e->PushEvent(AppEvent{AppEvent::Kind::Quit});
}

int Application::targetFrameRate() {
    return g_frameRate;
}
void Application::SetTargetFrameRate(int fps) {
    g_frameRate = fps;
    if (Engine* e = Engine::TryInstance()) e->SetTargetFrameRate(fps);
}

std::string SystemInfo::deviceUniqueIdentifier() {
    std::string id = ReadFirstLine("/etc/machine-id");
    if (id.empty()) id = ReadFirstLine("/var/lib/dbus/machine-id");
    if (id.empty()) {
        // The zeroed buffer and the length less one keep the name terminated even when it is cut.
        char host[256] = {};
        gethostname(host, sizeof host - 1);
        id = host;
    }
    // Any change to this text gives every player a new id.
    std::string seed = id + "/" + std::to_string(getuid()) + "/rivertown";
    // Two hashes of 16 digits each and the closing zero: 33.
    char out[33];
    std::snprintf(out, sizeof out, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a(seed, 14695981039346656037ULL)),
                  static_cast<unsigned long long>(Fnv1a(seed, 0x84222325cbf29ce4ULL)));
    return out;
}

int Screen::width() {
    Engine* e = Engine::TryInstance();
    return e ? e->backend().screenWidth() : 0;
}
int Screen::height() {
    Engine* e = Engine::TryInstance();
    return e ? e->backend().screenHeight() : 0;
}
int Screen::sleepTimeout() {
    return g_sleep;
}
void Screen::SetSleepTimeout(int value) {
    g_sleep = value;
    if (Engine* e = Engine::TryInstance()) e->backend().SetKeepScreenOn(value == SleepTimeout::NeverSleep);
}

std::string Clipboard::GetText() {
    Engine* e = Engine::TryInstance();
    return e ? e->backend().GetClipboard() : g_clipboard;
}
void Clipboard::SetText(const std::string& text) {
    if (Engine* e = Engine::TryInstance())
        e->backend().SetClipboard(text);
    else
        g_clipboard = text;
}

}  // namespace engine
