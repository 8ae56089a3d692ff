/*
 * Draws a game frame through an SDL renderer and turns glyph specs and text into textures. A glyph
 * sprite starts as a bare size with its spec; its pixels come from the glyph cache or from the
 * surface code at the top, either when a draw first needs them or in a batch beforehand, where
 * workers fill surfaces and the calling thread makes the textures. Both ways end in the same
 * finishing step, which feeds the cache and notes whether the picture is opaque or of one colour.
 * Callers use a y axis pointing up, and it is turned over at each SDL call. Ending a frame ages
 * the kept text textures.
 */
#include "engine/backend/sdl/SdlGraphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "engine/backend/sdl/DrawList.h"
#include "logger/Console.h"

namespace engine::sdl {

namespace {

// Textures may outlive the renderer (sprite caches are process-wide); the renderer frees them itself.
// A glyph sprite's texture is only rasterised when it is first drawn: layout needs only its size.
struct SdlTexture : Texture {
    // The flag is shared, not copied by value, so a texture sees the renderer go even when it
    // outlives the graphics that made it.
    SdlTexture(SDL_Texture* t, int w, int h, std::shared_ptr<bool> alive)
        : Texture(w, h), tex(t), rendererAlive(std::move(alive)) {}
    // Once the flag is false the renderer has freed its textures or is about to, so destroying one
    // here would free it twice.
    ~SdlTexture() override {
        if (*rendererAlive && tex) SDL_DestroyTexture(tex);
    }
    // Mutable, like the spec and the look, because drawing holds the texture as const and still
    // fills these in on first use.
    mutable SDL_Texture* tex;
    std::shared_ptr<bool> rendererAlive;
    mutable std::unique_ptr<GlyphSpec> pending;  // not rasterised yet
    // A plain pointer, not owned. It is followed only after rendererAlive has been checked, as the
    // graphics may be gone before the texture.
    SdlGraphics* maker = nullptr;
    mutable GlyphLook look;  // of a glyph sprite, once rasterised
};

// Holds the flag of the graphics built last. It is null until a first SdlGraphics exists, so no
// SdlTexture may be made before that.
std::shared_ptr<bool>& AliveFlag() {
    static std::shared_ptr<bool> flag;
    return flag;
}

// Rows of `pitch` bytes of RGBA32 pixels.
GlyphLook LookAt(const uint8_t* rgba, int w, int h, int pitch) {
    // An empty picture is neither opaque nor uniform, and none of its bytes are read. Otherwise
    // the first pixel is the reference colour, and the scan stops after the row in which both
    // answers have become false. l.rgba means something only when uniform is true.
    GlyphLook l;
    l.opaque = l.uniform = w > 0 && h > 0;
    if (l.uniform) std::memcpy(l.rgba, rgba, 4);
    for (int y = 0; y < h && (l.opaque || l.uniform); ++y) {
        const uint8_t* row = rgba + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            l.opaque = l.opaque && row[x * 4 + 3] == 255;
            l.uniform = l.uniform && std::memcmp(row + x * 4, l.rgba, 4) == 0;
        }
    }
    return l;
}

bool IsEmoji(char32_t cp) {
    // The second range also takes in plain symbols: U+2605, a star, counts as emoji and so is
    // drawn from the emoji face in that face's own colours.
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || cp == 0x2B50 || cp == 0x2B55;
}

// Blends a straight-alpha colour over a pixel (RGBA32 byte order).
void BlendPixel(uint8_t* dst, float r, float g, float b, float a) {
    // A source without alpha leaves the pixel's bytes exactly as they are.
    if (a <= 0) return;
    float da = dst[3] / 255.0f;
    // The result alpha is what the source covers plus what still shows through. Half-transparent
    // white over opaque black gives 0.5 + 1 * 0.5 = 1, and each colour (1 * 0.5 + 0 * 1 * 0.5) / 1
    // = 0.5. Over a clear pixel the source colour comes out unchanged with alpha a.
    float oa = a + da * (1 - a);
    auto mix = [&](int i, float src) {
        float d = dst[i] / 255.0f;
        dst[i] = Channel8(oa > 0 ? (src * a + d * da * (1 - a)) / oa : 0);
    };
    mix(0, r);
    mix(1, g);
    mix(2, b);
    dst[3] = Channel8(oa);
}

// Coverage of a pixel centre by the shape (1 inside, 0 outside, a soft edge of one pixel), and
// the distance from the outline inward, for the border.
float ShapeDistance(GlyphSpec::Shape shape, float px, float py, float w, float h) {
    // Only the signed distance is returned, positive inside and negative outside; FillShape makes
    // coverage and border from it.
    switch (shape) {
        case GlyphSpec::Shape::Rect:
            return std::min(std::min(px, w - px), std::min(py, h - py));
        case GlyphSpec::Shape::Circle: {
            float r = std::min(w, h) / 2;
            return r - std::hypot(px - w / 2, py - h / 2);
        }
        case GlyphSpec::Shape::Round: {
            // The corner radius is a fifth of the shorter side. For 100 x 50 it is 10; at (95, 45)
            // qx and qy are both 5, outside is 7.07 and the distance 10 - 7.07 = 2.93, so the
            // point lies inside the rounded corner.
            float rad = std::min(w, h) * 0.2f;
            float qx = std::abs(px - w / 2) - (w / 2 - rad), qy = std::abs(py - h / 2) - (h / 2 - rad);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            float inside = std::min(std::max(qx, qy), 0.0f);
            return rad - (outside + inside);
        }
        case GlyphSpec::Shape::None:
            break;
    }
    // No shape counts as a full pixel outside, which gives a coverage of zero.
    return -1;
}

// The shape on a clear surface, pixel for pixel as ShapeDistance and BlendPixel give it; where the
// shape covers a pixel whole its colour is the same everywhere, so it is blended once and copied, and
// the square root is only taken where the outline bends. Every shape is symmetric about both centre
// lines, and so is the arithmetic (half-pixel centres and their mirrors are exact in float), so only a
// quarter is worked out and mirrored.
void FillShape(SDL_Surface* surf, const GlyphSpec& spec) {
    const int w = surf->w, h = surf->h;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    uint8_t fillPx[4] = {0, 0, 0, 0}, borderPx[4] = {0, 0, 0, 0};
    // Blended once onto a clear pixel so that a copied pixel has the same rounding as one blended
    // on its own.
    BlendPixel(fillPx, spec.fill.r, spec.fill.g, spec.fill.b, spec.fill.a * 1.0f);
    BlendPixel(borderPx, spec.border.r, spec.border.g, spec.border.b, spec.border.a * 1.0f);
    auto* px = static_cast<uint8_t*>(surf->pixels);
    // Circle: squared distances from the centre (in double) that are surely inside the full fill, or
    // surely outside the shape; between them the exact distance decides.
    const double r = std::min(fw, fh) / 2.0;
    // Inside this radius a pixel is both fully covered (half a pixel in) and past the border. The
    // small margin leaves doubtful pixels to the exact distance. A 64 x 64 circle with a border of
    // 3 has r = 32 and inner = 28.999.
    const double inner = r - std::max(0.5, static_cast<double>(spec.borderWidth)) - 1e-3;
    // When the border reaches the centre, inner is not positive; -1 then makes the quick test fail
    // for every pixel, where squaring a negative radius would wrongly let some pass.
    const double inner2 = inner > 0 ? inner * inner : -1, outer2 = (r + 0.5 + 1e-3) * (r + 0.5 + 1e-3);
    const float rad = std::min(fw, fh) * 0.2f;
    // The pixel at (x, y) onto a clear one.
    auto pixel = [&](int x, int y, uint8_t out[4]) {
        const float py = static_cast<float>(y) + 0.5f;
        // Distances are taken at pixel centres, so column 0 is at 0.5. That also makes the
        // mirrored column give the same value.
        const float pxc = static_cast<float>(x) + 0.5f;
        float d = 0;
        switch (spec.shape) {
            case GlyphSpec::Shape::Rect:
                d = std::min(std::min(pxc, fw - pxc), std::min(py, fh - py));
                break;
            case GlyphSpec::Shape::Circle: {
                const double dx = static_cast<double>(pxc - fw / 2), dy = static_cast<double>(py - fh / 2);
                const double dd = dx * dx + dy * dy;
                // Returning without writing leaves the pixel clear, as the caller has zeroed it.
                if (dd >= outer2) return;
                if (dd <= inner2) {
                    std::memcpy(out, fillPx, 4);
                    return;
                }
                d = ShapeDistance(spec.shape, pxc, py, fw, fh);
                break;
            }
            case GlyphSpec::Shape::Round: {
                const float qx = std::abs(pxc - fw / 2) - (fw / 2 - rad),
                            qy = std::abs(py - fh / 2) - (fh / 2 - rad);
                // Only where both are positive does the outline bend; elsewhere the nearest
                // outline is a straight side and one axis is enough.
                if (qx > 0 && qy > 0) {
                    d = ShapeDistance(spec.shape, pxc, py, fw, fh);
                } else {
                    // hypot(v, 0) is v exactly
                    const float outside = qx > 0 ? qx : (qy > 0 ? qy : 0.0f);
                    const float inside = std::min(std::max(qx, qy), 0.0f);
                    d = rad - (outside + inside);
                }
                break;
            }
            case GlyphSpec::Shape::None:
                return;
        }
        // Coverage goes from 0 to 1 over the pixel astride the outline: a distance of -0.5 gives
        // 0, 0 gives 0.5 and 0.5 gives 1. The outermost pixels of a rectangle are at 0.5, so its
        // sides stay sharp.
        const float cover = std::clamp(d + 0.5f, 0.0f, 1.0f);
        if (cover <= 0) return;
        // With a border of 2 on a rectangle, the centres at 0.5 and 1.5 take the border colour and
        // the one at 2.5 the fill.
        const bool border = d < spec.borderWidth;
        if (cover >= 1) {
            std::memcpy(out, border ? borderPx : fillPx, 4);
            return;
        }
        const Color& c = border ? spec.border : spec.fill;
        BlendPixel(out, c.r, c.g, c.b, c.a * cover);
    };
    if (spec.shape == GlyphSpec::Shape::None) return;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    // Rounding up takes in the middle row and column of an odd size: for h = 5, rows 0 to 2 are
    // worked out and rows 3 and 4 are copies of 1 and 0.
    for (int y = 0; y < (h + 1) / 2; ++y) {
        uint8_t* row = px + y * surf->pitch;
        for (int x = 0; x < (w + 1) / 2; ++x) {
            uint8_t out[4] = {0, 0, 0, 0};
            pixel(x, y, out);
            std::memcpy(row + x * 4, out, 4);
            std::memcpy(row + (w - 1 - x) * 4, out, 4);
        }
        // The row must be complete, right half included, before it is copied. The middle row of an
        // odd height is its own mirror and is skipped, since memcpy may not copy a block onto
        // itself.
        if (h - 1 - y != y) std::memcpy(px + (h - 1 - y) * surf->pitch, row, rowBytes);
    }
}

// Bilinear scale of an RGBA32 surface, blended onto dst at (ox, oy) with size (w, h). The taps of each
// column and row are worked out once; a pixel whose four taps are all transparent adds nothing.
void BlendScaled(SDL_Surface* dst, SDL_Surface* src, int ox, int oy, int w, int h, const Color& tint) {
    // Both surfaces are read as four bytes per pixel with alpha last, so the caller converts them
    // to RGBA32 first.
    auto* sp = static_cast<uint8_t*>(src->pixels);
    auto* dp = static_cast<uint8_t*>(dst->pixels);
    struct Tap {
        int i0, i1;
        float t;
    };
    auto taps = [](int n, int size, int srcSize) {
        std::vector<Tap> out(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            // Maps the centre of a target pixel to a source position. Scaling 4 pixels to 2, k = 0
            // gives 0.5 * 4 / 2 - 0.5 = 0.5, an even mix of source pixels 0 and 1.
            float f =
                (static_cast<float>(k) + 0.5f) * static_cast<float>(srcSize) / static_cast<float>(size) -
                0.5f;
            // At the edges the position may fall outside the source: 2 pixels to 4 gives -0.25 for
            // k = 0, which is held at pixel 0 with t = 0. At the far end both taps are the last
            // pixel.
            int i0 = std::clamp(static_cast<int>(std::floor(f)), 0, srcSize - 1),
                i1 = std::min(i0 + 1, srcSize - 1);
            out[static_cast<size_t>(k)] = {i0, i1, std::clamp(f - static_cast<float>(i0), 0.0f, 1.0f)};
        }
        return out;
    };
    const std::vector<Tap> cols = taps(w, w, src->w), rows = taps(h, h, src->h);
    for (int y = 0; y < h; ++y) {
        int dy = oy + y;
        // A glyph larger than the sprite is centred with a negative offset, so rows and columns
        // that miss the surface are passed over, not written.
        if (dy < 0 || dy >= dst->h) continue;
        const Tap& ry = rows[static_cast<size_t>(y)];
        const uint8_t* row0 = sp + ry.i0 * src->pitch;
        const uint8_t* row1 = sp + ry.i1 * src->pitch;
        for (int x = 0; x < w; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= dst->w) continue;
            const Tap& cx = cols[static_cast<size_t>(x)];
            if ((row0[cx.i0 * 4 + 3] | row0[cx.i1 * 4 + 3] | row1[cx.i0 * 4 + 3] | row1[cx.i1 * 4 + 3]) == 0)
                continue;
            float acc[4] = {0, 0, 0, 0};
            const int xs[2] = {cx.i0, cx.i1};
            const uint8_t* rs[2] = {row0, row1};
            const float wx[2] = {1 - cx.t, cx.t}, wy[2] = {1 - ry.t, ry.t};
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const uint8_t* p = rs[j] + xs[i] * 4;
                    // Weighting by alpha keeps the colour of transparent neighbours out. Halfway
                    // between opaque white and clear black, colour and alpha both sum to 0.5, and
                    // the division below gives white at half alpha instead of grey.
                    float wgt = wx[i] * wy[j] * (p[3] / 255.0f);  // premultiply while filtering
                    for (int c = 0; c < 3; ++c) acc[c] += p[c] / 255.0f * wgt;
                    acc[3] += wgt;
                }
            // The weight of a visible tap can still be zero, and the next step divides by this
            // sum.
            if (acc[3] <= 0) continue;
            BlendPixel(dp + dy * dst->pitch + dx * 4, acc[0] / acc[3] * tint.r, acc[1] / acc[3] * tint.g,
                       acc[2] / acc[3] * tint.b, acc[3] * tint.a);
        }
    }
}

