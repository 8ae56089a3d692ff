// Glyph sprites kept between runs: a later run copies what an earlier one rasterised and draws the
// same pixels; a changed manifest entry or a changed font is drawn again; a damaged file is logged,
// ignored and written anew.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/GlyphCache.h"
#include "engine/backend/sdl/SdlGraphics.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "logger/Console.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each call builds a fresh list, so a test can alter one entry and leave the rest equal to what an
// earlier run cached. The three differ in glyph, shape, border and size, so each needs its own
// cache entry.
std::vector<GlyphSpec> Specs() {
    std::vector<GlyphSpec> out(3);
    out[0].glyph = "米";
    out[0].fill = *ColorFromHex("#f0d090");
    out[1].glyph = "🌾";
    out[1].shape = GlyphSpec::Shape::Circle;
    out[1].width = out[1].height = 96;
    out[2].glyph = "";
    out[2].shape = GlyphSpec::Shape::Round;
    out[2].border = *ColorFromHex("#5a3a10");
    out[2].borderWidth = 4;
    out[2].width = 300;
    out[2].height = 120;
    return out;
}

// For a run that draws each sprite once, rasterised and hits add up to the number of specs: a
// sprite is either drawn anew or copied from the file.
struct Drawn {
    size_t rasterised = 0, hits = 0;
    std::vector<uint32_t> pixels;
};

class GlyphCacheFile : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // mkdtemp replaces the X's in place, so it needs a writable string. Every test gets its
        // own directory, and its first run therefore finds no cache file.
        std::string tmpl = (fs::temp_directory_path() / "rivertown-glyphs-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        file = dir / "GlyphCache" / "glyphs.bin";
        savedFonts = FontPaths::Get();
        // A copy of the text font, so that the test can change it.
        FontPaths::Get().text = (dir / "text.ttc").string();
        // savedFonts still holds the original path, so the copy is read from the real font after
        // the global setting already points at the new place.
        fs::copy_file(savedFonts.text, FontPaths::Get().text);
    }
    void TearDown() override {
        // The font paths are global to the process; left as they are, later tests would look for a
        // font in the directory removed here.
        FontPaths::Get() = savedFonts;
        fs::remove_all(dir);
    }
    // One run of the window: the sprites drawn side by side, the screen read back.
    Drawn Draw(const std::vector<GlyphSpec>& specs) {
        sdl::WindowOptions o;
        o.windowWidth = 720;
        o.windowHeight = 1280;
        o.software = true;
        o.audio = false;
        o.glyphCacheFile = file.string();
        // Declared before the sprites, so it is destroyed after them and their textures go while
        // the window is still open.
        sdl::SdlWindow win;
        // A gtest ASSERT needs a function returning void, so a failed open is recorded here
        // without stopping the run.
        EXPECT_TRUE(win.Open(o)) << win.error();
        win.BeginFrame();
        std::vector<Sprite> sprites;
        for (const GlyphSpec& s : specs) {
            auto t = Graphics().MakeGlyphTexture(s);
            sprites.push_back({"", t, {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}});
        }
        float x = 0;
        for (const Sprite& s : sprites) {
            SpriteDraw d;
            d.sprite = &s;
            d.dst = {x, 800, s.rect.width, s.rect.height};
            Graphics().DrawSprite(d);
            // A gap of 4 keeps neighbours apart: the second sprite is 96 wide, so the third starts
            // 100 to the right of it.
            x += s.rect.width + 4;
        }
        Drawn r;
        // Glyphs are rasterised on drawing, not on creation, so the counts are read only after the
        // loop above.
        r.rasterised = win.graphics().GlyphsRasterised();
        r.hits = win.graphics().glyphCache()->hits();
        r.pixels.resize(720 * 1280);
        SDL_RenderReadPixels(win.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, r.pixels.data(), 720 * 4);
        return r;  // the window closes: the cache is saved
    }

    fs::path dir, file;
    FontPaths savedFonts;
};

}  // namespace

TEST_F(GlyphCacheFile, ALaterRunCopiesTheSamePixels) {
    Drawn first = Draw(Specs());
    EXPECT_EQ(first.rasterised, 3u);
    EXPECT_EQ(first.hits, 0u);
    ASSERT_TRUE(fs::exists(file));
    Drawn second = Draw(Specs());
    EXPECT_EQ(second.rasterised, 0u);
    EXPECT_EQ(second.hits, 3u);
    EXPECT_EQ(second.pixels, first.pixels);

    // A changed manifest entry is drawn anew; the others are still copied.
    std::vector<GlyphSpec> changed = Specs();
    changed[0].fill = *ColorFromHex("#c03020");
    Drawn third = Draw(changed);
    // Only the entry with the new fill misses: 1 rasterised and 2 copied.
    EXPECT_EQ(third.rasterised, 1u);
    EXPECT_EQ(third.hits, 2u);
    EXPECT_NE(third.pixels, first.pixels);
}

TEST_F(GlyphCacheFile, AChangedFontDrawsEverythingAnew) {
    Drawn first = Draw(Specs());
    // Only the copy's modification time moves, not its contents. That alone must discard every
    // entry, yet the redrawn pixels still equal the first run's.
    fs::last_write_time(FontPaths::Get().text, fs::file_time_type::clock::now() + std::chrono::hours(1));
    Drawn second = Draw(Specs());
    EXPECT_EQ(second.rasterised, 3u);
    EXPECT_EQ(second.hits, 0u);
    EXPECT_EQ(second.pixels, first.pixels);
    EXPECT_EQ(Draw(Specs()).hits, 3u);  // and the file was written for the new font
}

TEST_F(GlyphCacheFile, ADamagedFileIsLoggedIgnoredAndWrittenAnew) {
    Drawn first = Draw(Specs());
    const auto size = fs::file_size(file);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Damage> damages = {
        {"a byte flipped",
         [&] {
             // Opening for both reading and writing keeps the contents, so one byte in the middle
             // is overwritten and the length stays the same.
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(size / 2));
             f.put('\x5a');
         }},
        {"cut short", [&] { fs::resize_file(file, size / 3); }},
        {"empty", [&] { fs::resize_file(file, 0); }},
        {"not ours", [&] { std::ofstream(file, std::ios::binary) << "hello"; }},
    };
    // Each round ends with a run that finds a good file again, so every kind of damage starts from
    // an intact cache.
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply();
        std::vector<std::string> warnings;
        // The sink refers to the local list, so the old one is put back before the list goes.
        // Other warnings are filtered out to keep the count exact.
        Console::Sink old = Console::SetSink([&](Console::Level level, std::string_view line) {
            if (level == Console::Level::Warning && line.find("glyph cache") != std::string_view::npos)
                warnings.emplace_back(line);
        });
        Drawn damaged = Draw(Specs());
        Console::SetSink(old);
        EXPECT_EQ(damaged.rasterised, 3u);
        EXPECT_EQ(damaged.pixels, first.pixels);
        // One warning for the whole file, not one for each of the three sprites.
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_EQ(Draw(Specs()).hits, 3u);  // written anew
    }
}
