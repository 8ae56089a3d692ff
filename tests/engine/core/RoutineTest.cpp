/*
 * Checks when coroutines owned by a component run, wait, fail and end. Starting one runs it at
 * once up to its first wait; after that the engine's frames drive it, until it returns, throws, is
 * stopped, or its object is deactivated or destroyed. The test component holds small routines that
 * leave a trace or the frame number of their resumption, and the tests compare these after
 * stepping the harness by set amounts of time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Request.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "tests/support/Harness.h"

using engine::GameObject;
using engine::Object;
using engine::Routine;

namespace {

class Runner : public engine::Component {
  public:
    std::vector<std::string> trace;
    // Stays at -1 until a wait has ended, which the tests use to tell that the routine is still
    // suspended.
    int64_t resumedFrame = -1;
    std::shared_ptr<int> token = std::make_shared<int>(0);  // observes frame destruction

    Routine WaitGame(float seconds) {
        co_await engine::WaitForSeconds(seconds);
        resumedFrame = engine::Time::frameCount();
    }
    Routine WaitReal(float seconds) {
        co_await engine::WaitForSecondsRealtime(seconds);
        resumedFrame = engine::Time::frameCount();
    }
    Routine Steps() {
        trace.push_back("begin");
        co_await engine::NextFrame();
        trace.push_back("next");
        co_await Inner(2);
        trace.push_back("after inner");
    }
    Routine Inner(int n) {
        for (int i = 0; i < n; ++i) {
            co_await engine::NextFrame();
            trace.push_back("inner " + std::to_string(i));
        }
    }
    Routine Holding() {
        // A local of a suspended routine lives in its coroutine frame, so the extra reference
        // lasts exactly as long as that frame.
        std::shared_ptr<int> keep = token;
        co_await engine::WaitForSeconds(1000);
        trace.push_back("never");
    }
    Routine Throws() {
        co_await engine::NextFrame();
        throw std::runtime_error("broken step");
    }
    Routine Catches() {
        try {
            // An exception inside a nested routine comes out of the co_await in the outer one,
            // where it can be caught as from a plain call.
            co_await Throws();
        } catch (const std::exception& e) {
            trace.push_back(std::string("caught ") + e.what());
        }
    }
    Routine Ticks() {
        for (;;) {
            trace.push_back("tick");
            co_await engine::NextFrame();
        }
    }
    // Taken by value so that the routine itself keeps the request alive across the wait.
    Routine WaitFor(std::shared_ptr<engine::Request> r) {
        co_await r;
        trace.push_back(r->ok() ? "done " + r->text() : "failed " + r->error());
    }
    bool flag = false;
    bool Flag() const { return flag; }
    Routine Until() {
        co_await engine::WaitUntil(&Runner::Flag, this);
        trace.push_back("until");
    }
    Routine DestroysOwnObject() {
        co_await engine::NextFrame();
        Object::Destroy(gameObject());
        // The destroy is only marked here, so the body goes on until its next wait.
        trace.push_back("still running");
        co_await engine::NextFrame();
        trace.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    // Declared first because members are initialized in order and the objects below are created in
    // this harness's engine.
    testsupport::TestHarness h;
    GameObject* go = GameObject::Create("Owner");
    Runner* r = go->AddComponent<Runner>();
};

TEST_F(RoutineTest, ResumeFrameAroundTheTarget) {
    // Started in frame 1 at game time 0.25; frames come every 0.25 s (game time 0.5 in frame 2...).
    struct Case {
        float seconds;
        int64_t frame;
    };
    // A routine resumes in the first frame whose time reaches the target. A wait of 0.25 ends at
    // 0.5, which is frame 2; 0.251 ends at 0.501 and has to wait for frame 3 at 0.75; 10 ends at
    // 10.25, frame 41. A wait of zero still takes one frame.
    const Case cases[] = {{0.0f, 2}, {0.249f, 2}, {0.25f, 2}, {0.251f, 3},
                          {0.5f, 3}, {0.74f, 4},  {10.0f, 41}};
    for (auto c : cases) {
        SCOPED_TRACE(c.seconds);
        // Starts the frame count and clock afresh, so the expected frames hold for each case; the
        // case then makes its own Runner.
        h.Restart();
        auto* run = GameObject::Create("R")->AddComponent<Runner>();
        h.Step(0.25);
        ASSERT_EQ(engine::Time::frameCount(), 1);
        run->StartCoroutine(run->WaitGame(c.seconds));
        for (int i = 0; i < 60 && run->resumedFrame < 0; ++i) h.Step(0.25);
        EXPECT_EQ(run->resumedFrame, c.frame);
    }
}

TEST_F(RoutineTest, GameTimeStopsWhilePausedRealTimeDoesNot) {
    auto* other = GameObject::Create("Other")->AddComponent<Runner>();
    h.Step(0.1);
    r->StartCoroutine(r->WaitGame(1));
    other->StartCoroutine(other->WaitReal(1));
    h.Pause();
    h.Step(0.1);
    h.Step(5);  // paused: game time stands still
    // The frame in which the pause arrives still adds its 0.1, the 5 seconds after it add nothing.
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.2f);
    EXPECT_EQ(r->resumedFrame, -1);
    h.Resume();
    h.Step(0.1);  // frame 4: resumes; the real-time wait is over
    // The real-time wait ran out during the pause, but the routine is resumed only once the engine
    // runs again.
    EXPECT_EQ(other->resumedFrame, 4);
    EXPECT_EQ(r->resumedFrame, -1);
    // The resuming frame added no game time, so nine more frames lead from 0.2 to 1.1, the start
    // at 0.1 plus the wait of 1.
    h.RunFrames(9, 0.1);
    EXPECT_NEAR(engine::Time::time(), 1.1, 1e-5);
    EXPECT_EQ(r->resumedFrame, 13);
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndNestedRoutinesInline) {
    r->StartCoroutine(r->Steps());
    EXPECT_EQ(r->trace, (std::vector<std::string>{"begin"}));
    // The third frame brings both "inner 1" and "after inner", since the outer routine continues
    // in the frame in which the nested one returns. The fourth adds nothing.
    h.RunFrames(4);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"begin", "next", "inner 0", "inner 1", "after inner"}));
}

TEST_F(RoutineTest, KilledWithItsOwnerFreesTheFrame) {
    r->StartCoroutine(r->Holding());
    r->StartCoroutine(r->Steps());  // suspended inside a nested routine when killed
    h.RunFrames(2);
    // One reference is the component's own, the other belongs to the suspended Holding routine.
    EXPECT_EQ(r->token.use_count(), 2);
    // Taken before the destroy, because the component is gone afterwards and its token can no
    // longer be asked.
    std::weak_ptr<int> watch = r->token;
    Object::Destroy(go);
    h.RunFrames(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(h.engine().routines().count(), 0);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesDisablingDoesNot) {
    auto c = r->StartCoroutine(r->Ticks());
    h.RunFrames(1);
    r->SetEnabled(false);
    h.RunFrames(1);
    // One tick at the start and one for each frame, including the frame with the component
    // disabled.
    EXPECT_EQ(r->trace.size(), 3u);
    EXPECT_TRUE(c.isRunning());
    go->SetActive(false);
    EXPECT_FALSE(c.isRunning());
    // Activating the object again does not revive the stopped routine, so the trace stays at 3.
    go->SetActive(true);
    h.RunFrames(2);
    EXPECT_EQ(r->trace.size(), 3u);
    r->StartCoroutine(r->Ticks());  // the component is disabled but its object is active
    EXPECT_EQ(r->trace.size(), 4u);
    go->SetActive(false);
    // Refused on an inactive object: not even the part before the first wait runs, so no tick is
    // added.
    r->StartCoroutine(r->Ticks());
    EXPECT_TRUE(h.ConsoleContains("couldn't be started"));
    EXPECT_EQ(r->trace.size(), 4u);
}

TEST_F(RoutineTest, StopCoroutineAndStopAll) {
    auto a = r->StartCoroutine(r->Ticks());
    r->StartCoroutine(r->Holding());
    r->StopCoroutine(a);
    EXPECT_FALSE(a.isRunning());
    // The stopped routine leaves the count at once, and the one remaining is Holding.
    EXPECT_EQ(h.engine().routines().count(), 1);
    r->StopAllCoroutines();
    h.RunFrames(1);
    EXPECT_EQ(h.engine().routines().count(), 0);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"tick"}));
}

TEST_F(RoutineTest, ExceptionIsLoggedWithTheNameAndEndsOnlyThatRoutine) {
    r->StartCoroutine(r->Ticks());
    r->StartCoroutine(r->Throws());
    r->StartCoroutine(r->Catches());
    h.RunFrames(2);
    EXPECT_TRUE(h.ConsoleContains("Routine Runner::Throws ended by an exception"));
    EXPECT_TRUE(h.ConsoleContains("broken step"));
    // One tick at the start plus two frames: the exception in the other routine did not disturb
    // this one.
    EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "tick"), 3);
    EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "caught broken step"), 1);
    // Throws ended by its exception and Catches by returning, which leaves Ticks.
    EXPECT_EQ(h.engine().routines().count(), 1);
}

TEST_F(RoutineTest, RequestsAndPredicates) {
    auto done = std::make_shared<engine::Request>();
    done->Complete("ready");
    r->StartCoroutine(r->WaitFor(done));  // already done: straight on
    auto later = std::make_shared<engine::Request>();
    r->StartCoroutine(r->WaitFor(later));
    r->StartCoroutine(r->Until());
    EXPECT_EQ(r->trace, (std::vector<std::string>{"done ready"}));
    h.RunFrames(2);
    // Neither the failure nor the flag resumes a routine on the spot; both are noticed in the next
    // frame, in the order the routines were started.
    later->Fail("no route");
    r->flag = true;
    h.RunFrames(1);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"done ready", "failed no route", "until"}));
}

TEST_F(RoutineTest, DestroyingItsOwnObjectFromInsideEndsItAtTheFrameEnd) {
    r->StartCoroutine(r->DestroysOwnObject());
    // The destroy falls in the first frame, and the later ones would resume the routine if it had
    // survived. The trace cannot be read here because its component is gone, so the counts stand
    // in for it.
    h.RunFrames(3);
    EXPECT_EQ(h.engine().rootCount(), 0);
    EXPECT_EQ(h.engine().routines().count(), 0);
}

}  // namespace
