/*
 * Builds an engine over a headless backend, a temporary folder and a manual clock, and drives it
 * frame by frame. Each helper that runs frames advances the clock first and then calls the
 * engine's Frame, and input is queued so that the frame run next delivers it. The data path,
 * preferences, resource cache and console sink are set through static calls, so the constructor
 * sets them up and the destructor resets them; keep one harness alive at a time.
 */
#include "tests/support/Harness.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/EventSystem.h"

namespace testsupport {
namespace {
// The process id separates test programs running side by side and the counter separates harnesses
// within one; the random part avoids folders left by earlier runs. create_directory returns false
// for a folder that exists, so a taken name leads to another attempt and a folder is not shared.
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = std::filesystem::temp_directory_path() /
                 ("rivertown-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
                  std::to_string(rd() % 100000));
        std::error_code ec;
        if (std::filesystem::create_directory(p, ec)) return p;
    }
    // This leaves the constructor's initialiser list before the sink or any path has changed, so
    // nothing has to be undone.
    throw std::runtime_error("cannot create a temporary data folder");
}
}  // namespace

TestHarness::TestHarness(double unixStart) : dataDir_(MakeTempDir()), clock_(unixStart) {
    // The sink captures this, so the destructor has to put the old one back before the harness is
    // gone.
    oldSink_ = Console::SetSink([this](Console::Level level, std::string_view line) {
        console_.push_back({level, std::string(line)});
        // Straight to stderr: writing through Console would come back into this very sink.
        if (std::getenv("RIVERTOWN_TEST_ECHO")) {
            const char* tag = level == Console::Level::Info      ? ""
                              : level == Console::Level::Warning ? "[warn] "
                                                                 : "[error] ";
            std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
        }
    });
    engine::Application::SetPersistentDataPath(dataDir_.string());
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    // Reloaded only after the data path has changed, so that the preferences belong to the new
    // folder.
    engine::PlayerPrefs::Reload();
    engine::Resources::ClearCache();
    StartEngine();
}

TestHarness::~TestHarness() {
    // The engine goes first, while its clock, the sink and the data folder still exist. Left to
    // member order, console_ would be destroyed before the engine, and a line logged during
    // shutdown would have nowhere to go.
    engine_.reset();
    engine::Application::SetPersistentDataPath("");
    engine::PlayerPrefs::Reload();
    engine::Resources::ClearCache();
    Console::SetSink(oldSink_);
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

// backend_ points into the object the engine owns. References taken from engine() or backend()
// before a Restart() are therefore dangling after it.
void TestHarness::StartEngine() {
    auto backend = std::make_unique<engine::HeadlessBackend>();
    backend->SetPacing(false);
    backend_ = backend.get();
    engine_ = std::make_unique<engine::Engine>(std::move(backend), &clock_);
}

void TestHarness::Restart() {
    // Reset explicitly, since assigning the new engine directly would construct it while the old
    // one was still alive.
    engine_.reset();
    engine::PlayerPrefs::Reload();
    engine::Resources::ClearCache();
    StartEngine();
}

void TestHarness::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        clock_.Advance(dt);
        engine_->Frame();
    }
}

// The limit is real time, while each turn moves the game clock by 1/60 s. The short sleep gives
// other threads a chance to deliver their answer.
bool TestHarness::RunFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, so a condition met by the last frame still counts; done must therefore bear
    // repeated calls.
    return done();
}

void TestHarness::Step(double seconds) {
    clock_.Advance(seconds);
    engine_->Frame();
}

void TestHarness::RunSeconds(double gameSeconds) {
    // Rounds up to whole frames: 1.5 s gives 90 and 0.51 s (30.6) gives 31. The small subtraction
    // keeps floating-point noise just above a whole number from adding a frame.
    RunFrames(static_cast<int>(std::ceil(gameSeconds * 60.0 - 1e-6)));
}

namespace {

std::string PathOf(const engine::GameObject* go) {
    if (!go) return "nothing";
    std::vector<const std::string*> names;
    for (; go; go = go->parent()) names.push_back(&go->name());
    std::string path = "\"";
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) path += '/';
        path += **it;
    }
    path += '"';
    return path;
}

