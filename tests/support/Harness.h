#pragma once
// The test harness: a temporary data folder (removed at the end; it is the persistent data folder
// meanwhile), a headless engine on hand-driven clocks, frame stepping, objects by path and the console
// log's lines (set RIVERTOWN_TEST_ECHO=1 to see them on stderr too). The packaged asset folder is the
// build's (RIVERTOWN_ASSET_DIR); tests that need their own call Resources::SetAssetFolder.
//
//   testsupport::TestHarness h;
//   auto* go = engine::GameObject::Create("Root");
//   h.Step(0.5);                       // clocks +0.5 s, then one frame
//   h.RunFrames(3);                    // three frames of 1/60 s
//   h.RunSeconds(1.5);                 // frames of 1/60 s until 1.5 s of game time passed
//   EXPECT_TRUE(h.Tap("CanvasTop/AlertPanel/tipsBtnMode/tbbtn")) << h.TapMiss();
//   EXPECT_EQ(h.LabelText("CanvasTop/AlertPanel/tipsBtnMode/tbdesc"), "...");
//   EXPECT_TRUE(h.ConsoleContains("..."));
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "logger/Console.h"

namespace testsupport {

struct ConsoleLine {
    Console::Level level;
    std::string text;
};

class TestHarness {
  public:
    // The device clock starts at unixStart (default 2023-11-14 22:13:20 UTC).
    explicit TestHarness(double unixStart = 1700000000.0);
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::HeadlessBackend& backend() { return *backend_; }
    engine::ManualClock& clock() { return clock_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Frames of dt seconds each (clocks advanced before each frame).
    void RunFrames(int frames, double dt = 1.0 / 60.0);
    // Frames of 1/60 s until that much game time has passed.
    void RunSeconds(double gameSeconds);
    // Frames of 1/60 s until `done` holds or a real-time limit passes (for answers that come on another
    // thread, such as the loopback server's); whether it held. Roomy: sanitizer runs share the machine.
    bool RunFramesUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Clocks +seconds, then one frame.
    void Step(double seconds);
    void AdvanceReal(double seconds) { clock_.AdvanceReal(seconds); }
    void AdvanceDevice(double seconds) { clock_.AdvanceDevice(seconds); }
    void SetDeviceClock(double unixSeconds) { clock_.SetDevice(unixSeconds); }

    // App events, delivered in the next frame.
    void Pause() { engine_->PushEvent(engine::AppEvent{engine::AppEvent::Kind::Pause}); }
    void Resume() { engine_->PushEvent(engine::AppEvent{engine::AppEvent::Kind::Resume}); }
    void Quit() { engine_->PushEvent(engine::AppEvent{engine::AppEvent::Kind::Quit}); }

    // "Root/Child/Leaf" from a root object; nullptr when missing.
    engine::GameObject* Find(std::string_view path) const;

    // A player's tap on the object at path: a press and, a frame later, the release at its screen
    // position, through the event system. An interface element is tapped at the middle of its
    // rectangle, a scene object at the middle of its collider. True when the tap reached the object:
    // what takes the press is the object or lies inside it, and for a scene object no interface
    // element lies over it, and the engine does not hold it. False when something else takes it or the
    // object is held, missing or hidden (TapMiss() says which); the press and release are delivered all
    // the same unless it is missing.
    bool Tap(std::string_view path);
    const std::string& TapMiss() const { return tapMiss_; }
    // A tap on the input field at path, then the text as committed input through the event system
    // (what a keyboard or an IME delivers); false when the tap did not reach the field.
    bool Type(std::string_view path, const std::string& text);
    // What a press at a screen point would go to: the interface element that takes it (or the front
    // one), else the scene object under it; nullptr for nothing.
    engine::GameObject* TakerAt(engine::Vector2 screen) const;
    // A press and, a frame later, the release at a screen point.
    void TapAt(engine::Vector2 screen);
    // An object's path from its root, quoted ("nothing" for nullptr).
    static std::string PathText(const engine::GameObject* go);
    // The text of the label at path; "" when there is none.
    std::string LabelText(std::string_view path) const;

    // Every console line since the harness started (or ClearConsole).
    const std::vector<ConsoleLine>& console() const { return console_; }
    bool ConsoleContains(std::string_view text) const;
    void ClearConsole() { console_.clear(); }

    // Ends the engine (every object goes, as at quit) and starts a new one on the same data folder and
    // clocks: what a restart of the app looks like to the persistent files.
    void Restart();

  private:
    void StartEngine();

    std::filesystem::path dataDir_;
    engine::ManualClock clock_;
    std::unique_ptr<engine::Engine> engine_;
    engine::HeadlessBackend* backend_ = nullptr;
    std::vector<ConsoleLine> console_;
    Console::Sink oldSink_;
    std::string tapMiss_;
};

}  // namespace testsupport
