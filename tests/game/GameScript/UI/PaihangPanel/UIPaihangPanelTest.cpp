// The ranking board played by taps in the town against a stand-in game server: the main screen's ranking
// button, the zone and all-zones lists, the own place, a row's view button and the other player's figure,
// the score and equipment uploads with their 20-second rule, and replies of every shape, late or old.
#include "GameScript/UI/PaihangPanel/UIPaihangPanel.h"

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
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameScript/SceneScript/Juese/JueseControl.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UserinfoManage.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/game/TownFixture.h"

namespace town_test {
namespace {

using testsupport::ServerReply;

// Parent of the list rows, which are named row1, row2 and so on from the top. Row() and the taps
// on the view buttons build their paths from it.
const std::string kRows = "ListMode/Scroll View/Viewport/Content";

ServerReply Body(std::string body, int status = 200) {
    ServerReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}
// The 400 ms leave time to look at the window before the reply comes. It is longer than the 300 ms
// timeout some tests set, so in those tests this reply would count as a failure.
ServerReply Slow(std::string body) {
    ServerReply r = Body(std::move(body));
    r.delay = std::chrono::milliseconds(400);
    return r;
}

// One list record. The name goes in unescaped, so it must not hold quotes or backslashes; qian is
// a long long so that a case can go beyond 32 bits.
std::string Rec(int qu, int userid, const std::string& name, long long qian, int info, int sw = 10) {
    return R"({"id":1,"qu":)" + std::to_string(qu) + R"(,"userid":)" + std::to_string(userid) +
           R"(,"username":")" + name + R"(","qian":)" + std::to_string(qian) + R"(,"info":)" +
           std::to_string(info) + R"(,"shengwang":)" + std::to_string(sw) + "}";
}
// One equipment record with all nine slots. Only the three slots the tests look at can be set; the
// others stay at "0,0", which shows as empty.
std::string Zb(const std::string& maozi, const std::string& yaodai = "0,0", const std::string& yifu = "0,0") {
    return R"({"maozi":")" + maozi + R"(","huzi":"0,0","yaodai":")" + yaodai +
           R"(","wuqi":"0,0","jiezhi":"0,0","xianglian":"0,0","yupei":"0,0","yifu":")" + yifu +
           R"(","head":"0,0"})";
}
std::string List(const std::vector<std::string>& recs) {
    std::string s = "[";
    for (size_t i = 0; i < recs.size(); ++i) s += (i ? "," : "") + recs[i];
    return s + "]";
}

// The replies every exchange must survive (the shapes of the landed server tests), and their own.
struct Hostile {
    std::string name;
    ServerReply reply;
    bool fails;  // a transport failure (else the reply is read and refused)
};
// The flag splits the replies in two. The body over a mebibyte, the 500 and the silent server
// count as transport failures; the others arrive whole and are refused when read. The tests expect
// different status texts and toasts for the two kinds.
std::vector<Hostile> HostileReplies() {
    ServerReply never;
    never.never = true;
    return {
        {"empty body", Body(""), false},
        {"huge body", Body(std::string(1024 * 1024 + 10, 'o')), true},
        {"invalid utf-8", Body("o\xff\xfek"), false},
        {"json object", Body(R"({"array":[]})"), false},
        {"array of wrong types", Body("[1,\"a\",null]"), false},
        {"fields missing", Body(R"([{"id":1}])"), false},
        {"a number for a word", Body("4711.5"), false},
        {"deep nesting", Body(std::string(500000, '[') + std::string(500000, ']')), false},
        {"http 500", Body("save", 500), true},
        {"never answers", never, true},
    };
}

