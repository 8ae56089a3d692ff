/*
 * Converts points and placements between local and world space by recursing up the parent chain,
 * and forwards tree calls to the owning GameObject. World values are computed on demand from the
 * local fields, so moving a parent needs no update of its children. Without an object, a transform
 * acts as a root with no children.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
float SafeDiv(float a, float b) {
    // A zero scale has no inverse; 0 keeps infinities and NaN out of the placement.
    return b == 0 ? 0 : a / b;
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, rotate, then move. With no rotation, scale 2 and position 10, local x 1 becomes 12 in
    // the parent's space.
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    Transform* par = parent();
    return par ? par->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* par = parent();
    // Undoes TransformPoint in reverse order, outermost parent first: x 12 minus 10, divided by 2,
    // gives 1 again.
    Vector3 p = (par ? par->InverseTransformPoint(world) : world) - localPosition_;
    p = localRotation_.Inverse() * p;
    return {SafeDiv(p.x, localScale_.x), SafeDiv(p.y, localScale_.y), SafeDiv(p.z, localScale_.z)};
}

Vector3 Transform::position() const {
    Transform* par = parent();
    // Starts at the parent, since a transform's own rotation and scale do not move its origin.
    return par ? par->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    Transform* par = parent();
    localPosition_ = par ? par->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Transform* par = parent();
    return par ? par->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    Transform* par = parent();
    // Multiplies axis by axis, ignoring rotation between the levels.
    return par ? Vector3::Scale(par->lossyScale(), localScale_) : localScale_;
}

Transform::Placement Transform::GetWorldPlacement() const {
    return {position(), rotation(), lossyScale()};
}

void Transform::SetWorldPlacement(const Placement& p) {
    Transform* par = parent();
    Quaternion pr = par ? par->rotation() : Quaternion::identity();
    Vector3 ps = par ? par->lossyScale() : Vector3::one();
    localRotation_ = pr.Inverse() * p.rotation;
    localScale_ = {SafeDiv(p.scale.x, ps.x), SafeDiv(p.scale.y, ps.y), SafeDiv(p.scale.z, ps.z)};
    // SetPosition is virtual, so a subclass's own positioning applies here too.
    SetPosition(p.position);
}

void Transform::CopyPlacementFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->parent() ? go->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (GameObject* go = gameObject()) go->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return gameObject() ? gameObject()->childCount() : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* c = gameObject() ? gameObject()->GetChild(index) : nullptr;
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = gameObject() ? gameObject()->Find(path) : nullptr;
    return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    // -1 means there is no object to have an index.
    return gameObject() ? gameObject()->GetSiblingIndex() : -1;
}
void Transform::SetSiblingIndex(int index) {
    if (gameObject()) gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    if (gameObject()) gameObject()->SetAsLastSibling();
}

}  // namespace engine
