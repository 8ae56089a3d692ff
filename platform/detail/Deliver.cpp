/*
 * Delays callbacks by handing the engine a poller that is asked again until its answer is due or
 * its generation has passed.
 */
#include "platform/detail/Deliver.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace platform::detail {
namespace {
uint64_t gGeneration = 1;
}

uint64_t Generation() {
    return gGeneration;
}

void NextGeneration() {
    ++gGeneration;
}

void After(double seconds, std::function<void()> fn) {
    engine::Engine* e = engine::Engine::TryInstance();
    if (!e) {
        engine::Debug::LogError("platform: no running engine to deliver an answer; it is dropped");
        return;
    }
    const double due = engine::Time::realtimeAsDouble() + seconds;
    const int64_t frame = engine::Time::frameCount();
    const uint64_t gen = gGeneration;
    e->AddPoller([fn = std::move(fn), due, frame, gen] {
        if (gen != gGeneration) return true;
        // With 0 seconds the time is due at once, so the frame test is what keeps fn from running
        // in the frame that scheduled it.
        if (engine::Time::frameCount() <= frame || engine::Time::realtimeAsDouble() < due) return false;
        fn();
        return true;
    });
}

}  // namespace platform::detail
