/*
 * Runs the frame as a fixed chain in which destruction comes late, so raw pointers gathered
 * earlier in the frame stay usable. QueueDestroy only flags and queues, ActiveComponents leaves
 * flagged entries out of later snapshots, and ApplyDestroys does the real work through DestroyNow.
 * Listeners, tasks, pollers and phase hooks run through Guarded from a copied or swapped-out list,
 * so they may register or remove others while running. The constructor resets the static Time and
 * Input state and sets g_instance last; the destructor clears it last, so hooks run during
 * teardown still reach the engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace detail {
void CallHook(Component& c, void (Component::*hook)(), const char* hookName);
std::string TypeName(const Component& c);
}  // namespace detail

namespace {
Engine* g_instance = nullptr;

// Logs whatever f throws and then returns normally, so one failing callback stops neither the
// callbacks after it nor the frame. A caller that needs a result must preset it, as the poller
// loop does.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Debug::LogError(std::string(what) + ": " + ex.what());
    } catch (...) {
        Debug::LogError(std::string(what) + ": unknown exception");
    }
}

// A function-local static is built on first use, so RegisterBackend works even from another file's
// static initialiser. std::less<> lets find take a string_view without building a string.
std::map<std::string, BackendFactory, std::less<>>& Backends() {
    static std::map<std::string, BackendFactory, std::less<>> table;
    return table;
}
}  // namespace

void RegisterBackend(std::string name, BackendFactory factory) {
    Backends()[std::move(name)] = std::move(factory);
}

// Registered factories are looked up first, so one registered as "headless" wins over the
// built-in. An unknown name gives nullptr, which the Engine constructor would accept as a request
// for headless; a caller that wants an error must test for it.
std::unique_ptr<Backend> CreateBackend(std::string_view name, const BackendOptions& options) {
    auto it = Backends().find(name);
    if (it != Backends().end()) return it->second(options);
    if (name == "headless") return std::make_unique<HeadlessBackend>(options);
    return nullptr;
}

std::vector<std::string> BackendNames() {
    std::vector<std::string> out{"headless"};
    for (auto& [n, f] : Backends())
        if (n != "headless") out.push_back(n);
    return out;
}

Engine::Engine(std::unique_ptr<Backend> backend, ClockSource* clock)
    : backend_(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()), clock_(clock) {
    // Thrown before any static state is touched. No destructor runs for an object whose
    // constructor throws, so the engine already running keeps its clock, input state and
    // g_instance.
    if (g_instance) throw std::logic_error("only one Engine may exist at a time");
    Time::SetClockSource(clock_);
    Time::time_ = Time::delta_ = Time::real_ = 0;
    Time::frame_ = 0;
    Input::position_ = Input::framePrev_ = {};
    for (int i = 0; i < 3; ++i) Input::held_[i] = false;
    Input::BeginFrame();
    startReal_ = lastReal_ = Time::clockSource().RealSeconds();
    routines_ = std::make_unique<detail::RoutineScheduler>();
    g_instance = this;
}

Engine::~Engine() {
    routines_->StopAll();
    // Hooks may make new objects while the tree goes; a few passes catch those, then it is cut.
    for (int pass = 0; pass < 8 && !roots_.empty(); ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (auto& r : roots_) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (GameObject* go = r.get()) DestroyNow(go);
    }
    // OnDisable and OnDestroy may have started routines since the first StopAll. The scheduler
    // itself must outlive the tree, because DestroyNow calls into it.
    routines_->StopAll();
    roots_.clear();
    retired_.clear();
    routines_.reset();
    Time::SetClockSource(nullptr);
    g_instance = nullptr;
}

Engine& Engine::Instance() {
    if (!g_instance) throw std::logic_error("no Engine is running");
    return *g_instance;
}

Engine* Engine::TryInstance() {
    return g_instance;
}

GameObject* Engine::GetRoot(int index) const {
    return index >= 0 && index < rootCount() ? roots_[static_cast<size_t>(index)].get() : nullptr;
}

void Engine::PushEvent(InputEvent event) {
    events_.push_back(std::move(event));
}

// Listeners and phase hooks draw on the same counter, so an id is unique across both lists and
// passing it to the wrong Remove function changes nothing.
int Engine::AddEventListener(std::function<void(const InputEvent&)> listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void Engine::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void Engine::Post(std::function<void()> task) {
    posted_.push_back(std::move(task));
}
void Engine::AddPoller(std::function<bool()> poller) {
    pollers_.push_back(std::move(poller));
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back({nextId_, phase, std::move(hook)});
    return nextId_++;
}

void Engine::RemovePhaseHook(int id) {
    std::erase_if(hooks_, [id](auto& h) { return h.id == id; });
}

// Works on a copy, so a hook can add or remove hooks without upsetting the loop. One removed by an
// earlier hook still runs this time, and one added now waits for the next run of its phase.
void Engine::RunHooks(FramePhase phase) {
    std::vector<Hook> hooks = hooks_;
    for (auto& h : hooks)
        if (h.phase == phase) Guarded("frame hook", h.fn);
}

void Engine::HoldAllBut(const std::vector<GameObject*>& kept) {
    holding_ = true;
    kept_.clear();
    for (GameObject* go : kept)
        if (go) kept_.emplace_back(go);
}

// Walks from go up to its root and succeeds at the first kept object, so a kept object counts as
// lying under itself. While holding, a null go gives false, and a kept object that has died
// matches nothing.
bool Engine::Runs(const GameObject* go) const {
    if (!holding_) return true;
    for (; go; go = go->parent())
        for (const auto& k : kept_)
            if (k.get() == go) return true;
    return false;
}

void Engine::Frame() {
    SampleClocks();
    DeliverEvents();
    if (!paused_) {
        UpdateComponents();
        RunHooks(FramePhase::AfterUpdate);
        if (holding_)
            routines_->ResumeReady([this](const Component* c) { return c && Runs(c->gameObject()); });
        else
            routines_->ResumeReady();
        if (!holding_) RunHooks(FramePhase::Triggers);
    }
    // Runs even while paused, so objects destroyed by a task or a pause handler still go. Only
    // DeliverEvents changes paused_, so a Pause event already suppresses updates and rendering in
    // the frame that delivers it.
    ApplyDestroys();
    retired_.clear();
    if (!paused_) {
        RunHooks(FramePhase::BeforeRender);
        backend_->Render(*this);
    }
}

void Engine::Run(int64_t maxFrames) {
    for (int64_t n = 0; !quit_ && (maxFrames < 0 || n < maxFrames); ++n) {
        Frame();
        if (!quit_) backend_->WaitForNextFrame(targetFrameRate_);
    }
}

// lastReal_ advances during a pause too, so the paused time never arrives as one big step. With
// frames at 10.0 s (paused) and 10.1 s (Resume delivered), the second still gets delta 0, because
// clocks are sampled before events; a third at 10.2 s gets 0.1. A clock that steps back gives a
// delta of 0, not a negative one.
void Engine::SampleClocks() {
    double now = Time::clockSource().RealSeconds();
    double d = now - lastReal_;
    if (d < 0) d = 0;
    lastReal_ = now;
    Time::real_ = now - startReal_;
    Time::delta_ = paused_ ? 0 : d;
    if (!paused_) Time::time_ += d;
    ++Time::frame_;
}

void Engine::DeliverEvents() {
    Input::BeginFrame();
    std::vector<InputEvent> batch;
    batch.swap(events_);
    backend_->PollEvents(batch);
    for (auto& ev : batch) {
        if (auto* p = std::get_if<PointerEvent>(&ev)) {
            Input::position_ = p->position;
            // held_ keeps the latest state while down_ and up_ collect edges: a Down and an Up of
            // one button in the same batch leave held_ false but both edges true, so a quick click
            // is not lost.
            if (Input::Valid(p->button) && p->kind != PointerEvent::Kind::Move) {
                bool down = p->kind == PointerEvent::Kind::Down;
                Input::held_[p->button] = down;
                (down ? Input::down_ : Input::up_)[p->button] = true;
            }
        } else if (auto* w = std::get_if<WheelEvent>(&ev)) {
            Input::scroll_ = Input::scroll_ + Vector2(w->dx, w->dy);
        } else if (auto* a = std::get_if<AppEvent>(&ev)) {
            HandleAppEvent(*a);
        }
        // Listeners run after Input is updated for this event and see the new state. The copy is
        // made per event, so a listener removed during one event may still get that event but not
        // the next.
        auto listeners = listeners_;
        for (auto& [id, fn] : listeners) Guarded("event listener", [&] { fn(ev); });
    }
    std::vector<std::function<void()>> tasks;
    // Swapping the list out first means a task that posts another leaves it for the next frame
    // instead of extending this loop.
    tasks.swap(posted_);
    for (auto& t : tasks) Guarded("posted task", t);
    std::vector<std::function<bool()>> polls;
    polls.swap(pollers_);
    std::vector<std::function<bool()>> keep;
    for (auto& p : polls) {
        // Starts as true so that a poller that throws is dropped after one log line instead of
        // failing again every frame.
        bool done = true;
        Guarded("poller", [&] { done = p(); });
        if (!done) keep.push_back(std::move(p));
    }
    // Pollers added while the loop ran landed in the emptied pollers_; they go behind the
    // unfinished ones, which keeps the order of registration.
    keep.insert(keep.end(), std::make_move_iterator(pollers_.begin()),
                std::make_move_iterator(pollers_.end()));
    pollers_ = std::move(keep);
    RunHooks(FramePhase::AfterInput);
}

void Engine::HandleAppEvent(const AppEvent& e) {
    switch (e.kind) {
        case AppEvent::Kind::Pause:
        case AppEvent::Kind::Resume: {
            bool pause = e.kind == AppEvent::Kind::Pause;
            if (pause == paused_) return;
            paused_ = pause;
            for (Component* c : ActiveComponents())
                Guarded("OnApplicationPause", [&] { c->OnApplicationPause(pause); });
            break;
        }
        case AppEvent::Kind::Quit:
            if (quit_) return;
            quit_ = true;
            for (Component* c : ActiveComponents())
                detail::CallHook(*c, &Component::OnApplicationQuit, "OnApplicationQuit");
            break;
    }
}

// Depth-first with a stack; pushing in reverse makes the pop order tree order. For roots A
// (children B, C) and D the result visits A, B, C, D. An inactive or dying object cuts off its
// whole subtree. While holding, an object that may not run is still walked through, since a kept
// object can lie deeper, and everything below a kept one inherits its flag.
std::vector<Component*> Engine::ActiveComponents() const {
    std::vector<Component*> out;
    std::vector<std::pair<GameObject*, bool>> stack;  // (object, whether its parent runs)
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.emplace_back(it->get(), !holding_);
    while (!stack.empty()) {
        auto [n, parentRuns] = stack.back();
        stack.pop_back();
        if (!n->activeSelf_ || n->destroyPending_) continue;
        const bool runs = parentRuns || std::any_of(kept_.begin(), kept_.end(),
                                                    [n](const Ref<GameObject>& k) { return k.get() == n; });
        if (runs)
            for (auto& c : n->components_)
                if (c->onEnabled_ && !c->destroyPending_) out.push_back(c.get());
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
            stack.emplace_back(it->get(), runs);
    }
    return out;
}

// Two passes, so every Start in the snapshot comes before the first Update. Flags are read again
// before each call because an earlier hook may have disabled or destroyed the component. One that
// was disabled during the first pass stays unstarted, and the second pass skips it even if it was
// enabled again meanwhile.
void Engine::UpdateComponents() {
    std::vector<Component*> list = ActiveComponents();
    for (Component* c : list) {
        if (c->started_ || !c->onEnabled_ || c->IsBeingDestroyed()) continue;
        c->started_ = true;
        detail::CallHook(*c, &Component::Start, "Start");
    }
    for (Component* c : list) {
        if (!c->started_ || !c->onEnabled_ || c->IsBeingDestroyed()) continue;
        detail::CallHook(*c, &Component::Update, "Update");
    }
}

// Queues each object or component at most once, since a repeated call finds destroyPending_ set.
// The flag works at once: ActiveComponents and GetComponent skip the target although it still
// exists until ApplyDestroys.
void Engine::QueueDestroy(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->gameObject_ && c == c->gameObject_->transform()) {
            Debug::LogError("the transform of \"" + c->name() + "\" cannot be destroyed; destroy the object");
            return;
        }
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
    }
    destroyQueue_.emplace_back(obj);
}

void Engine::QueueDestroy(Object* obj, float delaySeconds) {
    if (delaySeconds <= 0) return QueueDestroy(obj);
    // The due time is in game time, so a pause stretches the delay: asked at 10.0 with a delay of
    // 2, it falls due in the first frame whose game time is 12.0 or more.
    delayedDestroys_.emplace_back(Ref<Object>(obj), Time::timeAsDouble() + delaySeconds);
}

void Engine::Retire(std::unique_ptr<Component> c) {
    // Marked dead at once, but the memory stays until Frame clears retired_, so snapshots taken
    // earlier in the frame can still hold the pointer.
    c->controlBlock()->alive = false;
    retired_.push_back(std::move(c));
}

void Engine::ApplyDestroys() {
    if (!delayedDestroys_.empty()) {
        auto due = std::move(delayedDestroys_);
        delayedDestroys_.clear();
        // Entries whose object has died are dropped, due ones join destroyQueue_ and go in this
        // same call, and the rest are put back in their old order.
        for (auto& [ref, when] : due) {
            if (!ref) continue;
            if (Time::timeAsDouble() >= when)
                QueueDestroy(ref.get());
            else
                delayedDestroys_.emplace_back(std::move(ref), when);
        }
    }
    // OnDestroy handlers may destroy more; a bounded number of rounds keeps a cycle from hanging.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        // What handlers queue during this round lands in the emptied destroyQueue_ and is handled
        // in the next round. Anything left after the last round waits for the next frame.
        batch.swap(destroyQueue_);
        for (auto& r : batch) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else
                DestroyNow(static_cast<Component*>(o));
        }
    }
}

void Engine::DestroyNow(GameObject* go) {
    std::vector<GameObject*> nodes;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* n = stack.back();
        stack.pop_back();
        nodes.push_back(n);
        n->destroyPending_ = true;
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
    std::vector<Ref<Component>> comps;
    for (GameObject* n : nodes)
        for (auto& c : n->components_) comps.emplace_back(c.get());
    // OnDisable runs over the whole subtree before the first OnDestroy, so no OnDestroy sees a
    // sibling or child still enabled. onEnabled_ is cleared before the call so the hook is not
    // repeated, and a component that never woke gets no OnDestroy.
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        c->destroyPending_ = true;
        if (c->routineStarted_) routines_->StopAll(c);
        if (c->onEnabled_) {
            c->onEnabled_ = false;
            detail::CallHook(*c, &Component::OnDisable, "OnDisable");
        }
    }
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->awoken_) detail::CallHook(*c, &Component::OnDestroy, "OnDestroy");
    Ref<GameObject> alive(go);
    if (!alive) return;
    // Detach takes the subtree out of its sibling list first; the local owner then frees it on
    // return, when no list refers to it.
    std::unique_ptr<GameObject> owned = go->Detach();
}

void Engine::DestroyNow(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->routineStarted_) routines_->StopAll(c);
    Ref<Component> alive(c);
    if (c->onEnabled_) {
        c->onEnabled_ = false;
        detail::CallHook(*c, &Component::OnDisable, "OnDisable");
    }
    if (alive && c->awoken_) detail::CallHook(*c, &Component::OnDestroy, "OnDestroy");
    if (!alive || !go) return;
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Moved out and erased before it is freed at the end of this block, so the component's
            // destructor does not find itself in the list. The erase invalidates the iterator,
            // hence the break.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            break;
        }
}

}  // namespace engine
