/*
 * Types and taps in the settings window and checks the requests reaching a loopback server, the
 * messages raised for the player and the saved game state. SetUp points ServerSettings at the
 * server and installs the message sink, since renames, redeems and letters go out through the
 * first and report through the second. A test sets a reply, taps, then usually calls Await so that
 * the reply has been handled before it asserts. The request count and the captured messages both
 * grow over a whole test, so longer tests clear the messages and pass Await a running total.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuData.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "ConstSystem/UITools.h"
#include "GameScript/ServerRequest.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/ShezhiPanel/UIShezhiPanel.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UserinfoManage.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/ui/Widgets.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/game/ShellFixture.h"
#include "tests/support/game/WindowDriver.h"
#include "tests/support/game/WindowFixture.h"

using testsupport::ServerReply;

namespace {

// One message as the sink received it. The defaulted comparison lets a test compare the whole
// vector, so a missing, extra or reordered message fails as well as a wrong text.
struct Shown {
    std::string text, title, button;
    bool operator==(const Shown&) const = default;
};

class Settings : public shell_test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        window_test::OpenGameCanvases(h);
        // Requests go to the loopback server from here on. TearDown applies empty settings so that
        // its address does not outlive the fixture.
        ServerSettings::Apply({server.BaseUrl(), "abcdefghij", "klmnopqrs", "tuvwxyz012", ""});
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        ServerAlert::SetSink(
            [this](const std::string& text, const std::string& title, const std::string& button) {
                shown.push_back({text, title, button});
            });
        auto user = UserinfoManage::GetUserinfoDb();
        user->qu = 3;
        user->userid = 42;
        // An empty name is the state in which a rename goes straight to the server; once a name is
        // stored, the window offers a video first.
        user->username = "";
        user->uuid = "ABCDEFGH12345678";
        user->SaveData();
        PlayerManage::InitData();
    }
    void TearDown() override {
        ServerAlert::SetSink(nullptr);
        ServerSettings::Apply({});
        ShellFixture::TearDown();
    }
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed opening
    // is therefore reported here and the test runs on.
    window_test::Window<UIShezhiPanel> Open() {
        window_test::Window<UIShezhiPanel> w(h);
        EXPECT_TRUE(w.Open(&UIManager::OnShezhiPanel));
        return w;
    }
    // Replaces the field's whole text at once, without key presses, so an over-long name or letter
    // reaches the button's own check.
    void Type(window_test::Window<UIShezhiPanel>& w, const std::string& path, const std::string& text) {
        w.Find(path)->GetComponent<engine::InputField>()->SetText(text);
    }
    // Frames until the server has had `n` requests and their replies were handled.
    void Await(size_t n) {
        // The count rises when the request arrives, which is before the window has seen the reply.
        // The 20 extra frames, with a millisecond's sleep after each, give the reply time to come
        // back and be handled. The count covers the whole test, so a second request is awaited
        // with 2, not 1.
        h.RunFramesUntil([&] { return server.ReceivedCount() >= n; });
        for (int i = 0; i < 20; ++i) {
            h.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    testsupport::LoopbackServer server;
    std::vector<Shown> shown;
};

TEST_F(Settings, InfoMaskAndPreferenceDefaults) {
    EXPECT_EQ(UIShezhiPanel::MaskUuid(""), "");
    // Eight characters or fewer are hidden completely, since showing four at each end would reveal
    // all of them. From nine on the ends show: 123456789 loses just its 5.
    EXPECT_EQ(UIShezhiPanel::MaskUuid("12345678"), "***");
    EXPECT_EQ(UIShezhiPanel::MaskUuid("123456789"), "1234***6789");
    // The defaults appear only while the keys are absent, so they are deleted before the window
    // opens and reads them.
    engine::PlayerPrefs::DeleteKey("sz_music");
    engine::PlayerPrefs::DeleteKey("sz_sound");
    engine::PlayerPrefs::DeleteKey("sz_val");
    auto w = Open();
    EXPECT_EQ(w.Label("userMode/userLab"),
              "区号：3\n用户ID:42\n唯一码：" + UIShezhiPanel::MaskUuid(UserinfoManage::Uuid()));
    // No preferences yet: nothing is switched off.
    EXPECT_TRUE(w.Find("soundMode/togMusic")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_TRUE(w.Find("soundMode/togSound")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_FLOAT_EQ(w.Find("soundMode/sldMusic")->GetComponent<engine::Slider>()->value(), 0.3f);
    w.Tap("soundMode/togMusic");
    // The fallback of -1 tells a stored 0, music switched off, from a key that was not written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sz_music", -1), 0);
    EXPECT_TRUE(w.Shown("soundMode"));
    EXPECT_FALSE(w.Shown("gamedbMode"));
    w.Tap("tabObj/tab_more");
    EXPECT_FALSE(w.Shown("soundMode"));
    EXPECT_TRUE(w.Shown("gamedbMode/reStargame"));
}

// Covers the local refusals, a first rename that is sent at once, and a second one that stops at
// the video dialog.
TEST_F(Settings, RenameFreeThenByVideoWithItsLimits) {
    server.SetReply("QLTTapLogin", "UpUsername", "ok");
    auto w = Open();
    // This name is 新手 followed by the user id, 42. It is refused with the same message as a name
    // made of spaces.
    Type(w, "userMode/nameInput", "新手42");
    w.Tap("userMode/nameBtn");
    Type(w, "userMode/nameInput", "   ");
    w.Tap("userMode/nameBtn");
    // Nine characters are one too many. The limit counts characters and not bytes: the eight
    // accepted below take 24 bytes in UTF-8.
    Type(w, "userMode/nameInput", "一二三四五六七八九");
    w.Tap("userMode/nameBtn");
    EXPECT_EQ(server.ReceivedCount(), 0u);
    EXPECT_EQ(shown, (std::vector<Shown>{{"请输入您要修改的名称", "", ""},
                                         {"请输入您要修改的名称", "", ""},
                                         {"名字太长了,尽量不要超过8个字", "提示", "确定"}}));
    shown.clear();
    Type(w, "userMode/nameInput", "一二三四五六七八");  // no name yet: no video
    w.Tap("userMode/nameBtn");
    Await(1);
    ASSERT_EQ(server.ReceivedCount(), 1u);
    const auto req = server.Received()[0];
    EXPECT_EQ(req.action, "UpUsername");
    // The list fixes the order of the fields as well as their names.
    EXPECT_EQ(req.FieldNames(), (std::vector<std::string>{"qu", "userid", "username", "uuid"}));
    EXPECT_EQ(req.Field("username"), "一二三四五六七八");
    EXPECT_EQ(req.Field("uuid"), UserinfoManage::Uuid());
    EXPECT_EQ(UserinfoManage::UsernameGet(), "一二三四五六七八");
    EXPECT_EQ(shown, (std::vector<Shown>{{"名字修改成功！", "", "确定"}}));
    EXPECT_TRUE(w.Find("userMode/nameInput")->GetComponent<engine::InputField>()->readOnly());
    // Named now: the next rename asks for a video first.
    engine::Object::Destroy(w.Find());
    h.RunFrames(1);
    auto again = Open();
    Type(again, "userMode/nameInput", "老王");
    again.Tap("userMode/nameBtn");
    EXPECT_EQ(again.Label("DlgRename/DlgMode/desc"), "观看一段视频可以免费修改名称！");
    // Still the one request from the first rename: asking for the video sends nothing.
    EXPECT_EQ(server.ReceivedCount(), 1u);
}

TEST_F(Settings, RenameRepliesAndUserZero) {
    struct Case {
        std::string reply;
        std::string box;
    };
    // Success needs the exact reply "ok". "OK" in capitals and an empty reply both count as
    // failures with the short message, while "fail" has its own text asking for another try.
    const Case cases[] = {{"fail", "名字修改失败，请重试！"}, {"OK", "名字修改失败"}, {"", "名字修改失败"}};
    size_t sent = 0;
    for (const Case& c : cases) {
        server.SetReply("QLTTapLogin", "UpUsername", c.reply);
        shown.clear();
        auto w = Open();
        Type(w, "userMode/nameInput", "小李");
        w.Tap("userMode/nameBtn");
        Await(++sent);
        EXPECT_EQ(shown, (std::vector<Shown>{{c.box, "", "确定"}})) << c.reply;
        // A failed rename leaves the name empty, so the next case is again a first rename and
        // needs no video.
        EXPECT_EQ(UserinfoManage::UsernameGet(), "") << c.reply;
        engine::Object::Destroy(w.Find());
        h.RunFrames(1);
    }
    auto user = UserinfoManage::GetUserinfoDb();
    // With user id 0 both the rename and the redeem stop before the network and show the network
    // tip, so the request total stays at the three sent by the loop.
    user->userid = 0;
    user->SaveData();
    shown.clear();
    auto w = Open();
    Type(w, "userMode/nameInput", "小李");
    w.Tap("userMode/nameBtn");
    Type(w, "duihuanMode/dhInput", "CODE");
    w.Tap("duihuanMode/dhBtn");
    h.RunFrames(5);
    EXPECT_EQ(server.ReceivedCount(), sent);
    EXPECT_EQ(shown, (std::vector<Shown>{{ServerRequest::kNetFailTip, "", ""},
                                         {ServerRequest::kNetFailTip, "", ""}}));
}

TEST_F(Settings, RedeemRepliesGrantOnlyWhatTheRulesAllow) {
    // Builds the coloured amounts with the game's own helper, so the expected texts carry the same
    // markup as the window's.
    const auto r = [](int v) { return UITools::FontColor(std::to_string(v), "r"); };
    // The three numbers are changes caused by the reply, not totals.
    struct Case {
        std::string reply;
        int money, silver, rep;
        std::vector<Shown> shown;
    };
    // In these replies 9996 pays money, 9997 silver and 9998 reputation. A negative amount, the
    // largest int32, an unreadable item and goods 1111 change none of the three, yet the reward
    // box still opens with an empty text. Silver stops at 9999: starting from 10, a gift of 20000
    // adds 9989, and the box names that amount. The prefix is case-sensitive, so "CON=" and a bare
    // "con" show no message at all.
    const std::vector<Case> cases = {
        {"con=9996,500;9997,5;",
         500,
         5,
         0,
         {{"铜钱 +" + r(500) + "\n银子 +" + r(5) + "\n", "获得奖励", "确定"}}},
        {"con=1111,3;", 0, 0, 0, {{"", "获得奖励", "确定"}}},
        {"con=", 0, 0, 0, {{"", "获得奖励", "确定"}}},
        {"con=9996,-500;", 0, 0, 0, {{"", "获得奖励", "确定"}}},
        {"con=9996,2147483647;", 0, 0, 0, {{"", "获得奖励", "确定"}}},
        {"con=9997,20000;", 0, 9999 - 10, 0, {{"银子 +" + r(9999 - 10) + "\n", "获得奖励", "确定"}}},
        {"con=abc;", 0, 0, 0, {{"", "获得奖励", "确定"}}},
        {"con=9998,7;9999,7;", 0, 0, 7, {{"声望 +" + r(7) + "\n", "获得奖励", "确定"}}},
        {"CON=9996,5;", 0, 0, 0, {}},
        {"con", 0, 0, 0, {}},
        {"nofind", 0, 0, 0, {{"没有此兑换码！", "", "确定"}}},
        {"havedh", 0, 0, 0, {{"已经兑换过了", "", "确定"}}},
        {"faile", 0, 0, 0, {{"无效的兑换码", "", "确定"}}},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        // Brings silver back to 10, which the capped case relies on. After the first case it
        // stands at 15, so this adds -5.
        PlayerManage::YinziAdd(10 - PlayerManage::Yinzi);
        const int money = PlayerManage::Qian, silver = PlayerManage::Yinzi, rep = PlayerManage::Shengwang;
        server.SetReply("QLTCzd", "Duihuan", c.reply);
        shown.clear();
        auto w = Open();
        Type(w, "duihuanMode/dhInput", "GIFT1");
        w.Tap("duihuanMode/dhBtn");
        Await(++sent);
        EXPECT_EQ(PlayerManage::Qian - money, c.money) << c.reply;
        EXPECT_EQ(PlayerManage::Yinzi - silver, c.silver) << c.reply;
        EXPECT_EQ(PlayerManage::Shengwang - rep, c.rep) << c.reply;
        EXPECT_EQ(shown, c.shown) << c.reply;
        // Of these replies just "faile" closes the window by itself, so the cleanup below first
        // checks that there is still one to destroy.
        EXPECT_EQ(UIShezhiPanel::Instance == nullptr, c.reply == "faile") << c.reply;
        if (UIShezhiPanel::Instance) engine::Object::Destroy(w.Find());
        h.RunFrames(1);
    }
    const auto req = server.Received()[0];
    EXPECT_EQ(req.action, "Duihuan");
    EXPECT_EQ(req.FieldNames(), (std::vector<std::string>{"qu", "userid", "uuid", "code"}));
    EXPECT_EQ(req.Field("code"), "GIFT1");
}

TEST_F(Settings, OneRedeemAtATime) {
    // The 200 ms delay keeps the first request unanswered while the second tap lands. That tap
    // must send nothing, so money rises by 5 and not by 10.
    server.SetReply("QLTCzd", "Duihuan", ServerReply{200, "con=9996,5;", std::chrono::milliseconds(200)});
    auto w = Open();
    const int money = PlayerManage::Qian;
    Type(w, "duihuanMode/dhInput", "GIFT1");
    w.Tap("duihuanMode/dhBtn");
    w.Tap("duihuanMode/dhBtn");
    // Waits for the message and not for the request count, which would already be reached before
    // the reward is granted.
    h.RunFramesUntil([&] { return !shown.empty(); });
    EXPECT_EQ(server.ReceivedCount(), 1u);
    EXPECT_EQ(PlayerManage::Qian - money, 5);
}

TEST_F(Settings, LetterLimitsAndReplies) {
    auto w = Open();
    w.Tap("otherMode/bugBtn");
    EXPECT_EQ(w.Label("bugMode/btit"), "书信人：42");
    w.Tap("bugMode/bUpBtn");
    // 100 letters are refused and the 99 sent below are accepted, so the limit is under 100.
    Type(w, "bugMode/bInput", std::string(100, 'a'));
    w.Tap("bugMode/bUpBtn");
    EXPECT_EQ(shown, (std::vector<Shown>{{"请输入需求提交的内容", "", "确定"},
                                         {"提交的内容不用太长，也能看明白。", "", "确定"}}));
    server.SetReply("QLTOther", "BugUp", "fail");
    shown.clear();
    Type(w, "bugMode/bInput", std::string(99, 'a'));
    w.Tap("bugMode/bUpBtn");
    Await(1);
    EXPECT_EQ(server.Received()[0].FieldNames(), (std::vector<std::string>{"qu", "userid", "con"}));
    EXPECT_EQ(shown, (std::vector<Shown>{{"发送失败！", "", ""}}));
    // A failed letter closes the letter box but leaves the settings window open, so the button can
    // be tapped again.
    EXPECT_FALSE(w.Shown("bugMode"));
    server.SetReply("QLTOther", "BugUp", "ok");
    w.Tap("otherMode/bugBtn");
    // Nothing is typed before this second sending. The 99 letters are still in the field, as an
    // empty one would have been refused.
    w.Tap("bugMode/bUpBtn");
    Await(2);
    EXPECT_EQ(shown.back().text, "给我们的信已经发送了，我们一定会认真处理，谢谢您的来信。");
    EXPECT_FALSE(UIShezhiPanel::Instance);
}

TEST_F(Settings, ResetClearsTheGameKeepsTheKeptTablesAndWritesNothingAfter) {
    // Moves the money away from its starting amount, so the 10000 checked after the reset must
    // come from the reset.
    PlayerManage::QianAdd(5000);
    auto ach = std::make_shared<TableChengjiuData>();
    ach->id = 1;
    ach->SaveData();
    // Counted after the save, so the comparison covers the row just added along with whatever the
    // table already held.
    const size_t achievements = TableChengjiuList::GetAllItems().size();
    auto w = Open();
    w.Tap("tabObj/tab_more");
    w.Tap("gamedbMode/reStargame");
    w.Tap("TYDlgPanel/DlgMode/okBtn");
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, 10000);
    EXPECT_EQ(UserinfoManage::NanduGet(), 0);
    EXPECT_EQ(UserinfoManage::UseridGet(), 42);
    EXPECT_EQ(TableChengjiuList::GetAllItems().size(), achievements);
    EXPECT_EQ(shown.back(), (Shown{"请重新启动游戏！！！", "", "确定"}));
    // The same dialog is open again with a new text: its OK operation showed it a second time, now
    // to offer the restart.
    EXPECT_EQ(w.Label("TYDlgPanel/DlgMode/desc"), "重新启动游戏");
    EXPECT_TRUE(w.Shown("TYDlgPanel/DlgMode"));
    EXPECT_TRUE(GameDBManager::Instance().WritesSealed());
    // A later write reaches nothing: the stored money stays the fresh game's.
    PlayerManage::QianAdd(7);
    // Ten seconds of game time give a delayed save the chance to run before the database is read
    // again.
    h.Step(10.0);
    // Loads the tables again from the stored file. Without this the next line would read the row
    // in memory, which the 7 may have changed.
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, 10000);
    // The dialog's OK now quits.
    w.Tap("TYDlgPanel/DlgMode/okBtn");
    bool quit = false;
    for (const auto& l : h.console()) quit = quit || l.text.ends_with("Quit game");
    EXPECT_TRUE(quit);
}

}  // namespace
