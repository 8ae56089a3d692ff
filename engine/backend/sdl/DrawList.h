#pragma once
// A frame's draw calls, recorded instead of drawn. Two frames whose lists are equal draw the same
// picture (textures never change once made), so the backend compares this frame's list with the last
// one: an equal list is not drawn again, and a list that starts like the last one is drawn from a
// picture of that common start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine::sdl {

class DrawList final : public IGraphics {
  public:
    explicit DrawList(IGraphics& target) : target_(target) {}

    std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) override {
        return target_.LoadTexture(file);
    }
    std::shared_ptr<Texture> MakeGlyphTexture(const GlyphSpec& spec) override {
        return target_.MakeGlyphTexture(spec);
    }
    const text::IFontMetrics& FontMetrics() override { return target_.FontMetrics(); }

    void DrawSprite(const SpriteDraw& d) override;
    void FillRect(const Rect& r, const Color& c) override;
    void DrawText(const TextDraw& d) override;
    void PushClip(const Rect& r) override;
    void PopClip() override;

    void Clear() { size_ = 0; }
    size_t size() const { return size_; }
    // The number of leading calls both lists have alike (the whole list when they are equal).
    size_t CommonStart(const DrawList& other) const;
    bool operator==(const DrawList& other) const {
        return size_ == other.size_ && CommonStart(other) == size_;
    }
    // Whether no clip is open before call i.
    bool Unclipped(size_t i) const { return i <= size_ && (i == size_ || calls_[i].depth == 0); }
    // The last call from which on the picture no longer depends on what came before: an unclipped,
    // unturned sprite or fill at full alpha over the whole canvas (0, 0, w, h) whose pixels are all
    // opaque (`opaque` tells for a sprite's texture). 0 when there is none; everything before it is
    // hidden, so it need not be drawn.
    size_t LastCover(float w, float h, const std::function<bool(const Texture&)>& opaque) const;
    // Draws calls [from, to) onto g; `from` must be unclipped.
    void Replay(IGraphics& g, size_t from, size_t to) const;

  private:
    struct Call {
        enum class Kind { Sprite, Fill, Text, PushClip, PopClip } kind = Kind::Fill;
        int depth = 0;  // clips open before it
        Sprite sprite;  // texture and region only
        SpriteDraw draw;
        Rect rect;
        Color color;
        std::string text;
        TextDraw textDraw;
        bool operator==(const Call& o) const;
    };
    Call& Next(Call::Kind kind);

    IGraphics& target_;
    std::vector<Call> calls_;  // kept between frames, so their strings keep their storage
    size_t size_ = 0;
    int depth_ = 0;
};

}  // namespace engine::sdl
