// What the renderer keeps between frames never shows a stale picture: a glyph sprite is rasterised
// when first drawn, not when built, and never while it lies off the screen; a sprite that moves onto
// the screen and a label whose text changes in an otherwise still frame are drawn, and each such frame
// is the same, pixel for pixel, as the frame drawn whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlGraphics.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using Work = sdl::SdlBackend::FrameWork;

namespace {

class FrameCache : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        sdl::WindowOptions o;  // the default window: the canvas is scaled down into it
        o.software = true;
        o.audio = false;
        auto b = std::make_unique<sdl::SdlBackend>(o);
        backend = b.get();
        eng = std::make_unique<Engine>(std::move(b));
        eng->SetTargetFrameRate(0);
        canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        auto* bg = GameObject::Create<RectTransform>("Background", canvas);
        auto* bgrt = static_cast<RectTransform*>(bg->transform());
        bgrt->SetAnchorMin({0, 0});
        bgrt->SetAnchorMax({1, 1});
        bgrt->SetSizeDelta({0, 0});
        bg->AddComponent<Image>()->SetColor(*ColorFromHex("#f3e2c0"));
        for (int i = 0; i < 6; ++i) {
            auto* row = GameObject::Create<RectTransform>("Row", canvas);
            static_cast<RectTransform*>(row->transform())->SetSizeDelta({600, 80});
            row->transform()->SetLocalPosition({0, 400.0f - 120.0f * static_cast<float>(i), 0});
            row->AddComponent<Image>()->SetColor(Color(0.3f, 0.5f, 0.2f, 0.6f));
        }
    }
    void TearDown() override { eng.reset(); }

    // The screen as the last frame left it (window pixels).
    std::vector<uint32_t> Screen() {
        SDL_Renderer* r = backend->window().renderer();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
        SDL_RenderSetLogicalSize(r, 0, 0);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
        SDL_RenderSetLogicalSize(r, 720, 1280);
        return px;
    }
    // One frame as the loop draws it, then the same frame drawn whole: the two pictures agree.
    Work FrameMatchesWhole() {
        eng->Frame();
        Work work = backend->lastFrameWork();
        std::vector<uint32_t> kept = Screen();
        backend->RedrawWhole();
        eng->Frame();
        EXPECT_EQ(backend->lastFrameWork(), Work::Whole);
        std::vector<uint32_t> whole = Screen();
        size_t differ = 0;
        for (size_t i = 0; i < kept.size(); ++i) differ += kept[i] != whole[i];
        EXPECT_EQ(differ, 0u);
        return work;
    }

    sdl::SdlBackend* backend = nullptr;
    std::unique_ptr<Engine> eng;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(FrameCache, AGlyphSpriteIsRasterisedWhenItFirstComesOnTheScreen) {
    sdl::SdlGraphics& g = backend->window().graphics();
    GlyphSpec spec;
    spec.glyph = "米";
    spec.fill = *ColorFromHex("#c03020");
    spec.width = spec.height = 160;
    auto sprite =
        std::make_shared<Sprite>(Sprite{"rice", Graphics().MakeGlyphTexture(spec), {0, 0, 160, 160}});
    ASSERT_TRUE(sprite->texture);
    EXPECT_FALSE(sdl::IsRasterised(*sprite->texture));
    eng->Frame();
    eng->Frame();

    // Built frames ago, placed off the screen: still not rasterised, and nothing to draw.
    const size_t before = g.GlyphsRasterised();
    auto* go = GameObject::Create<RectTransform>("Rice", canvas);
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({160, 160});
    go->transform()->SetLocalPosition({-2000, 0, 0});
    go->AddComponent<Image>()->SetSprite(sprite);
    eng->Frame();
    eng->Frame();
    EXPECT_FALSE(sdl::IsRasterised(*sprite->texture));
    EXPECT_EQ(g.GlyphsRasterised(), before);
    EXPECT_EQ(backend->lastFrameWork(), Work::Nothing);

    // It moves onto the screen: that frame draws it, as a frame drawn whole does.
    go->transform()->SetLocalPosition({100, 100, 0});
    EXPECT_NE(FrameMatchesWhole(), Work::Nothing);
    EXPECT_TRUE(sdl::IsRasterised(*sprite->texture));
    EXPECT_EQ(g.GlyphsRasterised(), before + 1);
    // The canvas point (400, 690) is inside the sprite's fill, off its glyph: in the window at 405/720.
    SDL_Color c{};
    SDL_Rect at{static_cast<int>(400 * 405 / 720.0), static_cast<int>((1280 - 690) * 720 / 1280.0), 1, 1};
    SDL_RenderSetLogicalSize(backend->window().renderer(), 0, 0);
    SDL_RenderReadPixels(backend->window().renderer(), &at, SDL_PIXELFORMAT_RGBA32, &c, 4);
    SDL_RenderSetLogicalSize(backend->window().renderer(), 720, 1280);
    EXPECT_EQ(c.r, 0xc0);
    EXPECT_EQ(c.g, 0x30);
    eng->Frame();
    EXPECT_EQ(backend->lastFrameWork(), Work::Nothing);
}

