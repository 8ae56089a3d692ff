#pragma once
// Component: a behaviour or a piece of data attached to a GameObject.
//
// Hooks, in the order the engine calls them:
// - Awake: once, when the component is added or instantiated on an object that is active in the
//   hierarchy; on an inactive object, when the object first becomes active.
// - OnEnable / OnDisable: each time the component becomes enabled-and-active or stops being so
//   (SetEnabled, SetActive of the object or an ancestor, destruction). Awake comes before the first
//   OnEnable. Activation walks the tree parent first, and an object's components in the order added.
// - Start: once, in step 3 of the first frame in which the component is enabled and active, before its
//   first Update (all Starts of a frame run before its Updates, in tree order).
// - Update: every frame while enabled and active, in tree order.
// - OnDestroy: when the deferred destruction is applied (end of frame), after OnDisable; only for
//   components that had their Awake.
// - OnApplicationPause(bool) / OnApplicationQuit: app events, to enabled components of active objects.
// - OnMouseDown / OnMouseUp, OnTriggerEnter2D / OnTriggerExit2D(other's tag): sent by the scene layer.
// An exception escaping a hook is logged and the frame goes on.
//
// Copies: Instantiate copies a component through Clone(). A component that may be instantiated (every
// component of an interface asset, any component on a template row) declares ENGINE_CLONE(Type) in its
// class body, which copy-constructs it. A copy keeps the enabled flag and the properties, starts with
// fresh lifecycle state (Awake etc. run again) and no routines. Members holding Ref<> to objects of the
// copied subtree can be pointed at the copies by overriding RemapReferences.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The object's name (components have no name of their own).
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines (Routine.h). Starting on an inactive object logs an error and starts nothing.
    // The name for logging is taken from the coroutine function unless given.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(Routine routine, std::string name);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Copy for Instantiate; nullptr means this component cannot be copied (it is left out, with a
    // warning). Use ENGINE_CLONE(Type) in the class body.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a subtree was copied: point Ref members that named objects of the original subtree at
    // their copies (CloneMap::Remap).
    virtual void RemapReferences(const CloneMap&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnTriggerEnter2D(const std::string& /*otherTag*/) {}
    virtual void OnTriggerExit2D(const std::string& /*otherTag*/) {}

    // True once Destroy was called for this component or its object (until it is gone).
    bool IsBeingDestroyed() const;

  protected:
    // For ENGINE_CLONE: copies properties, not lifecycle state nor the owner.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

  private:
    friend class GameObject;
    friend class Engine;
    void RefreshState();  // runs Awake/OnEnable/OnDisable as the effective state changed

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;  // OnEnable delivered, OnDisable not yet
    bool started_ = false;
    bool destroyPending_ = false;
    bool routineStarted_ = false;  // set once this owns (or owned) a routine
};

#define ENGINE_CLONE(Type)                                            \
    std::unique_ptr<::engine::Component> Clone() const override {     \
        return std::unique_ptr<::engine::Component>(new Type(*this)); \
    }

}  // namespace engine