// Each test starts with a new town, a loaded save for user 88 in zone 1017, and a harmless default
// reply for the lists, the place and the uploads. A test then overrides just the replies it is
// about. GetPlayerZhuangbei has no default, so a test that taps a view button has to set it first.
class RankingWindow : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
        ServerSettings::Apply({server.BaseUrl(), "abcdefghij", "klmnopqrs", "tuvwxyz012", ""});
        GameDBManager::Instance().LastLoadResult = GameDBLoadResult::Loaded;
        auto db = UserinfoManage::GetUserinfoDb();
        db->qu = 1017;
        db->userid = 88;
        db->username = "王掌柜";
        db->SaveData();
        server.SetReply("QLTPaihang", "GetPaihang", "[]");
        server.SetReply("QLTPaihang", "GetPaihangAll", "[]");
        server.SetReply("QLTPaihang", "GetMyPaihang", "pm=60");
        // Game time runs fast here: an upload falls due every few openings. Its word shows nothing.
        server.SetReply("QLTPaihang", "UpPlayerInfo", "ok");
        server.SetReply("QLTPaihang", "UpPlayerZhuangbei", "ok");
    }
    // The load result, the client's timeout and the server settings are shared by the whole
    // process. Without this reset a 300 ms timeout or a dead loopback address would carry over
    // into later tests.
    void TearDown() override {
        GameDBManager::Instance().LastLoadResult = GameDBLoadResult::None;
        engine::HttpClient::Main().SetTimeout(engine::HttpClient::kDefaultTimeout);
        ServerSettings::Apply({});
        TownFixture::TearDown();
    }
    void Until(const std::function<bool()>& done) { EXPECT_TRUE(h.RunFramesUntil(done)); }
    // Counts since the last ClearReceived, so the numbers passed to Requests and Until are running
    // totals, not new requests.
    size_t Count(const std::string& action) const {
        size_t got = 0;
        for (const auto& r : server.Received()) got += r.action == action;
        return got;
    }
    // Frames until the server has had `n` requests of that action and the replies were handled.
    void Requests(const std::string& action, size_t n) {
        Until([&] { return Count(action) >= n; });
        for (int i = 0; i < 25; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            h.RunFrames(1);
        }
    }
    // Frames for a while of real time (for slow replies to come or not).
    void Wait(int ms) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            h.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // A failed ASSERT here leaves only this helper, not the test that called it; the test goes on
    // and fails at its next check.
    void Open() {
        ASSERT_TRUE(ph.Open(
            [this] { EXPECT_TRUE(h.Tap("Canvas/UIMainPanel/topMode/iconList/paihangBtn")) << h.TapMiss(); }));
    }
    // Closes the figure view first if it is showing, then the window. It can be called when the
    // window is already gone, and it checks that the instance was cleared.
    void Close() {
        if (ph.Shown("JueseMode")) ph.Tap("JueseMode/bg/jsClose");
        if (ph.Get()) ph.Tap("bg/closeBtn");
        EXPECT_FALSE(UIPaihangPanel::Instance);
    }
    std::string Row(int n, const char* label) const {
        return ph.Label(kRows + "/row" + std::to_string(n) + "/" + label);
    }
    // The ranking figures standing in the scene.
    int Figures() const {
        engine::GameObject* holder = h.Find("SceneManage/JueseModePh");
        int n = 0;
        for (int i = 0; holder && i < holder->childCount(); ++i)
            n += !holder->GetChild(i)->IsBeingDestroyed();
        return n;
    }
    // Row 9: the last ranking upload, or nothing.
    static std::shared_ptr<TableTimesaveData> UpTime() {
        return TableTimesaveList::GetItemById(CostData::KEY_PaihangUpTime);
    }
    // Backdates the stamp of the last upload: 30 stores the present time less 30 seconds, which is
    // past the 20-second rule, so the next opening uploads.
    static void SetUpTime(int64_t secondsAgo) {
        auto row = PlayerManage::GetTimesave(CostData::KEY_PaihangUpTime);
        row->timevalue = std::to_string(GameManage::GetTimeNow() - secondsAgo);
        row->SaveData();
    }
    // Does nothing when no box is showing, so a test can call it after every case.
    void CloseBox() {
        if (!Box().empty()) UIAlertPanel::Instance->OnTbBtn();
    }
    // Lines with ">>> " are the ones logged for a failed or unreadable reply. Call ClearConsole
    // first, or lines of earlier cases are counted too.
    int ServerLines() const {
        int n = 0;
        for (const auto& l : h.console()) n += l.text.find(">>> ") != std::string::npos;
        return n;
    }

    testsupport::LoopbackServer server;
    window_test::Window<UIPaihangPanel> ph{h};
};

