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
//   EXPECT_TRUE(h.ConsoleContains("..."));
#include <filesystem>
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
};

}  // namespace testsupport
