#pragma once
// No window, no sound: for tests, tools and `rivertown --headless`. Events come only from Inject (or
// Engine::PushEvent); the clipboard is kept in memory.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
  public:
    explicit HeadlessBackend(const BackendOptions& options = {});
    std::string_view name() const override { return "headless"; }

    void PollEvents(std::vector<InputEvent>& out) override;
    void Render(Engine&) override { ++frames_rendered_; }
    // Sleeps to the target rate when pacing is on (the default); tests turn it off.
    void WaitForNextFrame(int targetFrameRate) override;

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void SetScreenSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

    std::string GetClipboard() override { return clipboard_; }
    void SetClipboard(const std::string& text) override { clipboard_ = text; }
    void StartTextInput() override { textInput_ = true; }
    void StopTextInput() override { textInput_ = false; }
    void SetKeepScreenOn(bool on) override { keepScreenOn_ = on; }

    void Inject(InputEvent e) { pending_.push_back(std::move(e)); }
    void SetPacing(bool on) { pacing_ = on; }
    int framesRendered() const { return frames_rendered_; }
    bool textInputActive() const { return textInput_; }
    bool keepScreenOn() const { return keepScreenOn_; }

  private:
    int width_, height_;
    std::string clipboard_;
    std::vector<InputEvent> pending_;
    bool pacing_ = true;
    bool textInput_ = false;
    bool keepScreenOn_ = false;
    int frames_rendered_ = 0;
    std::chrono::steady_clock::time_point next_{};
};

}  // namespace engine
