/*
 * Records draw calls with copies of what they need, so that a frame can be compared with another
 * and replayed later. Clearing only resets the count; the slots stay and are overwritten, so a
 * slot may still hold fields from an earlier call of another kind. For that reason comparison and
 * replay look only at the fields that belong to the call's kind.
 */
#include "engine/backend/sdl/DrawList.h"

namespace engine::sdl {

namespace {
bool SameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}  // namespace

bool DrawList::Call::operator==(const Call& o) const {
    if (kind != o.kind || depth != o.depth) return false;
    switch (kind) {
        case Kind::Sprite:
            // Textures are compared by identity, not by their pixels.
            return sprite.texture == o.sprite.texture && sprite.rect == o.sprite.rect &&
                   draw.dst == o.draw.dst && draw.u0 == o.draw.u0 && draw.v0 == o.draw.v0 &&
                   draw.u1 == o.draw.u1 && draw.v1 == o.draw.v1 && SameColor(draw.tint, o.draw.tint) &&
                   draw.angle == o.draw.angle && draw.pivotX == o.draw.pivotX &&
                   draw.pivotY == o.draw.pivotY && draw.flipX == o.draw.flipX;
        case Kind::Fill:
            return rect == o.rect && SameColor(color, o.color);
        case Kind::Text:
            return text == o.text && textDraw.fontSize == o.textDraw.fontSize &&
                   SameColor(textDraw.color, o.textDraw.color) && textDraw.x == o.textDraw.x &&
                   textDraw.yTop == o.textDraw.yTop && textDraw.lineHeight == o.textDraw.lineHeight;
        case Kind::PushClip:
            return rect == o.rect;
        case Kind::PopClip:
            return true;
    }
    return false;
}

DrawList::Call& DrawList::Next(Call::Kind kind) {
    // Clear leaves depth_ alone, so a new recording resets it here, even after a frame that left a
    // clip open.
    if (size_ == 0) depth_ = 0;
    // Growing may move the calls, so the returned reference is good only until the next call to
    // Next.
    if (size_ == calls_.size()) calls_.emplace_back();
    Call& c = calls_[size_++];
    c.kind = kind;
    c.depth = depth_;
    return c;
}

void DrawList::DrawSprite(const SpriteDraw& d) {
    if (!d.sprite || !d.sprite->texture) return;
    Call& c = Next(Call::Kind::Sprite);
    c.sprite.texture = d.sprite->texture;
    c.sprite.rect = d.sprite->rect;
    c.draw = d;
    c.draw.sprite = nullptr;  // set again when replayed: the list may move
}

void DrawList::FillRect(const Rect& r, const Color& col) {
    Call& c = Next(Call::Kind::Fill);
    c.rect = r;
    c.color = col;
}

void DrawList::DrawText(const TextDraw& d) {
    if (!d.text || d.text->empty()) return;
    Call& c = Next(Call::Kind::Text);
    // The caller's string may be gone by the time of replay, so its characters are copied; the
    // pointer is set again in Replay.
    c.text = *d.text;
    c.textDraw = d;
    c.textDraw.text = nullptr;
}

void DrawList::PushClip(const Rect& r) {
    Call& c = Next(Call::Kind::PushClip);
    // Next has already stored the depth without this clip; only later calls count as inside it.
    c.rect = r;
    ++depth_;
}

void DrawList::PopClip() {
    if (depth_ > 0) --depth_;
    Next(Call::Kind::PopClip);
}

// Lists A B C and A B D give 2; an empty list gives 0.
size_t DrawList::CommonStart(const DrawList& other) const {
    size_t n = std::min(size_, other.size_), i = 0;
    while (i < n && calls_[i] == other.calls_[i]) ++i;
    return i;
}

size_t DrawList::LastCover(float w, float h, const std::function<bool(const Texture&)>& opaque) const {
    // The rect may stick out: one from -5 to 805 across covers a canvas 800 wide.
    auto covers = [w, h](const Rect& r) { return r.x <= 0 && r.y <= 0 && r.xMax() >= w && r.yMax() >= h; };
    // Goes backwards, so the first match is the latest cover and hides the most.
    for (size_t i = size_; i-- > 0;) {
        const Call& c = calls_[i];
        // A clip could keep the call from reaching the whole canvas.
        if (c.depth != 0) continue;
        if (c.kind == Call::Kind::Fill && Channel8(c.color.a) == 255 && covers(c.rect)) return i;
        if (c.kind == Call::Kind::Sprite && c.draw.angle == 0 && Channel8(c.draw.tint.a) == 255 &&
            c.sprite.rect.width * (c.draw.u1 - c.draw.u0) >= 1 &&
            c.sprite.rect.height * (c.draw.v1 - c.draw.v0) >= 1 && covers(c.draw.dst) &&
            opaque(*c.sprite.texture))
            return i;
    }
    // The same answer as a cover at call 0; in both cases drawing starts at the beginning.
    return 0;
}

void DrawList::Replay(IGraphics& g, size_t from, size_t to) const {
    for (size_t i = from; i < to && i < size_; ++i) {
        const Call& c = calls_[i];
        switch (c.kind) {
            case Call::Kind::Sprite: {
                // Works on a copy, since the list is const. The pointer set here leads into the
                // list, so it holds only until the list is next recorded into.
                SpriteDraw d = c.draw;
                d.sprite = &c.sprite;
                g.DrawSprite(d);
                break;
            }
            case Call::Kind::Fill:
                g.FillRect(c.rect, c.color);
                break;
            case Call::Kind::Text: {
                TextDraw d = c.textDraw;
                d.text = &c.text;
                g.DrawText(d);
                break;
            }
            case Call::Kind::PushClip:
                g.PushClip(c.rect);
                break;
            case Call::Kind::PopClip:
                g.PopClip();
                break;
        }
    }
}

}  // namespace engine::sdl