TEST_F(RankingWindow, PlayedFromTheMainScreenToAnotherPlayersFigure) {
    // The three records cover one rule each: colour markup in a name and a net worth of 1000001,
    // just over the limit for full display; the player's own row at exactly 1000000; and a plain
    // row with neither.
    server.SetReply("QLTPaihang", "GetPaihang",
                    Slow(List({Rec(1017, 5, "<color=#00ff00>甲</color>", 1000001, 1, 30),
                               Rec(1017, 88, "王掌柜", 1000000, 0, 20), Rec(1017, 7, "丙", 5, 0, 3)})));
    server.SetReply("QLTPaihang", "GetMyPaihang", "pm=50");
    server.SetReply("QLTPaihang", "GetPlayerZhuangbei", Slow(List({Zb("11002,0", "0,0", "81003,2")})));
    // The test needs a save without the upload stamp, because it checks below that this first
    // opening creates one.
    ASSERT_FALSE(UpTime());
    Open();
    // Visible only because the list reply is slow; with an immediate one the text could be gone
    // before this check.
    EXPECT_EQ(ph.Label("ListMode/tipLab"), "加载中...");
    // The tab shows zone 1017 as 17, while the requests below still carry the full 1017.
    EXPECT_EQ(ph.Label("tabObj/tab_qu/Label"), GameManage::NumChange(17) + "\n区");
    Requests("GetPaihang", 1);
    Requests("GetMyPaihang", 1);
    // Requests waits about 50 ms after the request, less than the 400 ms this reply takes, so the
    // hidden status line is used as the sign that the list is there.
    Until([&] { return !ph.Shown("ListMode/tipLab"); });
    for (const char* action : {"GetPaihang", "GetMyPaihang"}) {
        auto got = server.Last(action);
        EXPECT_EQ(got.module, "QLTPaihang");
        EXPECT_EQ(got.FieldNames(), (std::vector<std::string>{"qu", "userid"})) << action;
        EXPECT_EQ(got.Field("qu"), "1017");
        EXPECT_EQ(got.Field("userid"), "88");
    }
    // An opening that finds no row 9 uploads nothing and creates it.
    EXPECT_EQ(Count("UpPlayerInfo") + Count("UpPlayerZhuangbei"), 0u);
    ASSERT_TRUE(UpTime());

    ASSERT_EQ(ph.Rows(kRows), (std::vector<std::string>{"row1", "row2", "row3"}));
    EXPECT_FALSE(ph.Shown("ListMode/tipLab"));
    EXPECT_EQ(Row(1, "pmLab"), "1");
    EXPECT_EQ(Row(3, "pmLab"), "3");
    EXPECT_EQ(Row(3, "qianLab"), "5");
    // The markup tag must not survive as it was sent, or a player could colour a name in other
    // people's lists. The next line makes sure the name itself is still shown.
    EXPECT_EQ(Row(1, "nameLab").find("<color=#00ff00>"), std::string::npos);  // not obeyed
    EXPECT_NE(Row(1, "nameLab").find("甲"), std::string::npos);
    // info 1: the view button, no net worth; info 0 the other way round.
    EXPECT_TRUE(ph.Shown(kRows + "/row1/btn"));
    EXPECT_FALSE(ph.Shown(kRows + "/row1/qianLab"));
    EXPECT_FALSE(ph.Shown(kRows + "/row3/btn"));
    // The own row in red, 1000000 in full.
    EXPECT_EQ(Row(2, "pmLab"), UITools::FontColor(2, "r"));
    EXPECT_EQ(Row(2, "qianLab"), UITools::FontColor(std::string("1000000"), "r"));
    EXPECT_EQ(ph.Label("ListMode/myinfoLab"),
              "提示：请到<color=#dd0000>设置界面</color>修改自己的名称\n点击可查看玩家装备信息");

    ph.Tap(kRows + "/row1/btn");
    // The three labels are filled from the list row at the tap, before the equipment reply. The
    // view itself stays hidden until the figure is built, which the slow reply makes it possible
    // to see.
    EXPECT_EQ(ph.Label("JueseMode/jsPm"), "排名：1");
    EXPECT_EQ(ph.Label("JueseMode/jsSw"), "30");
    EXPECT_EQ(ph.Label("JueseMode/jsQian"), "100万");
    EXPECT_FALSE(ph.Shown("JueseMode"));  // until the figure stands
    Until([&] { return ph.Shown("JueseMode"); });
    auto got = server.Last("GetPlayerZhuangbei");
    EXPECT_EQ(got.FieldNames(), (std::vector<std::string>{"qu", "userid"}));
    EXPECT_EQ(got.Field("userid"), "5");
    EXPECT_EQ(Figures(), 1);
    ASSERT_TRUE(SceneManage::Instance->juesePh);
    // The coat slot was sent as "81003,2", and its first number is the label of the body sprite.
    EXPECT_EQ(SceneManage::Instance->juesePh->srBody->GetLabel(), "81003");
    // The view draws the figure's visible layers, its hat among them.
    engine::GameObject* drawnFigure = ph.Find("JueseMode/bg/figure");
    // Layers without a sprite are skipped, so only what is really drawn counts. The hat is found
    // by its sprite name, 11002, the id sent in the maozi slot.
    ASSERT_TRUE(drawnFigure);
    int drawn = 0;
    bool hat = false;
    for (int i = 0; i < drawnFigure->childCount(); ++i) {
        auto* image = drawnFigure->GetChild(i)->GetComponent<engine::Image>();
        drawn += image && image->sprite();
        hat = hat || (image && image->sprite() && image->sprite()->name == "11002");
    }
    EXPECT_GE(drawn, 4);  // body, coat, hands and the hat at least
    EXPECT_TRUE(hat);
    // A filled slot shows its icon and hides the empty-slot picture; the belt came as "0,0", so
    // there the empty-slot picture shows.
    EXPECT_TRUE(ph.Shown("JueseMode/zb_maozi/icon"));
    EXPECT_FALSE(ph.Shown("JueseMode/zb_maozi/icondef"));
    EXPECT_TRUE(ph.Shown("JueseMode/zb_yaodai/icondef"));
    EXPECT_TRUE(h.ConsoleContains(">排行榜装备内容：11002,0,0,0"));

    ph.Tap("JueseMode/bg/jsClose");
    EXPECT_FALSE(ph.Shown("JueseMode"));
    EXPECT_TRUE(ph.Shown(kRows + "/row1"));
    Close();
}

