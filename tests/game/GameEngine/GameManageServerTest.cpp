/*
 * Runs the game's server exchanges over HTTP against a loopback server: the summary upload, the
 * ranking upload, the time check and the registration. A test sets the reply for a module and
 * method, runs the routine to its end and then compares the request's fields, the saved state, the
 * console and the alerts collected by the sink. Server settings, alert sink, HTTP time-out, player
 * values and the time flag are shared statics, so SetUp and TearDown set and restore them, and
 * looped tests clear whatever a previous case could have left. The product lookup at the end needs
 * neither server nor fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/TimeSaveManage.h"
#include "GameScript/ServerRequest.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UserinfoManage.h"
#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/game/ShellFixture.h"
#include "tests/support/LoopbackServer.h"

using testsupport::ServerReply;

namespace {

// Must equal the device clock that the fixture gives the game: the time check expects a reply of
// exactly this second to yield a difference of 0.
constexpr double kDeviceNow = 1700000000.0;

// One alert, its parts in the order the sink receives them. The defaulted comparison lets tests
// compare whole lists, so an extra or repeated alert fails as well.
struct Shown {
    std::string text, title, button;
    bool operator==(const Shown&) const = default;
};

class GameManageServerTest : public shell_test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        gm = engine::GameObject::Create("Main Camera")->AddComponent<GameManage>();
        GameManage::sevtime = false;
        // The server is a member and thus constructed before SetUp, so its address is already
        // known here.
        ServerSettings::Apply({server.BaseUrl(), "abcdefghij", "klmnopqrs", "tuvwxyz012", ""});
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        ServerAlert::SetSink(
            [this](const std::string& text, const std::string& title, const std::string& button) {
                shown.push_back({text, title, button});
            });
        // Four different values, one of them negative, so that a swapped field or a lost sign
        // shows up in the upload.
        PlayerManage::Qian = 1200;
        PlayerManage::QianFz = 300;
        PlayerManage::Yinzi = 7;
        PlayerManage::Shengwang = -4;
    }
    void TearDown() override {
        ServerAlert::SetSink(nullptr);
        // The client is shared by the whole program, and the test of hostile replies shortens its
        // time-out; later tests need the default again.
        engine::HttpClient::Main().SetTimeout(engine::HttpClient::kDefaultTimeout);
        ServerSettings::Apply({});
        ShellFixture::TearDown();
    }

    // Runs frames until the routine ends (or a real-time limit passes).
    void Run(engine::Routine routine) {
        // The reply arrives in real time over a socket, so the number of frames is not fixed.
        // Hitting the limit fails the test instead of hanging it.
        engine::Coroutine co = gm->StartCoroutine(std::move(routine));
        EXPECT_TRUE(h.RunFramesUntil([&] { return !co.isRunning(); }));
    }
    // Compares only the end of a line, so a message may have variable text in front. The expected
    // text must therefore reach to the line's last character.
    bool Logged(const std::string& text) const {
        for (const auto& l : h.console())
            if (l.text.ends_with(text)) return true;
        return false;
    }
    // The system-time stamp row.
    static std::shared_ptr<TableBasedataData> Stamp() {
        // Null when the row does not exist, which is how the tests tell that no stamp was written.
        return TableBasedataList::GetItemById(BasedataManage::BKEY_Timesave);
    }
    // Counts lines that contain ">>> ", each once. Messages with a single "> ", such as the unlock
    // line, are not counted.
    int ServerLines() const {
        int n = 0;
        for (const auto& l : h.console()) n += l.text.find(">>> ") != std::string::npos;
        return n;
    }

    // A new one for each test, so replies set and requests received in another test cannot show up
    // here.
    testsupport::LoopbackServer server;
    GameManage* gm = nullptr;
    std::vector<Shown> shown;
};

// What the player sees after a transport failure of either upload. The time check and the
// registration show no alert.
const Shown kNetFail{"网络异常，请重试！", "", ""};

ServerReply Body(std::string body, int status = 200) {
    ServerReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

// A request that gets this reply ends only by the client's time-out, so shorten that first or the
// test waits for the full default.
ServerReply Never() {
    ServerReply r;
    r.never = true;
    return r;
}

// The account is identified by id alone here; the zone is saved as 1017 but must not be sent. The
// field names are compared as an ordered list, so a reordered, missing or additional field fails.
TEST_F(GameManageServerTest, SummaryUploadSendsItsFieldsInOrderWithIdAndNoZone) {
    auto db = UserinfoManage::GetUserinfoDb();
    db->userid = 4711;
    db->qu = 1017;
    db->username = "王掌柜";
    db->SaveData();
    server.SetReply("QLTTapLogin", "Upinfo", "ok");
    Run(gm->IEUserinfoUp());

    auto got = server.Last("Upinfo");
    EXPECT_EQ(got.module, "QLTTapLogin");
    EXPECT_EQ(got.FieldNames(), (std::vector<std::string>{"id", "username", "yinzi", "qian", "zichan",
                                                          "fuzhai", "shengwang", "ads", "tjinfo"}));
    EXPECT_EQ(got.Field("id"), "4711");
    EXPECT_EQ(got.Field("username"), "王掌柜");
    EXPECT_EQ(got.Field("yinzi"), "7");
    EXPECT_EQ(got.Field("qian"), "1200");
    // Worked out again after the upload, which is valid because the upload changes none of the
    // values it reports.
    EXPECT_EQ(got.Field("zichan"), std::to_string(GameManage::ZichangAll()));
    EXPECT_EQ(got.Field("fuzhai"), "300");
    EXPECT_EQ(got.Field("shengwang"), "-4");
    EXPECT_EQ(got.Field("ads"), TimeSaveManage::AdsNumString());
    EXPECT_EQ(got.Field("tjinfo"), BasedataManage::TJstrAll());
    EXPECT_FALSE(got.HasField("qu"));
    EXPECT_TRUE(Logged(">>> 数据上传成功"));
    EXPECT_TRUE(shown.empty());
}

// An account that was never registered still uploads. Its zone and user go out as "0", not as
// empty or missing fields.
TEST_F(GameManageServerTest, AFreshSaveSendsZoneZeroAndUserZero) {
    server.SetReply("QLTPaihang", "UpPlayerInfo", "save");
    server.SetReply("QLTTapLogin", "Upinfo", "ok");
    Run(gm->IEPaihngUpInfo());
    Run(gm->IEUserinfoUp());
    EXPECT_EQ(server.Last("UpPlayerInfo").Field("qu"), "0");
    EXPECT_EQ(server.Last("UpPlayerInfo").Field("userid"), "0");
    EXPECT_EQ(server.Last("Upinfo").Field("id"), "0");
}

TEST_F(GameManageServerTest, SummaryUploadReplies) {
    struct Case {
        std::string name;
        ServerReply reply;
        // The value of IsPlay after the reply. The word "js" sets 2, while "zb", tested separately
        // below, sets 1.
        int32_t play;
        std::string log;  // empty: no server line at all
        std::vector<Shown> shown;
    };
    // The reply has to match a known word exactly: "okay" and "ok" with a newline are both ignored
    // without a log line or an alert. A 500 takes the transport failure path instead.
    const std::vector<Case> cases = {
        {"ok", Body("ok"), 0, ">>> 数据上传成功", {}},
        {"js", Body("js"), 2, "> 解锁", {}},
        {"fail", Body("fail"), 0, ">>> 数据上传失败", {}},
        {"unknown word", Body("okay"), 0, "", {}},
        {"word with a newline", Body("ok\n"), 0, "", {}},
        {"transport error", Body("", 500), 0, ">>> HTTP 500", {kNetFail}},
    };
    for (const auto& c : cases) {
        // IsPlay, the console and the alerts outlast a case; left alone, the 2 from "js" would
        // fail the cases after it.
        UserinfoManage::PlayNo(0);
        h.ClearConsole();
        shown.clear();
        server.SetReply("QLTTapLogin", "Upinfo", c.reply);
        Run(gm->IEUserinfoUp());
        EXPECT_EQ(UserinfoManage::IsPlay(), c.play) << c.name;
        if (c.log.empty()) {
            EXPECT_EQ(ServerLines(), 0) << c.name;
        } else {
            EXPECT_TRUE(Logged(c.log)) << c.name;
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_FALSE(h.engine().quitRequested()) << c.name;
    }
}

TEST_F(GameManageServerTest, ZbMarksTheAccountShowsTheNoticeAndQuitsAboutFiveSecondsLater) {
    server.SetReply("QLTTapLogin", "Upinfo", "zb");
    // Started by hand instead of through Run, because the test has to look at the state between
    // the notice and the quit.
    engine::Coroutine co = gm->StartCoroutine(gm->IEUserinfoUp());
    h.RunFramesUntil([&] { return !shown.empty(); });
    EXPECT_EQ(shown, (std::vector<Shown>{{"存档有误，即将退出游戏", "", "确定"}}));
    EXPECT_EQ(UserinfoManage::IsPlay(), 1);
    // Game time is stepped, not waited for: 4.9 seconds must not be enough, and the further 0.2
    // brings the total to 5.1. The extra frames give the routine its turn to resume.
    h.Step(4.9);
    h.RunFrames(2);
    EXPECT_FALSE(h.engine().quitRequested());
    h.Step(0.2);
    h.RunFrames(2);
    EXPECT_TRUE(h.engine().quitRequested());
    EXPECT_FALSE(co.isRunning());
}

TEST_F(GameManageServerTest, WithoutAnAddressTheUploadFailsOnItsNormalPath) {
    // Takes away the address that SetUp applied. The routine must then report the usual network
    // failure, and the loopback server must not receive a request.
    ServerSettings::Apply({});
    Run(gm->IEUserinfoUp());
    EXPECT_TRUE(Logged(">>> server address not set"));
    EXPECT_EQ(shown, (std::vector<Shown>{kNetFail}));
    EXPECT_EQ(server.ReceivedCount(), 0u);
}

// The flag turns true while the clocks differ by at most two days, 2 * 86400 = 172800 seconds, in
// either direction. One second more leaves it false and writes the stamp row. A reply that is no
// number, or an HTTP error, does neither.
TEST_F(GameManageServerTest, ServerTimeCheck) {
    const int64_t now = static_cast<int64_t>(kDeviceNow);
    struct Case {
        std::string name;
        ServerReply reply;
        bool sevtimeAfter;  // starting from false
        bool stamped;
        std::string log;
    };
    // The difference is logged without a sign, so both 172801 rows expect the same text. A reply
    // of 0 is accepted although it differs by the whole 1700000000 seconds. The twenty nines
    // exceed the largest 64-bit value, about 9.22e18, and count as no number.
    const std::vector<Case> cases = {
        {"same time", Body(std::to_string(now)), true, false, " 时差=0"},
        {"two days ahead", Body(std::to_string(now + 172800)), true, false, " 时差=172800"},
        {"two days and a second behind", Body(std::to_string(now - 172801)), false, true, " 时差=172801"},
        {"two days and a second ahead", Body(std::to_string(now + 172801)), false, true, " 时差=172801"},
        {"zero", Body("0"), true, false, " 时差=" + std::to_string(now)},
        {"not a number", Body("17000x"), false, false, ">>> server time is not a number"},
        {"empty", Body(""), false, false, ">>> server time is not a number"},
        {"too long", Body("99999999999999999999"), false, false, ">>> server time is not a number"},
        {"http error", Body("1700000000", 500), false, false, "HTTP 500"},
    };
    for (const auto& c : cases) {
        GameManage::sevtime = false;
        // A row stamped by an earlier case would look like this case's result.
        if (auto row = Stamp()) row->DeleteData();
        h.ClearConsole();
        server.SetReply("TimeApi", "getTime", c.reply);
        Run(gm->IETimeFromServer());
        EXPECT_EQ(server.Last("getTime").method, "GET") << c.name;
        EXPECT_EQ(GameManage::sevtime, c.sevtimeAfter) << c.name;
        EXPECT_EQ(Stamp() != nullptr, c.stamped) << c.name;
        EXPECT_TRUE(Logged(c.log)) << c.name;
        // The player is not told about the check, not even when it fails; the console is the only
        // place to see it.
        EXPECT_TRUE(shown.empty()) << c.name;
    }
}

TEST_F(GameManageServerTest, RankingUploadSendsNetWorthAndTheDefaultName) {
    auto db = UserinfoManage::GetUserinfoDb();
    // With no username set, the upload builds one from a fixed prefix and this uuid, giving
    // "新东家ab".
    db->uuid = "ab";
    db->SaveData();
    server.SetReply("QLTPaihang", "UpPlayerInfo", "save");
    Run(gm->IEPaihngUpInfo());
    auto got = server.Last("UpPlayerInfo");
    EXPECT_EQ(got.FieldNames(), (std::vector<std::string>{"qu", "userid", "username", "qian", "shengwang"}));
    EXPECT_EQ(got.Field("username"), "新东家ab");
    // Net worth is money plus assets minus debt: 1200 + ZichangAll() - 300. The sum starts from a
    // 64-bit value so that large assets do not overflow it.
    EXPECT_EQ(got.Field("qian"), std::to_string(int64_t{1200} + GameManage::ZichangAll() - 300));
    EXPECT_EQ(got.Field("shengwang"), "-4");
    EXPECT_EQ(shown, (std::vector<Shown>{{"更新排行榜成功", "", ""}}));

    // The sink appends, so the first alert would otherwise still be in the list compared below.
    shown.clear();
    db->username = "王掌柜";
    db->SaveData();
    server.SetReply("QLTPaihang", "UpPlayerInfo", "add");
    Run(gm->IEPaihngUpInfo());
    EXPECT_EQ(server.Last("UpPlayerInfo").Field("username"), "王掌柜");
    // A new ranking entry is announced with a button, an updated one without.
    EXPECT_EQ(shown, (std::vector<Shown>{{"新增排行榜成功", "", "确定"}}));

    shown.clear();
    server.SetReply("QLTPaihang", "UpPlayerInfo", Body("", 500));
    Run(gm->IEPaihngUpInfo());
    EXPECT_EQ(shown, (std::vector<Shown>{kNetFail}));
}

// Broken and hostile replies end on each exchange's failure or ignore path, with nothing changed.
TEST_F(GameManageServerTest, HostileReplies) {
    // The inner server is gone when its block ends, which leaves an address where nothing answers
    // and connections are refused.
    std::string closedBase;
    {
        testsupport::LoopbackServer gone;
        closedBase = gone.BaseUrl();
    }
    struct Reply {
        std::string name;
        ServerReply reply;
        // Sends the request to the closed address, so the row's reply body is never used.
        bool refused = false;
        bool fails;  // a transport failure (else the reply is ignored)
    };
    // The huge body is 1024 * 1024 + 10 = 1048586 bytes and must fail as transport, not as an
    // unknown word. The 500 row carries "ok" to prove that the status is judged before the body.
    // The value 4711.5 is neither a word, nor a whole number of seconds, nor a pair of numbers.
    const std::vector<Reply> replies = {
        {"empty body", Body(""), false, false},
        {"huge body", Body(std::string(1024 * 1024 + 10, 'o')), false, true},
        {"invalid utf-8", Body("o\xff\xfek"), false, false},
        {"json object", Body(R"({"array":[]})"), false, false},
        {"array of wrong types", Body("[1,\"a\",null]"), false, false},
        {"fields missing", Body(R"([{"id":1}])"), false, false},
        {"a number for a word", Body("4711.5"), false, false},
        {"http 500", Body("ok", 500), false, true},
        {"never answers", Never(), false, true},
        {"connection refused", Body(""), true, true},
    };
    auto db = UserinfoManage::GetUserinfoDb();
    // Values that no reply contains as a pair, so an identity overwritten by mistake would show in
    // the checks below.
    db->userid = 5;
    db->qu = 6;
    db->SaveData();
    for (const auto& r : replies) {
        // Ten replies against four exchanges make forty runs, each from a cleared state.
        for (const char* exchange : {"Upinfo", "getTime", "UpPlayerInfo", "Zhuce"}) {
            std::string name = std::string(exchange) + " / " + r.name;
            UserinfoManage::PlayNo(0);
            GameManage::sevtime = false;
            if (auto row = Stamp()) row->DeleteData();
            h.ClearConsole();
            shown.clear();
            // Applied on every pass, since the refused row points the game at the closed address.
            ServerSettings::Apply({r.refused ? closedBase : server.BaseUrl(), "a", "b", "c", ""});
            // Short only where the time-out is the point.
            engine::HttpClient::Main().SetTimeout(r.reply.never ? std::chrono::milliseconds(300)
                                                                : engine::HttpClient::kDefaultTimeout);
            // All four routes get the reply, though only the exchange under test sends a request.
            server.SetReply("QLTTapLogin", "Upinfo", r.reply);
            server.SetReply("TimeApi", "getTime", r.reply);
            server.SetReply("QLTPaihang", "UpPlayerInfo", r.reply);
            server.SetReply("QLTTapLogin", "Zhuce", r.reply);
            std::string exch = exchange;
            // Shared with the routine, which reports its success through the flag; the test reads
            // it after the routine has ended.
            auto registered = std::make_shared<bool>(false);
            if (exch == "Upinfo") Run(gm->IEUserinfoUp());
            if (exch == "getTime") Run(gm->IETimeFromServer());
            if (exch == "UpPlayerInfo") Run(gm->IEPaihngUpInfo());
            if (exch == "Zhuce") Run(UserinfoManage::IEUserRegist(1017, registered));

            // These seven checks hold for every exchange and every reply: no account mark, no time
            // flag, no stamp, no quit, no registration, and user and zone as they were.
            EXPECT_EQ(UserinfoManage::IsPlay(), 0) << name;
            EXPECT_FALSE(GameManage::sevtime) << name;
            EXPECT_EQ(Stamp(), nullptr) << name;
            EXPECT_FALSE(h.engine().quitRequested()) << name;
            EXPECT_FALSE(*registered) << name;
            EXPECT_EQ(UserinfoManage::UseridGet(), 5) << name;
            EXPECT_EQ(UserinfoManage::UserquGet(), 6) << name;
            if (exch == "getTime") {
                // A failure goes to the console; a body that is no number ends the check.
                EXPECT_TRUE(shown.empty()) << name;
                // The text of a transport failure differs from row to row, so only the fixed
                // message for an unreadable number is compared.
                if (!r.fails) {
                    EXPECT_TRUE(Logged(">>> server time is not a number")) << name;
                }
            } else if (exch == "Zhuce") {
                // Registration only logs; its caller shows nothing.
                EXPECT_EQ(ServerLines(), r.fails ? 1 : 0) << name;
                EXPECT_TRUE(shown.empty()) << name;
            } else if (r.fails) {
                // Exactly one line and one alert: a failure must not be reported twice.
                EXPECT_EQ(ServerLines(), 1) << name;
                EXPECT_EQ(shown, (std::vector<Shown>{kNetFail})) << name;
            } else {
                EXPECT_EQ(ServerLines(), 0) << name;
                EXPECT_TRUE(shown.empty()) << name;
            }
        }
    }
}

TEST_F(GameManageServerTest, RegistrationStoresTheIdentityOnlyFromTwoNumbers) {
    struct Case {
        std::string reply;
        bool stored;
        std::string log;
    };
    // Two whole numbers are needed, and anything after the second is ignored, as in "4711,1017,9".
    // Empty parts, "12a" and 99999999999, which is above the 32-bit limit of 2147483647, are
    // refused, and then neither number is stored. A reply without a comma logs the requested zone
    // instead of the reply.
    const std::vector<Case> cases = {
        {"rsb", false, ">>> zhuce fail"},
        {"4711,1017", true, "> 注册：4711,1017"},
        {"4711,1017,9", true, "> 注册：4711,1017,9"},
        {",", false, "> 注册：,"},
        {"12a,1017", false, "> 注册：12a,1017"},
        {"99999999999,1", false, "> 注册：99999999999,1"},
        {"4711", false, "> Login creat new db: qu=1017"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a stored identity can only come from this reply. The same
        // record object is read again after the registration.
        auto db = UserinfoManage::GetUserinfoDb();
        db->userid = 0;
        db->qu = 0;
        db->uuid = "";
        db->SaveData();
        h.ClearConsole();
        server.SetReply("QLTTapLogin", "Zhuce", c.reply);
        auto registered = std::make_shared<bool>(false);
        Run(UserinfoManage::IEUserRegist(1017, registered));
        auto sent = server.Last("Zhuce");
        EXPECT_EQ(sent.FieldNames(), (std::vector<std::string>{"qu", "uuid"}));
        EXPECT_EQ(sent.Field("qu"), "1017");
        EXPECT_EQ(sent.Field("uuid"), engine::SystemInfo::deviceUniqueIdentifier());
        EXPECT_EQ(*registered, c.stored) << c.reply;
        EXPECT_EQ(UserinfoManage::UseridGet(), c.stored ? 4711 : 0) << c.reply;
        EXPECT_EQ(UserinfoManage::UserquGet(), c.stored ? 1017 : 0) << c.reply;
        // The device id is saved together with the two numbers or not at all.
        EXPECT_EQ(std::string(db->uuid), c.stored ? engine::SystemInfo::deviceUniqueIdentifier() : "")
            << c.reply;
        EXPECT_TRUE(Logged(c.log)) << c.reply;
    }
}

// A bare GameManage without a game object is enough, because the lookup works on the CzData list
// alone.
TEST(CzdataTest, LookupGivesTheLastMatchOrAnEmptyProduct) {
    GameManage gm;
    EXPECT_EQ(gm.CzdataGet(9801).id, 0);  // empty catalogue
    gm.CzData.push_back(GameManage::CzdataInit(9801, 120000, 0, 6, "一串铜钱"));
    gm.CzData.push_back(GameManage::CzdataInit(9811, 200, 0, 10, "一包银子"));
    // Repeats the first id with other values. The lookup returns this row, so a later entry
    // overrides an earlier one instead of being shadowed by it.
    gm.CzData.push_back(GameManage::CzdataInit(9801, 130000, 5, 7, "又一串"));
    czData doubled = gm.CzdataGet(9801);
    EXPECT_EQ(doubled.num, 130000);
    EXPECT_EQ(doubled.song, 5);
    EXPECT_EQ(doubled.cz, 7);
    EXPECT_EQ(doubled.tit, "又一串");
    czData unknown = gm.CzdataGet(1234);
    // An id of 0 is how a caller recognises a miss; the lookup gives an empty product, not an
    // error.
    EXPECT_EQ(unknown.id, 0);
    EXPECT_EQ(unknown.num, 0);
    EXPECT_EQ(unknown.tit, "");
    gm.CzdataLoad();  // builds its table and keeps none of it
    // The three rows pushed above, neither replaced nor added to by the load.
    EXPECT_EQ(gm.CzData.size(), 3u);
}

}  // namespace
