#pragma once
// The game's backend: the SDL window (720 x 1280 logical canvas, scaled to fit), mouse as the one
// touch, keyboard and IME text, the clipboard and sound. Screen coordinates are the logical canvas.
//
// A frame is first recorded (DrawList). When it is the same as the last frame nothing is drawn or
// presented: the window keeps its picture. Otherwise, with the software renderer, the calls both
// frames begin with are not drawn again but copied from a picture kept of them (the town's background
// and what lies under the first change); with another renderer the frame is drawn whole. A window
// event that may have lost the picture (shown, exposed, resized) has the next frame drawn whole.
// Whatever lies under an opaque layer over the whole canvas (the login screen over the town) is not
// drawn, nor are its glyph sprites rasterised.
#include <memory>

struct SDL_Texture;

#include "engine/backend/sdl/DrawList.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Backend.h"

namespace engine::sdl {

class SdlBackend final : public Backend {
  public:
    // Throws std::runtime_error with a readable reason when no window can be opened.
    explicit SdlBackend(const WindowOptions& options);
    ~SdlBackend() override;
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
    void RedrawWhole() { redrawWhole_ = true; }
    // What the last rendered frame did.
    enum class FrameWork { Nothing, FromKept, Whole };
    FrameWork lastFrameWork() const { return lastWork_; }

  private:
    void KeepPicture(size_t calls);
    void DrawKeptPicture();

    SdlWindow window_;
    Vector2 mouse_;
    uint64_t nextFrameTicks_ = 0;
    std::string capture_;
    bool captureOk_ = false;
    bool redrawWhole_ = true;
    std::unique_ptr<DrawList> frames_[2];  // this frame's calls and the last drawn frame's
    int current_ = 0;
    // The picture of the first keptCalls_ calls of the last drawn frame (software renderer only).
    ::SDL_Texture* kept_ = nullptr;
    int keptW_ = 0, keptH_ = 0;
    size_t keptCalls_ = 0;
    bool keptValid_ = false;
    FrameWork lastWork_ = FrameWork::Whole;
};

// Makes "sdl" known to CreateBackend (window size from the backend options).
void RegisterSdlBackend();

}  // namespace engine::sdl