TEST_F(RankingWindow, TheAllZonesListAndBackToTheZone) {
    // Two records have user id 88, one in zone 1017 and one in 1003. A row is the player's own
    // only when zone and user id both match.
    server.SetReply(
        "QLTPaihang", "GetPaihangAll",
        List({Rec(1017, 88, "王掌柜", 10, 0), Rec(1003, 88, "别区同号", 9, 0), Rec(2, 4, "乙", 8, 1)}));
    Open();
    Requests("GetPaihang", 1);
    ph.Tap("tabObj/tab_all");
    Requests("GetPaihangAll", 1);
    auto got = server.Last("GetPaihangAll");
    EXPECT_EQ(got.FieldNames(), (std::vector<std::string>{"qu"}));
    EXPECT_EQ(got.Field("qu"), "1017");
    ASSERT_EQ(ph.Rows(kRows).size(), 3u);
    // The own row: the name alone in red; another zone's row with the player's user id is not the own.
    EXPECT_EQ(Row(1, "nameLab"), UITools::FontColor(std::string("王掌柜"), "r"));
    EXPECT_EQ(Row(2, "nameLab"), UITools::FontColor(std::string("1003区"), "g") + "别区同号");
    EXPECT_EQ(Row(2, "pmLab"), "2");

    // Switching the tab off sends nothing; the zone tab downloads again.
    server.SetReply("QLTPaihang", "GetPaihang", "[]");
    ph.Tap("tabObj/tab_qu");
    // The total is 2 because the opening already made the first zone request. A cached list would
    // leave it at 1.
    Requests("GetPaihang", 2);
    EXPECT_EQ(Count("GetPaihangAll"), 1u);
    EXPECT_TRUE(ph.Rows(kRows).empty());  // an empty array: an empty list, the status hidden
    EXPECT_FALSE(ph.Shown("ListMode/tipLab"));
    Close();
}

// Each list reply ends in its rows, or on the failure or ignore path with the list empty.
TEST_F(RankingWindow, ListReplies) {
    // 201 records with net worths from 201 down to 1, one more than the list keeps.
    std::vector<std::string> many;
    for (int i = 0; i < 201; ++i) many.push_back(Rec(1017, 1000 + i, "n", 201 - i, 0));
    // Each 啊 is one UTF-16 unit but three bytes in UTF-8, and the emoji takes two units, so name40
    // has 32 + 6 + 2 = 40. The cut has to count units: counting bytes would leave far fewer than
    // 32 characters.
    std::string name32;
    for (int i = 0; i < 32; ++i) name32 += "啊";
    const std::string name40 = name32 + "啊啊啊啊啊啊😀";  // 40 units; cut at 32
    struct Case {
        std::string name;
        ServerReply reply;
        size_t rows;
        std::string status;  // "" hidden
        std::string log;     // "": no failure logged
    };
    std::vector<Case> cases;
    // Transport failures replace the status text with the network hint. Replies that arrive but
    // cannot be read leave the loading text standing. Both are logged.
    for (const auto& hostile : HostileReplies())
        cases.push_back(
            {hostile.name, hostile.reply, 0, hostile.fails ? "没有列表，请检查网络！" : "加载中...", ">>> "});
    cases.push_back({"201 records", Body(List(many)), 200, "", "排行条目过多"});
    cases.push_back({"a name of 40 units", Body(List({Rec(1, 2, name40, 1, 0)})), 1, "", ""});
    cases.push_back({"qian beyond 32 bits", Body(List({Rec(1, 2, "x", 5000000000LL, 0)})), 1, "", ""});
    cases.push_back({"info as text",
                     Body(R"([{"id":1,"qu":1,"userid":2,"username":"x","qian":1,"info":"1","shengwang":1}])"),
                     0, "加载中...", ">>> "});
    // 4294967298 is 2 to the 32nd plus 2. Cut down to 32 bits it would pass as user 2, so the
    // reply must be refused instead.
    cases.push_back({"userid beyond 32 bits",
                     Body(R"([{"id":1,"qu":1,"userid":4294967298,"username":"x","qian":1,"info":0,)"
                          R"("shengwang":1}])"),
                     0, "加载中...", ">>> "});
    // Makes the server that never answers fail within the test; the 400 ms wait further down
    // outlasts it.
    engine::HttpClient::Main().SetTimeout(std::chrono::milliseconds(300));
    for (const char* tab : {"tab_qu", "tab_all"}) {
        const std::string action = std::string(tab) == "tab_qu" ? "GetPaihang" : "GetPaihangAll";
        for (const auto& c : cases) {
            const std::string what = action + " / " + c.name;
            // The order matters. The zone list is first made harmless, as every opening asks for
            // it; when the zone list is the one under test, the next line replaces that reply with
            // the case's own.
            server.SetReply("QLTPaihang", "GetPaihang", "[]");
            server.SetReply("QLTPaihang", action, c.reply);
            server.ClearReceived();
            Open();
            // The opening's zone list has to be handled before the tab is tapped. The console is
            // then cleared, so that what is checked below comes from the all-zones reply alone.
            if (action == "GetPaihangAll") {
                Requests("GetPaihang", 1);
                h.ClearConsole();
                ph.Tap("tabObj/tab_all");
            }
            Requests(action, 1);
            if (c.reply.never) Wait(400);
            EXPECT_EQ(ph.Rows(kRows).size(), c.rows) << what;
            // An unreadable reply leaves the status line as it was: hidden by the zone list before.
            const std::string status = action == "GetPaihangAll" && c.status == "加载中..." ? "" : c.status;
            EXPECT_EQ(ph.Shown("ListMode/tipLab") ? ph.Label("ListMode/tipLab") : "", status) << what;
            // A case that expects no log must have no failure line at all, which holds only
            // because the console is cleared at the end of every case.
            if (c.log.empty()) {
                EXPECT_EQ(ServerLines(), 0) << what;
            }
            if (!c.log.empty()) {
                EXPECT_TRUE(h.ConsoleContains(c.log)) << what;
            }
            EXPECT_EQ(Toasts(), std::vector<std::string>{}) << what;
            EXPECT_EQ(Box(), "") << what;
            if (c.name == "a name of 40 units") {
                // Only the end is compared, because the all-zones list puts the zone in front of
                // the name.
                EXPECT_TRUE(Row(1, "nameLab").ends_with(name32)) << what;
                // Its lines fit the row.
                auto* label = ph.Find(kRows + "/row1/nameLab")->GetComponent<engine::Text>();
                auto* box = dynamic_cast<engine::RectTransform*>(label->transform());
                EXPECT_LE(label->preferredHeight(), box->rect().height) << what;
            }
            // 5000000000 divided by 10000 is 500000, so the value got through without being cut to
            // 32 bits.
            if (c.name == "qian beyond 32 bits") {
                EXPECT_EQ(Row(1, "qianLab"), "500000万") << what;
            }
            Close();
            h.ClearConsole();
        }
    }
}

