#pragma once
// The interface's event system, on a hidden object "EventSystem" made when the first canvas or
// collider wakes. Each frame it
// - delivers the pointer (step 2): the press goes to the front-most element under the pointer that
//   takes presses (a button, toggle, slider, input field), a drag beyond 10 pixels to the nearest
//   element that drags (a scroll view, a slider) and cancels the press's click, the wheel to the
//   nearest scroll view; a press that no interface element takes goes to the scene's colliders
//   (OnMouseDown/OnMouseUp), except in the frame an interface press was released (a box that closed
//   there no longer covers the town, but the player's next taps were meant for it), and so on for
//   each quick tap that follows in the frame the last one was released;
// - keyboard and IME text to the focused input field;
// - while the engine holds (Engine::HoldAllBut), nothing to an element it holds (one in front swallows
//   the press), and nothing to the scene;
// - runs the trigger pass of the scene (step 5) and the layout pass before drawing.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace engine {

class InputField;

class EventSystem : public Component {
  public:
    EventSystem() = default;
    ~EventSystem() override;

    // The event system of the running engine, made when missing; nullptr without an engine.
    static EventSystem* Ensure();

    // Elements that take pointer events under a screen point, front-most first (canvas nullptr: all
    // screen canvases).
    static std::vector<Graphic*> RaycastAll(Vector2 screen, const Canvas* canvas = nullptr);
    static bool IsPointerOverUI(Vector2 screen, const Canvas* canvas = nullptr);
    // Screen canvases in drawing order.
    static std::vector<Canvas*> ScreenCanvases();
    // Sizes canvases, runs fitters and layout groups, keeps scroll views in bounds.
    static void LayoutPass();

    static InputField* focused();
    static void SetFocus(InputField* field);
    static void ClearFocus(InputField* field);

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnEvent(const InputEvent& e);
    void OnPointer(const PointerEvent& e);
    void OnWheel(const WheelEvent& e);
    void OnKey(const KeyEvent& e);

    int listener_ = 0, triggerHook_ = 0, layoutHook_ = 0;
    Ref<Component> press_, drag_;  // PointerTarget components
    Vector2 pressPos_, lastPos_;
    bool down_ = false, dragging_ = false, notForScene_ = false;
    int64_t uiReleaseFrame_ = -1;
    Ref<InputField> focus_;
};

// Calls a hook on every enabled component of an object, logging what it throws.
void SendToComponents(GameObject* go, void (*call)(Component&));

}  // namespace engine