constexpr uint64_t kTextKeepFrames = 300;  // about five seconds at 60 frames
constexpr size_t kGlyphWorkers = 4;        // at most, for a frame's new glyph sprites

// Where a glyph sprite's drawing takes its fonts from: the graphics' own, or a worker's.
struct GlyphFonts {
    // May give nullptr for a face that can't be opened; the sprite is then drawn without its
    // glyph.
    std::function<TTF_Font*(int size)> text;
    std::function<TTF_Font*()> emoji;
};

bool HasEmoji(const GlyphSpec& spec) {
    // One emoji code point decides for the whole string, which is then drawn from the emoji face.
    std::u32string cps = text::DecodeUtf8(spec.glyph);
    return std::any_of(cps.begin(), cps.end(), IsEmoji);
}

// The glyph sprite's pixels on a new RGBA32 surface (nullptr when out of memory). Touches no renderer,
// so workers may call it, each with fonts of its own.
SDL_Surface* DrawGlyph(const GlyphSpec& spec, const GlyphFonts& fonts) {
    // The same lower limit of 1 as in MakeGlyphTexture and RasteriseGlyph, so that surface, layout
    // size and cache lookup agree. The caller owns the surface returned.
    int w = std::max(1, spec.width), h = std::max(1, spec.height);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surf) return nullptr;
    SDL_FillRect(surf, nullptr, 0);
    if (spec.shape != GlyphSpec::Shape::None) FillShape(surf, spec);
    bool emoji = HasEmoji(spec);
    // The glyph's height as a share of the shorter side: a 60 x 100 sprite with glyphScale 0.5
    // aims for 30 pixels.
    int target = static_cast<int>(std::lround(spec.glyphScale * static_cast<float>(std::min(w, h))));
    // A bare shape opens no face: each new size would cost one.
    TTF_Font* font = spec.glyph.empty() || target <= 0 ? nullptr : emoji ? fonts.emoji() : fonts.text(target);
    if (font) {
        // Drawn in white so that the tint in BlendScaled gives the wanted colour exactly. An emoji
        // gets a white tint and keeps its own colours.
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* g = TTF_RenderUTF8_Blended(font, spec.glyph.c_str(), white);
        SDL_Surface* rgba = g ? SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba && rgba->w > 0 && rgba->h > 0) {
            // Fit the glyph's line box into the target height, centred.
            float scale = static_cast<float>(target) / static_cast<float>(rgba->h);
            // A wide string is limited by width instead. For the 60 x 100 sprite with target 30, a
            // 90 x 40 line box would scale by 0.75 to 67.5 wide, so the scale becomes 60 / 90 and
            // the result is 60 x 27.
            if (static_cast<float>(rgba->w) * scale > static_cast<float>(w))
                scale = static_cast<float>(w) / static_cast<float>(rgba->w);
            int gw = std::max(1, static_cast<int>(std::lround(static_cast<float>(rgba->w) * scale)));
            int gh = std::max(1, static_cast<int>(std::lround(static_cast<float>(rgba->h) * scale)));
            SDL_LockSurface(rgba);
            BlendScaled(surf, rgba, (w - gw) / 2, (h - gh) / 2, gw, gh,
                        emoji ? Color::white() : spec.glyphColor);
            SDL_UnlockSurface(rgba);
        }
        if (rgba) SDL_FreeSurface(rgba);
        if (g) SDL_FreeSurface(g);
    }
    return surf;
}