// The first frame meets dozens of new glyph sprites; drawn together (by workers) they come out the same,
// pixel for pixel, as the same sprites drawn one frame at a time.
TEST_F(FrameCache, GlyphSpritesDrawnTogetherAreTheSameAsOneByOne) {
    std::vector<GlyphSpec> specs(8);
    const char* glyphs[] = {"🌾", "米", "⛵", "", "🏮", "集市", "", "✉️"};
    for (size_t i = 0; i < specs.size(); ++i) {
        specs[i].glyph = glyphs[i];
        specs[i].shape = i % 3 == 0   ? GlyphSpec::Shape::Circle
                         : i % 3 == 1 ? GlyphSpec::Shape::Round
                                      : GlyphSpec::Shape::Rect;
        specs[i].fill = Color(0.2f + 0.1f * static_cast<float>(i), 0.6f, 0.4f, i % 2 ? 1.0f : 0.7f);
        specs[i].border = *ColorFromHex("#5a3a10");
        specs[i].borderWidth = static_cast<float>(i % 3);
        specs[i].width = 90 + 20 * static_cast<int>(i % 4);
        specs[i].height = 110 - 10 * static_cast<int>(i % 3);
    }
    auto place = [&](size_t i, bool show) {
        auto sprite = std::make_shared<Sprite>(
            Sprite{"g",
                   Graphics().MakeGlyphTexture(specs[i]),
                   {0, 0, static_cast<float>(specs[i].width), static_cast<float>(specs[i].height)}});
        auto* go = GameObject::Create<RectTransform>("Glyph", canvas);
        static_cast<RectTransform*>(go->transform())->SetSizeDelta({150, 150});
        go->transform()->SetLocalPosition(
            {-270.0f + 180.0f * static_cast<float>(i % 4), 300.0f - 200.0f * static_cast<float>(i / 4), 0});
        go->AddComponent<Image>()->SetSprite(sprite);
        go->SetActive(show);
        return std::make_pair(go, sprite);
    };
    sdl::SdlGraphics& g = backend->window().graphics();
    std::vector<std::pair<GameObject*, std::shared_ptr<Sprite>>> together;
    for (size_t i = 0; i < specs.size(); ++i) together.push_back(place(i, true));
    size_t before = g.GlyphsRasterised();
    FrameMatchesWhole();
    EXPECT_EQ(g.GlyphsRasterised(), before + specs.size());
    std::vector<uint32_t> all = Screen();
    for (auto& [go, sprite] : together) Object::Destroy(go);

    std::vector<std::pair<GameObject*, std::shared_ptr<Sprite>>> single;
    for (size_t i = 0; i < specs.size(); ++i) single.push_back(place(i, false));
    for (auto& [go, sprite] : single) {
        go->SetActive(true);
        before = g.GlyphsRasterised();
        eng->Frame();
        EXPECT_EQ(g.GlyphsRasterised(), before + 1);
    }
    EXPECT_EQ(Screen(), all);
}