// The own place: "pm=" and a whole number of 1 or more, else the hint line stays as it was.
TEST_F(RankingWindow, OwnPlaceReplies) {
    // The two hints meet at place 50: up to 50 the player is told about renaming, from 51 on that
    // the place is outside the first 50. The second text names 50 whatever the real place is.
    const std::string rename =
        "提示：请到<color=#dd0000>设置界面</color>修改自己的名称\n点击可查看玩家装备信息";
    const std::string outside =
        "提示：当前您的排行第 " + UITools::FontColor(50, "r") + " 名开外\n点击可查看玩家装备信息";
    // An unreadable reply leaves the hint alone, so once it has been handled the label still holds
    // its starting text. The refused cases are compared with that.
    server.SetReply("QLTPaihang", "GetMyPaihang", "x");
    Open();
    Requests("GetMyPaihang", 1);
    const std::string initial = ph.Label("ListMode/myinfoLab");
    Close();
    struct Case {
        std::string name;
        ServerReply reply;
        std::string hint;
    };
    std::vector<Case> cases = {
        {"pm=1", Body("pm=1"), rename},    {"pm=50", Body("pm=50"), rename},
        {"pm=51", Body("pm=51"), outside}, {"pm=", Body("pm="), initial},
        {"pm=0", Body("pm=0"), initial},   {"pm=-3", Body("pm=-3"), initial},
        {"pm=5x", Body("pm=5x"), initial}, {"pn=5", Body("pn=5"), initial},
        {"pm=+5", Body("pm=+5"), initial}, {"pm=99999999999", Body("pm=99999999999"), initial},
    };
    for (const auto& hostile : HostileReplies()) cases.push_back({hostile.name, hostile.reply, initial});
    engine::HttpClient::Main().SetTimeout(std::chrono::milliseconds(300));
    // Every case opens a new window, so the hint starts from its initial text and not from what
    // the case before it left.
    for (const auto& c : cases) {
        server.SetReply("QLTPaihang", "GetMyPaihang", c.reply);
        server.ClearReceived();
        h.ClearConsole();
        Open();
        Requests("GetMyPaihang", 1);
        if (c.reply.never) Wait(400);
        EXPECT_EQ(ph.Label("ListMode/myinfoLab"), c.hint) << c.name;
        EXPECT_TRUE(Toasts().empty()) << c.name;
        Close();
    }
}