// Opening and closing faces share FreeType's library, which wants one thread at a time there.
std::mutex& FaceMutex() {
    // Held by the workers only. The graphics' own Font and EmojiFont take no lock, so they must
    // not open a face while workers run.
    static std::mutex m;
    return m;
}

// The drawing area a sprite may touch: turned about its pivot, a square around the pivot holds every
// corner.
Rect SpriteBound(const SpriteDraw& d) {
    // Unturned sprites keep their exact rectangle.
    if (d.angle == 0) return d.dst;
    float cx = d.dst.x + d.pivotX * d.dst.width, cy = d.dst.y + d.pivotY * d.dst.height;
    // The farther side of the pivot on each axis gives the farthest corner. A 100 x 60 sprite
    // turned about its middle has rx = 50, ry = 30 and a radius of 58.3.
    float rx = std::max(d.pivotX, 1 - d.pivotX) * d.dst.width,
          ry = std::max(d.pivotY, 1 - d.pivotY) * d.dst.height;
    float radius = std::hypot(rx, ry);
    return {cx - radius, cy - radius, 2 * radius, 2 * radius};
}

}  // namespace

SDL_Texture* NativeTexture(const Texture& t) {
    auto* s = dynamic_cast<const SdlTexture*>(&t);
    if (!s) return nullptr;
    // With the renderer gone the maker may be gone too, so the spec is left alone and the null
    // texture is returned.
    if (s->pending && *s->rendererAlive) {
        s->tex = s->maker->RasteriseGlyph(*s->pending, &s->look);
        // Dropped even when rasterising failed: the texture then stays null and isn't tried again
        // on later frames.
        s->pending.reset();
    }
    return s->tex;
}

