#include "tests/support/Harness.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <random>

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/Resources.h"

namespace testsupport {
namespace {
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
    throw std::runtime_error("cannot create a temporary data folder");
}
}  // namespace

TestHarness::TestHarness(double unixStart) : dataDir_(MakeTempDir()), clock_(unixStart) {
    oldSink_ = Console::SetSink([this](Console::Level level, std::string_view line) {
        console_.push_back({level, std::string(line)});
        if (std::getenv("RIVERTOWN_TEST_ECHO")) Console::Write(level, line);
    });
    engine::Application::SetPersistentDataPath(dataDir_.string());
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::PlayerPrefs::Reload();
    engine::Resources::ClearCache();
    StartEngine();
}

TestHarness::~TestHarness() {
    engine_.reset();
    engine::Application::SetPersistentDataPath("");
    engine::PlayerPrefs::Reload();
    engine::Resources::ClearCache();
    Console::SetSink(oldSink_);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void TestHarness::StartEngine() {
    auto backend = std::make_unique<engine::HeadlessBackend>();
    backend->SetPacing(false);
    backend_ = backend.get();
    engine_ = std::make_unique<engine::Engine>(std::move(backend), &clock_);
}

void TestHarness::Restart() {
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

void TestHarness::Step(double seconds) {
    clock_.Advance(seconds);
    engine_->Frame();
}

engine::GameObject* TestHarness::Find(std::string_view path) const {
    if (path.find('/') != std::string_view::npos) return engine::GameObject::FindObject(path);
    for (int i = 0; i < engine_->rootCount(); ++i)
        if (engine_->GetRoot(i)->name() == path) return engine_->GetRoot(i);
    return nullptr;
}

bool TestHarness::ConsoleContains(std::string_view text) const {
    for (auto& l : console_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace testsupport
