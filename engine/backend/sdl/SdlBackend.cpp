/*
 * Connects the engine to an SDL window: input is translated into engine events, and frames are
 * recorded as draw calls and drawn only as far as they changed. Render records into one of two
 * lists and compares it with the other, which holds the frame last presented. Equal lists draw
 * nothing; otherwise the common first calls can come from a kept picture and the remainder is
 * replayed. The kept picture is valid for a number of calls and an output size, tracked by
 * keptCalls_, keptW_ and keptH_. Window events that may spoil the screen set redrawWhole_, which
 * overrides both shortcuts.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlGraphics.h"
#include "engine/ui/Render.h"

namespace engine::sdl {

namespace {
// Fewer calls than this in common are drawn again rather than copied.
constexpr size_t kKeepAtLeast = 4;
}  // namespace

SdlBackend::SdlBackend(const WindowOptions& options) {
    // Has to succeed before window_.graphics() is used for the two lists below.
    if (!window_.Open(options)) throw std::runtime_error(window_.error());
    // Text input is on only while an input field has the focus.
    SDL_StopTextInput();
    frames_[0] = std::make_unique<DrawList>(window_.graphics());
    frames_[1] = std::make_unique<DrawList>(window_.graphics());
}

SdlBackend::~SdlBackend() {
    // The texture belongs to the window's renderer; this body runs before the member window_ is
    // destroyed, so the renderer still exists here.
    if (kept_) SDL_DestroyTexture(kept_);
}

void SdlBackend::PollEvents(std::vector<InputEvent>& out) {
    float h = static_cast<float>(window_.options().canvasHeight);
    // SDL counts y from the top and the engine from the bottom: on a canvas 720 high, SDL's y = 20
    // becomes 700.
    auto pos = [h](float x, float y) { return Vector2{x, h - y}; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.push_back(AppEvent{AppEvent::Kind::Quit});
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    out.push_back(AppEvent{AppEvent::Kind::Pause});
                if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                    out.push_back(AppEvent{AppEvent::Kind::Resume});
                // After these the window's contents may be lost or of another size even though the
                // draw calls are unchanged, so comparing the lists is not enough.
                if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    redrawWhole_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Left is 0 and right is 1; the middle and side buttons all become 2.
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                mouse_ = pos(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                PointerEvent p;
                p.kind = e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
                p.position = mouse_;
                p.button = b;
                out.push_back(p);
                break;
            }
            case SDL_MOUSEMOTION: {
                mouse_ = pos(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                PointerEvent p;
                p.kind = PointerEvent::Kind::Move;
                p.position = mouse_;
                out.push_back(p);
                break;
            }
            case SDL_MOUSEWHEEL: {
                WheelEvent w;
                // Uses the position remembered from the last button or motion event.
                w.position = mouse_;
                w.dx = e.wheel.preciseX;
                w.dy = e.wheel.preciseY;
                out.push_back(w);
                break;
            }
            case SDL_TEXTINPUT:
                out.push_back(TextInputEvent{e.text.text});
                break;
            case SDL_TEXTEDITING:
                out.push_back(TextEditingEvent{e.edit.text, e.edit.start});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                KeyEvent k;
                k.down = e.type == SDL_KEYDOWN;
                k.repeat = e.key.repeat != 0;
                k.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
                k.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                k.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                // Goes by the key's symbol in the current layout, not its place on the keyboard. A
                // key not listed is still reported, with the key value KeyEvent starts with.
                switch (e.key.keysym.sym) {
                    case SDLK_BACKSPACE:
                        k.key = Key::Backspace;
                        break;
                    case SDLK_DELETE:
                        k.key = Key::Delete;
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        k.key = Key::Enter;
                        break;
                    case SDLK_ESCAPE:
                        k.key = Key::Escape;
                        break;
                    case SDLK_TAB:
                        k.key = Key::Tab;
                        break;
                    case SDLK_LEFT:
                        k.key = Key::Left;
                        break;
                    case SDLK_RIGHT:
                        k.key = Key::Right;
                        break;
                    case SDLK_UP:
                        k.key = Key::Up;
                        break;
                    case SDLK_DOWN:
                        k.key = Key::Down;
                        break;
                    case SDLK_HOME:
                        k.key = Key::Home;
                        break;
                    case SDLK_END:
                        k.key = Key::End;
                        break;
                    case SDLK_v:
                        // Without Ctrl the letter is no command; typed text arrives separately as
                        // SDL_TEXTINPUT.
                        k.key = k.ctrl ? Key::Paste : Key::Unknown;
                        break;
                    case SDLK_c:
                        k.key = k.ctrl ? Key::Copy : Key::Unknown;
                        break;
                    default:
                        break;
                }
                out.push_back(k);
                break;
            }
            default:
                break;
        }
    }
}

// Picks the cheapest way to show the new frame: nothing, the kept picture plus the later calls, or
// a replay from the last full cover. Along the way it may store a new picture for the following
// frames.
void SdlBackend::Render(Engine&) {
    DrawList& now = *frames_[current_];
    const DrawList& last = *frames_[1 - current_];
    now.Clear();
    RenderFrame(now);
    const bool software = window_.software();
    // Only the software renderer's picture survives a present; another one is drawn again for a capture.
    if (!capture_.empty() && !software) redrawWhole_ = true;
    // The lists are not swapped on this path, so the next frame is recorded over `now` and still
    // compared with the one on the screen.
    if (!redrawWhole_ && now == last) {
        lastWork_ = FrameWork::Nothing;
        if (!capture_.empty()) {
            captureOk_ = window_.SaveScreenshot(capture_);
            capture_.clear();
        }
        return;
    }
    SdlGraphics& g = window_.graphics();
    const size_t common = now.CommonStart(last);
    // The kept picture stays right while the calls it was made of are the same.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
    // A picture made of 40 calls is useless when only the first 35 agree, since it already shows
    // the old versions of the later five. A new output size also rules it out, as it is copied
    // pixel for pixel.
    if (keptValid_ && (keptCalls_ > common || w != keptW_ || h != keptH_)) keptValid_ = false;
    // What lies under an opaque call over the whole canvas is never seen (the login screen hides the town).
    const size_t cover = now.LastCover(static_cast<float>(window_.options().canvasWidth),
                                       static_cast<float>(window_.options().canvasHeight), IsOpaque);
    size_t from = 0;
    // If the cover comes after the kept calls, starting from it is less work: with 40 calls kept
    // and a cover at 50, going on from the picture would draw ten calls that end up hidden.
    if (software && keptValid_ && !redrawWhole_ && keptCalls_ >= cover) {
        DrawKeptPicture();
        from = keptCalls_;
        lastWork_ = FrameWork::FromKept;
    } else {
        window_.BeginFrame();
        from = cover;
        lastWork_ = FrameWork::Whole;
    }
    g.RasteriseAhead(now, from, now.size());
    // Keep the picture as it stands before the first changed call, where no clip is open.
    size_t keep = common;
    while (keep > 0 && !now.Unclipped(keep)) --keep;
    // Say 30 of 35 calls agree and drawing starts at 0: calls 0 to 29 are replayed and stored,
    // then the last five are drawn on top. The next frame with the same first 30 copies the
    // picture and replays only the rest. The last condition avoids reading back a picture that is
    // already held.
    if (software && keep >= from + kKeepAtLeast && keep < now.size() && !(keptValid_ && keptCalls_ == keep)) {
        now.Replay(g, from, keep);
        KeepPicture(keep);
        from = keep;
    }
    now.Replay(g, from, now.size());
    // Cleared only after a frame has really been drawn, so a request made by a window event is not
    // lost.
    redrawWhole_ = false;
    if (!capture_.empty()) {
        captureOk_ = window_.SaveScreenshot(capture_);
        capture_.clear();
    }
    window_.Present();
    // The list just drawn becomes `last` for the next frame, and the older one is reused for
    // recording.
    current_ = 1 - current_;
}

// Copies the renderer's present output into a texture. It must be called between replays, with
// exactly the first `calls` calls drawn, because Render later resumes from that number.
void SdlBackend::KeepPicture(size_t calls) {
    SDL_Renderer* r = window_.renderer();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return;
    const Uint32 format = SDL_GetWindowPixelFormat(window_.window());
    // The texture is reused while the output size stays the same. If creating it fails, kept_ is
    // null and the next call tries again.
    if (!kept_ || w != keptW_ || h != keptH_) {
        if (kept_) SDL_DestroyTexture(kept_);
        kept_ = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        keptW_ = w;
        keptH_ = h;
    }
    // Invalid from here until the read succeeds, so every early return leaves Render without a
    // kept picture rather than with a half-written one.
    keptValid_ = false;
    if (!kept_) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(kept_, nullptr, &pixels, &pitch) != 0) return;
    // The whole output, bars included: the logical viewport would clip the read.
    SDL_RenderSetLogicalSize(r, 0, 0);
    SDL_RenderSetScale(r, 1, 1);
    SDL_RenderSetViewport(r, nullptr);
    // Reads straight into the locked texture memory; asking for the window's own pixel format,
    // which the texture shares, saves a conversion on the later copy.
    keptValid_ = SDL_RenderReadPixels(r, nullptr, format, pixels, pitch) == 0;
    SDL_UnlockTexture(kept_);
    // Puts the canvas coordinates back, since Render goes on replaying calls right after this.
    SDL_RenderSetLogicalSize(r, window_.options().canvasWidth, window_.options().canvasHeight);
    keptCalls_ = calls;
}

// Takes the place of BeginFrame: the copy covers the whole output, so nothing of the previous
// frame remains. Render has already checked that the texture and the output have the same size.
void SdlBackend::DrawKeptPicture() {
    SDL_Renderer* r = window_.renderer();
    SDL_RenderSetLogicalSize(r, 0, 0);
    SDL_RenderSetScale(r, 1, 1);
    SDL_RenderSetViewport(r, nullptr);
    // A clip rectangle left from the previous frame would cut the copy.
    SDL_RenderSetClipRect(r, nullptr);
    // Overwrites the pixels instead of blending them with what was there, whatever alpha the
    // texture holds.
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, kept_, nullptr, nullptr);
    SDL_RenderSetLogicalSize(r, window_.options().canvasWidth, window_.options().canvasHeight);
}

void SdlBackend::WaitForNextFrame(int targetFrameRate) {
    if (targetFrameRate <= 0) return;
    uint64_t now = SDL_GetTicks64();
    // Whole milliseconds: a target of 60 gives 16 ms, slightly more than 60 frames a second. Above
    // 1000 the step is 0 and there is no pacing.
    uint64_t step = 1000 / static_cast<uint64_t>(targetFrameRate);
    if (nextFrameTicks_ > now) SDL_Delay(static_cast<Uint32>(nextFrameTicks_ - now));
    // Adds to the planned time, so small delays don't add up: planned 1000 and now 990 waits 10 ms
    // and plans 1016. A late frame starts from now instead, 1100 giving 1116, so missed frames are
    // not caught up in a burst.
    nextFrameTicks_ = std::max(now, nextFrameTicks_) + step;
}

std::string SdlBackend::GetClipboard() {
    char* t = SDL_GetClipboardText();
    // SDL may return null on failure, which becomes an empty string; its buffer has to be released
    // with SDL_free.
    std::string s = t ? t : "";
    SDL_free(t);
    return s;
}

void SdlBackend::SetClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}
void SdlBackend::StartTextInput() {
    SDL_StartTextInput();
}
void SdlBackend::StopTextInput() {
    SDL_StopTextInput();
}

void SdlBackend::SetKeepScreenOn(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

AudioOutput* SdlBackend::audio() {
    return window_.audio();
}

void RegisterSdlBackend() {
    // The window opens only when this function is run, not at registration. If that fails, the
    // std::runtime_error from the constructor reaches whoever runs it.
    RegisterBackend("sdl", [](const BackendOptions& o) -> std::unique_ptr<Backend> {
        WindowOptions w;
        w.windowWidth = o.width;
        w.windowHeight = o.height;
        w.glyphCacheFile = Application::persistentDataPath() + "/GlyphCache/glyphs.bin";
        return std::make_unique<SdlBackend>(w);
    });
}

}  // namespace engine::sdl
