#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameEngine/GameManage.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/Ads/CommentToApp.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "engine/core/GameObject.h"
#include "platform/Account.h"
#include "platform/CallLog.h"
#include "platform/Core.h"
#include "platform/Settings.h"
#include "engine/core/AtomicFile.h"
#include "tests/support/game/ShellFixture.h"
#include "tests/support/game/WindowFixture.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using platform::CallLog;
using platform::LoginOutcome;
using platform_test::RunFor;
using platform_test::RunUntil;

#ifdef NDEBUG
// The expectations on logged names and ids assume that the game code was compiled with the same
// NDEBUG setting as this test.
constexpr bool kDebug = false;
#else
constexpr bool kDebug = true;
#endif

// Compared with the whole label, not searched for in it. A refusal code and a missing answer both
// end in this same text.
const std::string kTip = "未通过实名认证，暂时无法进入游戏";

class PlatformLogin : public shell_test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Has to come before AddComponent: a later reset would wipe the two start-up calls that
        // the start-up test reads at index 0 and 1.
        platform::Reset();
        window_test::OpenGameCanvases(h);
        gm = engine::GameObject::Create("Main Camera")->AddComponent<GameManage>();
        h.RunFrames(1);  // the game's start opens the login screen
        ASSERT_TRUE(UILoginPanel::Instance);
    }
    void TearDown() override {
        platform::Reset();
        ShellFixture::TearDown();
    }
    // A fresh stand-in with these settings, as at a new start of the game.
    void Fresh(const platform::SettingsValues& s) {
        // Empties the call log too, which is why a looped test can expect exactly one call per
        // case.
        platform::Reset();
        platform::Settings::Set(s);
        gm->TapInit();
        // A login screen of its own: it takes a successful login once.
        engine::Object::Destroy(UILoginPanel::Instance->gameObject());
        // A frame between destroying the old screen and opening the next, so that Instance and the
        // label paths refer to the new one.
        h.RunFrames(1);
        UIManager::Instance->OnLoginPanel();
        ASSERT_TRUE(UILoginPanel::Instance);
        h.ClearConsole();
        // A successful scoped login stores the account, so without this the next case would start
        // on the stored-account path.
        std::filesystem::remove(platform::AccountService::AccountFilePath());
    }
    // Writes the file directly instead of logging in, so no login call enters the log that the
    // test counts afterwards.
    void StoreAccount() {
        const std::filesystem::path file = platform::AccountService::AccountFilePath();
        std::filesystem::create_directories(file.parent_path());
        engine::WriteFileAtomically(file, R"({"unionId":"acct-77","name":"王掌柜"})");
    }
    // Presses "登录" and runs frames until the login has ended.
    void Login() {
        // The login counts as running until the compliance answer or its time-out, so waiting for
        // its end covers the age check as well.
        gm->TapLogin();
        EXPECT_TRUE(RunUntil(h, [this] { return !gm->IsLoginRunning(); }));
    }
    // Gives the position of the first call with that name, or -1 if there was none. Positions
    // follow the order in which the calls were made.
    static int IndexOf(const std::string& name) {
        const auto& calls = CallLog::Calls();
        auto it =
            std::find_if(calls.begin(), calls.end(), [&](const platform::Call& c) { return c.name == name; });
        return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
    }
    bool Console(const std::string& text) const { return h.ConsoleContains(text); }
    // The login screen let the player in: its button reads "开始".
    int Opened() const { return h.LabelText(kLogin + "starBtn/Text") == "开始" ? 1 : 0; }
    std::string Tip() const { return h.LabelText(kLogin + "tipLab"); }

    const std::string kLogin = "CanvasTop/UILoginPanel/";
    GameManage* gm = nullptr;
};

