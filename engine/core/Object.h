#pragma once
// Base of everything that lives in the object tree (GameObject, Component). Each object owns a small
// control block that outlives it, so weak handles (Ref<T>, Ref.h) can tell that it is gone.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

namespace detail {
struct ControlBlock {
    bool alive = true;
};
}  // namespace detail

class Object {
  public:
    Object();
    // A copy is a new object: fresh identity and control block (used by Instantiate).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<detail::ControlBlock>& controlBlock() const { return control_; }

    // Deferred destruction: the object (a GameObject with its subtree, or one component) goes away
    // at the end of the current frame, so handlers may destroy themselves, a parent or a sibling.
    // Destroying an already destroyed object (or nullptr) does nothing.
    static void Destroy(Object* obj);
    // The same once `delaySeconds` of game time have passed (at the end of the first frame whose game
    // time reaches it).
    static void Destroy(Object* obj, float delaySeconds);
    // Deep copy of a subtree (see GameObject.h). Without parent the copy becomes a root object.
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    // Copies the component's whole object and returns the copy's matching component.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T* original, GameObject* parent = nullptr);
    // There is one scene, so every object survives "scene loads"; kept so game code reads as written.
    static void DontDestroyOnLoad(GameObject*) {}

  private:
    std::shared_ptr<detail::ControlBlock> control_;
    int64_t id_;
};

}  // namespace engine
