// The notice and mail windows, played by taps against a stand-in game server: the main screen's notice
// button and its two tabs, the main screen's and the login screen's mail button, a letter typed and
// sent, the refusals, the list replies of every shape and the replies that come too late.
#include "GameScript/UI/GonggaoPanel/UIGonggaoPanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UI/GonggaoPanel/UIMailPanel.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UserinfoManage.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/game/ProgressFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace shell_test {
namespace {

using testsupport::ServerReply;

const std::string kRows = "Scroll View/Viewport/Content";
const std::string kMailRows = "listMode/Scroll View/Viewport/Content";

std::string Rec(const std::string& tit, const std::string& desc, int hg = 120) {
    std::string s = R"({"id":1,"qu":2,"tit":")";
    s += tit;
    s += R"(","desc":")";
    s += desc;
    s += R"(","hg":)";
    s += std::to_string(hg);
    s += "}";
    return s;
}
ServerReply Body(std::string body, int status = 200) {
    ServerReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

ServerReply Slow(std::string body) {
    ServerReply r = Body(std::move(body));
    r.delay = std::chrono::milliseconds(400);
    return r;
}

std::string List(const std::vector<std::string>& recs) {
    std::string s = "[";
    for (size_t i = 0; i < recs.size(); ++i) {
        if (i) s += ",";
        s += recs[i];
    }
    return s + "]";
}

class NoticeWindows : public ProgressFixture {
  protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        ServerSettings::Apply({server.BaseUrl(), "abcdefghij", "klmnopqrs", "tuvwxyz012", ""});
        GameDBManager::Instance().LastLoadResult = GameDBLoadResult::Loaded;
        auto db = UserinfoManage::GetUserinfoDb();
        db->qu = 1017;
        db->userid = 88;
        db->SaveData();
    }
    void TearDown() override {
        GameDBManager::Instance().LastLoadResult = GameDBLoadResult::None;
        engine::HttpClient::Main().SetTimeout(engine::HttpClient::kDefaultTimeout);
        ServerSettings::Apply({});
        ProgressFixture::TearDown();
    }
    // Frames until `done` holds or a real-time limit passes.
    void Until(const std::function<bool()>& done) { EXPECT_TRUE(h.RunFramesUntil(done)); }
    // Frames until the server has had `n` requests of that action and its replies were handled.
    void Requests(const std::string& action, size_t n) {
        Until([&] {
            size_t got = 0;
            for (const auto& r : server.Received()) got += r.action == action;
            return got >= n;
        });
        h.RunFrames(5);
        for (int i = 0; i < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            h.RunFrames(1);
        }
    }
    size_t Count(const std::string& action) const {
        size_t got = 0;
        for (const auto& r : server.Received()) got += r.action == action;
        return got;
    }
    void OpenNotices() {
        ASSERT_TRUE(
            gg.Open([this] { EXPECT_TRUE(h.Tap("Canvas/UIMainPanel/topMode/gonggaoBtn")) << h.TapMiss(); }));
    }
    void OpenMail() {
        ASSERT_TRUE(
            mail.Open([this] { EXPECT_TRUE(h.Tap("Canvas/UIMainPanel/topMode/mailBtn")) << h.TapMiss(); }));
    }
    float RowHeight(const std::string& path) const {
        auto* rt = dynamic_cast<engine::RectTransform*>(gg.Find(path)->transform());
        return rt ? rt->size().y : -1;
    }

    testsupport::LoopbackServer server;
    window_test::Window<UIGonggaoPanel> gg{h};
    window_test::Window<UIMailPanel> mail{h};
};

TEST_F(NoticeWindows, NoticesThenTheMailTab) {
    server.SetReply("QLTOther", "Gonggao",
                    List({Rec("开张", "一#二#三", 200), Rec("<color=#dd0000>节日</color>", "x")}));
    server.SetReply("QLTOther", "Mail", List({Rec("来信", "您好", 0)}));
    OpenNotices();
    Requests("Gonggao", 1);
    auto got = server.Last("Gonggao");
    EXPECT_EQ(got.module, "QLTOther");
    EXPECT_EQ(got.FieldNames(), (std::vector<std::string>{"qu", "userid"}));
    EXPECT_EQ(got.Field("qu"), "1017");
    EXPECT_EQ(got.Field("userid"), "88");
    ASSERT_EQ(gg.Rows(kRows), (std::vector<std::string>{"row1", "row2"}));
    EXPECT_EQ(gg.Label(kRows + "/row1/desc"), "一\n二\n三");
    // The game's own notice keeps its colour.
    engine::GameObject* content = gg.Find(kRows);
    EXPECT_EQ(content->GetChild(1)->Find("tit")->GetComponent<engine::Text>()->text(),
              "<color=#dd0000>节日</color>");
    auto* rt = dynamic_cast<engine::RectTransform*>(content->GetChild(0)->transform());
    EXPECT_EQ(rt->size().x, 470);
    EXPECT_EQ(rt->size().y, 200);
    EXPECT_FALSE(gg.Shown("loadLab"));

    gg.Tap("tabObj/tab_mail");
    Requests("Mail", 1);
    ASSERT_EQ(gg.Rows(kRows).size(), 1u);
    EXPECT_EQ(gg.Label(kRows + "/row1/tit"), "来信");
    // hg 0: the template's height.
    auto* mrt =
        dynamic_cast<engine::RectTransform*>(content->GetChild(content->childCount() - 1)->transform());
    EXPECT_EQ(mrt->size().y, 160);

    // "nohave" on the notice tab after the mail tab's list hid the status line.
    server.SetReply("QLTOther", "Gonggao", "nohave");
    gg.Tap("tabObj/tab_gg");
    Requests("Gonggao", 2);
    EXPECT_TRUE(gg.Rows(kRows).empty());
    EXPECT_TRUE(gg.Shown("loadLab"));
    EXPECT_EQ(gg.Label("loadLab"), "当前没有公告");

    server.SetReply("QLTOther", "Mail", "nohave");
    gg.Tap("tabObj/tab_mail");
    Requests("Mail", 2);
    EXPECT_EQ(gg.Label("loadLab"), "当前没有邮件");

    gg.Tap("bg/closeBtn");
    EXPECT_FALSE(gg.Get());
}