// Another player's equipment: "noinfo" gives the box, a readable record the figure and the slots,
// anything else nothing.
TEST_F(RankingWindow, EquipmentReplies) {
    // info is 1, so the row has the view button each case taps.
    server.SetReply("QLTPaihang", "GetPaihang", List({Rec(1017, 5, "甲", 1, 1)}));
    struct Case {
        std::string name;
        ServerReply reply;
        bool figure;
        std::string box;
        bool maoziIcon;  // the hat slot shows an icon (else its empty-slot picture)
    };
    // A record that can be read always gives a figure, even if a slot's text is unusable; that
    // slot just shows its empty picture. With two records the first has a hat and the last has
    // none, so no hat icon may show. A slot of the wrong type refuses the record, and no view
    // opens.
    std::vector<Case> cases = {
        {"noinfo", Body("noinfo"), false, "该玩家还没有上传装备信息|提示|确定", false},
        {"two records, the last wins", Body(List({Zb("11002,0"), Zb("0,0")})), true, "", false},
        {"../x,0", Body(List({Zb("../x,0")})), true, "", false},
        {"abc,0", Body(List({Zb("abc,0")})), true, "", false},
        {"-5,0", Body(List({Zb("-5,0")})), true, "", false},
        {"99999999999,0", Body(List({Zb("99999999999,0")})), true, "", false},
        {"41001,0", Body(List({Zb("41001,0")})), true, "", true},
        {"a slot as a number", Body(R"([{"maozi":1}])"), false, "", false},
    };
    for (const auto& hostile : HostileReplies())
        cases.push_back({hostile.name, hostile.reply, false, "", false});
    engine::HttpClient::Main().SetTimeout(std::chrono::milliseconds(300));
    for (const auto& c : cases) {
        server.SetReply("QLTPaihang", "GetPlayerZhuangbei", c.reply);
        server.ClearReceived();
        Open();
        Requests("GetPaihang", 1);
        ph.Tap(kRows + "/row1/btn");
        Requests("GetPlayerZhuangbei", 1);
        // The longer wait outlasts the 300 ms timeout. In the other cases 50 ms more give a
        // figure, or a box that should not be there, time to appear.
        Wait(c.reply.never ? 400 : 50);
        EXPECT_EQ(ph.Shown("JueseMode"), c.figure) << c.name;
        EXPECT_EQ(Box(), c.box) << c.name;
        if (c.figure) {
            EXPECT_EQ(ph.Shown("JueseMode/zb_maozi/icon"), c.maoziIcon) << c.name;
            EXPECT_EQ(ph.Shown("JueseMode/zb_maozi/icondef"), !c.maoziIcon) << c.name;
        }
        EXPECT_TRUE(Toasts().empty()) << c.name;
        // A box left open would be taken for the next case's box.
        CloseBox();
        Close();
    }
}

// Latest request wins; replies after the window closed touch nothing.
TEST_F(RankingWindow, OlderAndLateRepliesAreDropped) {
    // The zone reply takes 400 ms and has two rows, the all-zones reply comes at once and has one.
    // After 700 ms both are in, so a single row shows that the older reply was dropped.
    server.SetReply("QLTPaihang", "GetPaihang",
                    Slow(List({Rec(1017, 5, "旧", 1, 1), Rec(1017, 6, "旧", 1, 1)})));
    server.SetReply("QLTPaihang", "GetPaihangAll", List({Rec(3, 7, "新", 1, 1)}));
    Open();
    ph.Tap("tabObj/tab_all");
    Requests("GetPaihangAll", 1);
    Wait(700);
    ASSERT_EQ(ph.Rows(kRows), std::vector<std::string>{"row1"});
    EXPECT_NE(Row(1, "nameLab").find("新"), std::string::npos);

    // Two view buttons: the view's labels and figure are the last row's.
    server.SetReply("QLTPaihang", "GetPaihang", List({Rec(1017, 5, "甲", 1, 1), Rec(1017, 6, "乙", 1, 1)}));
    ph.Tap("tabObj/tab_qu");
    Requests("GetPaihang", 2);
    Wait(500);
    // The first view gets a slow reply with a hat, the second a quick one without.
    server.SetReply("QLTPaihang", "GetPlayerZhuangbei", Slow(List({Zb("11002,0")})));
    ph.Tap(kRows + "/row1/btn");
    // The server must have the first request before the reply is changed, or the first view would
    // get the quick reply as well and nothing would arrive late.
    Until([&] { return Count("GetPlayerZhuangbei") == 1; });
    server.SetReply("QLTPaihang", "GetPlayerZhuangbei", List({Zb("0,0")}));
    ph.Tap(kRows + "/row2/btn");
    Until([&] { return ph.Shown("JueseMode"); });
    // Longer than the 400 ms delay, so the first view's reply is in by now. Had it been used, the
    // hat icon would show, or a second figure would stand.
    Wait(700);
    EXPECT_EQ(ph.Label("JueseMode/jsPm"), "排名：2");
    EXPECT_FALSE(ph.Shown("JueseMode/zb_maozi/icon"));
    EXPECT_EQ(Figures(), 1);
    ph.Tap("JueseMode/bg/jsClose");

    // Closed while the equipment, a list and the place are on their way: nothing is handled.
    JueseControl* figure = SceneManage::Instance->juesePh.get();
    server.SetReply("QLTPaihang", "GetPlayerZhuangbei", Slow(List({Zb("11002,0")})));
    ph.Tap(kRows + "/row1/btn");
    server.SetReply("QLTPaihang", "GetPaihang", Slow(List({Rec(1017, 5, "甲", 1, 1)})));
    server.SetReply("QLTPaihang", "GetMyPaihang", Slow("pm=3"));
    // Going to the other tab and back makes the zone list download again, now with the slow reply.
    ph.Tap("tabObj/tab_all");
    ph.Tap("tabObj/tab_qu");
    // Both totals include the earlier requests of this test: two equipment requests, and two zone
    // lists from the opening and the first return to the tab.
    Until([&] { return Count("GetPlayerZhuangbei") == 3 && Count("GetPaihang") == 3; });
    Close();
    // Twice the delay of the slow replies, so they have all had time to arrive at a closed window.
    Wait(800);
    EXPECT_FALSE(UIPaihangPanel::Instance);
    EXPECT_EQ(SceneManage::Instance->juesePh.get(), figure);
    EXPECT_EQ(Figures(), 1);
    EXPECT_EQ(Box(), "");
}

