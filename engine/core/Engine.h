#pragma once
// The engine: owns the root objects, the routines, the backend and the clocks, and runs the frame loop
// (one thread; nothing else runs game code). One Engine exists at a time (Engine::Instance()).
//
// Frame(), in this order:
//  1. sample the clocks (game time stops while paused);
//  2. deliver input and app events (listeners, Input state, OnApplicationPause/Quit), then run posted
//     tasks and pollers (HTTP polls itself this way), then the AfterInput hooks;
//  3. Start for new components, then Update of every enabled component of an active object, in tree
//     order (a snapshot taken at the start of the step); then the AfterUpdate hooks;
//  4. resume routines whose wait is over, in the order they were started;
//  5. the Triggers hooks (the scene layer's trigger enter/exit);
//  6. apply deferred destroys; the BeforeRender hooks; render (backend).
// While the app is paused steps 3 to 5 and rendering are skipped. While the engine holds (HoldAllBut)
// only what lies under the kept objects runs in steps 3 and 4 and gets the app's hooks, and step 5 is
// skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Events.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

class GameObject;
class Component;
namespace detail {
class RoutineScheduler;
}

enum class FramePhase { AfterInput, AfterUpdate, Triggers, BeforeRender };

class Engine {
  public:
    // backend nullptr: headless. clock nullptr: the system clock. The clock must outlive the engine.
    explicit Engine(std::unique_ptr<Backend> backend = nullptr, ClockSource* clock = nullptr);
    ~Engine();  // destroys every object (OnDisable/OnDestroy run) and ends every routine
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; throws std::logic_error when there is none.
    static Engine& Instance();
    static Engine* TryInstance();

    void Frame();
    // Runs frames until quit (or maxFrames frames, when >= 0), pacing them at the target frame rate.
    void Run(int64_t maxFrames = -1);

    bool paused() const { return paused_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool quitRequested() const { return quit_; }

    // Holds everything still for the rest of the engine's life except what lies under `kept` (a game
    // that must not move again before it quits): only components under a kept object get Start, Update,
    // OnApplicationPause and OnApplicationQuit, only their routines resume (the others wait), the
    // scene's trigger pass stops, and the event system hands presses, drags, the wheel and typing only
    // to elements under them. Clocks, posted tasks, pollers, destroys and drawing go on.
    void HoldAllBut(const std::vector<GameObject*>& kept);
    bool holding() const { return holding_; }
    // True while nothing is held, else when go lies under a kept object.
    bool Runs(const GameObject* go) const;
    Backend& backend() { return *backend_; }

    // Queues an event for step 2 of the next frame (tests, and code that fakes input).
    void PushEvent(InputEvent event);
    // Called in step 2 for every event, in the order added. Returns an id for RemoveEventListener.
    int AddEventListener(std::function<void(const InputEvent&)> listener);
    void RemoveEventListener(int id);

    // Runs once, in step 2 of the next frame (also when posted from step 2 itself).
    void Post(std::function<void()> task);
    // Called in step 2 of every frame until it returns true (polling outside work: HTTP, file reads).
    void AddPoller(std::function<bool()> poller);
    // Called every frame in the given phase. Returns an id for RemovePhaseHook.
    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    // Root objects in order.
    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int index) const;

    detail::RoutineScheduler& routines() { return *routines_; }

    // Called from GameObject/Component.
    void QueueDestroy(Object* obj);
    void QueueDestroy(Object* obj, float delaySeconds);
    void Retire(std::unique_ptr<Component> c);  // deleted at the end of the frame

  private:
    friend class GameObject;
    void SampleClocks();
    void DeliverEvents();
    void HandleAppEvent(const AppEvent& e);
    void UpdateComponents();
    void ApplyDestroys();
    void RunHooks(FramePhase phase);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    std::vector<Component*> ActiveComponents() const;

    std::unique_ptr<Backend> backend_;
    ClockSource* clock_;
    std::unique_ptr<detail::RoutineScheduler> routines_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::pair<Ref<Object>, double>> delayedDestroys_;  // (object, game time due)
    std::vector<std::unique_ptr<Component>> retired_;
    std::vector<InputEvent> events_;
    std::vector<std::pair<int, std::function<void(const InputEvent&)>>> listeners_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<bool()>> pollers_;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextId_ = 1;
    bool paused_ = false;
    bool quit_ = false;
    bool holding_ = false;
    std::vector<Ref<GameObject>> kept_;
    double startReal_ = 0, lastReal_ = 0;
    int targetFrameRate_ = 60;
};

}  // namespace engine