// Each hostile or broken reply ends on the failure or ignore path; nothing is shown from it.
TEST_F(NoticeWindows, BrokenListReplies) {
    struct Case {
        std::string name;
        ServerReply reply;
        std::string status;  // the notice window's status line after it
    };
    const std::string loading = "加载中...";
    const std::vector<Case> cases = {
        {"http 500", Body("[]", 500), "没有列表，请检查网络！"},
        {"huge body", Body(std::string(1024 * 1024 + 10, '[')), "没有列表，请检查网络！"},
        {"empty body", Body(""), loading},
        {"an object", Body(R"({"gg":[]})"), loading},
        {"a member missing", Body(R"([{"id":1}])"), loading},
        {"deep nesting", Body(std::string(500000, '[') + std::string(500000, ']')), loading},
        {"invalid utf-8", Body("o\xff\xfek"), loading},
    };
    for (const auto& c : cases) {
        server.SetReply("QLTOther", "Gonggao", c.reply);
        server.ClearReceived();
        h.ClearConsole();
        OpenNotices();
        Requests("Gonggao", 1);
        EXPECT_TRUE(gg.Rows(kRows).empty()) << c.name;
        EXPECT_EQ(gg.Label("loadLab"), c.status) << c.name;
        EXPECT_TRUE(gg.Shown("loadLab")) << c.name;
        EXPECT_TRUE(h.ConsoleContains(">>> ")) << c.name;
        EXPECT_TRUE(Toasts().empty()) << c.name;
        gg.Tap("bg/closeBtn");
    }
}

// Latest request wins: a slow notice reply after the mail tab's quick one is dropped; a reply after the
// window closed touches nothing.
TEST_F(NoticeWindows, OlderAndLateRepliesAreDropped) {
    server.SetReply("QLTOther", "Gonggao", Slow(List({Rec("旧", "a"), Rec("旧", "b")})));
    server.SetReply("QLTOther", "Mail", List({Rec("新", "c")}));
    OpenNotices();
    gg.Tap("tabObj/tab_mail");
    Requests("Mail", 1);
    Until([&] { return Count("Gonggao") >= 1; });
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    while (std::chrono::steady_clock::now() < end) h.RunFrames(1);
    ASSERT_EQ(gg.Rows(kRows).size(), 1u);
    EXPECT_EQ(gg.Label(kRows + "/row1/tit"), "新");

    gg.Tap("tabObj/tab_gg");
    gg.Tap("bg/closeBtn");
    end = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    while (std::chrono::steady_clock::now() < end) h.RunFrames(1);
    EXPECT_FALSE(gg.Get());
}

TEST_F(NoticeWindows, MailWindowListKeepsItsRowsUntilAListArrives) {
    server.SetReply("QLTOther", "Mail", List({Rec("甲", "a"), Rec("乙", "b")}));
    OpenMail();
    EXPECT_EQ(server.ReceivedCount(), 0u);  // nothing at opening
    EXPECT_TRUE(mail.Shown("sendMode"));
    EXPECT_FALSE(mail.Shown("listMode"));
    mail.Tap("tabObj/tab_list");
    Requests("Mail", 1);
    EXPECT_FALSE(mail.Shown("sendMode"));
    EXPECT_EQ(mail.Rows(kMailRows).size(), 2u);
    EXPECT_FALSE(mail.Shown("listMode/listTip"));

    for (auto [reply, text] :
         std::vector<std::pair<ServerReply, std::string>>{{Body("nohave"), "当前没有邮件"},
                                                          {Body("", 500), "没有列表，请检查网络！"},
                                                          {Body("[1]"), "没有列表，请检查网络！"}}) {
        server.SetReply("QLTOther", "Mail", reply);
        size_t n = Count("Mail");
        mail.Tap("tabObj/tab_send");
        mail.Tap("tabObj/tab_list");
        Requests("Mail", n + 1);
        EXPECT_EQ(mail.Rows(kMailRows).size(), 2u) << text;
        EXPECT_EQ(mail.Get()->listTip->text(), text);
        EXPECT_FALSE(mail.Shown("listMode/listTip")) << text;
    }
}

