// What a player sees stays the same pixel for pixel, whatever the renderer keeps between frames: the
// login screen, the alert layer over it and a frozen busy town (clocks standing still), each drawn as
// the frame loop draws it (reusing what it kept) and drawn whole, in the default 405 x 720 window.
// With RIVERTOWN_PIXELS_WRITE=DIR the frames are also written there as PNG files; with
// RIVERTOWN_PIXELS_REFERENCE=DIR they are compared with the files another build wrote there.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "GameEngine/GameComponents.h"
#include "GameScript/SceneScript/SceneManage.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "engine/app/Application.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "logger/Logger.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
};

Picture ReadPng(const fs::path& file) {
    Picture p;
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return p;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return p;
    p.w = c->w;
    p.h = c->h;
    p.px.resize(static_cast<size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.px[static_cast<size_t>(y) * p.w], static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                    static_cast<size_t>(p.w) * 4);
    SDL_FreeSurface(c);
    return p;
}

// Differing pixels, or -1 when the sizes differ.
long Differ(const Picture& a, const Picture& b) {
    if (a.w != b.w || a.h != b.h || a.px.empty()) return -1;
    long n = 0;
    for (size_t i = 0; i < a.px.size(); ++i) n += a.px[i] != b.px[i];
    return n;
}

class FramePixels : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string tmpl = (fs::temp_directory_path() / "rivertown-pixels-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        engine::Application::SetPersistentDataPath((dir / "data").string());
        RegisterGameComponents();
        engine::sdl::WindowOptions wo;
        wo.audio = false;
        auto b = std::make_unique<engine::sdl::SdlBackend>(wo);
        backend = b.get();
        eng = std::make_unique<engine::Engine>(std::move(b), &clock);
        eng->SetTargetFrameRate(0);
        ASSERT_TRUE(engine::LoadScene("Scene/MainScene"));
    }
    void TearDown() override {
        eng.reset();
        GameDBManager::Instance().Disconnect();
        ConfigDBManager::Instance().Disconnect();
        engine::Application::SetPersistentDataPath("");
        Logger::enableLog = false;
        fs::remove_all(dir);
    }
    bool Until(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            clock.Advance(0.05);
            eng->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool LoginReady() {
        return Until([] { return UILoginPanel::Instance && UILoginPanel::Instance->ConfigReady(); });
    }
    bool BusyTown() {
        if (!LoginReady()) return false;
        UILoginPanel::Instance->OnStarBtn();
        if (!Until([] { return UILoginPanel::Instance->LoggedIn(); })) return false;
        for (int press = 0; press < 2 && UILoginPanel::Instance; ++press) {
            UILoginPanel::Instance->LoadGamedbAndPlay();
            if (!Until([] { return !UILoginPanel::Instance || !UILoginPanel::Instance->LoadRuns(); }))
                return false;
        }
        if (UILoginPanel::Instance || !SceneManage::Instance) return false;
        const int32_t types[] = {125, 127, 123, 122};
        for (int32_t id = 1; id <= 52; ++id) {
            auto row = TableShengchanList::GetItemById(id);
            if (!row) {
                row = std::make_shared<TableShengchanData>();
                row->id = id;
            }
            row->tdlock = 2;
            row->type = types[id % 4];
            row->state = 1;
            row->level = 0;
            row->timestar = std::to_string(engine::Time::UnixNow());
            row->SaveData();
        }
        SceneManage::Instance->LoadData();
        for (int i = 0; i < 20; ++i) {
            clock.Advance(0.05);
            eng->Frame();
        }
        return true;
    }
    // The next frame as the loop draws it, or drawn whole.
    Picture Frame(const std::string& name, bool whole) {
        const fs::path file = dir / (name + (whole ? "-whole.png" : ".png"));
        if (whole) backend->RedrawWhole();
        backend->CaptureNextFrame(file.string());
        eng->Frame();
        EXPECT_TRUE(backend->captureOk());
        return ReadPng(file);
    }
    // Frozen clocks: a few frames that reuse what the renderer kept, one drawn whole, all the same,
    // and the same as another build's when asked.
    void ExpectSteady(const std::string& name) {
        eng->Frame();
        Picture kept = Frame(name, false);
        ASSERT_FALSE(kept.px.empty());
        eng->Frame();
        Picture again = Frame(name, false);
        Picture whole = Frame(name, true);
        EXPECT_EQ(Differ(kept, again), 0) << name;
        EXPECT_EQ(Differ(kept, whole), 0) << name;
        if (const char* out = std::getenv("RIVERTOWN_PIXELS_WRITE")) {
            fs::create_directories(out);
            fs::copy_file(dir / (name + "-whole.png"), fs::path(out) / (name + ".png"),
                          fs::copy_options::overwrite_existing);
        }
        if (const char* ref = std::getenv("RIVERTOWN_PIXELS_REFERENCE")) {
            Picture before = ReadPng(fs::path(ref) / (name + ".png"));
            EXPECT_EQ(Differ(before, whole), 0) << name << " against " << ref;
            EXPECT_EQ(Differ(before, kept), 0) << name << " against " << ref;
        }
    }

    engine::ManualClock clock;
    engine::sdl::SdlBackend* backend = nullptr;
    std::unique_ptr<engine::Engine> eng;
    fs::path dir;
};

}  // namespace

TEST_F(FramePixels, LoginScreen) {
    ASSERT_TRUE(LoginReady());
    ExpectSteady("login");
}

TEST_F(FramePixels, FrozenBusyTownAndTheAlertLayerOverIt) {
    ASSERT_TRUE(BusyTown());
    ExpectSteady("town");
    ASSERT_TRUE(UIAlertPanel::Instance);
    UIAlertPanel::Instance->ShowTipsBtn("仓库已满，请先出售货物", "提示", "知道了");
    ExpectSteady("alert");
}