// A stored account skips the scoped login, but both paths then start a compliance session for
// their account id. With a stored account and code 1030, the session starts for "acct-77", the tip
// appears, the button keeps its text, the session is exited once and _account stays empty.
TEST_F(PlatformLogin, BothPathsPassAgeComplianceAndOnly500LetsThePlayerIn) {
    struct Case {
        const char* name;
        bool stored;
        LoginOutcome login;
        // The failed query ends the login there: it neither falls back to the scoped login nor
        // starts a compliance session.
        bool queryFails;
        int code;
        int opened;
        // Marks a refusal by the age check, so it also decides whether one compliance exit is
        // expected. A cancelled or failed login shows no tip.
        bool tip;
        std::string logged;
        const char* unionId;  // the account the compliance session is for; nullptr: none started
    };
    const Case cases[] = {
        {"stored account, 500", true, LoginOutcome::Success, false, 500, 1, false, "", "acct-77"},
        {"stored account, 1030", true, LoginOutcome::Success, false, 1030, 0, true,
         "> 实名认证未通过：code 1030", "acct-77"},
        {"scoped login, 500", false, LoginOutcome::Success, false, 500, 1, false, "", "standin-union-0001"},
        {"scoped login, 9002", false, LoginOutcome::Success, false, 9002, 0, true,
         "> 实名认证未通过：code 9002", "standin-union-0001"},
        {"cancelled", false, LoginOutcome::Cancel, false, 500, 0, false, "用户取消登录", nullptr},
        {"failed", false, LoginOutcome::Fail, false, 500, 0, false, "登录失败，出现异常：server busy",
         nullptr},
        {"query failed", true, LoginOutcome::Success, true, 500, 0, false, "获取用户信息失败 offline",
         nullptr},
    };
    for (const Case& c : cases) {
        platform::SettingsValues s;
        s.login = c.login;
        // Both error texts are set for every case but reach the console only in the rows whose
        // login or query fails.
        s.loginError = "server busy";
        s.accountQueryFails = c.queryFails;
        s.accountQueryError = "offline";
        s.complianceCode = c.code;
        Fresh(s);
        if (c.stored) StoreAccount();
        Login();
        EXPECT_EQ(Opened(), c.opened) << c.name;
        EXPECT_EQ(Tip() == kTip, c.tip) << c.name;
        if (!c.logged.empty()) {
            EXPECT_TRUE(Console(c.logged)) << c.name;
        }
        EXPECT_EQ(CallLog::Count("account.loginWithScopes"), c.stored ? 0 : 1) << c.name;
        if (c.unionId) {
            EXPECT_EQ(CallLog::LastArgs("compliance.startup"), c.unionId) << c.name;
            EXPECT_LT(IndexOf("compliance.registerCallback"), IndexOf("compliance.startup")) << c.name;
        } else {
            EXPECT_EQ(CallLog::Count("compliance.startup"), 0) << c.name;
        }
        // The account is held only once code 500 has come; a refused player's account is not kept
        // even though the login itself succeeded.
        EXPECT_EQ(gm->_account.has_value(), c.opened == 1) << c.name;
        // A refused session is ended, so the next press starts a new one.
        EXPECT_EQ(CallLog::Count("compliance.exit"), c.tip ? 1 : 0) << c.name;
        // A release build must not print the id of the refused account. Rows with a tip have a
        // unionId, so the search never gets a null pointer.
        if (c.tip && !kDebug) {
            for (const auto& line : h.console())
                EXPECT_EQ(line.text.find(c.unionId), std::string::npos) << c.name << ": " << line.text;
        }
    }
}

TEST_F(PlatformLogin, TheScopedLoginLogsTheAccountIdAndNameOnlyInDebugBuilds) {
    Fresh({});
    Login();
    ASSERT_EQ(Opened(), 1);
    EXPECT_TRUE(Console(std::string("登录成功，当前用户 ID：") + (kDebug ? "standin-union-0001" : "***")));
    // Checks both directions: the line must be there in a debug build and missing in a release
    // build.
    EXPECT_EQ(Console("username=旅人"), kDebug);
    // Looks through every line, so the name is also caught in a message other than the login one.
    for (const auto& line : h.console()) {
        if (!kDebug) {
            EXPECT_EQ(line.text.find("旅人"), std::string::npos) << line.text;
        }
    }
    EXPECT_EQ(platform::AccountService::StoredAccount()->unionId, "standin-union-0001");
    EXPECT_EQ(platform::Core::LoggingOn(), kDebug);
}