bool IsOpaque(const Texture& t) {
    auto* s = dynamic_cast<const SdlTexture*>(&t);
    // NativeTexture has to come before the look, because rasterising fills it in. Asking can
    // therefore cost the drawing of a glyph.
    return s && NativeTexture(t) && s->look.opaque;
}

bool IsRasterised(const Texture& t) {
    auto* s = dynamic_cast<const SdlTexture*>(&t);
    // Tells only that nothing is waiting: an image loaded from a file counts, and so does a glyph
    // whose rasterising failed.
    return s && !s->pending;
}

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, int canvasWidth, int canvasHeight)
    : renderer_(renderer), canvasW_(canvasWidth), canvasH_(canvasHeight) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Console::Write(Console::Level::Error, std::string("TTF_Init: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    // A new flag, not the old one set back to true: textures left from earlier graphics must go on
    // seeing their renderer as gone.
    AliveFlag() = std::make_shared<bool>(true);
    // Tries the text face once at start. Without it the graphics still run, with the estimated
    // sizes of Advance and LineHeight and no text.
    fontOk_ = Font(24) != nullptr;
    if (!fontOk_) {
        Console::Write(Console::Level::Error,
                       "> 找不到字体 " + FontPaths::Get().text + " (set RIVERTOWN_FONT to a TrueType font)");
    }
}

SdlGraphics::~SdlGraphics() {
    // The thread works on the cache that writing_ owns, so it must have ended before that cache is
    // saved again or freed.
    if (saver_.joinable()) saver_.join();
    if (writing_) writing_->Save();  // again, and logged, if it failed there
    if (glyphCache_) glyphCache_->Save();
    for (auto& [key, e] : text_) SDL_DestroyTexture(e.texture);
    // The faces read from the mapped font file, a member that is still there while this body runs.
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (emoji_) TTF_CloseFont(emoji_);
    // Textures still held by sprite caches are freed with the renderer by its owner.
    if (AliveFlag()) *AliveFlag() = false;
}

_TTF_Font* SdlGraphics::Font(int size) const {
    // Clamped before the lookup, so sizes out of range share the entry of the nearest limit.
    size = std::clamp(size, 1, 512);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    // The file is mapped once, whether or not that works; an empty mapping makes every size come
    // out as nullptr.
    if (!fontRead_) {
        fontRead_ = true;
        fontFile_ = MappedFile(FontPaths::Get().text);
    }
    TTF_Font* f = nullptr;
    // Each face reads straight from the mapping. The 1 has SDL_ttf close the stream with the face,
    // which leaves the mapped memory alone.
    if (!fontFile_.empty())
        f = TTF_OpenFontRW(SDL_RWFromConstMem(fontFile_.data(), static_cast<int>(fontFile_.size())), 1, size);
    // A failure is kept as well, so a size that can't be opened is tried once and not at each
    // call.
    fonts_[size] = f;
    return f;
}

_TTF_Font* SdlGraphics::EmojiFont() const {
    // Tried and logged once; afterwards a missing face is simply nullptr.
    if (!emojiTried_) {
        emojiTried_ = true;
        emoji_ = TTF_OpenFont(FontPaths::Get().emoji.c_str(), 109);  // the colour font's only bitmap size
        if (!emoji_) {
            Console::Write(Console::Level::Warning,
                           "> 找不到表情字体 " + FontPaths::Get().emoji + " (set RIVERTOWN_EMOJI_FONT)");
        }
    }
    return emoji_;
}

float SdlGraphics::Advance(char32_t cp, int fontSize) const {
    // Line breaks and the zero-width space take no room and need no face.
    if (cp == '\n' || cp == '\r' || cp == 0x200B) return 0;
    // Size in the upper half, code point in the lower: size 24 with U+0041 gives 0x1800000041, so
    // no two pairs meet.
    uint64_t key = static_cast<uint64_t>(fontSize) << 32 | cp;
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    // The fallback is a square as wide as the font size. It holds for code points above 0xFFFF,
    // for glyphs the face lacks and when there is no face.
    float adv = static_cast<float>(fontSize);
    TTF_Font* f = Font(fontSize);
    int a = 0;
    if (f && cp <= 0xFFFF && TTF_GlyphIsProvided32(f, cp) &&
        TTF_GlyphMetrics32(f, cp, nullptr, nullptr, nullptr, nullptr, &a) == 0)
        adv = static_cast<float>(a);
    advances_[key] = adv;
    return adv;
}

float SdlGraphics::LineHeight(int fontSize) const {
    TTF_Font* f = Font(fontSize);
    // Without a face a line is 1.25 times the size, 30 for size 24.
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(fontSize) * 1.25f;
}

std::shared_ptr<Texture> SdlGraphics::LoadTexture(const std::filesystem::path& file) {
    SDL_Texture* t = IMG_LoadTexture(renderer_, file.string().c_str());
    // nullptr means the file couldn't be read or made into a texture. Unlike a glyph sprite, an
    // image is uploaded at once.
    if (!t) return nullptr;
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(t, w, h, AliveFlag());
}

std::shared_ptr<Texture> SdlGraphics::MakeGlyphTexture(const GlyphSpec& spec) {
    int w = std::max(1, spec.width), h = std::max(1, spec.height);
    auto t = std::make_shared<SdlTexture>(nullptr, w, h, AliveFlag());
    // A copy of the spec, since the first draw may come long after the caller's own is gone.
    t->pending = std::make_unique<GlyphSpec>(spec);
    t->maker = this;
    return t;
}

void SdlGraphics::SaveGlyphCacheBehind() {
    // The thread stays joinable until the destructor joins it, so once one has started, further
    // calls do nothing.
    if (!glyphCache_ || !glyphCache_->dirty() || saver_.joinable()) return;
    // Moving the cache out leaves the drawing thread no way to change it while it is being
    // written. From here glyphs are drawn without a cache until SetGlyphCache gives another.
    writing_ = std::move(glyphCache_);
    try {
        saver_ = std::thread([cache = writing_.get()] { cache->SaveQuietly(); });
    } catch (const std::system_error&) {
        // written when the graphics go
    }
}

void SdlGraphics::SetGlyphCache(std::unique_ptr<GlyphCache> cache) {
    // The outgoing cache is saved before it is replaced, or its new glyphs would be lost.
    if (glyphCache_) glyphCache_->Save();
    glyphCache_ = std::move(cache);
}

SDL_Texture* SdlGraphics::RasteriseGlyph(const GlyphSpec& spec, GlyphLook* look) {
    int w = std::max(1, spec.width), h = std::max(1, spec.height);
    if (look) *look = {};
    const std::string key = glyphCache_ ? GlyphCache::Key(spec) : std::string();
    if (glyphCache_) {
        // On a hit the surface only borrows the cache's rows, packed at w * 4 bytes, until the
        // texture has been made from them. If that fails, the glyph is drawn afresh below.
        if (const uint8_t* kept = glyphCache_->Find(key, w, h)) {
            SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(kept), w, h, 32,
                                                                   w * 4, SDL_PIXELFORMAT_RGBA32);
            SDL_Texture* t = from ? SDL_CreateTextureFromSurface(renderer_, from) : nullptr;
            if (from) SDL_FreeSurface(from);
            if (t) {
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                if (look) *look = LookAt(kept, w, h, w * 4);
                return t;
            }
        }
    }
    GlyphFonts own{[this](int size) { return Font(size); }, [this] { return EmojiFont(); }};
    // No packed rows are passed, so FinishGlyph packs them itself when there is a cache.
    return FinishGlyph(key, DrawGlyph(spec, own), {}, look);
}

