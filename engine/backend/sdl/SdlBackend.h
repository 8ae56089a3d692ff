#pragma once
// The game's backend: the SDL window (720 x 1280 logical canvas, scaled to fit), mouse as the one
// touch, keyboard and IME text, the clipboard and sound. Screen coordinates are the logical canvas.
#include <memory>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Backend.h"

namespace engine::sdl {

class SdlBackend final : public Backend {
  public:
    // Throws std::runtime_error with a readable reason when no window can be opened.
    explicit SdlBackend(const WindowOptions& options);
    std::string_view name() const override { return "sdl"; }

    void PollEvents(std::vector<InputEvent>& out) override;
    void Render(Engine& engine) override;
    void WaitForNextFrame(int targetFrameRate) override;
    int screenWidth() const override { return window_.options().canvasWidth; }
    int screenHeight() const override { return window_.options().canvasHeight; }
    std::string GetClipboard() override;
    void SetClipboard(const std::string& text) override;
    void StartTextInput() override;
    void StopTextInput() override;
    void SetKeepScreenOn(bool on) override;
    AudioOutput* audio() override;

    SdlWindow& window() { return window_; }
    // The next rendered frame is also written to this PNG file; captureOk() tells how it went.
    void CaptureNextFrame(std::string pngPath) { capture_ = std::move(pngPath); }
    bool captureOk() const { return captureOk_; }
    // The next frame is drawn whole even when nothing changed (an expose does the same).
    void RedrawWhole() {}

  private:
    SdlWindow window_;
    Vector2 mouse_;
    uint64_t nextFrameTicks_ = 0;
    std::string capture_;
    bool captureOk_ = false;
};

// Makes "sdl" known to CreateBackend (window size from the backend options).
void RegisterSdlBackend();

}  // namespace engine::sdl