// The object whose component takes a press on hit, as the event system chooses it (nearest upward).
engine::GameObject* PressTaker(engine::GameObject* hit) {
    // A hit on a picture inside a button climbs to the button. Disabled components are passed
    // over, so an enabled one further up can take the press.
    for (engine::GameObject* go = hit; go; go = go->parent())
        for (int i = 0; i < go->componentCount(); ++i) {
            engine::Component* c = go->GetComponentAt(i);
            auto* t = dynamic_cast<engine::PointerTarget*>(c);
            if (c && c->enabled() && t && t->TakesPress()) return go;
        }
    return nullptr;
}

}  // namespace

bool TestHarness::Tap(std::string_view path) {
    tapMiss_.clear();
    engine::GameObject* go = Find(path);
    if (!go) {
        tapMiss_ = std::string(path);
        tapMiss_ += " not found";
        return false;
    }
    // Layout must be current before rectangles are read, or changes made since the last frame
    // would put the tap in the wrong place.
    engine::EventSystem::LayoutPass();
    engine::Vector2 at;
    engine::GameObject* taker = nullptr;
    std::vector<engine::Graphic*> hits;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform())) {
        engine::Rect r = rt->WorldRect();
        at = {r.x + r.width / 2, r.y + r.height / 2};
        hits = engine::EventSystem::RaycastAll(at);
        engine::GameObject* front = hits.empty() ? nullptr : hits.front()->gameObject();
        taker = PressTaker(front);
        if (!taker) taker = front;
    } else {
        auto* col = go->GetComponent<engine::Collider2D>();
        engine::Camera* cam = engine::Camera::main();
        if (!col || !cam) {
            tapMiss_ = PathOf(go);
            tapMiss_ += " has no collider or there is no camera";
            return false;
        }
        engine::Rect b = col->WorldBounds();
        engine::Vector3 s = cam->WorldToScreenPoint({b.x + b.width / 2, b.y + b.height / 2, 0});
        at = {s.x, s.y};
        hits = engine::EventSystem::RaycastAll(at);
        // Interface elements lie in front, so the scene is asked only when no graphic is hit.
        taker = hits.empty() ? engine::SceneSystem::ObjectAt(at) : hits.front()->gameObject();
    }
    // The taker may be the object or a descendant, not an ancestor. Naming a plain label inside a
    // button therefore misses: the button takes the press and is not inside the label.
    bool reached = go->activeInHierarchy() && taker && taker->IsChildOf(go);
    if (!reached) {
        tapMiss_ = PathOf(go);
        tapMiss_ += go->activeInHierarchy() ? " lies under " + PathOf(taker) : std::string(" is hidden");
    } else if (!engine_->Runs(taker)) {
        reached = false;
        tapMiss_ = PathOf(go) + " is held by the engine";
    }
    // The result and message are settled by now, because the handlers run in these two frames may
    // destroy or hide the objects involved.
    engine_->PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Down, at, 0});
    RunFrames(1);
    engine_->PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Up, at, 0});
    RunFrames(1);
    return reached;
}

bool TestHarness::Type(std::string_view path, const std::string& text) {
    const bool reached = Tap(path);
    // The text is sent even after a miss, and then goes to whatever accepts input at that moment.
    engine_->PushEvent(engine::TextInputEvent{text});
    RunFrames(1);
    return reached;
}

engine::GameObject* TestHarness::TakerAt(engine::Vector2 screen) const {
    engine::EventSystem::LayoutPass();
    auto hits = engine::EventSystem::RaycastAll(screen);
    if (hits.empty()) return engine::SceneSystem::ObjectAt(screen);
    engine::GameObject* front = hits.front()->gameObject();
    engine::GameObject* taker = PressTaker(front);
    return taker ? taker : front;
}

void TestHarness::TapAt(engine::Vector2 screen) {
    engine_->PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Down, screen, 0});
    RunFrames(1);
    engine_->PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Up, screen, 0});
    RunFrames(1);
}

std::string TestHarness::PathText(const engine::GameObject* go) {
    return PathOf(go);
}

std::string TestHarness::LabelText(std::string_view path) const {
    engine::GameObject* go = Find(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

engine::GameObject* TestHarness::Find(std::string_view path) const {
    // Without a slash only root objects are compared, and the first with that name wins; a child's
    // bare name is not found.
    if (path.find('/') != std::string_view::npos) return engine::GameObject::FindObject(path);
    for (int i = 0; i < engine_->rootCount(); ++i)
        if (engine_->GetRoot(i)->name() == path) return engine_->GetRoot(i);
    return nullptr;
}

bool TestHarness::ConsoleContains(std::string_view text) const {
    // Each line is searched by itself, so a text spread over two lines does not match.
    for (auto& l : console_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace testsupport