TEST_F(RankingWindow, TheUploadsAndTheirTwentySeconds) {
    // The uploaded qian is 1200 - 300 = 900 plus ZichangAll(), so QianFz is subtracted. A negative
    // Shengwang is sent with its sign.
    PlayerManage::Qian = 1200;
    PlayerManage::QianFz = 300;
    PlayerManage::Shengwang = -4;
    SetUpTime(30);
    server.SetReply("QLTPaihang", "UpPlayerInfo", "save");
    server.SetReply("QLTPaihang", "UpPlayerZhuangbei", "add");
    Open();
    Requests("UpPlayerInfo", 1);
    Requests("UpPlayerZhuangbei", 1);
    auto info = server.Last("UpPlayerInfo");
    EXPECT_EQ(info.FieldNames(), (std::vector<std::string>{"qu", "userid", "username", "qian", "shengwang"}));
    EXPECT_EQ(info.Field("qu"), "1017");
    EXPECT_EQ(info.Field("userid"), "88");
    EXPECT_EQ(info.Field("username"), "王掌柜");
    EXPECT_EQ(info.Field("qian"), std::to_string(int64_t{1200} + GameManage::ZichangAll() - 300));
    EXPECT_EQ(info.Field("shengwang"), "-4");
    auto zb = server.Last("UpPlayerZhuangbei");
    EXPECT_EQ(zb.FieldNames(), (std::vector<std::string>{"qu", "userid", "maozi", "huzi", "yaodai", "wuqi",
                                                         "jiezhi", "xianglian", "yupei", "yifu", "head"}));
    // The slots are numbered from 1, maozi, to 9, head; checking both ends catches a shift in the
    // order.
    EXPECT_EQ(zb.Field("maozi"), UIJueseManage::ZbGetInfo(1));
    EXPECT_EQ(zb.Field("head"), UIJueseManage::ZbGetInfo(9));
    // One toast for two uploads: only the ranking reply is shown to the player, while the
    // equipment reply goes to the console.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"更新排行榜成功"});
    EXPECT_TRUE(h.ConsoleContains("> 上传装备信息：新增成功 "));
    // The opening renewed the stamp, which was 30 seconds old. Two seconds are allowed for the
    // time since then.
    EXPECT_GE(std::stoll(std::string(UpTime()->timevalue)), GameManage::GetTimeNow() - 2);

    // Within 20 seconds: no upload.
    Close();
    Open();
    // The second list request shows that this opening did its work, so the unchanged upload counts
    // are not just read too early.
    Requests("GetPaihang", 2);
    EXPECT_EQ(Count("UpPlayerInfo"), 1u);
    EXPECT_EQ(Count("UpPlayerZhuangbei"), 1u);

    // The upload button's operation sends at once and leaves row 9 as it is.
    const std::string stamp = UpTime()->timevalue;
    ph.Get()->OnUpinfoBtn();
    Requests("UpPlayerInfo", 2);
    EXPECT_EQ(Count("UpPlayerZhuangbei"), 1u);
    EXPECT_EQ(std::string(UpTime()->timevalue), stamp);
    Close();
}

