// render_panel: draws an interface asset, or frames of the running game, to a PNG file with the SDL
// backend's software renderer, so a window can be looked at without a display.
//   render_panel OUT.png GUI/DevSamplePanel          the asset on the main canvas, after two frames
//   render_panel --game 30 OUT.png                   the game's scene after 30 frames
//   render_panel --video-overlay OUT.png [ASSET]     the platform's rewarded-video overlay (over ASSET)
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/assets/Resources.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "GameEngine/GameComponents.h"
#include "engine/core/Parse.h"
#include "platform/VideoOverlay.h"

namespace {

const char* kUsage =
    "usage: render_panel [--assets-dir DIR] [--data-dir DIR] [--game FRAMES | --video-overlay] OUT.png "
    "[ASSET]\n"
    "  ASSET   an interface asset path such as GUI/DevSamplePanel (not with --game; optional under\n"
    "          --video-overlay, which draws the rewarded-video overlay above it)\n";

int Fail(const std::string& why) {
    std::fprintf(stderr, "render_panel: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, asset, assetsDir, dataDir;
    long frames = -1;
    bool videoOverlay = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--video-overlay") {
            videoOverlay = true;
            continue;
        }
        if ((a == "--assets-dir" || a == "--data-dir" || a == "--game") && i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--assets-dir") assetsDir = v;
            if (a == "--data-dir") dataDir = v;
            if (a == "--game") {
                frames = engine::ParseIntOr<long>(v, -1);
                if (frames < 1 || frames > 100000) return Fail("--game needs a frame count from 1 to 100000");
            }
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (out.empty()) {
            out = a;
        } else if (asset.empty()) {
            asset = a;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (out.empty() || (videoOverlay ? frames > 0 : (frames < 0) == asset.empty())) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // No display needed: SDL's dummy video driver with the software renderer.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!assetsDir.empty()) engine::Resources::SetAssetFolder(assetsDir);
    if (!dataDir.empty()) engine::Application::SetPersistentDataPath(dataDir);
    RegisterGameComponents();
    try {
        engine::sdl::WindowOptions wo;
        wo.windowWidth = wo.canvasWidth;
        wo.windowHeight = wo.canvasHeight;
        wo.software = true;
        wo.audio = false;
        auto backend = std::make_unique<engine::sdl::SdlBackend>(wo);
        engine::sdl::SdlBackend* sdl = backend.get();
        engine::Engine eng(std::move(backend));
        eng.SetTargetFrameRate(0);
        if (frames > 0) {
            if (!engine::LoadScene("Scene/MainScene")) return Fail("the scene Scene/MainScene is missing");
        } else {
            auto* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
            canvas->AddComponent<engine::Canvas>();
            if (!asset.empty()) {
                engine::GameObject* prefab = engine::LoadPrefab(asset);
                if (!prefab) return Fail("no interface asset \"" + asset + "\"");
                engine::Object::Instantiate(prefab, canvas)
                    ->transform()
                    ->SetLocalPosition(engine::Vector3::zero());
            }
            // The overlay as a video shows it, without a video behind it.
            if (videoOverlay) platform::VideoOverlay::Create(nullptr, 5);
            frames = 2;  // the first frame lays out, the second draws the result
        }
        eng.Run(frames - 1);
        sdl->CaptureNextFrame(out);
        eng.Run(1);
        if (!sdl->captureOk()) return Fail("cannot write " + out);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