TEST_F(PlatformLogin, NoComplianceAnswerInThirtySecondsEndsTheLoginAndALateOneChangesNothing) {
    platform::SettingsValues s;
    // Longer than the thirty seconds the login waits, so the time-out comes first and the answer
    // finds no login running.
    s.complianceDelay = 40;  // answers 500, but too late
    Fresh(s);
    StoreAccount();
    gm->TapLogin();
    RunFor(h, 29.5);
    EXPECT_TRUE(gm->IsLoginRunning());
    EXPECT_NE(Tip(), kTip);
    // 29.5 + 1 = 30.5 seconds, just past the limit.
    RunFor(h, 1);
    EXPECT_FALSE(gm->IsLoginRunning());
    EXPECT_EQ(Tip(), kTip);
    EXPECT_TRUE(Console("> 实名认证未通过：no answer"));
    // Now 45.5 seconds in, so the answer due at 40 has arrived; its 500 must not open the game any
    // more.
    RunFor(h, 15);
    EXPECT_EQ(Opened(), 0);

    // "登录" works again; this time the answer comes in time.
    platform::SettingsValues quick;
    // Changes the settings without Fresh, which would replace the screen and delete the stored
    // account; the retry has to work on what the time-out left behind.
    platform::Settings::Set(quick);
    Login();
    EXPECT_EQ(Opened(), 1);
    EXPECT_EQ(Tip(), "登录成功，开始游戏");
}

TEST_F(PlatformLogin, PressesWhileALoginRunsAreIgnored) {
    Fresh({});
    // Two presses in the same frame and a third one 0.1 seconds later. The single account query
    // shows that only the first got through.
    gm->TapLogin();
    gm->TapLogin();
    h.Step(0.1);
    gm->TapLogin();
    ASSERT_TRUE(RunUntil(h, [this] { return !gm->IsLoginRunning(); }));
    EXPECT_EQ(CallLog::Count("account.currentAccount"), 1);
    EXPECT_EQ(Opened(), 1);
}

TEST_F(PlatformLogin, StartUpInitialisesTheCoreTwiceAndLogoutEndsTheSession) {
    // Reads what SetUp's component logged, so Fresh must not run before this: it would reset the
    // log and call TapInit again.
    const auto& calls = CallLog::Calls();
    ASSERT_GE(calls.size(), 2u);
    const std::string log = kDebug ? "log=on" : "log=off";
    EXPECT_EQ(calls[0].name, "core.initialise");
    EXPECT_EQ(calls[0].args, log + " region=mainland-china language=zh-Hans");
    EXPECT_EQ(calls[1].args, log + " region=mainland-china language=zh-Hans switchAccount=yes ageRange=yes");
    ASSERT_TRUE(AdsTaptap::Instance);
    EXPECT_EQ(AdsTaptap::Instance->gameObject(), gm->gameObject());

    AdsTaptap::Instance->LoginOut();  // no account: nothing to end
    EXPECT_EQ(CallLog::Count("account.logout"), 0);
    StoreAccount();
    // With an account on disk the logout also exits the compliance session and removes the file,
    // so the next start finds no stored account.
    AdsTaptap::Instance->LoginOut();
    EXPECT_EQ(CallLog::Count("account.logout"), 1);
    EXPECT_EQ(CallLog::Count("compliance.exit"), 1);
    EXPECT_FALSE(std::filesystem::exists(platform::AccountService::AccountFilePath()));

    // Both rating hooks open the store-review stand-in.
    CommentToApp::AppHaopin();
    gm->Haopin();
    EXPECT_EQ(CallLog::Count("review.open"), 2);
}

}  // namespace
