#pragma once
// What the interface and the scene need from a renderer: textures from PNG files and glyph
// manifests, font metrics, and a few draw calls. The SDL backend draws; the headless one only
// knows sizes, so layouts and native sizes are the same in tests as on screen.
//
// Draw coordinates are canvas units with the origin at the bottom left and y up (720 x 1280 for
// the interface), the way positions and pointer events read in game code.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/RichText.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    Rect Intersect(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

class Texture {
  public:
    Texture(int w, int h) : width(w), height(h) {}
    virtual ~Texture() = default;
    const int width;
    const int height;
};

// A picture: a region of a texture (x, y from the texture's top left, in pixels).
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    float pixelsPerUnit = 100;  // scene sprites: pixels per world unit
    float pivotX = 0.5f, pivotY = 0.5f;
    Color tint = Color::white();  // multiplied into every drawing of this sprite
    float width() const { return rect.width; }
    float height() const { return rect.height; }
};

// A manifest sprite: one glyph (a Chinese character or a colour emoji) on a simple shape.
struct GlyphSpec {
    enum class Shape { None, Rect, Round, Circle };
    std::string glyph;
    Shape shape = Shape::Round;
    Color fill = Color::white();
    Color glyphColor = Color::black();
    Color border = Color::clear();
    int width = 64, height = 64;
    float glyphScale = 0.7f;  // glyph height as a share of the smaller side
    float borderWidth = 0;
};

struct SpriteDraw {
    const Sprite* sprite = nullptr;
    Rect dst;                              // where the (possibly cropped) sprite goes
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // share of the sprite's region to draw; v from the bottom
    Color tint = Color::white();
    float angle = 0;                     // degrees, counter-clockwise, about the pivot
    float pivotX = 0.5f, pivotY = 0.5f;  // share of dst
    bool flipX = false;
};

struct TextDraw {
    const std::string* text = nullptr;  // one span of a layout line
    int fontSize = 24;
    Color color = Color::black();
    float x = 0, yTop = 0;  // upper-left corner of the line box
    float lineHeight = 0;
};

class IGraphics {
  public:
    virtual ~IGraphics() = default;
    // Nothing when the file is not a readable image.
    virtual std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) = 0;
    virtual std::shared_ptr<Texture> MakeGlyphTexture(const GlyphSpec& spec) = 0;
    virtual const text::IFontMetrics& FontMetrics() = 0;

    virtual void DrawSprite(const SpriteDraw&) {}
    virtual void FillRect(const Rect&, const Color&) {}
    virtual void DrawText(const TextDraw&) {}
    // Clips nest: each one narrows the current one.
    virtual void PushClip(const Rect&) {}
    virtual void PopClip() {}
};

// Sizes only; reads the size of PNG files from their header.
class HeadlessGraphics : public IGraphics {
  public:
    std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) override;
    std::shared_ptr<Texture> MakeGlyphTexture(const GlyphSpec& spec) override;
    const text::IFontMetrics& FontMetrics() override { return metrics_; }

  private:
    text::FixedMetrics metrics_;
};

// The renderer in use; a HeadlessGraphics until a backend installs its own.
IGraphics& Graphics();
void SetGraphics(IGraphics* graphics);  // nullptr: back to headless

// Where the fonts are: Debian's paths, overridden by RIVERTOWN_FONT and RIVERTOWN_EMOJI_FONT or by
// the app's options.
struct FontPaths {
    std::string text = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    static FontPaths& Get();
};

}  // namespace engine
