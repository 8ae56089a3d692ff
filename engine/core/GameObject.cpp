/*
 * Keeps the object tree and carries activation through it. Each change follows one pattern: the
 * tree is put in its final shape first, and only then does RefreshState run on the components
 * concerned, so hooks see the new parent and active state. ListUnder picks the owning list from a
 * parent pointer, with null meaning the engine's roots, so parent_ must agree with the list that
 * holds the object. Copying goes through CopyTree, reference remapping, linking and waking, in
 * that order.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Marked dead before anything is freed, so the destructors of the children and components
    // below already see this object as gone.
    controlBlock()->alive = false;
    children_.clear();
    components_.clear();
}

GameObject* GameObject::CreateWith(std::string name, GameObject* parent, std::unique_ptr<Transform> t) {
    // Called only for its throw: without a live engine this fails before anything is built.
    Engine::Instance();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    t->gameObject_ = raw;
    raw->components_.push_back(std::move(t));
    raw->parent_ = parent;
    // Linked before RefreshState, because the transform's active state depends on the parent
    // chain.
    ListUnder(parent).push_back(std::move(go));
    raw->components_[0]->RefreshState();
    return raw;
}

// The unchecked cast relies on slot 0 holding a Transform, a rule that CreateWith, Attach and
// CopyTree all keep.
Transform* GameObject::transform() const {
    return components_.empty() ? nullptr : static_cast<Transform*>(components_[0].get());
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* p = this; p; p = p->parent_)
        if (!p->activeSelf_) return false;
    return true;
}

bool GameObject::IsBeingDestroyed() const {
    for (const GameObject* p = this; p; p = p->parent_)
        if (p->destroyPending_) return true;
    return false;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool before = activeInHierarchy();
    activeSelf_ = value;
    // Only a change of the effective state is passed on. Switching on a child of an inactive
    // parent changes activeSelf_ but runs nothing; the child wakes when the parent is switched on.
    if (before != activeInHierarchy()) PropagateActivation();
}

void GameObject::PropagateActivation() {
    // Snapshot first: hooks may change the tree while we walk it.
    std::vector<GameObject*> nodes;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* n = stack.back();
        stack.pop_back();
        nodes.push_back(n);
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (GameObject* n : nodes) {
        // Copied per object, just before use, so a hook that adds a component cannot invalidate
        // the loop. The raw pointers hold because destruction is deferred and a replaced transform
        // is retired, not freed.
        std::vector<Component*> comps;
        for (auto& c : n->components_) comps.push_back(c.get());
        for (Component* c : comps) c->RefreshState();
    }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::ListUnder(GameObject* parent) {
    return parent ? parent->children_ : Engine::Instance().roots_;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return ListUnder(parent_);
}

// Leaves parent_ as it was, so a caller that keeps the object must set the new parent and put it
// into that parent's list. Returns nullptr when the object is in no list, as with a copy not yet
// linked.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& sib = Siblings();
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
    if (it == sib.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    sib.erase(it);
    return self;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("cannot move \"" + name_ + "\" under its own descendant \"" + parent->name_ + "\"");
        return;
    }
    // World placement and active state are read while the old parent still applies. The placement
    // is written back only after linking, since the local values that produce it depend on the new
    // parent.
    Transform::Placement before = transform()->GetWorldPlacement();
    bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self = Detach();
    parent_ = parent;
    ListUnder(parent).push_back(std::move(self));
    if (worldPositionStays) transform()->SetWorldPlacement(before);
    if (wasActive != activeInHierarchy()) PropagateActivation();
}

void GameObject::MakeRootsTogether(const std::vector<GameObject*>& objects) {
    std::vector<GameObject*> woken;
    for (GameObject* go : objects) {
        bool on = go->activeSelf_;
        // With the flag off, SetParent finds the object inactive before and after the move and so
        // propagates nothing. Setting the field directly, instead of calling SetActive, avoids
        // hooks here too.
        go->activeSelf_ = false;  // no hooks while it moves
        go->SetParent(nullptr);
        go->activeSelf_ = on;
        if (on) woken.push_back(go);
    }
    for (GameObject* go : woken) go->PropagateActivation();
}

GameObject* GameObject::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)].get() : nullptr;
}

// Takes one name per round: "List/Template" looks for "List" here, then "Template" under it. An
// empty part fails, so "", "/a", "a//b" and "a/" all give nullptr. There is no backtracking: if
// two children are named "List", only the first is searched.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty()) return nullptr;
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

// The two forms differ in more than syntax. A path also reaches inactive objects and tries each
// root of the given name in turn, and "/A" means the root A itself. A plain name skips inactive
// objects with everything below them.
GameObject* GameObject::FindObject(std::string_view nameOrPath) {
    Engine& e = Engine::Instance();
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        auto slash = nameOrPath.find('/');
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (auto& r : e.roots_)
            if (r->name_ == rootName) {
                if (slash == std::string_view::npos) return r.get();
                if (GameObject* found = r->Find(nameOrPath.substr(slash + 1))) return found;
            }
        return nullptr;
    }
    std::vector<GameObject*> stack;
    for (auto it = e.roots_.rbegin(); it != e.roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* n = stack.back();
        stack.pop_back();
        if (!n->activeSelf_) continue;
        if (n->name_ == nameOrPath) return n;
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

int GameObject::GetSiblingIndex() const {
    auto& sib = Siblings();
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& sib = Siblings();
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (index == cur) return;
    // The index counts positions after the removal: moving A to 2 in A, B, C, D leaves B, C, D,
    // and inserting at 2 gives B, C, A, D. The last valid index therefore inserts at the end.
    std::unique_ptr<GameObject> self = std::move(sib[static_cast<size_t>(cur)]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

Component* GameObject::GetComponentAt(int index) const {
    return index >= 0 && index < componentCount() ? components_[static_cast<size_t>(index)].get() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    if (auto* t = dynamic_cast<Transform*>(raw); t && !components_.empty()) {
        // A transform subclass replaces the plain one; the old one lives to the end of the frame.
        t->CopyPlacementFrom(*transform());
        // The new transform has to take slot 0, where transform() looks. The old one is flagged so
        // that GetComponent and the update loop pass over it while it waits in retired_.
        std::unique_ptr<Component> old = std::move(components_[0]);
        old->destroyPending_ = true;
        components_[0] = std::move(c);
        Engine::Instance().Retire(std::move(old));
    } else {
        components_.push_back(std::move(c));
    }
    raw->RefreshState();
}

Component* GameObject::AddComponent(std::string_view typeName) {
    std::unique_ptr<Component> c = ComponentRegistry::Create(typeName);
    if (!c) {
        Debug::LogError("unknown component type \"" + std::string(typeName) + "\" for \"" + name_ + "\"");
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

namespace detail {
std::string TypeName(const Component& c);
}

// Builds the copy apart from the tree and runs no activation, so its root has no parent yet. Every
// copied object and component is entered in map, which the later remapping needs.
std::unique_ptr<GameObject> GameObject::CopyTree(const GameObject& src, CloneMap& map) {
    std::unique_ptr<GameObject> go(new GameObject(src.name_));
    go->tag_ = src.tag_;
    go->activeSelf_ = src.activeSelf_;
    map.Add(&src, go.get());
    for (auto& c : src.components_) {
        // A component about to be destroyed is not copied, except in slot 0, which must be filled.
        // If the transform there has no clone, a plain Transform with the same placement stands
        // in; other components without one are left out with a warning.
        if (c->destroyPending_ && c != src.components_[0]) continue;
        std::unique_ptr<Component> k = c->Clone();
        if (!k && c == src.components_[0]) {
            auto t = std::make_unique<Transform>();
            t->CopyPlacementFrom(*src.transform());
            k = std::move(t);
        }
        if (!k) {
            Debug::LogWarning("component " + detail::TypeName(*c) + " of \"" + src.name_ +
                              "\" cannot be copied and is left out");
            continue;
        }
        k->gameObject_ = go.get();
        map.Add(c.get(), k.get());
        go->components_.push_back(std::move(k));
    }
    for (auto& ch : src.children_) {
        std::unique_ptr<GameObject> copy = CopyTree(*ch, map);
        copy->parent_ = go.get();
        go->children_.push_back(std::move(copy));
    }
    return go;
}

namespace detail {
GameObject* InstantiateTree(const GameObject* original, GameObject* parent, CloneMap* mapOut) {
    if (!original) return nullptr;
    Engine::Instance();  // throws when there is none
    CloneMap local;
    CloneMap& map = mapOut ? *mapOut : local;
    // The whole subtree is copied before the first remap, because a component may refer to an
    // object that comes later in the tree. As the copy is linked only afterwards, parent may even
    // lie inside original without the copy containing itself.
    std::unique_ptr<GameObject> copy = GameObject::CopyTree(*original, map);
    GameObject* raw = copy.get();
    std::vector<GameObject*> stack{raw};
    while (!stack.empty()) {
        GameObject* n = stack.back();
        stack.pop_back();
        for (auto& c : n->components_) c->RemapReferences(map);
        for (auto& ch : n->children_) stack.push_back(ch.get());
    }
    raw->parent_ = parent;
    GameObject::ListUnder(parent).push_back(std::move(copy));
    // Hooks start only here, when references already point at the copies and the parent chain is
    // complete.
    raw->PropagateActivation();
    return raw;
}
}  // namespace detail

}  // namespace engine