SDL_Texture* SdlGraphics::FinishGlyph(const std::string& key, SDL_Surface* surf, std::vector<uint8_t> packed,
                                      GlyphLook* look) {
    if (look) *look = {};
    // Takes over the surface and frees it on the way out; a null one gives a null texture and adds
    // nothing to the cache.
    if (!surf) return nullptr;
    const int w = surf->w, h = surf->h;
    if (glyphCache_) {
        // Workers hand over rows they have already packed, which spares this thread the work.
        if (packed.empty())
            packed = GlyphCache::PackRows(w, h, static_cast<const uint8_t*>(surf->pixels), surf->pitch);
        glyphCache_->Add(key, w, h, std::move(packed));
    }
    // Must be read before the surface is freed.
    if (look) *look = LookAt(static_cast<const uint8_t*>(surf->pixels), w, h, surf->pitch);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surf);
    SDL_FreeSurface(surf);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++glyphRasterised_;
    return t;
}

namespace {

// Walks a frame's calls the way SdlGraphics draws them and notes the glyph sprites it would rasterise.
class PendingGlyphs final : public IGraphics {
  public:
    // The visibility test is passed in so that the same rule decides here and in DrawSprite; this
    // object keeps its own clip stack and leaves the renderer's clip untouched.
    PendingGlyphs(IGraphics& g, std::function<bool(const Rect&, const std::vector<Rect>&)> visible)
        : g_(g), visible_(std::move(visible)) {}
    std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& f) override {
        return g_.LoadTexture(f);
    }
    std::shared_ptr<Texture> MakeGlyphTexture(const GlyphSpec& s) override { return g_.MakeGlyphTexture(s); }
    const text::IFontMetrics& FontMetrics() override { return g_.FontMetrics(); }
    void DrawSprite(const SpriteDraw& d) override {
        if (!d.sprite || !d.sprite->texture || d.tint.a <= 0) return;
        auto* s = dynamic_cast<const SdlTexture*>(d.sprite->texture.get());
        // Skips what DrawSprite would skip, so no work goes into a glyph that lies outside the
        // clip.
        if (!s || !s->pending || !*s->rendererAlive || !visible_(SpriteBound(d), clips_)) return;
        // Many calls may share one texture, but two workers must not draw it, so it is listed
        // once.
        if (std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
    }
    void FillRect(const Rect&, const Color&) override {}
    void DrawText(const TextDraw&) override {}
    void PushClip(const Rect& r) override {
        // Has to nest as SdlGraphics::PushClip does, or the two would disagree on what is visible.
        clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r));
    }
    void PopClip() override {
        if (!clips_.empty()) clips_.pop_back();
    }
    // In the order first met and not owned; the pointers hold as long as the textures behind the
    // list's sprites do.
    std::vector<const SdlTexture*> found;

  private:
    IGraphics& g_;
    std::function<bool(const Rect&, const std::vector<Rect>&)> visible_;
    std::vector<Rect> clips_;
};

}  // namespace