TEST_F(RankingWindow, UploadReplies) {
    struct Case {
        std::string name;
        ServerReply info, zb;
        std::vector<std::string> toasts;
        std::string box;
        std::string log;
    };
    // A "save" gives a toast and an "add" a box, here one with an empty middle part. Any other
    // word is passed over in silence.
    std::vector<Case> cases = {
        {"save / save", Body("save"), Body("save"), {"更新排行榜成功"}, "", "> 上传装备信息：保存成功 "},
        {"add / add", Body("add"), Body("add"), {}, "新增排行榜成功||确定", "> 上传装备信息：新增成功 "},
        {"other words", Body("ok"), Body("ok"), {}, "", ""},
        {"http 500",
         Body("save", 500),
         Body("save", 500),
         {"网络异常，请重试！", "网络异常，请重试！"},
         "",
         ">>> "},
    };
    // Two equal toasts, one for each of the two uploads that fail.
    const std::vector<std::string> netFail = {"网络异常，请重试！", "网络异常，请重试！"};
    for (const auto& hostile : HostileReplies())
        cases.push_back({hostile.name, hostile.reply, hostile.reply,
                         hostile.fails ? netFail : std::vector<std::string>{}, "",
                         hostile.fails ? ">>> " : ""});
    engine::HttpClient::Main().SetTimeout(std::chrono::milliseconds(300));
    for (const auto& c : cases) {
        server.SetReply("QLTPaihang", "UpPlayerInfo", c.info);
        server.SetReply("QLTPaihang", "UpPlayerZhuangbei", c.zb);
        server.ClearReceived();
        h.ClearConsole();
        // Needed in every pass, because the opening in the pass before has set the stamp to the
        // present, and the next one would then upload nothing.
        SetUpTime(30);
        Open();
        Requests("UpPlayerInfo", 1);
        Requests("UpPlayerZhuangbei", 1);
        // The server has both requests at once, but the failures show only when each times out.
        // Counting from 0 works because the console was cleared above.
        if (c.info.never) {
            Until([&] { return ServerLines() >= 2; });  // both timed out
        }
        EXPECT_EQ(Toasts(), c.toasts) << c.name;
        EXPECT_EQ(Box(), c.box) << c.name;
        if (!c.log.empty()) {
            EXPECT_TRUE(h.ConsoleContains(c.log)) << c.name;
        }
        // Checks only that no equipment result was logged; a line about an unreadable reply would
        // not fail here.
        if (c.log.empty()) {
            EXPECT_FALSE(h.ConsoleContains("上传装备信息")) << c.name;
        }
        CloseBox();
        Close();
        // Toasts still on the screen would be counted with those of the next case.
        h.RunSeconds(2);  // the toasts go
    }
}

// The default name, and a player who is not registered: no upload, row 9 neither read nor stamped.
TEST_F(RankingWindow, UploadsOnlyForARegisteredPlayer) {
    auto db = UserinfoManage::GetUserinfoDb();
    // With no name saved, the upload carries the default one.
    db->username = "";
    db->uuid = "";
    db->SaveData();
    server.SetReply("QLTPaihang", "UpPlayerInfo", "save");
    SetUpTime(30);
    Open();
    Requests("UpPlayerInfo", 1);
    EXPECT_EQ(server.Last("UpPlayerInfo").Field("username"), "新东家");
    Close();

    db->userid = 0;
    db->SaveData();
    // An opening by a registered player would create this row when it is missing. With the row
    // deleted first, its absence at the end shows that neither the opening nor the button touched
    // it.
    if (auto row = UpTime()) row->DeleteData();
    server.ClearReceived();
    Open();
    Requests("GetPaihang", 1);
    EXPECT_EQ(server.Last("GetPaihang").Field("userid"), "0");
    ph.Get()->OnUpinfoBtn();
    // Gives a wrongly sent upload time to reach the server before the counts are read.
    Wait(100);
    EXPECT_EQ(Count("UpPlayerInfo") + Count("UpPlayerZhuangbei"), 0u);
    EXPECT_FALSE(UpTime());
    Close();
}

// Before the save is loaded the requests carry zone 0 and user 0, and the save stays as it was.
TEST_F(RankingWindow, BeforeTheSaveIsLoaded) {
    // This record matches the zone 0 and user 0 that the requests carry. Compared by ids alone it
    // would be taken for the player's own row and shown in red.
    server.SetReply("QLTPaihang", "GetPaihang", List({Rec(0, 0, "零", 1, 0)}));
    // Has to come before the disconnect, while the save can still be written. It also makes an
    // upload due, so that none is sent must come from the save not being loaded.
    SetUpTime(30);
    GameDBManager::Instance().LastLoadResult = GameDBLoadResult::Loading;
    GameDBManager::Instance().Disconnect();
    auto bytes = [this] {
        std::ifstream f(savePath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    // Read after the setup's own writes, so that any difference at the end comes from the window
    // being opened and closed.
    const std::string before = bytes();
    Open();
    Requests("GetPaihang", 1);
    Requests("GetMyPaihang", 1);
    for (const char* action : {"GetPaihang", "GetMyPaihang"}) {
        EXPECT_EQ(server.Last(action).Field("qu"), "0") << action;
        EXPECT_EQ(server.Last(action).Field("userid"), "0") << action;
    }
    EXPECT_EQ(Count("UpPlayerInfo") + Count("UpPlayerZhuangbei"), 0u);
    ASSERT_EQ(ph.Rows(kRows).size(), 1u);
    EXPECT_EQ(Row(1, "pmLab"), "1");  // user 0 has no own row
    Close();
    EXPECT_EQ(bytes(), before);
}

}  // namespace
}  // namespace town_test
