#pragma once
// Scene-side work of the event system: presses on colliders and the trigger pass.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class SceneSystem {
  public:
    // The front-most collider under the point gets OnMouseDown; the release goes to that object.
    static void PointerDown(Vector2 screen);
    // The object of that front-most collider, or nullptr.
    static GameObject* ObjectAt(Vector2 screen);
    static void PointerUp(Vector2 screen);
    // Enter and exit from the positions of this frame.
    static void TriggerPass();
    static void Reset();
};

}  // namespace engine
