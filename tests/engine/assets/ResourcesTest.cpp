/*
 * Writes a handful of small asset files into the harness's data directory, points the engine's
 * static resource API at them and checks what loading gives back. The tests go from the path rule,
 * through direct text and JSON loads, to typed loaders and requests that need frames to complete.
 * Because the asset folder is set through a static call, the fixture sets it before each test and
 * resets it after.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

using engine::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        assets = h.dataDir() / "assets";
        Write("GUI/Panel.json", R"({"name":"Panel"})");
        Write("GUI/Broken.json", "{nope");
        Write("Text/readme", "plain");
        Write("Text/note.txt", "with extension");
        Resources::SetAssetFolder(assets.string());
    }
    void TearDown() override { Resources::SetAssetFolder(""); }
    void Write(const std::string& rel, const std::string& text) {
        auto p = assets / rel;
        // An ofstream does not create folders, so without this the write would fail without a
        // word.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    testsupport::TestHarness h;
    std::filesystem::path assets;
};

TEST_F(ResourcesTest, PathRule) {
    // A name of three dots passes because it is neither the current nor the parent folder, while
    // GUI/.. fails although it would stay inside the asset folder.
    const std::pair<const char*, bool> cases[] = {
        {"GUI/UIHomePanel", true},
        {"AtlasUI/ItemIcon/101", true},
        {"Sound/sc/bg_music", true},
        {"a-b_c.d/e.json", true},
        {"...", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"GUI/../../x", false},
        {"GUI/..", false},
        {"./GUI", false},
        {"GUI//Panel", false},
        {"GUI/", false},
        {"GUI\\Panel", false},
        {"GUI/Pa nel", false},
        {"GUI/面板", false},
        {"C:/x", false},
        {"a/~b", false},
    };
    for (auto [path, ok] : cases) EXPECT_EQ(Resources::IsValidPath(path), ok) << '"' << path << '"';

    h.ClearConsole();
    // The refused path leads back to the readme that SetUp wrote, so the empty result comes from
    // the path rule and not from an absent file.
    EXPECT_FALSE(Resources::LoadText("../assets/Text/readme"));
    EXPECT_TRUE(h.ConsoleContains("refused asset path \"../assets/Text/readme\""));
}

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Text/readme"), "plain");
    EXPECT_EQ(Resources::LoadText("Text/note"), "with extension");
    EXPECT_EQ((*Resources::LoadJson("GUI/Panel"))["name"], "Panel");
    // Emptied here so that the silence checked below covers the missing load alone.
    h.ClearConsole();
    EXPECT_FALSE(Resources::LoadText("Text/missing"));
    EXPECT_TRUE(h.console().empty());  // a missing asset is silent
    EXPECT_FALSE(Resources::LoadJson("GUI/Broken"));
    EXPECT_TRUE(h.ConsoleContains("not valid JSON"));
}

struct Word {
    std::string text;
};

TEST_F(ResourcesTest, TypedLoadersAreCachedAndLoadAsyncCompletesLater) {
    int calls = 0;
    Resources::RegisterLoader<Word>([&](std::string_view path) -> std::shared_ptr<Word> {
        ++calls;
        auto t = Resources::LoadText(path);
        return t ? std::make_shared<Word>(Word{*t}) : nullptr;
    });
    auto a = Resources::Load<Word>("Text/readme");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "plain");
    // The same pointer and a call count still at 1 show that the second load came from the cache.
    EXPECT_EQ(Resources::Load<Word>("Text/readme"), a);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Resources::Load<Word>("Text/none"), nullptr);

    auto req = Resources::LoadAsync<Word>("Text/note");
    // Even with a loader that could answer at once, completion waits for a frame.
    EXPECT_FALSE(req->isDone());
    h.RunFrames(1);
    ASSERT_TRUE(req->ok());
    EXPECT_EQ(req->asset()->text, "with extension");
    auto missing = Resources::LoadAsync<Word>("Text/none");
    h.RunFrames(1);
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->ok());
    EXPECT_EQ(missing->asset(), nullptr);
    // a loader that throws still completes the request, with failure
    Resources::RegisterLoader<int>(
        [](std::string_view) -> std::shared_ptr<int> { throw std::runtime_error("boom"); });
    auto thrown = Resources::LoadAsync<int>("Text/readme");
    h.RunFrames(1);
    EXPECT_TRUE(thrown->isDone());
    EXPECT_NE(thrown->error().find("boom"), std::string::npos);
}

TEST_F(ResourcesTest, FetchAsyncCompletesOnALaterFrame) {
    auto ok = Resources::FetchAsync("Text/readme");
    auto missing = Resources::FetchAsync("Text/none");
    auto refused = Resources::FetchAsync("/etc/hostname");
    EXPECT_FALSE(ok->isDone());
    EXPECT_FALSE(refused->isDone());
    // Fetching takes an unknown number of frames, so this polls with a 1 ms sleep and gives up
    // after 500 rounds instead of hanging.
    for (int i = 0; i < 500 && !(ok->isDone() && missing->isDone()); ++i) {
        h.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(ok->bytes(), "plain");
    EXPECT_TRUE(missing->isDone());
    EXPECT_NE(missing->error().find("not found"), std::string::npos);
    EXPECT_NE(refused->error().find("refused"), std::string::npos);
}

}  // namespace
