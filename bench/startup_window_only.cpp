// The start-up benchmark's baseline: a process that only opens the game's window and draws one frame.
#include <cstdio>
#include <exception>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Backend.h"
#include "engine/core/Engine.h"

int main() {
    engine::sdl::RegisterSdlBackend();
    try {
        engine::Engine eng(engine::CreateBackend("sdl", engine::BackendOptions{405, 720}));
        eng.SetTargetFrameRate(0);
        eng.Run(1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_window_only: %s\n", e.what());
        return 1;
    }
    return 0;
}
