#pragma once
// RectTransform: an interface element's rectangle, relative to its parent's rectangle.
// The anchors are points of the parent's rectangle (0..1); the pivot is the point of this rectangle
// that sits at the local position. The local position stays the source of truth (code places rows
// at local position 0), and the anchored position is derived from it:
//     localPosition.xy = lerp(anchorMinPoint, anchorMaxPoint, pivot) + anchoredPosition
//     size             = (anchorMaxPoint - anchorMinPoint) + sizeDelta
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"

namespace engine {

class RectTransform : public Transform {
  public:
    RectTransform() = default;
    ENGINE_CLONE(RectTransform)

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Changing anchors or pivot keeps the anchored position and size delta, as an editor would.
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in local coordinates (the pivot at the origin).
    Rect rect() const;
    Vector2 size() const;
    void SetSize(Vector2 s);  // size delta adjusted for the anchors
    // Rotation about z, degrees (the only one the interface uses).
    float rotationZ() const;
    void SetRotationZ(float degrees);

    // The rectangle in world coordinates (screen pixels for a screen canvas), ignoring rotation.
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vector2 world) const;

    void CopyPlacementFrom(const Transform& other) override;

  protected:
    RectTransform(const RectTransform&) = default;

  private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;  // lerp of the anchor points by the pivot, in the parent's space

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
