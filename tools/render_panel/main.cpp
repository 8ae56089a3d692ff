// render_panel: draws an interface asset, or frames of the running game, to a PNG file with the SDL
// backend's software renderer, so a window can be looked at without a display.
//   render_panel OUT.png GUI/DevSamplePanel          the asset on the main canvas, after two frames
//   render_panel --game 30 OUT.png                   the game's scene after 30 frames
//   render_panel --game 30 --start --camera -6 OUT.png   the same once "开始" has loaded the save (a new
//                                                    game seeded as a new player's two presses do), with
//                                                    the camera moved to x = -6
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/assets/Resources.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "GameEngine/GameComponents.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UserinfoManage.h"
#include "engine/core/Parse.h"
#include "engine/core/Routine.h"

namespace {

const char* kUsage =
    "usage: render_panel [--assets-dir DIR] [--data-dir DIR] [--game FRAMES [--start] [--camera X]] OUT.png "
    "[ASSET]\n"
    "  ASSET       an interface asset path such as GUI/DevSamplePanel (not with --game)\n"
    "  --start     load the configuration and the save as the login screen's \"开始\" does, seeding a new\n"
    "              game when the save has none, before the frames are counted\n"
    "  --camera X  the camera's x position in the town (world units) for the picture\n";

// What the login screen's "开始" does, for a picture of the town: the configuration, the save, and for a
// new save the seeding and the second load.
struct StartGame : engine::Component {
    bool done = false;
    static bool LoadOver() { return GameDBManager::Instance().LastLoadResult != GameDBLoadResult::Loading; }
    bool ConfigOver() { return ConfigDBManager::Instance().IsInited; }
    engine::Routine Run() {
        StartCoroutine(ConfigDBManager::Instance().LoadDataAysnc());
        co_await engine::WaitUntil(&StartGame::ConfigOver, this);
        GameManage::Instance->GameDataLoad(false);
        co_await engine::WaitUntil([] { return LoadOver(); });
        if (GameDBManager::Instance().LastLoadResult == GameDBLoadResult::Loaded &&
            UserinfoManage::NanduGet() == 0) {
            PlayerManage::StartGameDb();
            GameManage::Instance->GameDataLoad(false);
            co_await engine::WaitUntil([] { return LoadOver(); });
        }
        if (GameDBManager::Instance().LastLoadResult == GameDBLoadResult::Loaded)
            GameManage::Instance->InitGameData();
        done = true;
    }
    bool Done() { return done; }
};

int Fail(const std::string& why) {
    std::fprintf(stderr, "render_panel: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, asset, assetsDir, dataDir;
    long frames = -1;
    bool start = false;
    std::optional<float> cameraX;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--start") {
            start = true;
        } else if ((a == "--assets-dir" || a == "--data-dir" || a == "--game" || a == "--camera") &&
                   i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--assets-dir") assetsDir = v;
            if (a == "--data-dir") dataDir = v;
            if (a == "--camera") {
                cameraX = engine::TryParseFloat(v);
                if (!cameraX) return Fail("--camera needs a number");
            }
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
    if (out.empty() || (frames < 0) == asset.empty() || ((start || cameraX) && frames < 0)) {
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
            if (start) {
                eng.Run(1);  // the scene's objects start
                auto* starter = engine::GameObject::Create("StartGame")->AddComponent<StartGame>();
                starter->StartCoroutine(starter->Run());
                for (int guard = 0; !starter->Done() && guard < 100000; ++guard) eng.Run(1);
                if (!starter->Done()) return Fail("the save did not load");
            }
            if (cameraX) {
                engine::GameObject* cam = engine::GameObject::FindObject("Main Camera");
                if (!cam) return Fail("no camera in the scene");
                engine::Vector3 p = cam->transform()->position();
                cam->transform()->SetPosition({*cameraX, p.y, p.z});
            }
        } else {
            auto* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
            canvas->AddComponent<engine::Canvas>();
            engine::GameObject* prefab = engine::LoadPrefab(asset);
            if (!prefab) return Fail("no interface asset \"" + asset + "\"");
            engine::Object::Instantiate(prefab, canvas)
                ->transform()
                ->SetLocalPosition(engine::Vector3::zero());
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
