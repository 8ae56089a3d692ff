#pragma once
// Transform: an object's placement (position, rotation, scale relative to its parent). Every
// GameObject has exactly one, always its first component. The interface layer's RectTransform derives
// from it; an object gets one by GameObject::Create<RectTransform>(...) or by
// AddComponent<RectTransform>(), which replaces the plain Transform (placement copied over through
// CopyPlacementFrom; the old one is deleted at the end of the frame).
//
// The tree itself belongs to GameObject; the tree calls here forward to it, for code written as
// transform()->Find("a/b").
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
  public:
    Transform() = default;
    ENGINE_CLONE(Transform)

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    // World placement, composed through the parents.
    virtual Vector3 position() const;
    virtual void SetPosition(Vector3 world);
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // World placement kept across SetParent(..., worldPositionStays = true).
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    virtual Placement GetWorldPlacement() const;
    virtual void SetWorldPlacement(const Placement& p);
    // Called when a subclass replaces this transform; subclasses copy what they understand.
    virtual void CopyPlacementFrom(const Transform& other);

    // Tree, forwarded to the object.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

  protected:
    Transform(const Transform&) = default;

  private:
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
