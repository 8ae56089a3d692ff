// rivertown: parses the options, sets up the engine and runs the frame loop until the app quits.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "GameEngine/GameComponents.h"
#include "GameScript/ServerSettings.h"
#include "platform/Settings.h"

#include "engine/app/Application.h"
#include "engine/app/ConsoleLog.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/assets/Resources.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Backend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Parse.h"

namespace {

// Turns the command line into an Options value, then applies it in a fixed order: folders first,
// then the log, the settings, the backend and the components, and last the engine with its one
// scene. Parse checks its own options, but keeps those of the game server and the platform as raw
// text, which main passes to their Load calls. The exit status is 0 after a normal end or the help
// text, 2 for a command-line error, and 1 when the scene does not load or an exception stops the
// run.
const char* kUsage =
    "usage: rivertown [options]\n"
    "  --data-dir DIR     save, preferences and logs (default $XDG_DATA_HOME/rivertown,\n"
    "                     else ~/.local/share/rivertown)\n"
    "  --assets-dir DIR   packaged asset folder (default: the build's assets folder)\n"
    "  --width W          window width in pixels (default 405)\n"
    "  --height H         window height in pixels (default 720)\n"
    "  --headless         no window and no sound\n"
    "  --frames N         run N frames, then quit\n"
    "  --server-base URL, --server-salt1 S, --server-salt2 S, --server-salt3 S, --key-gamemm K\n"
    "                     the game server's address and shared texts (also in settings.json\n"
    "                     or the environment)\n"
    "  --platform-NAME V  a setting of the platform stand-in: outcomes, delays, ids (see README);\n"
    "                     --platform-login cancel is platformLogin in settings.json and\n"
    "                     RIVERTOWN_PLATFORM_LOGIN in the environment\n"
    "  --help             this text\n";

// When an option is repeated, the last value wins for the plain fields, while the two argument
// lists keep every occurrence in command-line order.
struct Options {
    std::string dataDir;
    // Empty means not given: main then leaves the folder's default alone. The same holds for
    // assetsDir.
    std::string assetsDir;
    int width = 405;
    int height = 720;
    bool headless = false;
    // Negative means no --frames was given, as Parse accepts only 0 and up; main hands the value
    // to Engine::Run unchanged.
    long long frames = -1;
    // The game server's settings, handed on as they came.
    std::vector<std::string> serverArgs;
    // The platform stand-in's settings, handed on as they came.
    std::vector<std::string> platformArgs;
};

// The game server's options, as "--name value" (`spaced`) or "--name=value".
bool IsServerOption(std::string_view a, bool spaced) {
    for (std::string_view o :
         {"--server-base", "--server-salt1", "--server-salt2", "--server-salt3", "--key-gamemm"}) {
        // The size test must precede the index, which would otherwise run past the end when a is
        // just the name. "--server-base=x" matches; "--server-base2=x" does not, because '2'
        // stands where '=' is required.
        if (spaced ? a == o : a.starts_with(o) && a.size() > o.size() && a[o.size()] == '=') return true;
    }
    return false;
}

// Both bounds are inclusive, and out is written only on success.
bool ParseNumber(const char* text, long long min, long long max, long long& out) {
    auto v = engine::TryParseInt<long long>(text);
    if (!v || *v < min || *v > max) return false;
    out = *v;
    return true;
}

// 0: run; 1: error; 2: help shown.
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        // A view of the argument's own text, so it still names the option after value() has moved
        // i on.
        std::string_view a = argv[i];
        // Takes the next argument whatever it looks like and advances i, so the loop's own step
        // then passes over it. In "--width --headless" the second word becomes the width's text
        // and is rejected as a number. On null the message is already printed, and callers just
        // return 1.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "rivertown: %s needs a value\n%s", argv[i], kUsage);
                return nullptr;
            }
            return argv[++i];
        };
        long long n = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 2;
        } else if (IsServerOption(a, true)) {
            const char* v = value();
            if (!v) return 1;
            // Stored as two elements, name then value; the "=" form below stays one element.
            o.serverArgs.insert(o.serverArgs.end(), {std::string(a), v});
        } else if (IsServerOption(a, false)) {
            o.serverArgs.emplace_back(a);
        } else if (platform::Settings::IsOption(std::string(a))) {
            o.platformArgs.emplace_back(a);
            // An "=" means the value came in the same word; only without one is the next argument
            // consumed.
            if (a.find('=') == std::string_view::npos) {
                const char* v = value();
                if (!v) return 1;
                o.platformArgs.emplace_back(v);
            }
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir" || a == "--assets-dir") {
            const char* v = value();
            if (!v) return 1;
            (a == "--data-dir" ? o.dataDir : o.assetsDir) = v;
        } else if (a == "--width" || a == "--height" || a == "--frames") {
            const char* v = value();
            if (!v) return 1;
            bool frames = a == "--frames";
            // Frames may be 0 to 2^40, a window side 64 to 16384, so 63 is refused and 64
            // accepted. The upper limit for sides also keeps the cast to int below lossless.
            if (!ParseNumber(v, frames ? 0 : 64, frames ? (1LL << 40) : 16384, n)) {
                // value() has moved i to the value, so the option's name is one place back.
                std::fprintf(stderr, "rivertown: bad value for %s: %s\n", argv[i - 1], v);
                return 1;
            }
            if (frames)
                o.frames = n;
            else
                (a == "--width" ? o.width : o.height) = static_cast<int>(n);
        } else if (a.starts_with("--")) {
            // Up to "=" only: what follows may be a secret given to a misspelt option.
            std::string name(a.substr(0, a.find('=')));
            std::fprintf(stderr, "rivertown: unknown option %s\n%s", name.c_str(), kUsage);
            return 1;
        } else {
            // By its place only: a stray word may be part of a secret (a value with a space in it).
            std::fprintf(stderr, "rivertown: unexpected argument %d\n%s", i, kUsage);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    // Parse's codes are not the exit status: its 2 (help) becomes 0, and its 1 (error) becomes 2.
    if (int r = Parse(argc, argv, opt)) return r == 2 ? 0 : 2;

    // Must come before settingsFile is built below, since that path starts from
    // persistentDataPath().
    if (!opt.dataDir.empty()) engine::Application::SetPersistentDataPath(opt.dataDir);
    if (!opt.assetsDir.empty()) engine::Resources::SetAssetFolder(opt.assetsDir);
    engine::ConsoleLog::Install(engine::ConsoleLog::DefaultFile());
    const std::string settingsFile = engine::Application::persistentDataPath() + "/settings.json";
    ServerSettings::Load(settingsFile, opt.serverArgs);
    platform::Settings::Load(settingsFile, opt.platformArgs);

    // Window backends register themselves here before the pick (see engine/core/Backend.h).
    engine::sdl::RegisterSdlBackend();
    RegisterGameComponents();
    engine::BackendOptions bo{opt.width, opt.height};
    std::string name = "headless";
    if (!opt.headless) {
        // With several window backends registered, the last one listed wins; the name stays
        // "headless" only when there is no other.
        for (auto& n : engine::BackendNames())
            if (n != "headless") name = n;
        if (name == "headless")
            engine::Debug::LogWarning("no window backend in this build; running headless");
    }
    // eng lives inside the try block, so it is destroyed before either Uninstall call below, both
    // after a normal run and when an exception is caught. The log is therefore still installed
    // during the engine's teardown.
    try {
        engine::Engine eng(engine::CreateBackend(name, bo));
        eng.SetTargetFrameRate(engine::Application::targetFrameRate());
        // The one scene: the camera and the two canvases, "Canvas" with the panel manager and "CanvasTop".
        if (!engine::LoadScene("Scene/MainScene")) return 1;
        eng.Run(opt.frames);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("rivertown stopped: ") + e.what());
        engine::ConsoleLog::Uninstall();
        return 1;
    }
    engine::ConsoleLog::Uninstall();
    return 0;
}
