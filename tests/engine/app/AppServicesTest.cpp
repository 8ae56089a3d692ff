/*
 * Runs the engine's application services against a test harness: saved preferences, random
 * numbers, folders and device identity, clipboard and screen, and pause and quit callbacks. The
 * services are reached through static calls, so a test that needs them creates its TestHarness
 * first, and the harness supplies the data folder, clock and console they use. Preferences are
 * checked through PlayerPrefs.json in that folder, with Restart or Reload between writing and
 * reading so that the values have to come from disk. The random test needs no harness, just a
 * seed.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <set>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "tests/support/Harness.h"

using engine::PlayerPrefs;

namespace {

// Opened in binary so that the comparison is byte for byte. A file that can't be opened reads as
// an empty string.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PlayerPrefsTest, ValuesSurviveARestart) {
    testsupport::TestHarness h;
    // An unset key gives back the default passed in. The defaults differ from the values stored
    // below, so a lost value shows.
    EXPECT_EQ(PlayerPrefs::GetInt("sz_music", 1), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sz_val", 0.3f), 0.3f);
    // No save call follows: the setters alone have to bring the values to disk.
    PlayerPrefs::SetInt("sz_music", 0);
    PlayerPrefs::SetFloat("sz_val", 0.7f);
    PlayerPrefs::SetString("name", "河边");
    PlayerPrefs::SetInt("gone", 5);
    PlayerPrefs::DeleteKey("gone");

    h.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("sz_music", 1), 0);
    // Compared exactly, unlike the default above: a float must come back from the file without
    // losing a bit.
    EXPECT_EQ(PlayerPrefs::GetFloat("sz_val", 0.3f), 0.7f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "河边");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);  // another type: the default
    // Writing goes through this temporary, and none may be left behind.
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "PlayerPrefs.json.tmp"));

    // Restarting again shows that the deletion reached the file and not just the values in memory.
    PlayerPrefs::DeleteAll();
    h.Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("sz_music"));
}

TEST(PlayerPrefsTest, ATextThatIsNotUtf8IsStoredReplaced) {
    testsupport::TestHarness h;
    // Split before the "b" because \xC3b would be read as one escape. Both \xFF and the lead byte
    // \xC3 without its continuation are invalid, and each becomes one U+FFFD.
    EXPECT_NO_THROW(PlayerPrefs::SetString("kongzhi",
                                           "a\xFF\xC3"
                                           "b"));
    // A later write stores the whole set again, so the odd text mustn't keep this value from being
    // saved.
    PlayerPrefs::SetInt("sz_music", 0);
    h.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("sz_music", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("kongzhi"), "a\uFFFD\uFFFDb");
}

TEST(PlayerPrefsTest, EachDamagedFileIsSetAsideAndPrefsStartEmpty) {
    testsupport::TestHarness h;
    const auto file = h.dataDir() / "PlayerPrefs.json";
    // Two damaged files in the same second, then a folder in the file's place.
    for (const char* text : {"{\"sz_music\": 0,", "[1, 2]"}) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Reload. The first is cut off, the second is valid JSON but not an object. The first even
        // names sz_music as 0, yet the default 1 has to come back.
        std::ofstream(file) << text;
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("sz_music", 1), 1) << text;
    }
    // The name is free at this point because the last Reload moved the damaged file away.
    std::filesystem::create_directory(file);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("sz_music", 1), 1);
    EXPECT_TRUE(h.ConsoleContains("damaged"));

    // Each kept under the time it was found, with a counter once that name is taken.
    const auto now = static_cast<std::time_t>(h.clock().UnixSeconds());
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &tm);
    const auto aside = h.dataDir() / (std::string("PlayerPrefs.json.damaged-") + stamp);
    // The damaged content is kept unchanged, so it can still be recovered by hand.
    EXPECT_EQ(ReadAll(aside), "{\"sz_music\": 0,");
    EXPECT_EQ(ReadAll(aside.string() + "-2"), "[1, 2]");
    EXPECT_TRUE(std::filesystem::is_directory(aside.string() + "-3"));

    // Setting the files aside must leave preferences writable, with a new file in the old place.
    PlayerPrefs::SetInt("sz_sound", 1);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("sz_sound"), 1);
}

TEST(PlayerPrefsTest, AFailedWriteKeepsTheOldFile) {
    testsupport::TestHarness h;
    PlayerPrefs::SetInt("a", 1);
    std::string before = ReadAll(h.dataDir() / "PlayerPrefs.json");
    // A folder under the temporary's name makes opening it for writing fail, while the real file
    // stays writable. A direct write to the real file would succeed and change it, which the last
    // check would notice.
    std::filesystem::create_directory(h.dataDir() /
                                      "PlayerPrefs.json.tmp");  // the temporary cannot be written
    PlayerPrefs::SetInt("a", 2);
    EXPECT_TRUE(h.ConsoleContains("cannot write preferences"));
    EXPECT_EQ(ReadAll(h.dataDir() / "PlayerPrefs.json"), before);
}

TEST(RandomTest, RangesAndSeed) {
    engine::Random::InitState(42);
    std::set<int> ints;
    // With three possible integers, 20000 draws practically can't miss one, so the set's size
    // shows that 2, 3 and 4 all occur. The upper end is excluded for integers but allowed for
    // floats.
    for (int i = 0; i < 20000; ++i) {
        int v = engine::Random::Range(2, 5);
        ASSERT_TRUE(v >= 2 && v < 5);
        ints.insert(v);
        float f = engine::Random::Range(0.0f, 1.0f);
        ASSERT_TRUE(f >= 0.0f && f <= 1.0f);
    }
    EXPECT_EQ(ints.size(), 3u);
    // An empty range gives its lower end instead of dividing by zero or failing.
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
    EXPECT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
    // The same seed has to repeat the sequence. The range is wide so that two equal draws are
    // unlikely to be chance.
    engine::Random::InitState(7);
    int a = engine::Random::Range(0, 1000000);
    engine::Random::InitState(7);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);
}

TEST(ApplicationTest, FoldersIdentityAndServices) {
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    std::string saved = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(engine::Application::DefaultPersistentDataPath(), "/tmp/xdg-test/rivertown");
    unsetenv("XDG_DATA_HOME");
    EXPECT_NE(engine::Application::DefaultPersistentDataPath().find("/.local/share/rivertown"),
              std::string::npos);
    if (!saved.empty()) setenv("XDG_DATA_HOME", saved.c_str(), 1);

    testsupport::TestHarness h;
    // With a harness running, its own data folder takes the place of the default path checked
    // above.
    EXPECT_EQ(engine::Application::persistentDataPath(), h.dataDir().string());
    EXPECT_EQ(engine::Application::platform(), engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(engine::Application::isMobilePlatform());
    std::string id = engine::SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Asked for a second time, the identifier has to be the same.
    EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), id);

    engine::Clipboard::SetText("邀请码");
    EXPECT_EQ(engine::Clipboard::GetText(), "邀请码");
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    EXPECT_TRUE(h.backend().keepScreenOn());
    EXPECT_EQ(engine::Screen::width(), 405);
}

class QuitWatcher : public engine::Component {
  public:
    // Must be set before the first callback, as the callbacks use it without a check.
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

TEST(ApplicationTest, PauseResumeAndQuitReachComponents) {
    testsupport::TestHarness h;
    std::vector<std::string> log;
    engine::GameObject::Create("W")->AddComponent<QuitWatcher>()->log = &log;
    h.Pause();
    h.Pause();  // a second pause changes nothing
    h.RunFrames(1);
    EXPECT_TRUE(h.engine().paused());
    h.Resume();
    h.RunFrames(1);
    // The frame after the call lets the request take effect before the log is read. That log holds
    // one entry per change, in order, although Pause was called twice.
    engine::Application::Quit();
    h.RunFrames(1);
    EXPECT_TRUE(h.engine().quitRequested());
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "quit"}));
}

}  // namespace