TEST_F(NoticeWindows, ALetterFromTheMainScreen) {
    // The answer waits, so the second press below comes while the letter is on its way (a quick "ok"
    // would close the window under it).
    server.SetReply("QLTOther", "BugUp", Slow("ok"));
    OpenMail();
    // Refusals: empty and 100 units, in a box over the mail window taken by a tap.
    mail.Tap("sendMode/sendBtn");
    EXPECT_EQ(Box(), "请输入需求提交的内容||确定");
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_EQ(Box(), "");
    EXPECT_TRUE(h.Type(mail.Root() + "/sendMode/conInput", std::string(98, 'a') + "😀"));
    mail.Tap("sendMode/sendBtn");
    EXPECT_EQ(Box(), "提交的内容不用太长，也能看明白。||确定");
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_EQ(server.ReceivedCount(), 0u);

    mail.Get()->conInput->SetText("");
    const std::string letter = std::string(97, 'b') + "😀";  // 99 units
    EXPECT_TRUE(h.Type(mail.Root() + "/sendMode/conInput", letter));
    mail.Tap("sendMode/sendBtn");
    mail.Tap("sendMode/sendBtn");  // a second press while it is on its way sends nothing
    Requests("BugUp", 1);
    EXPECT_EQ(Count("BugUp"), 1u);
    auto got = server.Last("BugUp");
    EXPECT_EQ(got.FieldNames(), (std::vector<std::string>{"qu", "userid", "con"}));
    EXPECT_EQ(got.Field("con"), letter);
    EXPECT_EQ(got.Field("qu"), "1017");
    Until([&] { return !mail.Get(); });
    EXPECT_EQ(Box(), "给我们的信已经发送了，我们一定会认真处理，谢谢您的来信。||确定");
    EXPECT_FALSE(mail.Get());
}

TEST_F(NoticeWindows, LetterReplies) {
    struct Case {
        ServerReply reply;
        std::string box;
        std::vector<std::string> toasts;
        bool stays;
    };
    const std::vector<Case> cases = {
        {Body("fail"), "", {"发送失败！"}, false},
        {Body("maybe"), "", {}, false},
        {Body(""), "", {}, false},
        {Body("ok", 500), "", {}, true},
    };
    for (const auto& c : cases) {
        server.SetReply("QLTOther", "BugUp", c.reply);
        size_t n = Count("BugUp");
        OpenMail();
        EXPECT_TRUE(h.Type(mail.Root() + "/sendMode/conInput", "信"));
        mail.Tap("sendMode/sendBtn");
        Requests("BugUp", n + 1);
        EXPECT_EQ(Box(), c.box) << c.reply.body;
        EXPECT_EQ(Toasts(), c.toasts) << c.reply.body;
        EXPECT_EQ(mail.Get() != nullptr, c.stays) << c.reply.body;
        if (c.stays) {
            EXPECT_EQ(mail.Get()->conInput->text(), "信");
            EXPECT_TRUE(h.ConsoleContains(">>> "));
            mail.Tap("bg/closeBtn");
        }
        h.RunSeconds(4);  // the toast goes
    }
}

// From the login screen, before the save is loaded: zone 0, user 0, and the save untouched.
TEST_F(NoticeWindows, MailFromTheLoginScreenBeforeTheSaveIsLoaded) {
    GameDBManager::Instance().LastLoadResult = GameDBLoadResult::Loading;
    GameDBManager::Instance().Disconnect();
    auto bytes = [this] {
        std::ifstream f(savePath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string before = bytes();
    server.SetReply("QLTOther", "BugUp", "ok");
    UIManager::Instance->OnLoginPanel();
    h.RunFrames(2);
    ASSERT_TRUE(mail.Open([this] { EXPECT_TRUE(h.Tap("CanvasTop/UILoginPanel/mailBtn")) << h.TapMiss(); }));
    EXPECT_TRUE(h.Type(mail.Root() + "/sendMode/conInput", "你好"));
    mail.Tap("sendMode/sendBtn");
    Requests("BugUp", 1);
    auto got = server.Last("BugUp");
    EXPECT_EQ(got.Field("qu"), "0");
    EXPECT_EQ(got.Field("userid"), "0");
    EXPECT_EQ(got.Field("con"), "你好");
    // The thank-you box lies over the login screen and takes its tap.
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    EXPECT_EQ(bytes(), before);
}

}  // namespace
}  // namespace shell_test
