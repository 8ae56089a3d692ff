// What a player sees stays the same pixel for pixel, whatever the renderer keeps between frames: the
// login screen, the alert layer over it and a frozen busy town (clocks standing still), each drawn as
// the frame loop draws it (reusing what it kept) and drawn whole, in the default 405 x 720 window.
// With RIVERTOWN_PIXELS_WRITE=DIR the frames are also written there as PNG files; with
// RIVERTOWN_PIXELS_REFERENCE=DIR they are compared with the files another build wrote there.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GameScript/UI/UIAlertPanel.h"
#include "tests/support/SdlTown.h"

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
    void SetUp() override { ASSERT_TRUE(screen.sceneLoaded); }
    bool LoginReady() { return screen.LoginReady(); }
    bool BusyTown() { return screen.BusyTown(); }
    // The next frame as the loop draws it, or drawn whole.
    Picture Frame(const std::string& name, bool whole) {
        const fs::path file = screen.dir / (name + (whole ? "-whole.png" : ".png"));
        if (whole) screen.backend->RedrawWhole();
        screen.backend->CaptureNextFrame(file.string());
        screen.eng->Frame();
        EXPECT_TRUE(screen.backend->captureOk());
        return ReadPng(file);
    }
    // Frozen clocks: a few frames that reuse what the renderer kept, one drawn whole, all the same,
    // and the same as another build's when asked.
    void ExpectSteady(const std::string& name) {
        screen.eng->Frame();
        Picture kept = Frame(name, false);
        ASSERT_FALSE(kept.px.empty());
        screen.eng->Frame();
        Picture again = Frame(name, false);
        Picture whole = Frame(name, true);
        EXPECT_EQ(Differ(kept, again), 0) << name;
        EXPECT_EQ(Differ(kept, whole), 0) << name;
        if (const char* out = std::getenv("RIVERTOWN_PIXELS_WRITE")) {
            fs::create_directories(out);
            fs::copy_file(screen.dir / (name + "-whole.png"), fs::path(out) / (name + ".png"),
                          fs::copy_options::overwrite_existing);
        }
        if (const char* ref = std::getenv("RIVERTOWN_PIXELS_REFERENCE")) {
            Picture before = ReadPng(fs::path(ref) / (name + ".png"));
            EXPECT_EQ(Differ(before, whole), 0) << name << " against " << ref;
            EXPECT_EQ(Differ(before, kept), 0) << name << " against " << ref;
        }
    }

    sdltown::Screen screen;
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