// A layer over the whole canvas whose every pixel is opaque hides what lies under it: that is neither
// drawn nor rasterised; a layer with clear corners or partly see-through hides nothing.
TEST_F(FrameCache, WhatAnOpaqueLayerOverTheWholeCanvasHidesIsNotDrawn) {
    struct Case {
        const char* what;
        GlyphSpec::Shape shape;
        float fillAlpha, tintAlpha;
        bool hides;
    };
    for (const Case& c : {Case{"opaque rectangle", GlyphSpec::Shape::Rect, 1, 1, true},
                          Case{"rounded corners", GlyphSpec::Shape::Round, 1, 1, false},
                          Case{"see-through fill", GlyphSpec::Shape::Rect, 0.9f, 1, false},
                          Case{"see-through tint", GlyphSpec::Shape::Rect, 1, 0.9f, false}}) {
        SCOPED_TRACE(c.what);
        GlyphSpec under;
        under.glyph = "米";
        under.width = under.height = 160;
        auto rice =
            std::make_shared<Sprite>(Sprite{"rice", Graphics().MakeGlyphTexture(under), {0, 0, 160, 160}});
        auto* below = GameObject::Create<RectTransform>("Rice", canvas);
        static_cast<RectTransform*>(below->transform())->SetSizeDelta({160, 160});
        below->AddComponent<Image>()->SetSprite(rice);

        GlyphSpec face;
        face.shape = c.shape;
        face.fill = Color(0.9f, 0.85f, 0.7f, c.fillAlpha);
        auto layerSprite =
            std::make_shared<Sprite>(Sprite{"face", Graphics().MakeGlyphTexture(face), {0, 0, 64, 64}});
        auto* layer = GameObject::Create<RectTransform>("Layer", canvas);
        auto* rt = static_cast<RectTransform*>(layer->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        auto* image = layer->AddComponent<Image>();
        image->SetSprite(layerSprite);
        image->SetColor(Color(1, 1, 1, c.tintAlpha));

        FrameMatchesWhole();
        EXPECT_TRUE(sdl::IsRasterised(*layerSprite->texture));
        EXPECT_EQ(sdl::IsRasterised(*rice->texture), !c.hides);
        // The layer goes: what it hid is drawn, as a frame drawn whole draws it.
        layer->SetActive(false);
        EXPECT_NE(FrameMatchesWhole(), Work::Nothing);
        EXPECT_TRUE(sdl::IsRasterised(*rice->texture));
        Object::Destroy(layer);
        Object::Destroy(below);
        eng->Frame();
    }
}

TEST_F(FrameCache, AChangedTextIsDrawnInAnOtherwiseStillFrame) {
    auto* go = GameObject::Create<RectTransform>("Money", canvas);
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({400, 60});
    go->transform()->SetLocalPosition({0, -100, 0});
    auto* label = go->AddComponent<Text>();
    label->SetFontSize(40);
    label->SetText("10000");
    eng->Frame();
    eng->Frame();
    EXPECT_EQ(backend->lastFrameWork(), Work::Nothing);

    label->SetText("10050");
    EXPECT_NE(FrameMatchesWhole(), Work::Nothing);
    eng->Frame();
    EXPECT_EQ(backend->lastFrameWork(), Work::Nothing);

    // Once a change has been seen there, what lies under the label is kept and only the label drawn
    // again: a colour change alone, and back to the first text.
    label->SetColor(Color(0.8f, 0.1f, 0.1f));
    EXPECT_EQ(FrameMatchesWhole(), Work::FromKept);
    label->SetText("10000");
    EXPECT_EQ(FrameMatchesWhole(), Work::FromKept);
}

TEST_F(FrameCache, AWindowEventHasTheNextFrameDrawnWhole) {
    eng->Frame();
    eng->Frame();
    EXPECT_EQ(backend->lastFrameWork(), Work::Nothing);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(backend->window().window());
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
    eng->Frame();
    EXPECT_EQ(backend->lastFrameWork(), Work::Whole);
    eng->Frame();
    EXPECT_EQ(backend->lastFrameWork(), Work::Nothing);
}
