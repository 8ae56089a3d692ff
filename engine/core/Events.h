#pragma once
// Input and app events, as a backend reports them and step 2 of the frame loop delivers them.
// Positions are screen pixels with the origin at the bottom-left corner, y up (Screen::width/height).
// New kinds are added to InputEvent's variant; listeners use std::get_if for the kinds they handle.
#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    Vector2 position;
    int button = 0;  // 0 left (the touch), 1 right, 2 middle
};

struct WheelEvent {
    Vector2 position;
    float dx = 0, dy = 0;  // dy > 0: away from the user (scroll up)
};

// Committed text from the keyboard or the IME (UTF-8).
struct TextInputEvent {
    std::string text;
};

// Text being composed by the IME, not yet committed.
struct TextEditingEvent {
    std::string text;
    int cursor = 0;
};

enum class Key {
    Unknown,
    Backspace,
    Delete,
    Enter,
    Escape,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Copy,
    Paste
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
    bool repeat = false;
    bool ctrl = false, shift = false, alt = false;
};

// Window minimised -> Pause, restored -> Resume, closed -> Quit.
struct AppEvent {
    enum class Kind { Pause, Resume, Quit };
    Kind kind = Kind::Quit;
};

using InputEvent =
    std::variant<PointerEvent, WheelEvent, TextInputEvent, TextEditingEvent, KeyEvent, AppEvent>;

}  // namespace engine
