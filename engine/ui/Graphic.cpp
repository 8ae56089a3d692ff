/*
 * Scales a screen canvas to the display and turns images and texts into draw calls. Draw methods
 * work out pixel geometry afresh from the element's RectTransform and the given ViewMap, so a
 * moved or resized element needs no notice here. A screen canvas should be fitted before its
 * elements are drawn, because their scale and position come down from it. The one derived result
 * kept between draws is the text layout, which is rebuilt when something it depends on has
 * changed.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
float AngleZ(Quaternion q) {
    // Holds for a rotation about z alone, where z is the sine and w the cosine of half the angle:
    // z = w = 0.707 gives 90 degrees.
    return 2.0f * std::atan2(q.z, q.w) * 180.0f / 3.14159265358979f;
}
}  // namespace

void Canvas::FitScreen(int screenWidth, int screenHeight) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || renderMode != RenderMode::ScreenSpaceOverlay) return;
    float sw = static_cast<float>(std::max(1, screenWidth)),
          sh = static_cast<float>(std::max(1, screenHeight));
    // The smaller ratio keeps the whole reference area visible, and the longer axis gains extra
    // canvas units. With a 720 x 1280 reference, a 1080 x 2400 screen gives min(1.5, 1.875) = 1.5
    // and a canvas of 720 x 1600.
    scale_ = std::min(sw / referenceResolution.x, sh / referenceResolution.y);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({sw / scale_, sh / scale_});
    rt->SetLocalScale({scale_, scale_, 1});
    rt->SetLocalRotation(Quaternion::identity());
    // Set last, because the anchor and pivot setters above move the local position to keep the
    // anchored one. With the pivot in the middle, half the screen size puts the lower-left corner
    // at the origin.
    rt->SetLocalPosition({sw / 2, sh / 2, 0});
}

void Canvas::Awake() {
    EventSystem::Ensure();
}

void Canvas::LoadProperties(const Props& p) {
    // The result is cast straight to the enum, so the names must stay in the order of the
    // enumerators.
    renderMode = static_cast<RenderMode>(p.Enum("renderMode", {"overlay", "world"}, 0));
    sortingOrder = p.Int("sortingOrder", 0);
    sortingLayerName = p.String("sortingLayer", "Default");
    referenceResolution = p.Vec2("referenceResolution", referenceResolution);
}

void Graphic::LoadGraphic(const Props& p) {
    color_ = p.ColorValue("color", color_);
    raycastTarget_ = p.Bool("raycastTarget", raycastTarget_);
}

Graphic::Quad Graphic::ScreenQuad(const ViewMap& map) const {
    Quad q;
    RectTransform* rt = rectTransform();
    if (!rt) return q;
    Rect r = rt->rect();
    Vector3 s = rt->lossyScale();
    Vector2 pivotScreen = map(rt->position());
    float w = r.width * std::abs(s.x) * map.scale, h = r.height * std::abs(s.y) * map.scale;
    Vector2 pv = rt->pivot();
    // Steps back from the pivot's pixel to the corner of the unrotated rectangle: pivot (0.5, 0.5)
    // at (100, 50) with a 40 x 20 size gives (80, 40, 40, 20). Sizes use the absolute scale, and a
    // negative x scale is passed on as flipX instead.
    q.dst = {pivotScreen.x - pv.x * w, pivotScreen.y - pv.y * h, w, h};
    q.pivotX = pv.x;
    q.pivotY = pv.y;
    q.angle = AngleZ(rt->rotation());
    q.flipX = s.x < 0;
    return q;
}

void Image::SetFillAmount(float v) {
    // Draw uses the amount both as a share of the size and as a texture coordinate, so it has to
    // stay within 0..1.
    fillAmount_ = std::clamp(v, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->SetSize({sprite_->width(), sprite_->height()});
}

void Image::Draw(IGraphics& g, const ViewMap& map) const {
    Color c = drawColor();
    if (c.a <= 0) return;
    Quad q = ScreenQuad(map);
    if (q.dst.width <= 0 || q.dst.height <= 0) return;
    SpriteDraw d;
    d.sprite = sprite_.get();
    d.dst = q.dst;
    d.tint = sprite_ ? Multiply(c, sprite_->tint) : c;
    d.angle = q.angle;
    d.pivotX = q.pivotX;
    d.pivotY = q.pivotY;
    d.flipX = q.flipX;
    // Shrinks the longer side and centres the result: a square sprite in a 200 x 100 rectangle
    // gets x + 50 and width 100. This precedes the fill, so that the fill amount is a share of the
    // fitted picture, not of the whole rectangle.
    if (sprite_ && preserveAspect_ && sprite_->height() > 0) {
        float aspect = sprite_->width() / sprite_->height();
        float w = d.dst.width, h = d.dst.height;
        if (w / h > aspect) {
            d.dst.x += (w - h * aspect) / 2;
            d.dst.width = h * aspect;
        } else {
            d.dst.y += (h - w / aspect) / 2;
            d.dst.height = w / aspect;
        }
    }
    if (type_ == Type::Filled) {
        // Radial fills are drawn as a vertical fill from the bottom: the game fills bars only.
        float f = fillAmount_;
        if (f <= 0) return;
        bool horizontal = fillMethod_ == FillMethod::Horizontal;
        // Rectangle and texture range are cut by the same share, so the sprite is uncovered rather
        // than squeezed. Filling 0.25 of a 100 wide bar from the right moves x by 75, sets u0 to
        // 0.75 and leaves a width of 25.
        if (horizontal) {
            float w = d.dst.width * f;
            if (fillOrigin_ == 1) {
                d.dst.x += d.dst.width - w;
                d.u0 = 1 - f;
            } else {
                d.u1 = f;
            }
            d.dst.width = w;
        } else {
            float h = d.dst.height * f;
            // The origin counts only for the vertical method, so a radial one with origin 1 still
            // fills from the bottom.
            if (fillOrigin_ == 1 && fillMethod_ == FillMethod::Vertical) {
                d.dst.y += d.dst.height - h;
                d.v0 = 1 - f;
            } else {
                d.v1 = f;
            }
            d.dst.height = h;
        }
    }
    if (sprite_) {
        g.DrawSprite(d);
    } else {
        g.FillRect(d.dst, c);
    }
}

void Image::LoadProperties(const Props& p) {
    LoadGraphic(p);
    sprite_ = p.SpriteRef("sprite");
    type_ = static_cast<Type>(p.Enum("imageType", {"simple", "sliced", "tiled", "filled"}, 0));
    fillMethod_ = static_cast<FillMethod>(
        p.Enum("fillMethod", {"horizontal", "vertical", "radial90", "radial180", "radial360"}, 0));
    fillOrigin_ = p.Int("fillOrigin", 0);
    SetFillAmount(p.Float("fillAmount", 1));
    preserveAspect_ = p.Bool("preserveAspect", false);
    // Comes after the sprite is loaded, since SetNativeSize does nothing without one.
    if (p.Bool("nativeSize", false)) SetNativeSize();
}

// The returned reference points into the cache, and a later call may overwrite what it refers to.
// Colour and alignment are not part of the comparison, because Draw applies them to the finished
// layout.
const text::Layout& Text::GetLayout() const {
    RectTransform* rt = rectTransform();
    text::Style st;
    st.fontSize = fontSize_;
    st.richText = richText_;
    st.lineSpacing = lineSpacing_;
    // Zero stands for no wrapping, used when wrapping is off or there is no rectangle to wrap to.
    st.wrapWidth = wrap_ && rt ? rt->rect().width : 0;
    const text::IFontMetrics* m = &text::Metrics();
    if (!cache_.valid || cache_.text != text_ || cache_.metrics != m ||
        cache_.style.fontSize != st.fontSize || cache_.style.richText != st.richText ||
        cache_.style.lineSpacing != st.lineSpacing || cache_.style.wrapWidth != st.wrapWidth) {
        cache_.text = text_;
        cache_.style = st;
        cache_.metrics = m;
        cache_.layout = text::LayoutText(text_, st, *m);
        cache_.valid = true;
    }
    return cache_.layout;
}

float Text::preferredWidth() const {
    // The wrap width keeps its default, so the current rectangle does not limit the result. The
    // layout is made afresh on each call and kept out of the cache, where it would displace the
    // wrapped one.
    text::Style st;
    st.fontSize = fontSize_;
    st.richText = richText_;
    st.lineSpacing = lineSpacing_;
    return text::LayoutText(text_, st).width;
}

float Text::preferredHeight() const {
    return GetLayout().height;
}

void Text::Draw(IGraphics& g, const ViewMap& map) const {
    Color base = drawColor();
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty() || base.a <= 0) return;
    const text::Layout& lay = GetLayout();
    Rect r = rt->rect();
    Vector3 s = rt->lossyScale();
    float k = std::abs(s.y) * map.scale;  // canvas units to screen pixels
    Vector2 corner = map(rt->TransformPoint({r.x, r.y, 0}));
    // Anchors are numbered row by row from the upper left, three to a row: 5 gives column 2 and
    // row 1, the middle right.
    int col = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    float top = r.height;  // from the rectangle's bottom, in canvas units
    // With a height of 100 and a 40 high layout, the middle row starts at 70 and ends at 30, and
    // the lower row starts at 40 and ends at 0.
    if (row == 1) top = (r.height + lay.height) / 2;
    if (row == 2) top = lay.height;
    int screenSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * k)));
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        const text::Line& line = lay.lines[i];
        float x = 0;
        if (col == 1) x = (r.width - line.width) / 2;
        if (col == 2) x = r.width - line.width;
        float lineTop = top - lay.lineHeight * static_cast<float>(i);
        for (const text::Span& sp : line.spans) {
            // A span's own colour replaces the label's but is still multiplied by its alpha, so
            // fading a label fades its coloured words too.
            Color c = sp.color ? Color(sp.color->r, sp.color->g, sp.color->b, sp.color->a * base.a) : base;
            TextDraw d{&sp.text,          screenSize, c, corner.x + (x + sp.x) * k, corner.y + lineTop * k,
                       lay.lineHeight * k};
            g.DrawText(d);
        }
    }
}

void Text::LoadProperties(const Props& p) {
    LoadGraphic(p);
    text_ = p.String("text");
    fontSize_ = p.Int("fontSize", fontSize_);
    alignment_ = LoadAnchor(p, "alignment");
    richText_ = p.Bool("richText", true);
    wrap_ = p.Bool("wrap", true);
    lineSpacing_ = p.Float("lineSpacing", 1);
}

}  // namespace engine
