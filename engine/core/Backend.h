#pragma once
// The seam between the engine and the machine: window, input, rendering, audio device, clipboard.
// The headless backend (engine/backend/headless) serves tests and tools; the SDL backend
// (engine/backend/sdl, lib engine_sdl) serves the game. The app picks one by name through the registry
// below; a backend library registers its factory (explicitly, from the app: static libraries drop
// self-registering objects that nothing references).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Events.h"

namespace engine {

class Engine;
class AudioOutput;  // defined by the audio layer (engine/audio)

struct BackendOptions {
    int width = 405;  // window size in pixels
    int height = 720;
};

class Backend {
  public:
    virtual ~Backend() = default;
    virtual std::string_view name() const = 0;

    // Step 2: append the events that arrived since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // End of the frame: draw the tree (nothing for headless).
    virtual void Render(Engine& engine) = 0;
    // Between frames: wait so that frames come at the target rate (frames per second, <= 0: no wait).
    virtual void WaitForNextFrame(int targetFrameRate) = 0;

    // Screen size in pixels (the window's drawable size).
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    virtual std::string GetClipboard() = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    // The IME and text input are on while an input field has the focus.
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}
    virtual void SetKeepScreenOn(bool) {}
    // The audio device, or nullptr when the backend plays nothing.
    virtual AudioOutput* audio() { return nullptr; }
};

using BackendFactory = std::function<std::unique_ptr<Backend>(const BackendOptions&)>;

// "headless" is always known. Registering a name again replaces its factory.
void RegisterBackend(std::string name, BackendFactory factory);
// nullptr when the name is unknown.
std::unique_ptr<Backend> CreateBackend(std::string_view name, const BackendOptions& options = {});
std::vector<std::string> BackendNames();

}  // namespace engine
