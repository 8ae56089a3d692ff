#pragma once
// The game's window: a resizable window showing the logical canvas scaled to fit (letterboxed),
// with the SDL renderer, graphics and audio installed as the engine's.
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

class SdlGraphics;
class SdlAudio;

struct WindowOptions {
    std::string title = "rivertown";
    int canvasWidth = 720, canvasHeight = 1280;
    int windowWidth = 405, windowHeight = 720;
    bool software = false;  // the software renderer (the PNG tool under SDL_VIDEODRIVER=dummy)
    bool audio = true;
    std::string glyphCacheFile;  // where rasterised glyph sprites are kept between runs; empty: nowhere
};

class SdlWindow {
  public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with error() set when there is no display or no renderer.
    bool Open(const WindowOptions& options);
    const std::string& error() const { return error_; }

    void BeginFrame();  // clears to black (the letterbox bars)
    void Present();
    // Writes what the last frame drew (in window pixels) to a PNG file.
    bool SaveScreenshot(const std::string& pngPath);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SdlGraphics& graphics() { return *graphics_; }
    SdlAudio* audio() { return audio_.get(); }
    const WindowOptions& options() const { return options_; }
    // The renderer draws into the window's own surface, which keeps its picture between frames.
    bool software() const { return software_; }

  private:
    void Close();
    void SetTextMetricsFromGraphics();

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlGraphics> graphics_;
    std::unique_ptr<SdlAudio> audio_;
    std::string error_;
    bool sdlInit_ = false;
    bool software_ = false;
};

}  // namespace engine::sdl
