/*
 * Brings up SDL, a window and a renderer in that order, then builds the graphics and optional
 * audio and installs the graphics as the engine's. When a step of Open fails after SDL_Init,
 * error_ is set and Close takes down what already exists; the destructor runs the same Close. A
 * frame is BeginFrame, drawing through the installed graphics, then Present. These and
 * SaveScreenshot use the renderer unchecked, so they need an Open that returned true.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/assets/MediaAssets.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlGraphics.h"

namespace engine::sdl {

// Defined here because the header only forward-declares SdlGraphics and SdlAudio, and the
// unique_ptr members need the complete types to delete them.
SdlWindow::SdlWindow() = default;
SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const WindowOptions& options) {
    options_ = options;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot open a window (no display? run with --headless): ") + SDL_GetError();
        return false;
    }
    sdlInit_ = true;
    // Without a display SDL falls back to drivers that draw nowhere; only take those when asked for
    // (SDL_VIDEODRIVER=dummy for the PNG tool).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not asked. With the variable unset and SDL settling on
    // "offscreen", Open fails; with SDL_VIDEODRIVER=dummy it goes on.
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && *asked)) {
        error_ =
            "cannot open a window: no display found (set DISPLAY or WAYLAND_DISPLAY, or run with --headless)";
        Close();
        return false;
    }
    // SDL reads the scale quality when a texture is created, so the hint has to come before the
    // first texture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.windowWidth, options.windowHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot create the window: ") + SDL_GetError();
        Close();
        return false;
    }
    Uint32 flags =
        options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // With options.software the first attempt was already the software renderer, so there is
    // nothing to fall back to.
    if (!renderer_ && !options.software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot create a renderer: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_RendererInfo info{};
    // Asked of the renderer rather than taken from the options, since the fallback above may have
    // chosen software.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The logical canvas keeps its aspect in any window size; SDL also maps the mouse onto it.
    SDL_RenderSetLogicalSize(renderer_, options.canvasWidth, options.canvasHeight);
    graphics_ = std::make_unique<SdlGraphics>(renderer_, options.canvasWidth, options.canvasHeight);
    if (!options.glyphCacheFile.empty())
        graphics_->SetGlyphCache(std::make_unique<GlyphCache>(
            options.glyphCacheFile, std::vector<std::string>{FontPaths::Get().text, FontPaths::Get().emoji}));
    ClearMediaCaches();
    SetGraphics(graphics_.get());
    SetTextMetricsFromGraphics();
    if (options.audio) {
        audio_ = std::make_unique<SdlAudio>();
    }
    SDL_StartTextInput();
    return true;
}

void SdlWindow::SetTextMetricsFromGraphics() {
    // The metrics object is graphics_ itself, so this pointer is valid only while graphics_ lives;
    // Close takes it back first.
    text::SetMetrics(&graphics_->FontMetrics());
}

// Copes with a partly finished Open and with repeated calls: each part is tested before it is
// released and cleared afterwards.
void SdlWindow::Close() {
    if (graphics_) {
        // Written while the sound device closes, which waits for what it had queued to drain.
        graphics_->SaveGlyphCacheBehind();
        text::SetMetrics(nullptr);
        SetGraphics(nullptr);
        ClearMediaCaches();
    }
    if (audio_) {
        audio_.reset();
    }
    // The graphics borrow the renderer, so they go before it, and the renderer goes before its
    // window. Destroying the graphics also waits for the cache-writing thread.
    graphics_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (sdlInit_) SDL_Quit();
    sdlInit_ = false;
}

void SdlWindow::BeginFrame() {
    // SDL_RenderClear ignores the viewport, which is why the bars are cleared too.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlWindow::Present() {
    // This is what ages the text cache, so Present belongs once in each frame.
    graphics_->EndFrame();
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::SaveScreenshot(const std::string& pngPath) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // Read the whole output, bars included: the logical viewport would clip the read.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, pngPath.c_str()) == 0;
    // Restored whether or not the read or the PNG write worked; otherwise later frames would be
    // drawn without canvas scaling.
    SDL_RenderSetLogicalSize(renderer_, options_.canvasWidth, options_.canvasHeight);
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine::sdl