void SdlGraphics::RasteriseAhead(const DrawList& list, size_t from, size_t to) {
    PendingGlyphs pending(
        *this, [this](const Rect& r, const std::vector<Rect>& clips) { return Visible(r, clips); });
    // Only the calls in the given range count, so glyphs used solely by other calls aren't drawn
    // for nothing.
    list.Replay(pending, from, to);
    // What the cache holds is copied when it is drawn; the rest is drawn here by workers.
    std::vector<const SdlTexture*> draw;
    for (const SdlTexture* t : pending.found)
        if (!glyphCache_ || !glyphCache_->Has(GlyphCache::Key(*t->pending), t->width, t->height))
            draw.push_back(t);
    const unsigned cores = std::thread::hardware_concurrency();
    // At least two sprites per worker, with one core left free. Five sprites on eight cores give
    // min(2, 7, 4) = 2; three give 1, which isn't worth a thread. An unknown core count of 0 also
    // gives none.
    const size_t workers = std::min<size_t>({draw.size() / 2, cores > 1 ? cores - 1 : 0, kGlyphWorkers});
    if (workers < 2) return;  // drawn one by one as they are met
    const bool emojiWanted =
        std::any_of(draw.begin(), draw.end(), [](const SdlTexture* t) { return HasEmoji(*t->pending); });
    // This and Font(24) change members without a lock, so both come before the first worker
    // starts. The workers then only read fontFile_ and haveEmoji.
    const bool haveEmoji = !emojiWanted || EmojiFont();  // warns here, once, when it is missing
    Font(24);                                            // the text font's file is mapped
    // The largest first, so that no worker is left with a big one at the end.
    std::stable_sort(draw.begin(), draw.end(), [](const SdlTexture* a, const SdlTexture* b) {
        return static_cast<long>(a->width) * a->height > static_cast<long>(b->width) * b->height;
    });
    // One slot for each sprite, written by the one worker that took its index, so the vectors need
    // no lock.
    std::vector<SDL_Surface*> drawn(draw.size(), nullptr);
    std::vector<std::vector<uint8_t>> packed(draw.size());
    const bool keep = glyphCache_ != nullptr;
    std::atomic<size_t> next{0};
    std::vector<std::atomic<bool>> done(draw.size());
    auto work = [&] {
        // Faces belong to one worker, since a face can't be used by two threads at once; only
        // opening and closing them is locked.
        std::map<int, TTF_Font*> text;
        TTF_Font* emoji = nullptr;
        bool emojiTried = false;
        GlyphFonts fonts{[&](int size) -> TTF_Font* {
                             size = std::clamp(size, 1, 512);
                             auto it = text.find(size);
                             if (it != text.end()) return it->second;
                             TTF_Font* f = nullptr;
                             if (!fontFile_.empty()) {
                                 std::lock_guard lock(FaceMutex());
                                 f = TTF_OpenFontRW(
                                     SDL_RWFromConstMem(fontFile_.data(), static_cast<int>(fontFile_.size())),
                                     1, size);
                             }
                             return text[size] = f;
                         },
                         [&]() -> TTF_Font* {
                             if (!emojiTried && haveEmoji) {
                                 std::lock_guard lock(FaceMutex());
                                 emoji = TTF_OpenFont(FontPaths::Get().emoji.c_str(), 109);
                             }
                             emojiTried = true;
                             return emoji;
                         }};
        // The shared counter gives each index to a single worker, and whoever is free takes the
        // next, so uneven sizes balance out.
        for (size_t i = next++; i < draw.size(); i = next++) {
            try {
                drawn[i] = DrawGlyph(*draw[i]->pending, fonts);
                // Packing happens here to take it off the thread that makes the textures. If it
                // runs out of memory, the surface is still used and FinishGlyph packs it.
                if (keep && drawn[i])
                    packed[i] =
                        GlyphCache::PackRows(drawn[i]->w, drawn[i]->h,
                                             static_cast<const uint8_t*>(drawn[i]->pixels), drawn[i]->pitch);
            } catch (const std::bad_alloc&) {
                // drawn again one by one when it is met, as when out of memory there
            }
            // Set even after a failure, or the thread waiting for this index would never wake. The
            // release pairs with the acquire in that wait and makes the pixels and packed rows
            // visible there.
            done[i].store(true, std::memory_order_release);
            done[i].notify_one();
        }
        std::lock_guard lock(FaceMutex());
        for (auto& [size, f] : text)
            if (f) TTF_CloseFont(f);
        if (emoji) TTF_CloseFont(emoji);
    };
    std::vector<std::thread> threads;
    // If no further thread can be started, those already running share out all the sprites between
    // them.
    try {
        for (size_t i = 0; i < workers; ++i) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // fewer workers then
    }
    // With no thread at all, the whole job runs here, before the loop that waits for the results.
    if (threads.empty()) work();
    // The textures are made here, in order, as the workers finish their pixels.
    for (size_t i = 0; i < draw.size(); ++i) {
        // Blocks while the flag is still false; a sprite finished earlier is taken at once. The
        // renderer is used from this thread alone.
        done[i].wait(false, std::memory_order_acquire);
        const SdlTexture* t = draw[i];
        // Its spec stays pending, so NativeTexture tries again when the sprite is drawn.
        if (!drawn[i]) continue;
        // The key is built from the spec, which is why the spec is dropped only afterwards.
        t->tex = FinishGlyph(keep ? GlyphCache::Key(*t->pending) : std::string(), drawn[i],
                             std::move(packed[i]), &t->look);
        t->pending.reset();
    }
    // The workers refer to local variables of this function, so they must all have ended before it
    // returns.
    for (std::thread& t : threads) t.join();
}

