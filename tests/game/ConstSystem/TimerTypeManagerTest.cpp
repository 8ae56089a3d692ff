/*
 * Checks how timers are registered, fired and dropped by TimerTypeManager. The fixture's tests
 * pass both clocks to Step by hand, while the TimerFrames tests add the manager as a component and
 * let the harness run frames. A registration is known by its object and method, which decides
 * whether a call restarts a record or adds one. A walk goes from the last record to the first,
 * fires what is due and drops a timer once its loop count is reached, so handlers may change the
 * list while it is being walked.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ConstSystem/TimerTypeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "logger/Console.h"
#include "tests/support/Harness.h"

namespace {

// A handler target that counts its calls. With a log it also writes its name and the number of
// arguments, so "b:1" means that b ran with one argument.
struct Probe {
    std::vector<std::string>* log = nullptr;
    std::string name;
    int fired = 0;
    void Tick(const TimerArgs& args) {
        ++fired;
        if (log) log->push_back(name + ":" + std::to_string(args.size()));
    }
    void Plain() { ++fired; }
    void Throw(const TimerArgs&) {
        // Counted before the throw, so fired includes the runs that failed.
        ++fired;
        throw std::runtime_error("boom");
    }
};

class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture, so TearDown has to put the old one back before
        // the fixture is gone.
        old_ = Console::SetSink([this](Console::Level, std::string_view s) { console.emplace_back(s); });
    }
    void TearDown() override { Console::SetSink(old_); }

    // Walks at `s` seconds after the fixture began, on both clocks.
    void At(float s) { timers.Step(t0 + s, r0 + s); }

    // Its own clocks from 0: a game clock left large by an earlier test would cost float precision.
    testsupport::TestHarness harness;
    TimerTypeManager timers;
    // Members are initialized in the order they are declared, so these two must stay below the
    // harness to read the clocks after it has been set up.
    const float t0 = engine::Time::time();
    const float r0 = engine::Time::realtimeSinceStartup();
    std::vector<std::string> console;
    Console::Sink old_;
};

TEST_F(TimerTest, HandlersAreEqualByObjectAndMethod) {
    Probe a, b;
    EXPECT_EQ(TimerAction(&a, &Probe::Tick), TimerAction(&a, &Probe::Tick));
    EXPECT_FALSE(TimerAction(&a, &Probe::Tick) == TimerAction(&b, &Probe::Tick));
    EXPECT_FALSE(TimerAction(&a, &Probe::Tick) == TimerAction(&a, &Probe::Throw));
    // Plain takes no arguments and Tick takes TimerArgs, so handlers of different signatures must
    // be comparable too.
    EXPECT_FALSE(TimerAction(&a, &Probe::Plain) == TimerAction(&a, &Probe::Tick));
}

TEST_F(TimerTest, OneTimerPerHandlerRestartedInPlace) {
    Probe a, b;
    timers.setInterval(1, TimerAction(&a, &Probe::Tick), 0, {1, 2});
    timers.setInterval(1, TimerAction(&b, &Probe::Tick), 0, {});
    At(1);
    At(2);
    ASSERT_EQ(timers.Timers()[0]->count, 2);
    timers.setInterval(3, TimerAction(&a, &Probe::Plain));  // another method: a new timer
    // Tick of a already holds place 0, so that record takes delay 5 and loop 4 and its count falls
    // from 2 to 0. Only Plain has added a record, which makes three.
    timers.setInterval(5, TimerAction(&a, &Probe::Tick), 4, {});
    ASSERT_EQ(timers.Timers().size(), 3u);
    const auto& first = *timers.Timers()[0];
    EXPECT_EQ(first.delay, 5);
    EXPECT_EQ(first.loop, 4);
    EXPECT_EQ(first.count, 0);
    EXPECT_TRUE(first.action == TimerAction(&a, &Probe::Tick));
    EXPECT_TRUE(timers.Has(TimerAction(&b, &Probe::Tick)));
}

TEST_F(TimerTest, LoopOneFiresOnceAfterItsDelay) {
    Probe a;
    timers.setInterval(2, TimerAction(&a, &Probe::Tick), 1, {});
    At(1.9f);
    EXPECT_EQ(a.fired, 0);
    At(2);
    EXPECT_EQ(a.fired, 1);
    // The record leaves in the same walk that reaches its loop count, so the late step at 10 finds
    // nothing to fire.
    EXPECT_TRUE(timers.Timers().empty());
    At(10);
    EXPECT_EQ(a.fired, 1);
}

TEST(TimerFrames, ClockJumpFiresOncePerFrameUntilCaughtUp) {
    testsupport::TestHarness h;
    auto* go = engine::GameObject::Create("Timers");
    auto* timers = go->AddComponent<TimerTypeManager>();
    Probe a;
    timers->setInterval(2, TimerAction(&a, &Probe::Tick));
    h.Step(7);
    // The jump to 7 makes the 2 s timer due at 2, 4 and 6, but a frame fires it only once. The
    // first call comes in the jump's own frame, the next two in frames that take no time, and then
    // the timer has caught up. The next call is due at 8, which the step of 1 reaches.
    const int expected[] = {1, 2, 3, 3, 3};
    for (int want : expected) {
        EXPECT_EQ(a.fired, want);
        h.Step(0);
    }
    h.Step(1);
    EXPECT_EQ(a.fired, 4);
}

// A timer whose object is destroyed goes with it.
struct Owner : engine::Component {
    int fired = 0;
    void Tick() { ++fired; }
};

TEST(TimerFrames, DestroyedOwnerDropsItsTimer) {
    testsupport::TestHarness h;
    auto* timers = engine::GameObject::Create("Timers")->AddComponent<TimerTypeManager>();
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
    timers->setInterval(1, TimerAction(owner, &Owner::Tick));
    h.Step(1);
    EXPECT_EQ(owner->fired, 1);
    // owner is not read after this, as the object goes away; the check looks at the manager's list
    // instead. The last step moves a full second on, to where the timer would be due again.
    engine::Object::Destroy(owner->gameObject());
    h.Step(0);
    h.Step(1);
    EXPECT_TRUE(timers->Timers().empty());
}

TEST_F(TimerTest, RealTimeTimersCountOnTheRealClock) {
    Probe game, real;
    timers.setInterval(2, TimerAction(&game, &Probe::Tick), 0, {});
    timers.setIntervalByRealTime(2, TimerAction(&real, &Probe::Tick), 3, {});
    timers.Step(t0, r0 + 2);  // paused game clock, running real clock
    EXPECT_EQ(game.fired, 0);
    EXPECT_EQ(real.fired, 1);
}

TEST_F(TimerTest, ThrowingHandlerStillCounts) {
    Probe a;
    timers.setInterval(1, TimerAction(&a, &Probe::Throw), 2, {});
    // The exception stays inside the walk and goes to the console, one message per failed call. If
    // a failed call were not counted, a timer with loop 2 would not end.
    At(1);
    ASSERT_EQ(timers.Timers().size(), 1u);
    EXPECT_EQ(timers.Timers()[0]->count, 1);
    EXPECT_EQ(timers.Timers()[0]->time, 1);
    At(2);
    EXPECT_EQ(a.fired, 2);
    EXPECT_TRUE(timers.Timers().empty());
    EXPECT_EQ(console.size(), 2u);
}

TEST_F(TimerTest, RefusedRegistrations) {
    Probe a;
    const TimerAction ok(&a, &Probe::Tick);
    const TimerAction none;
    // True only for the expected exception type with exactly this text. A call that is accepted
    // gives false, and an exception of another type is not caught here and fails the test.
    auto refused = [](auto&& fn) {
        try {
            fn();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what()) == "注册时间管理函数参数有误！";
        }
        return false;
    };
    // A delay must be above 0, a handler must be set and a loop may not be negative. Loop 0 is
    // valid and repeats without end, so it is not among the refused values.
    EXPECT_TRUE(refused([&] { timers.setInterval(0, ok, 0, {}); }));
    EXPECT_TRUE(refused([&] { timers.setInterval(-1, ok); }));
    EXPECT_TRUE(refused([&] { timers.setInterval(1, none); }));
    EXPECT_TRUE(refused([&] { timers.setInterval(1, ok, -1, {}); }));
    EXPECT_TRUE(refused([&] { timers.setIntervalByRealTime(1, ok, -1, {}); }));
    EXPECT_TRUE(refused([&] { timers.setTimeOut(none, 1, {}); }));
    EXPECT_TRUE(refused([&] { timers.setTimeOutByRealTime(ok, 0, {}); }));
    EXPECT_TRUE(timers.Timers().empty());
}

// A handler that removes a timer later in the walk, and one that replaces its own.
struct Remover {
    TimerTypeManager* timers;
    TimerAction victim;
    int fired = 0;
    void Tick() {
        ++fired;
        timers->Remove(victim);
    }
    void Again() {
        ++fired;
        // Registers the handler that is running, so the walk has to cope with its current record
        // being restarted during the call.
        timers->setInterval(10, TimerAction(this, &Remover::Again));
    }
};

TEST_F(TimerTest, WalkGoesLastToFirstAndSkipsWhatLeft) {
    std::vector<std::string> log;
    Probe a{&log, "a"}, b{&log, "b"};
    timers.setInterval(1, TimerAction(&a, &Probe::Tick), 0, {});
    timers.setInterval(1, TimerAction(&b, &Probe::Tick), 0, {7});
    At(1);
    // b was added last and runs first. The numbers are argument counts: one for {7}, none for {}.
    EXPECT_EQ(log, (std::vector<std::string>{"b:1", "a:0"}));

    Probe victim;
    TimerTypeManager t2;
    t2.setInterval(1, TimerAction(&victim, &Probe::Tick), 0, {});
    Remover r{&t2, TimerAction(&victim, &Probe::Tick)};
    t2.setInterval(1, TimerAction(&r, &Remover::Tick));
    Remover self{&t2, {}};
    t2.setInterval(1, TimerAction(&self, &Remover::Again));
    // The places are victim 0, r 1 and self 2. self restarts its own record, then r removes the
    // victim before the walk gets to it, so the victim does not fire although it was due. self
    // then moves up to place 1.
    t2.Step(t0 + 1, r0 + 1);
    EXPECT_EQ(r.fired, 1);
    EXPECT_EQ(self.fired, 1);
    EXPECT_EQ(victim.fired, 0);
    ASSERT_EQ(t2.Timers().size(), 2u);
    EXPECT_EQ(t2.Timers()[1]->delay, 10);  // restarted in its own place
    t2.Step(t0 + 2, r0 + 2);
    // Its restart at 1 s set a delay of 10, so it is not due at 2 s.
    EXPECT_EQ(self.fired, 1);
}

TEST_F(TimerTest, RemoveByHandlerAndById) {
    Probe a, b;
    timers.setInterval(1, TimerAction(&a, &Probe::Tick), 0, {});
    timers.setTimeOut(TimerAction(&b, &Probe::Tick), 1, {});
    timers.Remove(TimerAction(&a, &Probe::Plain));  // no such timer: nothing
    EXPECT_EQ(timers.Timers().size(), 2u);
    timers.Remove(0);  // ids are never assigned: the last record goes
    ASSERT_EQ(timers.Timers().size(), 1u);
    // b was registered last and left with the call by id, so the record still here is the one for
    // a.
    timers.Remove(TimerAction(&a, &Probe::Tick));
    EXPECT_FALSE(timers.Has(TimerAction(&a, &Probe::Tick)));
}

}  // namespace
