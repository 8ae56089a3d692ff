/*
 * Exercises the platform services on a harness that advances time in steps, so delays can be
 * checked without real waiting. A request is started, frames are run, and the result or callback
 * is inspected; answers are expected in a later frame, not within the call. Settings decide
 * whether a service succeeds, fails or stays silent, and tests replace them midway to reach each
 * outcome. Core has to be initialised before the services are useful, which the shared fixture
 * does.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/EventSystem.h"
#include "platform/Account.h"
#include "platform/Ads.h"
#include "platform/CallLog.h"
#include "platform/Compliance.h"
#include "platform/Core.h"
#include "platform/Review.h"
#include "platform/Settings.h"
#include "platform/VideoOverlay.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace platform;
using platform_test::OverlayChild;
using platform_test::RunFor;
using platform_test::RunUntil;
using platform_test::Tap;

namespace {

// A file that can't be opened gives an empty string, so a search in the result simply finds
// nothing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts each test with an initialised Core. Tests that need a different outcome replace the
// settings themselves.
class Stand : public platform_test::PlatformReset {
  protected:
    void SetUp() override {
        CoreOptions core{"abc123", "token", false, Region::MainlandChina, Language::SimplifiedChinese};
        Core::Initialise(core, ComplianceOptions{true, true});
    }
    testsupport::TestHarness h;
};

// ---- settings ----

class SettingsTest : public ::testing::Test {
  protected:
    // Environment variables outlive a test. A login value left over from outside would override
    // the default and the file, so it is cleared before as well as after.
    void SetUp() override { unsetenv("RIVERTOWN_PLATFORM_LOGIN"); }
    void TearDown() override {
        unsetenv("RIVERTOWN_PLATFORM_LOGIN");
        unsetenv("RIVERTOWN_PLATFORM_CLIENT_TOKEN");
    }
    // The temporary stream is closed at the end of its statement, so the file is complete when its
    // path is returned.
    std::string File(const std::string& text) {
        std::string p = (h.dataDir() / "settings.json").string();
        std::ofstream(p) << text;
        return p;
    }
    testsupport::TestHarness h;
};

// Each source names a different login outcome, so the result shows which one won: cancel from the
// file, fail from the environment, success from the option.
TEST_F(SettingsTest, TheOptionBeatsTheEnvironmentWhichBeatsTheFile) {
    const std::string file = File(R"({"platformLogin":"cancel","platformVideoCountdown":8})");
    EXPECT_EQ(Settings::Read("", {}).login, LoginOutcome::Success);  // the default: the happy path
    EXPECT_EQ(Settings::Read(file, {}).login, LoginOutcome::Cancel);
    EXPECT_DOUBLE_EQ(Settings::Read(file, {}).videoCountdown, 8);
    setenv("RIVERTOWN_PLATFORM_LOGIN", "fail", 1);
    EXPECT_EQ(Settings::Read(file, {}).login, LoginOutcome::Fail);
    EXPECT_EQ(Settings::Read(file, {"--platform-login", "success"}).login, LoginOutcome::Success);
    // The option may also be written with an equals sign, and an option that isn't the platform's
    // may stand before it. The environment still says fail here, so cancel can only come from the
    // option.
    EXPECT_EQ(Settings::Read(file, {"--data-dir", "/x", "--platform-login=cancel"}).login,
              LoginOutcome::Cancel);
}

// A rejected value leaves what a weaker source had set: the option's client id is refused and the
// file's stays. The environment's token contains spaces and is refused, so the default stays.
TEST_F(SettingsTest, BadValuesKeepTheEarlierOneAndSecretsStayOutOfTheLog) {
    const std::string file = File(R"({"platformClientId":"filevalue1","platformComplianceCode":"none"})");
    setenv("RIVERTOWN_PLATFORM_CLIENT_TOKEN", "has space secret", 1);
    auto v = Settings::Read(file, {"--platform-client-id", "UPPER-secret", "--platform-video-countdown", "0",
                                   "--platform-nonsense=hidden-value", "--platform-login"});
    EXPECT_EQ(v.clientId, "filevalue1");
    EXPECT_EQ(v.clientToken, SettingsValues{}.clientToken);
    // The word none in place of a compliance code means that no answer comes at all.
    EXPECT_FALSE(v.complianceAnswers);
    EXPECT_DOUBLE_EQ(v.videoCountdown, 5);  // a video must run at least a second
    EXPECT_EQ(v.login, LoginOutcome::Success);
    EXPECT_TRUE(h.ConsoleContains("\"client-id\""));
    EXPECT_TRUE(h.ConsoleContains("unknown platform option --platform-nonsense"));
    EXPECT_TRUE(h.ConsoleContains("--platform-login needs a value"));
    // Warnings may name an option but must not repeat its value. This holds for unknown options
    // too, so the text after the equals sign is left out.
    for (const auto& line : h.console()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("hidden-value"), std::string::npos) << line.text;
    }
}

// Reading a directory as a file must end in a warning and not an exception, and the environment
// must still be applied afterwards.
TEST_F(SettingsTest, AFolderInTheFilesPlaceIsAWarningAndTheOtherSettingsApply) {
    const std::filesystem::path folder = h.dataDir() / "settings.json";
    std::filesystem::create_directories(folder);
    setenv("RIVERTOWN_PLATFORM_LOGIN", "cancel", 1);
    SettingsValues v;
    EXPECT_NO_THROW(v = Settings::Read(folder.string(), {}));
    EXPECT_EQ(v.login, LoginOutcome::Cancel);
    EXPECT_TRUE(h.ConsoleContains("settings.json cannot be read ("));
}

// ---- account ----

TEST_F(Stand, LoginStoresTheAccountForTheNextStartAndLogoutForgetsIt) {
    // Having no stored account is a normal answer: the query succeeds and its account is empty.
    auto none = AccountService::GetCurrentAccount();
    EXPECT_FALSE(none->isDone());  // never in the calling frame
    ASSERT_TRUE(RunUntil(h, [&] { return none->isDone(); }));
    EXPECT_TRUE(none->ok());
    EXPECT_FALSE(none->account());

    auto login = AccountService::LoginWithScopes({"public_profile"});
    // The first step ends at 0.2 s, before the 0.3 s delay, and the second at 0.4 s, after it.
    h.Step(0.2);
    EXPECT_FALSE(login->isDone());  // account-delay 0.3 s
    h.Step(0.2);
    ASSERT_TRUE(login->ok());
    EXPECT_EQ(login->account()->unionId, "standin-union-0001");
    EXPECT_EQ(login->account()->name, "旅人");
    EXPECT_EQ(CallLog::LastArgs("account.loginWithScopes"), "public_profile");
    // The account has to be on disk, because after the restart the file is what the next query can
    // find it by.
    EXPECT_NE(ReadAll(AccountService::AccountFilePath()).find("standin-union-0001"), std::string::npos);

    h.Restart();  // the next start finds it
    // Core is initialised again after the restart, before the account is asked for.
    Core::Initialise({"abc123", "token"});
    auto again = AccountService::GetCurrentAccount();
    ASSERT_TRUE(RunUntil(h, [&] { return again->isDone(); }));
    ASSERT_TRUE(again->account());
    EXPECT_EQ(again->account()->unionId, "standin-union-0001");

    // Logging out removes the file and also leaves no stored account to be returned.
    AccountService::Logout();
    EXPECT_FALSE(std::filesystem::exists(AccountService::AccountFilePath()));
    EXPECT_FALSE(AccountService::StoredAccount());
}

// A cancelled login reports both the cancelled flag and an error text, while a failed one gives
// the configured text without the flag. The query and the login have separate settings, so one can
// fail while the other succeeds.
TEST_F(Stand, LoginAndQueryOutcomes) {
    struct Case {
        const char* name;
        LoginOutcome login;
        bool queryFails;
        bool cancelled;
        std::string loginError;  // empty: success
        std::string queryError;
    };
    const Case cases[] = {
        {"cancel", LoginOutcome::Cancel, false, true, "cancelled", ""},
        {"fail", LoginOutcome::Fail, false, false, "server busy", ""},
        {"query fails", LoginOutcome::Success, true, false, "", "offline"},
    };
    for (const Case& c : cases) {
        SettingsValues s;
        s.login = c.login;
        s.loginError = "server busy";
        s.accountQueryFails = c.queryFails;
        s.accountQueryError = "offline";
        Settings::Set(s);
        // Both requests are pending at the same time, and the test waits until both have finished.
        auto query = AccountService::GetCurrentAccount();
        auto login = AccountService::LoginWithScopes({"public_profile"});
        ASSERT_TRUE(RunUntil(h, [&] { return query->isDone() && login->isDone(); })) << c.name;
        EXPECT_EQ(query->error(), c.queryError) << c.name;
        EXPECT_EQ(login->cancelled(), c.cancelled) << c.name;
        EXPECT_EQ(login->error(), c.loginError) << c.name;
        // The account file must exist exactly when the login succeeded, even if the query beside
        // it failed.
        EXPECT_EQ(std::filesystem::exists(AccountService::AccountFilePath()), c.loginError.empty()) << c.name;
        // Removes a file left by a successful login, so the next case starts without one.
        AccountService::Logout();
    }
}

// The JSON breaks off after its first key. The query still succeeds without an account, and the
// console tells why.
TEST_F(Stand, ADamagedAccountFileCountsAsNoAccount) {
    // No login has run in this test, so the folder for the file is created first.
    std::filesystem::create_directories(
        std::filesystem::path(AccountService::AccountFilePath()).parent_path());
    std::ofstream(AccountService::AccountFilePath()) << "{\"unionId\":";
    auto q = AccountService::GetCurrentAccount();
    ASSERT_TRUE(RunUntil(h, [&] { return q->isDone(); }));
    EXPECT_TRUE(q->ok());
    EXPECT_FALSE(q->account());
    EXPECT_TRUE(h.ConsoleContains("stored account is unreadable"));
}

// Uses no fixture, since the shared one would initialise Core. The state is static, so it is reset
// before the checks and again at the end for the tests that follow.
TEST(StandWithoutCore, ServicesAnswerNothingUsefulBeforeInitialise) {
    platform::Reset();
    testsupport::TestHarness h;
    auto login = AccountService::LoginWithScopes({"public_profile"});
    // The login still finishes, with an error, so a caller waiting for it isn't left hanging.
    ASSERT_TRUE(RunUntil(h, [&] { return login->isDone(); }));
    EXPECT_EQ(login->error(), "platform not initialised");
    int answers = 0;
    Compliance::RegisterCallback([&](int, const std::string&) { ++answers; });
    Compliance::Startup("u1");
    // Two seconds is well past the 0.5 s compliance delay, so a pending answer would have come by
    // now.
    RunFor(h, 2);
    EXPECT_EQ(answers, 0);
    Core::Initialise({"", "token"});  // no client id: not initialised
    EXPECT_FALSE(Core::IsInitialised());
    platform::Reset();
}

// ---- age compliance ----

TEST_F(Stand, ComplianceAnswersItsHandlerOrHoldsTheCodeUntilThereIsOne) {
    std::vector<int> codes;
    Compliance::Startup("u1");  // no handler yet
    // The answer falls due at 0.5 s with nobody to receive it. It is held and delivered once a
    // handler is registered.
    RunFor(h, 1);
    EXPECT_TRUE(codes.empty());
    Compliance::RegisterCallback([&](int code, const std::string&) { codes.push_back(code); });
    EXPECT_TRUE(codes.empty());  // a later frame
    h.Step(0.1);
    EXPECT_EQ(codes, (std::vector<int>{500}));

    SettingsValues s;
    s.complianceCode = 1030;
    Settings::Set(s);
    Compliance::Startup("u1");
    // 0.4 s is still short of the delay, and the next step brings it to 0.6 s. The configured code
    // reaches the handler unchanged.
    h.Step(0.4);
    EXPECT_EQ(codes.size(), 1u);  // compliance-delay 0.5 s
    h.Step(0.2);
    EXPECT_EQ(codes, (std::vector<int>{500, 1030}));

    Compliance::Startup("u1");
    // Leaving drops the pending answer. If it were still delivered, the count after the long wait
    // would be three and not two.
    Compliance::Exit();  // the session ends before its answer
    s.complianceAnswers = false;
    Settings::Set(s);
    Compliance::Startup("u1");  // and this one never answers
    RunFor(h, 60, 1);
    EXPECT_EQ(codes.size(), 2u);
    // The age range is a request of its own and is answered even while the compliance answers are
    // turned off.
    auto age = Compliance::GetAgeRange();
    ASSERT_TRUE(RunUntil(h, [&] { return age->isDone(); }));
    EXPECT_EQ(age->value(), 18);
}

// ---- ads ----

class Ads : public Stand {
  protected:
    // Waits for the first ready callback, so each test begins with a usable service and a count of
    // exactly one.
    void SetUp() override {
        Stand::SetUp();
        AdsConfig cfg{7, "Varnhold", "key", false, "1", "chan", "abc123"};
        AdsService::Initialise(cfg, PrivacyController{}, [this] { ++ready; });
        ASSERT_TRUE(RunUntil(h, [&] { return ready == 1; }));
    }
    // A loaded video that records its listener calls.
    std::shared_ptr<RewardVideo> Loaded() {
        auto v = AdsService::CreateRewardVideo({1, "{}", "r", 9, "123"});
        v->Load({[this](int code, const std::string&) { calls.push_back("error " + std::to_string(code)); },
                 [this] { calls.push_back("loaded"); }, nullptr});
        // Waits for loading to end, not for success. With a load failure configured it therefore
        // returns a failed video and records the error code.
        EXPECT_TRUE(RunUntil(h, [&] { return v->state() != RewardVideo::State::Loading; }));
        return v;
    }
    // The callbacks write into the fixture's shared list, so the order of events can be compared
    // as one sequence, even across several videos.
    RewardVideo::InteractionListener Listener() {
        RewardVideo::InteractionListener l;
        l.onShow = [this] { calls.push_back("show"); };
        l.onClose = [this] { calls.push_back("close"); };
        l.onSkip = [this] { calls.push_back("skip"); };
        l.onVideoComplete = [this] { calls.push_back("complete"); };
        l.onClick = [this] { calls.push_back("click"); };
        return l;
    }
    int ready = 0;
    // Loading adds an entry as well, so tests about showing clear the list after their videos are
    // loaded.
    std::vector<std::string> calls;
};

// Initialising a service that is already ready must still call back, but in a later frame: the
// count stays at 1 after the call and becomes 2 after a step.
TEST_F(Ads, InitialiseAnswersOnceReadyAndAgainOnAReadyService) {
    EXPECT_TRUE(AdsService::IsInitialised());
    AdsService::Initialise({7, "Varnhold", "key", false, "1", "chan", "abc123"}, {}, [this] { ++ready; });
    EXPECT_EQ(ready, 1);
    h.Step(0.1);
    EXPECT_EQ(ready, 2);
}

// The setting is changed after the first video has loaded, so the second one alone fails, with the
// configured code.
TEST_F(Ads, AVideoLoadsOrFailsAsSet) {
    auto ok = Loaded();
    EXPECT_EQ(ok->state(), RewardVideo::State::Loaded);
    SettingsValues s;
    s.videoLoadFails = true;
    s.videoLoadErrorCode = 5004;
    Settings::Set(s);
    auto bad = Loaded();
    EXPECT_EQ(bad->state(), RewardVideo::State::LoadFailed);
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "error 5004"}));
    EXPECT_FALSE(bad->Show(Listener()));  // a failed video shows nothing
    EXPECT_EQ(RewardVideo::ShowingOverlay(), nullptr);
}

// Follows a five second video from start to close, with a second video waiting to show that one
// runs at a time.
TEST_F(Ads, OverlayCountsDownAboveEverythingAndCompletesOnlyAtTheEnd) {
    // A competing canvas with a higher sorting order than the default, so that being last in the
    // list means something for the overlay.
    auto* other = engine::GameObject::Create<engine::RectTransform>("CanvasTop");
    other->AddComponent<engine::Canvas>()->sortingOrder = 1;
    auto v = Loaded();
    auto second = Loaded();
    calls.clear();
    ASSERT_TRUE(v->Show(Listener()));
    EXPECT_TRUE(calls.empty());              // a later frame
    EXPECT_FALSE(second->Show(Listener()));  // one at a time
    EXPECT_EQ(CallLog::LastArgs("ads.show"), "refused: another video is showing");

    auto canvases = engine::EventSystem::ScreenCanvases();
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(canvases.back()->gameObject(), RewardVideo::ShowingOverlay());
    h.Step(0.1);
    auto* label = OverlayChild("countdown")->GetComponent<engine::Text>();
    // The remaining time is rounded up: after 0.1 s there are 4.9 s left, shown as 5, and after
    // 4.1 s there are 0.9 s left, shown as 1.
    EXPECT_EQ(label->text(), "5 秒后可领取奖励");
    RunFor(h, 4.0);
    EXPECT_EQ(label->text(), "1 秒后可领取奖励");
    EXPECT_EQ(calls, (std::vector<std::string>{"show"}));
    // Opening the details reports a click but doesn't close the video or stop its countdown.
    Tap(h, OverlayChild("detailBtn"));
    RunFor(h, 1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "click", "complete"}));
    EXPECT_EQ(label->text(), "奖励已发放，可以关闭");
    Tap(h, OverlayChild("closeBtn"));
    // Closing after completion reports close alone, without a skip.
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "click", "complete", "close"}));
    // The overlay is gone after the next frame. The label pointer taken above belongs to it and
    // must not be used from here on.
    h.Step(0.1);
    EXPECT_EQ(RewardVideo::ShowingOverlay(), nullptr);
    EXPECT_EQ(engine::GameObject::FindObject(VideoOverlay::kName), nullptr);
    EXPECT_EQ(v->state(), RewardVideo::State::Shown);
    EXPECT_FALSE(v->Show(Listener()));  // a video shows once
    // The earlier refusal didn't use up the second video, so it can be shown now.
    EXPECT_TRUE(second->Show(Listener()));
}

TEST_F(Ads, ClosingEarlyIsASkipWithoutCompleteAndDisposeEndsAShowSilently) {
    auto v = Loaded();
    calls.clear();
    ASSERT_TRUE(v->Show(Listener()));
    // 4.5 s is half a second short of the end. Closing now reports a skip and then a close, and
    // the three seconds after it would reveal a late complete.
    RunFor(h, 4.5);
    Tap(h, OverlayChild("closeBtn"));
    RunFor(h, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "skip", "close"}));

    auto w = Loaded();
    calls.clear();
    ASSERT_TRUE(w->Show(Listener()));
    h.Step(0.1);
    // Disposing ends the show without skip, close or complete. The six seconds that follow go past
    // the countdown to confirm it.
    w->Dispose();
    RunFor(h, 6);
    EXPECT_EQ(calls, (std::vector<std::string>{"show"}));
    EXPECT_EQ(engine::GameObject::FindObject(VideoOverlay::kName), nullptr);
    // Dropping a showing video takes its overlay too.
    auto x = Loaded();
    ASSERT_TRUE(x->Show(Listener()));
    // Releases the last owner of the video while it is showing.
    x.reset();
    h.Step(0.1);
    EXPECT_EQ(engine::GameObject::FindObject(VideoOverlay::kName), nullptr);
}

TEST_F(Ads, NoSecretInTheCallLogAndReviewIsRecorded) {
    // The number is distinctive so that it can be searched for in the recorded arguments.
    auto v = AdsService::CreateRewardVideo({424242, "{}", "r", 9, "123"});
    Review::OpenStoreReview();
    EXPECT_EQ(CallLog::Count("review.open"), 1);
    // The log also holds the calls made during setup, where the client id, token, key and channel
    // were passed. The search is for substrings, so even an argument label such as "channel" or
    // "key" would fail this test.
    for (const Call& c : CallLog::Calls()) {
        for (const char* secret : {"abc123", "token", "key", "chan", "424242"})
            EXPECT_EQ(c.args.find(secret), std::string::npos) << c.name << " " << c.args;
    }
}

}  // namespace
