#pragma once
// Helpers for tests that meet the platform stand-in: the stand-in reset around each test, frames of
// hand-driven time, and a player's tap on an element of the video overlay.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "platform/Ads.h"
#include "platform/CallLog.h"
#include "platform/VideoOverlay.h"
#include "tests/support/Harness.h"

namespace platform_test {

// Frames of dt seconds until `seconds` have passed.
inline void RunFor(testsupport::TestHarness& h, double seconds, double dt = 0.1) {
    for (double t = 0; t < seconds - 1e-9; t += dt) h.Step(dt);
}

// Frames of 0.1 s until done() holds, at most `limit` seconds; whether it held.
inline bool RunUntil(testsupport::TestHarness& h, const std::function<bool()>& done, double limit = 60) {
    for (double t = 0; t < limit; t += 0.1) {
        if (done()) return true;
        h.Step(0.1);
    }
    return done();
}

// "closeBtn", "detailBtn" ... of the overlay that shows now; nullptr when none shows.
inline engine::GameObject* OverlayChild(const std::string& path) {
    engine::GameObject* o = platform::RewardVideo::ShowingOverlay();
    return o ? o->Find(path) : nullptr;
}

// Press and release at the element's centre on the screen, as a player's tap, then one frame.
inline void Tap(testsupport::TestHarness& h, engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    ASSERT_NE(rt, nullptr);
    engine::Rect r = rt->WorldRect();
    engine::Vector2 p{r.x + r.width / 2, r.y + r.height / 2};
    h.engine().PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Down, p, 0});
    h.engine().PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Up, p, 0});
    h.Step(0.05);
}

// The stand-in back to its start before and after every test.
class PlatformReset : public ::testing::Test {
  protected:
    PlatformReset() { platform::Reset(); }
    ~PlatformReset() override { platform::Reset(); }
};

}  // namespace platform_test
