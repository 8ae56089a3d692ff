#pragma once
// GameObject: a named node of the object tree with an active flag, ordered children and components.
//
// Ownership: the tree owns its objects (a parent its children, the Engine the root objects); code that
// keeps an object across frames holds a Ref<GameObject>. Create() and Instantiate() return raw pointers
// that stay valid until the object is destroyed (end of the frame in which Destroy was called).
//
//   GameObject* panel = GameObject::Create<RectTransform>("Panel", canvas);  // with a RectTransform
//   GameObject* node = GameObject::Create("Node");                           // a root, plain Transform
//   auto* label = panel->AddComponent<Text>();
//   GameObject* row = Object::Instantiate(panel->Find("List/Template"), panel->Find("List"));
//
// Instantiate (Object::Instantiate) copies a subtree: names, tags, active flags, local placement, and
// every component through Component::Clone (ENGINE_CLONE); the copy goes under the given parent as its
// last child with the original's local placement, Ref members are remapped (RemapReferences), and then
// the copies that are active get Awake/OnEnable, parent first. A live subtree (a hidden template row)
// copies as well as one loaded from an asset.
//
// Sibling order is draw order on a canvas. Tree changes (SetParent, SetSiblingIndex, new children) and
// SetActive are allowed from inside any hook; Update/Start walk a snapshot taken at the start of step 3,
// so objects added during that step get their Start next frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

// Original -> copy, for the objects and components of one Instantiate.
class CloneMap {
  public:
    template <class T>
    T* Find(const T* original) const {
        auto it = map_.find(static_cast<const Object*>(original));
        return it == map_.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    // Points ref at the copy when it named an object of the copied subtree; leaves it otherwise.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* copy = Find<T>(ref.get())) ref = copy;
    }
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

namespace detail {
GameObject* InstantiateTree(const GameObject* original, GameObject* parent, CloneMap* map);
}

class GameObject final : public Object {
  public:
    // New object with a transform of type TTransform (Transform or a subclass such as RectTransform),
    // under parent (root when nullptr). Needs a live Engine.
    template <class TTransform = Transform>
    requires std::is_base_of_v<Transform, TTransform>
    static GameObject* Create(std::string name, GameObject* parent = nullptr) {
        return CreateWith(std::move(name), parent, std::make_unique<TTransform>());
    }
    // Finds an object of the whole tree: a path "A/B/C" from a root object, or (no "/") the first
    // active object of that name in tree order. nullptr when none.
    static GameObject* FindObject(std::string_view nameOrPath);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool IsBeingDestroyed() const;  // Destroy called on it or an ancestor

    Transform* transform() const;

    // Tree.
    GameObject* parent() const { return parent_; }
    // Moves this object under parent (root when nullptr), as last child. With worldPositionStays the
    // world placement is kept, else the local one. Refuses (logs) a parent inside its own subtree.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Makes inactive-held objects roots together, then wakes them in order, so that each one's
    // Awake finds the others (a loaded scene's objects all exist before any of them wakes).
    static void MakeRootsTogether(const std::vector<GameObject*>& objects);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;  // nullptr when out of range
    // A path of child names "a/b/c" from this object, each part the first direct child of that name.
    GameObject* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    // Moves this object among its siblings; index is clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too

    // Components.
    template <class T, class... Args>
    requires std::is_base_of_v<Component, T> T* AddComponent(Args&&... args) {
        if constexpr (std::is_base_of_v<Transform, T>) {
            if (auto* t = dynamic_cast<T*>(transform())) return t;
        }
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // By registered name (ComponentRegistry); logs an error and returns nullptr for an unknown name.
    Component* AddComponent(std::string_view typeName);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // This object first, then its subtree in tree order; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const;

  private:
    friend class Object;
    friend class Component;
    friend class Engine;
    friend class Transform;
    friend GameObject* detail::InstantiateTree(const GameObject*, GameObject*, CloneMap*);
    explicit GameObject(std::string name);
    static std::unique_ptr<GameObject> CopyTree(const GameObject& src, CloneMap& map);
    static GameObject* CreateWith(std::string name, GameObject* parent, std::unique_ptr<Transform> t);
    void Attach(std::unique_ptr<Component> c);
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    static std::vector<std::unique_ptr<GameObject>>& ListUnder(GameObject* parent);
    void PropagateActivation();  // runs component transitions over the subtree
    std::unique_ptr<GameObject> Detach();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

template <class T>
requires std::is_base_of_v<Component, T> T* Object::Instantiate(const T* original, GameObject* parent) {
    if (!original || !original->gameObject()) return nullptr;
    CloneMap map;
    detail::InstantiateTree(original->gameObject(), parent, &map);
    return map.Find<T>(original);
}

}  // namespace engine
