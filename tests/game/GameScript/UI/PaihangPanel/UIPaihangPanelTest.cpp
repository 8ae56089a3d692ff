// The ranking board played by taps against a stand-in game server: the main screen's ranking button,
// the zone list with the own row, then close.
#include "GameScript/UI/PaihangPanel/UIPaihangPanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UserinfoManage.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/game/ProgressFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace shell_test {
namespace {

const std::string kRows = "ListMode/Scroll View/Viewport/Content";

class RankingWindow : public ProgressFixture {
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
        ServerSettings::Apply({});
        ProgressFixture::TearDown();
    }
    void Until(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            h.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(done());
    }

    testsupport::LoopbackServer server;
    window_test::Window<UIPaihangPanel> ph{h};
};

TEST_F(RankingWindow, TheZoneListWithTheOwnRow) {
    server.SetReply(
        "QLTPaihang", "GetPaihang",
        R"([{"id":1,"qu":1017,"userid":5,"username":"<b>甲</b>","qian":1000001,"info":1,"shengwang":30},)"
        R"({"id":2,"qu":1017,"userid":88,"username":"我","qian":1000000,"info":0,"shengwang":20}])");
    server.SetReply("QLTPaihang", "GetMyPaihang", "pm=2");
    server.SetReply("QLTPaihang", "GetPlayerZhuangbei",
                    R"([{"maozi":"11002,0","huzi":"0,0","yaodai":"0,0","wuqi":"0,0","jiezhi":"0,0",)"
                    R"("xianglian":"0,0","yupei":"0,0","yifu":"81001,0","head":"0,0"}])");
    ASSERT_TRUE(ph.Open(
        [this] { EXPECT_TRUE(h.Tap("Canvas/UIMainPanel/topMode/iconList/paihangBtn")) << h.TapMiss(); }));
    Until([&] { return ph.Rows(kRows).size() == 2 && !ph.Shown("ListMode/tipLab"); });
    auto got = server.Last("GetPaihang");
    EXPECT_EQ(got.FieldNames(), (std::vector<std::string>{"qu", "userid"}));
    EXPECT_EQ(got.Field("qu"), "1017");
    engine::GameObject* content = ph.Find(kRows);
    ASSERT_EQ(content->childCount(), 2);
    auto label = [&](int row, const char* name) {
        return content->GetChild(row)->Find(name)->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(label(0, "qianLab"), "100万");
    EXPECT_NE(label(0, "nameLab"), "<b>甲</b>");  // another player's tags are not obeyed
    EXPECT_NE(label(1, "pmLab"), "2");            // the own row is coloured
    Until([&] { return !ph.Label("ListMode/myinfoLab").empty(); });

    ph.Tap("bg/closeBtn");
    h.RunFrames(2);
    EXPECT_FALSE(UIPaihangPanel::Instance);
}

}  // namespace
}  // namespace shell_test
