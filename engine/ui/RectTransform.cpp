/*
 * Converts between the stored placement of an interface rectangle (local position, anchors, pivot
 * and size delta) and the values derived from it. Getters compute sizes and offsets on demand
 * through the parent's rectangle, so a resized parent changes a stretched child's size at once.
 * The local position, however, stays put until a setter moves it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

Rect RectTransform::ParentRect() const {
    auto* p = dynamic_cast<RectTransform*>(parent());
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vector2 amin{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vector2 amax{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    // Each axis is blended by its own pivot part: in a parent spanning -100 to 100, anchors 0 and
    // 1 with pivot 0.25 give -50.
    return Lerp(amin, amax, pivot_);
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = localPosition();
    return Vector2{lp.x, lp.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector2 ref = AnchorReference();
    SetLocalPosition({ref.x + p.x, ref.y + p.y, localPosition().z});
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Read before the anchor changes, since the anchored position is measured from a point that
    // depends on it. The other two setters follow the same order.
    Vector2 ap = anchoredPosition();
    anchorMin_ = v;
    SetAnchoredPosition(ap);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Vector2 ap = anchoredPosition();
    anchorMax_ = v;
    SetAnchoredPosition(ap);
}

void RectTransform::SetPivot(Vector2 v) {
    Vector2 ap = anchoredPosition();
    pivot_ = v;
    SetAnchoredPosition(ap);
}

Vector2 RectTransform::size() const {
    Rect pr = ParentRect();
    // A parent width of 200 with anchors 0 and 1 and a delta of -20 gives 180. With equal anchors
    // the parent's size drops out.
    return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

void RectTransform::SetSize(Vector2 s) {
    Vector2 cur = size();
    // Only the difference goes into the delta, so the anchors keep their share: going from 180 to
    // 150 turns -20 into -50. The local position is untouched, so the rectangle grows or shrinks
    // about its pivot.
    sizeDelta_ = sizeDelta_ + (s - cur);
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 off = v - offsetMin();
    Vector2 ap = anchoredPosition();
    sizeDelta_ = sizeDelta_ - off;
    // Moves the pivot just enough for the opposite corner to stay still. With pivot 0.5, raising
    // the lower-left offset by 10 takes 10 off the size and moves the position by 5.
    SetAnchoredPosition({ap.x + off.x * (1 - pivot_.x), ap.y + off.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 off = v - offsetMax();
    Vector2 ap = anchoredPosition();
    sizeDelta_ = sizeDelta_ + off;
    // The mirror case: the lower-left corner stays still, so the position moves by the pivot's
    // share of the change.
    SetAnchoredPosition({ap.x + off.x * pivot_.x, ap.y + off.y * pivot_.y});
}

float RectTransform::rotationZ() const {
    Quaternion q = localRotation();
    return 2.0f * std::atan2(q.z, q.w) * 180.0f / 3.14159265358979f;
}

void RectTransform::SetRotationZ(float degrees) {
    SetLocalRotation(Quaternion::EulerZ(degrees));
}

Rect RectTransform::WorldRect() const {
    Rect r = rect();
    Vector3 a = TransformPoint({r.x, r.y, 0});
    Vector3 b = TransformPoint({r.xMax(), r.yMax(), 0});
    // Under a negative scale the two corners swap sides, hence the minimum and the absolute
    // differences.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // Testing in local space takes rotation and scale into account. The upper and right edges are
    // excluded, so a point on the border of two touching rectangles hits only one.
    Vector3 local = InverseTransformPoint({world.x, world.y, 0});
    Rect r = rect();
    return local.x >= r.x && local.x < r.xMax() && local.y >= r.y && local.y < r.yMax();
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
    Transform::CopyPlacementFrom(other);
    if (auto* o = dynamic_cast<const RectTransform*>(&other)) {
        // Assigned directly, because the setters would shift the local position that the base
        // class has just copied. From a plain Transform only the base placement is taken.
        anchorMin_ = o->anchorMin_;
        anchorMax_ = o->anchorMax_;
        pivot_ = o->pivot_;
        sizeDelta_ = o->sizeDelta_;
    }
}

}  // namespace engine
