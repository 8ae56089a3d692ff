/*
 * Draws through the SDL backend with SDL's dummy video driver and checks the result by reading
 * pixels back, counting text renders and pushing SDL mouse events. The fixture opens a bare window
 * and draws into it by hand, while the other tests build a whole backend and either hand it to an
 * Engine that runs frames or poll it directly. SDL counts rows downwards and the canvas counts y
 * upwards, so pixel reads flip y. The fixed sample points also rely on a 720 x 1280 window, where
 * one canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/InterfaceAsset.h"
#include "engine/assets/MediaAssets.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/backend/sdl/SdlGraphics.h"
#include "engine/backend/sdl/SdlWindow.h"

using namespace engine;

namespace {

class SdlRender : public ::testing::Test {
  protected:
    // The driver variables must be set before the window opens, because SDL reads them when it
    // initialises. A failed open is fatal here, so the test body does not run without a renderer.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sdl::WindowOptions o;
        o.windowWidth = 720;
        o.windowHeight = 1280;
        o.software = true;
        ASSERT_TRUE(win.Open(o)) << win.error();
    }
    // Colour of a window pixel in canvas coordinates (y up).
    SDL_Color Pixel(int x, int y) {
        SDL_Color c{};
        // The topmost canvas row, y 1279, is window row 0, so y 1064 reads row 215. This holds
        // only at the fixture's window size.
        SDL_Rect r{x, 1279 - y, 1, 1};
        SDL_RenderReadPixels(win.renderer(), &r, SDL_PIXELFORMAT_RGBA32, &c, 4);
        return c;
    }
    sdl::SdlWindow win;
};

}  // namespace

TEST_F(SdlRender, GlyphSpritesTextAndClipsDraw) {
    ASSERT_TRUE(win.graphics().FontsOk());
    GlyphSpec g;
    g.glyph = "米";
    g.fill = *ColorFromHex("#f0d090");
    g.glyphColor = *ColorFromHex("#5a3a10");
    g.width = g.height = 128;
    Sprite rice{"rice", Graphics().MakeGlyphTexture(g), {0, 0, 128, 128}};
    g.glyph = "🌾";
    g.shape = GlyphSpec::Shape::Circle;
    Sprite emoji{"emoji", Graphics().MakeGlyphTexture(g), {0, 0, 128, 128}};
    ASSERT_TRUE(rice.texture && emoji.texture);

    win.BeginFrame();
    Graphics().FillRect({0, 0, 720, 1280}, Color::white());
    SpriteDraw d;
    d.sprite = &rice;
    d.dst = {100, 1000, 128, 128};
    Graphics().DrawSprite(d);
    d.sprite = &emoji;
    d.dst = {300, 1000, 128, 128};
    Graphics().DrawSprite(d);
    // clipped: only the left half of this square may show
    Graphics().PushClip({500, 1000, 64, 128});
    Graphics().FillRect({500, 1000, 128, 128}, Color(0, 0, 1));
    Graphics().PopClip();
    // The draw call takes the string's address, so the text needs a named variable that outlives
    // the call.
    std::string s = "仓库已满";
    Graphics().DrawText({&s, 40, Color(0.67f, 0, 0), 100, 900, 50});

    // x 105 is five units inside the sprite's left edge and y 1064 is its middle (1000 + 64), so
    // the sample hits the fill and not the glyph.
    EXPECT_EQ(Pixel(105, 1064).r, 0xf0);  // the shape's fill at its left edge
    // The square spans x 500 to 628 but the clip ends at 564: 520 lies inside both, 600 only
    // inside the square.
    SDL_Color blue = Pixel(520, 1060), cut = Pixel(600, 1060);
    EXPECT_EQ(blue.b, 255);
    EXPECT_EQ(cut.b, 255);
    EXPECT_EQ(cut.r, 255);  // white background: clipped away
    // One string was drawn, so one entry: the glyph sprites and rectangles do not count as cached
    // text.
    EXPECT_EQ(win.graphics().CachedTextCount(), 1u);
    // The emoji is in colour: some pixel inside it is neither grey nor the white background.
    bool coloured = false;
    for (int y = 1020; y < 1110 && !coloured; y += 3)
        for (int x = 320; x < 410 && !coloured; x += 3) {
            SDL_Color c = Pixel(x, y);
            coloured = std::abs(int(c.r) - int(c.g)) > 60 || std::abs(int(c.g) - int(c.b)) > 60;
        }
    EXPECT_TRUE(coloured);
    auto out = std::filesystem::temp_directory_path() / "rivertown_sdl_smoke.png";
    EXPECT_TRUE(win.SaveScreenshot(out.string()));
    // Presenting comes last because SDL leaves the back buffer's contents undefined afterwards,
    // and the pixel reads and the screenshot need them.
    win.Present();
}

// The sample panel through the whole backend: it draws, and its labels are rendered once.
TEST(SdlBackend, SamplePanelDrawsAndTextIsNotRenderedEveryFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::WindowOptions o;
    o.windowWidth = 720;
    o.windowHeight = 1280;
    o.software = true;
    o.audio = false;
    auto backend = std::make_unique<sdl::SdlBackend>(o);
    // The engine takes ownership of the backend below, so this plain pointer is kept for the
    // checks; it is valid only while eng lives.
    sdl::SdlBackend* b = backend.get();
    Engine eng(std::move(backend));
    eng.SetTargetFrameRate(0);
    auto* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* prefab = LoadPrefab("GUI/DevSamplePanel");
    ASSERT_NE(prefab, nullptr);
    Object::Instantiate(prefab, canvas)->transform()->SetLocalPosition(Vector3::zero());
    eng.Run(2);
    // The first two frames give the panel time to render its labels. The count is then the
    // baseline that three more frames must not raise.
    size_t renders = b->window().graphics().TextRenders();
    // Without this lower bound, a panel that drew no text at all would pass the equality check
    // below.
    EXPECT_GT(renders, 10u);
    auto out = std::filesystem::temp_directory_path() / "rivertown_sample_panel.png";
    // The capture has to be requested before the frames run, as it applies to the next one.
    b->CaptureNextFrame(out.string());
    eng.Run(3);
    EXPECT_TRUE(b->captureOk());
    EXPECT_EQ(b->window().graphics().TextRenders(), renders);
    SDL_Color c{};
    SDL_Rect r{360, 1279 - 190, 1, 1};  // inside the green button, off its label
    SDL_RenderReadPixels(b->window().renderer(), &r, SDL_PIXELFORMAT_RGBA32, &c, 4);
    EXPECT_EQ(c.r, 0x4f);
    EXPECT_EQ(c.g, 0x9a);
}

// A resized window keeps the canvas letterboxed, and a click lands on the canvas point under it
// (y up from the canvas's bottom).
TEST(SdlBackend, ClicksInAResizedWindowMapToTheCanvas) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::WindowOptions o;
    o.software = true;
    o.audio = false;
    sdl::SdlBackend b(o);
    // The height limits the scale: 800 / 1280 = 0.625, so the canvas is 720 x 0.625 = 450 wide and
    // (900 - 450) / 2 = 225 remains on each side.
    SDL_SetWindowSize(b.window().window(), 900, 800);  // canvas 450 x 800 between bars of 225
    std::vector<InputEvent> events;
    b.PollEvents(events);
    // Whatever opening and resizing the window produced is taken out of the queue first and
    // dropped.
    events.clear();
    auto click = [&](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(b.window().window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        // SDL copies the event into its queue, so the local may go out of scope.
        SDL_PushEvent(&e);
        events.clear();
        b.PollEvents(events);
        for (const InputEvent& ev : events)
            if (auto* p = std::get_if<PointerEvent>(&ev)) return p->position;
        // No pointer event arrived. The point lies off the canvas, so it cannot equal an expected
        // position and the check fails.
        return Vector2{-1, -1};
    };
    EXPECT_EQ(click(450, 400), (Vector2{360, 640}));
    // 45 pixels past the bar are 45 / 0.625 = 72 units across, and 80 pixels down are 128 units
    // below the top.
    EXPECT_EQ(click(225 + 45, 80), (Vector2{72, 1280 - 128}));
    // Near the bottom right corner: 445 / 0.625 = 712 across, and 795 / 0.625 = 1272 down leaves 8
    // above the bottom.
    EXPECT_EQ(click(225 + 450 - 5, 800 - 5), (Vector2{712, 8}));
}

// Flags (regional indicators) and noncharacters from outside text lay out and draw with the real fonts.
TEST(SdlBackend, FlagsAndNoncharactersDraw) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::WindowOptions o;
    o.windowWidth = 720;
    o.windowHeight = 1280;
    o.software = true;
    o.audio = false;
    auto backend = std::make_unique<sdl::SdlBackend>(o);
    sdl::SdlBackend* b = backend.get();
    Engine eng(std::move(backend));
    eng.SetTargetFrameRate(0);
    auto* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create<RectTransform>("Label", canvas);
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({300, 400});
    auto* label = go->AddComponent<Text>();
    label->SetFontSize(30);
    // The literal is split before the "b" because a hex escape swallows every hex digit after it,
    // so the letter would otherwise become part of the escape.
    label->SetOutsideText(
        "玩家\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3 a\xEF\xBF\xBF"
        "b \xF0\x9F\x87\xAF\xEF\xBF\xBE 旗"
        "\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8\xF0\x9F\x87\xBA");
    eng.Run(2);
    EXPECT_GT(b->window().graphics().TextRenders(), 0u);
    // Even a single line must be at least as tall as the font size of 30, so layout did measure
    // something.
    EXPECT_GE(label->preferredHeight(), 30.0f);
}
