#pragma once
// Canvases and the visible interface elements: Image, Text, and Mask (clips its subtree).
#include <memory>
#include <string>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/render/RichText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// World coordinates to screen pixels: identity for a screen canvas, the camera's for the scene.
struct ViewMap {
    float scale = 1, ox = 0, oy = 0;
    Vector2 operator()(Vector3 w) const { return {w.x * scale + ox, w.y * scale + oy}; }
};

// A canvas is the root of an interface tree. A screen canvas covers the screen: its rectangle is the
// reference resolution (720 x 1280), scaled to fit the screen; canvases draw by sorting order, the
// main one first and "CanvasTop" above it. A world canvas sits on a scene object and draws among
// the scene's sprites by its sorting layer and order.
class Canvas : public Component, public SerializedComponent {
  public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    Canvas() = default;
    ENGINE_CLONE(Canvas)

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    Vector2 referenceResolution{720, 1280};

    // Sizes a screen canvas to the screen (the interface's layout pass calls it).
    void FitScreen(int screenWidth, int screenHeight);
    float scaleFactor() const { return scale_; }
    void LoadProperties(const Props& p) override;
    void Awake() override;

  protected:
    Canvas(const Canvas&) = default;

  private:
    float scale_ = 1;
};

class Graphic : public Component {
  public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

    // Colour of a selectable's state (pressed, disabled), multiplied in when drawing.
    void SetStateTint(const Color& c) { stateTint_ = c; }

    virtual void Draw(IGraphics& g, const ViewMap& map) const = 0;

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    void LoadGraphic(const Props& p);
    Color drawColor() const { return Multiply(color_, stateTint_); }
    // The element's rectangle on screen (before rotation), its rotation and mirror.
    struct Quad {
        Rect dst;
        float angle = 0, pivotX = 0.5f, pivotY = 0.5f;
        bool flipX = false;
    };
    Quad ScreenQuad(const ViewMap& map) const;

  private:
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
    bool raycastTarget_ = true;
};

class Image : public Graphic, public SerializedComponent {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    Image() = default;
    ENGINE_CLONE(Image)

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // Horizontal: 0 from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    // The rectangle takes the sprite's pixel size.
    void SetNativeSize();

    void Draw(IGraphics& g, const ViewMap& map) const override;
    void LoadProperties(const Props& p) override;

  protected:
    Image(const Image&) = default;

  private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

class Text : public Graphic, public SerializedComponent {
  public:
    using Anchor = TextAnchor;
    Text() { SetColor(Color(0.196f, 0.196f, 0.196f)); }
    ENGINE_CLONE(Text)

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    // Text from outside the game (notices, names, mail): its tags show as written.
    void SetOutsideText(std::string_view t) { text_ = text::Neutralise(t); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    Anchor alignment() const { return alignment_; }
    void SetAlignment(Anchor a) { alignment_ = a; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v) { richText_ = v; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool v) { wrap_ = v; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v) { lineSpacing_ = v; }

    // Lines as drawn at the current width (cached until text, size or width change).
    const text::Layout& GetLayout() const;
    float preferredWidth() const;   // one line per "\n"
    float preferredHeight() const;  // at the current width

    void Draw(IGraphics& g, const ViewMap& map) const override;
    void LoadProperties(const Props& p) override;

  protected:
    Text(const Text&) = default;

  private:
    std::string text_;
    int fontSize_ = 24;
    Anchor alignment_ = Anchor::UpperLeft;
    bool richText_ = true;
    bool wrap_ = true;
    float lineSpacing_ = 1;

    struct Cache {
        std::string text;
        text::Style style;
        const text::IFontMetrics* metrics = nullptr;
        text::Layout layout;
        bool valid = false;
    };
    mutable Cache cache_;
};

// Clips what its subtree draws, and the pointer, to its rectangle (the viewport of a scroll view).
class Mask : public Component, public SerializedComponent {
  public:
    Mask() = default;
    ENGINE_CLONE(Mask)
    void LoadProperties(const Props&) override {}

  protected:
    Mask(const Mask&) = default;
};

}  // namespace engine
