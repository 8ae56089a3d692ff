#pragma once
// Arrangement of list contents: rows are added at local position 0 and the layout pass places them.
// A layout group places its active children from its upper-left corner (or as aligned), and a
// content-size fitter makes its object as large as its contents want.
#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public SerializedComponent {
  public:
    using Alignment = TextAnchor;
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    // Size the contents need (for a content-size fitter).
    virtual Vector2 PreferredSize() const = 0;
    // Places the children in the current rectangle.
    virtual void Arrange() = 0;

  protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    void LoadGroup(const Props& p);
    std::vector<RectTransform*> Children() const;
    // Puts a child's upper-left corner at (x, y) below the group's upper-left inner corner.
    void Place(RectTransform* child, float x, float y, Vector2 size) const;
};

// One row (horizontal) or one column (vertical) of children with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    Vector2 PreferredSize() const override;
    void Arrange() override;
    void LoadProperties(const Props& p) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

  private:
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    ENGINE_CLONE(VerticalLayoutGroup)

  protected:
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    ENGINE_CLONE(HorizontalLayoutGroup)

  protected:
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    GridLayoutGroup() = default;
    ENGINE_CLONE(GridLayoutGroup)
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;
    Vector2 PreferredSize() const override;
    void Arrange() override;
    void LoadProperties(const Props& p) override;

  protected:
    GridLayoutGroup(const GridLayoutGroup&) = default;

  private:
    int Columns(int count) const;
};

class ContentSizeFitter : public Component, public SerializedComponent {
  public:
    enum class Fit { Unconstrained, PreferredSize };
    ContentSizeFitter() = default;
    ENGINE_CLONE(ContentSizeFitter)
    Fit horizontalFit = Fit::Unconstrained, verticalFit = Fit::Unconstrained;
    void Apply();
    void LoadProperties(const Props& p) override;

  protected:
    ContentSizeFitter(const ContentSizeFitter&) = default;
};

// Leaves its object out of its parent's layout.
class LayoutElement : public Component, public SerializedComponent {
  public:
    LayoutElement() = default;
    ENGINE_CLONE(LayoutElement)
    bool ignoreLayout = false;
    void LoadProperties(const Props& p) override { ignoreLayout = p.Bool("ignoreLayout", false); }

  protected:
    LayoutElement(const LayoutElement&) = default;
};

}  // namespace engine
