/*
 * Starts routines, records what each one waits for and continues it when that wait is over. A
 * timed, frame or predicate wait ends in a Suspend function, which stores the handle to resume and
 * the condition in the one state shared by a routine and its nested children. ResumeReady tests
 * these conditions and Resume continues the stored handle. Kill destroys the coroutine frames but
 * only marks the state dead; Sweep erases it once depth_ is back to zero, so indexes and
 * references stay valid while routine code runs.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "logger/Logger.h"

namespace engine::detail {

namespace {
struct NoWait {};
struct FrameWait {
    int64_t frame;
};
struct TimeWait {
    int64_t frame;
    double start;
    float seconds;
    bool realtime;
};
struct UntilWait {
    std::function<bool()> predicate;
};
using Wait = std::variant<NoWait, FrameWait, TimeWait, UntilWait>;
}  // namespace

struct RoutineState {
    uint64_t id = 0;
    // Kept apart from owner because a destroyed owner also reads as null; this tells a routine
    // that never had one from a routine that lost it.
    bool hasOwner = false;
    Ref<Component> owner;
    Routine routine;
    std::string name;
    // The innermost suspended coroutine. Resuming it directly skips the outer ones, which continue
    // through its final awaiter when it ends.
    std::coroutine_handle<> leaf;
    Wait wait;
    bool running = false;
    bool dead = false;
    bool stopRequested = false;
};

namespace {
// The pointer is set by Start for the outermost routine and by NestedAwaiter for a nested one.
RoutineState& StateOf(RoutinePromiseBase& p) {
    if (!p.state) throw std::logic_error("a routine was resumed outside the engine's scheduler");
    return *p.state;
}
}  // namespace

void SuspendNextFrame(RoutinePromiseBase& p, std::coroutine_handle<> h) {
    auto& s = StateOf(p);
    s.leaf = h;
    s.wait = FrameWait{Time::frameCount()};
}

void SuspendSeconds(RoutinePromiseBase& p, std::coroutine_handle<> h, float seconds, bool realtime) {
    auto& s = StateOf(p);
    s.leaf = h;
    s.wait = TimeWait{Time::frameCount(), realtime ? Time::realtimeAsDouble() : Time::timeAsDouble(), seconds,
                      realtime};
}

void SuspendUntil(RoutinePromiseBase& p, std::coroutine_handle<> h, std::function<bool()> predicate) {
    auto& s = StateOf(p);
    s.leaf = h;
    s.wait = UntilWait{std::move(predicate)};
}

// Cuts at the first parenthesis, then drops everything up to the last space: "engine::Routine
// Panel::FadeOut(float)" becomes "Panel::FadeOut".
std::string RoutineName(const char* signature) {
    std::string s(signature ? signature : "");
    auto paren = s.find('(');
    if (paren != std::string::npos) s.resize(paren);
    auto space = s.rfind(' ');
    if (space != std::string::npos) s.erase(0, space + 1);
    for (std::string anon = "{anonymous}::"; s.find(anon) != std::string::npos;)
        s.erase(s.find(anon), anon.size());
    return s.empty() ? std::string("routine") : s;
}

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

namespace {
void LogFailure(const std::string& name, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        Logger::LogError("Routine " + name + " ended by an exception", ex);
    } catch (...) {
        Logger::LogError("Routine " + name + " ended by an unknown exception");
    }
}

bool OwnerGone(const RoutineState& s) {
    if (!s.hasOwner) return false;
    Component* c = s.owner.get();
    return !c || c->IsBeingDestroyed();
}
}  // namespace

Coroutine RoutineScheduler::Start(Component* owner, Routine routine, std::string name) {
    if (!routine) return Coroutine();
    auto st = std::make_unique<RoutineState>();
    RoutineState& s = *st;
    static uint64_t nextId = 1;  // unique across engines, so a stale handle never names a new routine
    s.id = nextId++;
    s.hasOwner = owner != nullptr;
    s.owner = owner;
    s.name = name.empty() ? routine.name() : std::move(name);
    s.leaf = routine.h_;
    routine.h_.promise().state = &s;
    s.routine = std::move(routine);
    // Stored before the first run, since the routine may start or stop others meanwhile. The
    // vector may then reallocate, but s stays valid because the state is held by pointer.
    states_.push_back(std::move(st));
    Coroutine handle(s.id);
    Resume(s);
    return handle;
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.wait = NoWait{};
    s.running = true;
    ++depth_;
    s.leaf.resume();  // exceptions are caught by the promises
    --depth_;
    s.running = false;
    // The outermost routine decides whether all is over; the leaf may be a nested one that has
    // ended while its parent went on to another wait.
    auto& top = s.routine.h_;
    if (top.done()) {
        if (top.promise().error) LogFailure(s.name, top.promise().error);
        Kill(s);
    } else if (s.stopRequested) {
        Kill(s);
    }
}

void RoutineScheduler::Kill(RoutineState& s) {
    if (s.dead) return;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a routine that stops
    // itself runs on to its next wait, where Resume kills it.
    if (s.running) {
        s.stopRequested = true;  // ended once it suspends
        return;
    }
    s.dead = true;
    s.wait = NoWait{};
    // Moved out after dead is set, so destructors of the routine's locals that call back into Kill
    // find nothing left to do.
    Routine doomed = std::move(s.routine);  // destroys the frames (nested ones with it)
}

void RoutineScheduler::Stop(uint64_t id) {
    for (auto& s : states_)
        if (s->id == id) Kill(*s);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->hasOwner && states_[i]->owner.get() == owner) Kill(*states_[i]);
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < states_.size(); ++i) Kill(*states_[i]);
    Sweep();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    return std::any_of(states_.begin(), states_.end(),
                       [id](auto& s) { return s->id == id && !s->dead && !s->stopRequested; });
}

int RoutineScheduler::count() const {
    return static_cast<int>(
        std::count_if(states_.begin(), states_.end(), [](auto& s) { return !s->dead && !s->stopRequested; }));
}

void RoutineScheduler::ResumeReady(const std::function<bool(const Component*)>& runs) {
    const int64_t frame = Time::frameCount();
    const size_t n = states_.size();  // routines started during this step wait for the next one
    ++depth_;                         // no sweeping while walking by index
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        if (s.dead || s.running) continue;
        if (OwnerGone(s)) {
            Kill(s);
            continue;
        }
        // The filter gets nullptr for a routine without an owner. A routine it refuses keeps its
        // wait and is tested again in the next step.
        if (runs && !runs(s.owner.get())) continue;
        bool ready = false;
        if (auto* f = std::get_if<FrameWait>(&s.wait)) {
            ready = frame > f->frame;
        } else if (auto* t = std::get_if<TimeWait>(&s.wait)) {
            double now = t->realtime ? Time::realtimeAsDouble() : Time::timeAsDouble();
            // The frame test makes even a zero wait last until a later frame. Narrowing to float
            // matters: 0.1f is slightly above the double 0.1, so an elapsed 0.1 would otherwise
            // fall short of a 0.1f wait.
            ready = frame > t->frame && static_cast<float>(now - t->start) >= t->seconds;
        } else if (auto* u = std::get_if<UntilWait>(&s.wait)) {
            try {
                ready = u->predicate();
            } catch (...) {
                // The predicate runs outside the coroutine here, so a try block in the routine
                // does not see this exception.
                LogFailure(s.name, std::current_exception());
                Kill(s);
                continue;
            }
        }
        if (ready) Resume(s);
    }
    --depth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (depth_ > 0) return;
    std::erase_if(states_, [](auto& s) { return s->dead; });
}

}  // namespace engine::detail

namespace engine {

std::string Routine::name() const {
    return h_ ? detail::RoutineName(h_.promise().function) : "routine";
}

bool Coroutine::isRunning() const {
    Engine* e = Engine::TryInstance();
    return e && id_ != 0 && e->routines().IsRunning(id_);
}

}  // namespace engine
