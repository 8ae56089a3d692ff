#pragma once
// The SDL renderer behind IGraphics: PNG textures (SDL2_image), glyph sprites and text (SDL2_ttf).
// Text spans are rendered once into white textures and tinted when drawn; a texture not drawn for
// a while is dropped, so labels that change every second do not pile up. Glyph sprites are
// rasterised when first drawn (those a frame meets together by a few workers at once); what lies
// outside the canvas or the clip is not drawn at all. The text font's file is mapped once; each size
// opens a face on those bytes.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/GlyphCache.h"
#include "engine/backend/sdl/MappedFile.h"
#include "engine/render/Graphics.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;

namespace engine::sdl {

class DrawList;

// What a glyph sprite's pixels are like: all of full alpha; all one colour (then `rgba`).
struct GlyphLook {
    bool opaque = false, uniform = false;
    uint8_t rgba[4] = {0, 0, 0, 0};
};

class SdlGraphics : public IGraphics, private text::IFontMetrics {
  public:
    // The renderer stays owned by the caller. Draw coordinates map onto a logical canvas of
    // canvasWidth x canvasHeight (y flipped).
    SdlGraphics(SDL_Renderer* renderer, int canvasWidth, int canvasHeight);
    ~SdlGraphics() override;

    std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) override;
    std::shared_ptr<Texture> MakeGlyphTexture(const GlyphSpec& spec) override;
    const text::IFontMetrics& FontMetrics() override { return *this; }

    void DrawSprite(const SpriteDraw& d) override;
    void FillRect(const Rect& r, const Color& c) override;
    void DrawText(const TextDraw& d) override;
    void PushClip(const Rect& r) override;
    void PopClip() override;

    // Once per rendered frame: ages the text cache.
    void EndFrame();
    size_t CachedTextCount() const { return text_.size(); }
    size_t TextRenders() const { return textRenders_; }  // spans rendered by the font so far
    bool FontsOk() const { return fontOk_; }
    size_t GlyphsRasterised() const { return glyphRasterised_; }
    // Draws nothing that falls wholly outside the canvas or the clip (on by default).
    void SetCulling(bool on) { cull_ = on; }

    // The SDL texture of a glyph sprite's spec (NativeTexture calls it on first use), and what its
    // pixels look like.
    SDL_Texture* RasteriseGlyph(const GlyphSpec& spec, GlyphLook* look = nullptr);
    // Glyph sprites are copied from this cache when it has them and added to it when not; it is
    // saved when the graphics go.
    void SetGlyphCache(std::unique_ptr<GlyphCache> cache);
    // Rasterises, before they are drawn, the glyph sprites that calls [from, to) of a frame would
    // rasterise one by one: those the cache lacks are drawn by a few workers at once (the first frame
    // meets dozens). The same pixels either way.
    void RasteriseAhead(const DrawList& list, size_t from, size_t to);
    GlyphCache* glyphCache() const { return glyphCache_.get(); }
    // Starts writing the glyph cache on a thread of its own, when something was added (the sound
    // device takes longer to close); glyph sprites rasterised from here on are not kept. The graphics
    // wait for it when they go.
    void SaveGlyphCacheBehind();

  private:
    float Advance(char32_t cp, int fontSize) const override;
    float LineHeight(int fontSize) const override;

    _TTF_Font* Font(int size) const;
    // The rest of rasterising a glyph sprite drawn on `surf` (taken): cache, opacity, texture.
    // `packed`: its pixels as the cache keeps them, when already made.
    SDL_Texture* FinishGlyph(const std::string& key, SDL_Surface* surf, std::vector<uint8_t> packed,
                             GlyphLook* look);
    _TTF_Font* EmojiFont() const;
    void ApplyClip();
    // False when a rectangle in canvas units (y up) lies wholly outside what can be seen now.
    bool Visible(const Rect& r) const;
    bool Visible(const Rect& r, const std::vector<Rect>& clips) const;

    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastFrame = 0;
    };

    SDL_Renderer* renderer_;
    int canvasW_, canvasH_;
    mutable std::map<int, _TTF_Font*> fonts_;
    mutable _TTF_Font* emoji_ = nullptr;
    mutable bool emojiTried_ = false;
    bool fontOk_ = false;
    mutable std::unordered_map<uint64_t, float> advances_;  // (size << 32 | code point)
    std::unordered_map<std::string, TextEntry> text_;       // key: size + "\x1f" + text
    std::vector<Rect> clips_;
    uint64_t frame_ = 0;
    size_t textRenders_ = 0;
    size_t glyphRasterised_ = 0;
    bool cull_ = true;
    mutable MappedFile fontFile_;  // the text font's file, mapped once
    mutable bool fontRead_ = false;
    std::unique_ptr<GlyphCache> glyphCache_;
    std::unique_ptr<GlyphCache> writing_;  // being written by saver_
    std::thread saver_;
};

// The SDL texture of an engine texture made by SdlGraphics (nullptr for others); a glyph sprite is
// rasterised here the first time.
SDL_Texture* NativeTexture(const Texture& t);
// Whether a texture made by SdlGraphics has its pixels yet.
bool IsRasterised(const Texture& t);
// Whether a glyph sprite's texture has full alpha everywhere (rasterised here when it was not yet);
// false for PNG textures, whose pixels are not looked at.
bool IsOpaque(const Texture& t);

}  // namespace engine::sdl