bool SdlGraphics::Visible(const Rect& r) const {
    return Visible(r, clips_);
}

bool SdlGraphics::Visible(const Rect& r, const std::vector<Rect>& clips) const {
    if (!cull_) return true;
    constexpr float kMargin = 2;  // SDL rounds edges to whole pixels
    // The top clip is already cut down by those below it, so testing that one is enough.
    Rect view =
        clips.empty() ? Rect{0, 0, static_cast<float>(canvasW_), static_cast<float>(canvasH_)} : clips.back();
    // On a canvas 720 wide, a rectangle starting at x = 721 still counts (719 < 720) and one at
    // 722 doesn't.
    return r.x - kMargin < view.xMax() && r.xMax() + kMargin > view.x && r.y - kMargin < view.yMax() &&
           r.yMax() + kMargin > view.y;
}

void SdlGraphics::DrawSprite(const SpriteDraw& d) {
    if (!d.sprite || !d.sprite->texture || d.tint.a <= 0) return;
    // Comes before NativeTexture, so a sprite outside the view doesn't cause its glyph to be
    // rasterised.
    if (!Visible(SpriteBound(d))) return;
    SDL_Texture* tex = NativeTexture(*d.sprite->texture);
    if (!tex) return;
    const Rect& r = d.sprite->rect;
    // v runs up from the bottom while texture rows run down from the top, so v1 gives the upper
    // edge. For a rect 64 high at y = 0, v0 = 0.5 and v1 = 1 take rows 0 to 31.
    SDL_Rect src{static_cast<int>(std::lround(r.x + r.width * d.u0)),
                 static_cast<int>(std::lround(r.y + r.height * (1 - d.v1))),
                 static_cast<int>(std::lround(r.width * (d.u1 - d.u0))),
                 static_cast<int>(std::lround(r.height * (d.v1 - d.v0)))};
    if (src.w <= 0 || src.h <= 0) return;
    // Canvas y points up and SDL's down: on a canvas 1280 high, a sprite at y = 100 and 50 high
    // starts at 1280 - 150 = 1130.
    SDL_FRect dst{d.dst.x, static_cast<float>(canvasH_) - d.dst.yMax(), d.dst.width, d.dst.height};
    // One opaque colour over the whole canvas (a screen's plain background): the scaled copy would
    // write that colour, tinted as the blitter tints, to every pixel; a fill writes it much faster.
    auto* st = dynamic_cast<const SdlTexture*>(d.sprite->texture.get());
    // Reads the look that NativeTexture has just filled in. A clip, a turn or a see-through tint
    // would make the fill differ from the copy, so each of them rules it out.
    if (st && st->look.uniform && st->look.opaque && d.angle == 0 && Channel8(d.tint.a) == 255 &&
        clips_.empty() && d.dst.x <= 0 && d.dst.y <= 0 && d.dst.xMax() >= static_cast<float>(canvasW_) &&
        d.dst.yMax() >= static_cast<float>(canvasH_)) {
        // Whole-number arithmetic that cuts off the remainder: channel 200 with a tint byte of 128
        // gives 25600 / 255 = 100.
        auto tinted = [](uint8_t c, float t) { return static_cast<Uint8>(c * Channel8(t) / 255); };
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, tinted(st->look.rgba[0], d.tint.r),
                               tinted(st->look.rgba[1], d.tint.g), tinted(st->look.rgba[2], d.tint.b), 255);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    // The pivot is measured from the bottom, SDL's centre from the top of the target.
    SDL_FPoint centre{d.pivotX * d.dst.width, (1 - d.pivotY) * d.dst.height};
    // Colour and alpha stay set on a texture, and several sprites may share it, so they are set
    // before each copy.
    SDL_SetTextureColorMod(tex, Channel8(d.tint.r), Channel8(d.tint.g), Channel8(d.tint.b));
    SDL_SetTextureAlphaMod(tex, Channel8(d.tint.a));
    // SDL turns clockwise for positive degrees; the minus makes a positive angle turn the other
    // way.
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, -d.angle, &centre,
                      d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlGraphics::FillRect(const Rect& r, const Color& c) {
    if (!Visible(r)) return;
    // Set at each fill, because DrawSprite's plain background leaves blending switched off.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel8(c.r), Channel8(c.g), Channel8(c.b), Channel8(c.a));
    SDL_FRect dst{r.x, static_cast<float>(canvasH_) - r.yMax(), r.width, r.height};
    SDL_RenderFillRectF(renderer_, &dst);
}

void SdlGraphics::DrawText(const TextDraw& d) {
    if (!d.text || d.text->empty() || d.color.a <= 0) return;
    // The separator keeps size and text apart: size 1 with "23" and size 12 with "3" would
    // otherwise share a key.
    std::string key = std::to_string(d.fontSize) + '\x1f' + *d.text;
    auto it = text_.find(key);
    if (it == text_.end()) {
        TextEntry e;
        if (TTF_Font* f = Font(d.fontSize)) {
            // Rendered in white and coloured when copied, so one texture serves the same string in
            // any colour.
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, d.text->c_str(), SDL_Color{255, 255, 255, 255});
            ++textRenders_;
            if (s) {
                e.texture = SDL_CreateTextureFromSurface(renderer_, s);
                e.w = s->w;
                e.h = s->h;
                SDL_FreeSurface(s);
            }
        }
        // Stored even when rendering failed, so that a string without a texture isn't rendered
        // again at each draw.
        it = text_.emplace(std::move(key), e).first;
    }
    TextEntry& e = it->second;
    // Marked before the visibility test: text drawn outside the view keeps its texture too.
    e.lastFrame = frame_;
    if (!e.texture) return;
    // Centres the texture's height in the line. With a canvas of 1280, yTop 1000, a line of 40 and
    // a texture 30 high, top is 280 + 5 = 285.
    float top = static_cast<float>(canvasH_) - d.yTop + (d.lineHeight - static_cast<float>(e.h)) / 2;
    SDL_FRect dst{d.x, top, static_cast<float>(e.w), static_cast<float>(e.h)};
    // Visible expects y pointing up, so the target is turned back: 1280 - 285 - 30 = 965 in the
    // same example.
    if (!Visible({dst.x, static_cast<float>(canvasH_) - top - dst.h, dst.w, dst.h})) return;
    SDL_SetTextureColorMod(e.texture, Channel8(d.color.r), Channel8(d.color.g), Channel8(d.color.b));
    SDL_SetTextureAlphaMod(e.texture, Channel8(d.color.a));
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
}

void SdlGraphics::PushClip(const Rect& r) {
    // Cutting by the clip below means an inner clip can narrow the area but not widen it.
    clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r));
    ApplyClip();
}

void SdlGraphics::PopClip() {
    // A pop without a push is ignored.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlGraphics::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    SDL_Rect c{static_cast<int>(std::floor(r.x)),
               static_cast<int>(std::floor(static_cast<float>(canvasH_) - r.yMax())),
               static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
    if (c.w <= 0 || c.h <= 0) c = {-1, -1, 1, 1};  // nothing visible, but still a clip
    SDL_RenderSetClipRect(renderer_, &c);
}

void SdlGraphics::EndFrame() {
    ++frame_;
    for (auto it = text_.begin(); it != text_.end();) {
        // Text last used in frame 100 is kept while frame_ is 400 and dropped at 401. Without
        // this, changing strings such as counters would pile up textures.
        if (frame_ - it->second.lastFrame > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = text_.erase(it);
        } else {
            ++it;
        }
    }
    clips_.clear();
}

}  // namespace engine::sdl
