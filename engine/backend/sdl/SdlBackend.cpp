#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/audio/AudioDevice.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlGraphics.h"
#include "engine/ui/Render.h"

namespace engine::sdl {

SdlBackend::SdlBackend(const WindowOptions& options) {
    if (!window_.Open(options)) throw std::runtime_error(window_.error());
    // Text input is on only while an input field has the focus.
    SDL_StopTextInput();
}

void SdlBackend::PollEvents(std::vector<InputEvent>& out) {
    float h = static_cast<float>(window_.options().canvasHeight);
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
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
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

void SdlBackend::Render(Engine&) {
    window_.BeginFrame();
    RenderFrame(window_.graphics());
    if (!capture_.empty()) {
        captureOk_ = window_.SaveScreenshot(capture_);
        capture_.clear();
    }
    window_.Present();
}

void SdlBackend::WaitForNextFrame(int targetFrameRate) {
    if (targetFrameRate <= 0) return;
    uint64_t now = SDL_GetTicks64();
    uint64_t step = 1000 / static_cast<uint64_t>(targetFrameRate);
    if (nextFrameTicks_ > now) SDL_Delay(static_cast<Uint32>(nextFrameTicks_ - now));
    nextFrameTicks_ = std::max(now, nextFrameTicks_) + step;
}

std::string SdlBackend::GetClipboard() {
    char* t = SDL_GetClipboardText();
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
    RegisterBackend("sdl", [](const BackendOptions& o) -> std::unique_ptr<Backend> {
        WindowOptions w;
        w.windowWidth = o.width;
        w.windowHeight = o.height;
        return std::make_unique<SdlBackend>(w);
    });
}

}  // namespace engine::sdl
