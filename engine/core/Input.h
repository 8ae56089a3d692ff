#pragma once
// Pointer state as game code polls it, updated in step 2 from the delivered events. The mouse's left
// button is the single touch. "Down"/"Up" are true only in the frame whose events contained them.
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    static Vector3 mousePosition() { return position_; }
    static bool GetMouseButton(int button) { return Valid(button) && held_[button]; }
    static bool GetMouseButtonDown(int button) { return Valid(button) && down_[button]; }
    static bool GetMouseButtonUp(int button) { return Valid(button) && up_[button]; }
    static Vector2 mouseScrollDelta() { return scroll_; }
    // 1 while the left button is held or was released this frame.
    static int touchCount();
    static Touch GetTouch(int index);

  private:
    friend class Engine;
    static bool Valid(int b) { return b >= 0 && b < 3; }
    static void BeginFrame();
    static inline Vector2 position_, framePrev_, scroll_;
    static inline bool held_[3] = {}, down_[3] = {}, up_[3] = {};
};

}  // namespace engine
