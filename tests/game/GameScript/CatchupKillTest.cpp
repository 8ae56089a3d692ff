// A kill in the middle of a long offline catch-up, in its game code or inside the writes before its
// COMMIT, leaves the save as it was before it; the next start then settles every missed month exactly
// once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "engine/core/GameObject.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/game/ShellFixture.h"

namespace shell_test {
namespace {

constexpr int kMonths = 120;      // ten game years away
constexpr int kKillAt = 70;       // the write of the player's row the first child dies in
constexpr int32_t kWage = 40;     // the field hand's, paid each month
constexpr int kFlushKillAt = 60;  // the row write the second child dies before

class CatchupKill : public ShellFixture {
  protected:
    // The save as the app left it: month 1 settled on its day 30, then closed for kMonths months.
    void PrepareAbsence() {
        HireAtWork();
        StartGameAtDay(29);
        SetStamp(2, "10010130");
        PlayerManage::InitData();
        PlayerManage::GuajiTimeSave();
        PassDays(kMonths * 30.0);
    }
    void RunCatchup() {
        auto* gm = engine::GameObject::Create("Main Camera")->AddComponent<GameManage>();
        PlayerManage::InitData();
        gm->ReloadData();
    }
    void KillAndRestart(const char* where);
};

TEST_F(CatchupKill, DISABLED_Child) {
    const char* save = std::getenv("RIVERTOWN_CATCHUP_SAVE");
    if (save == nullptr) GTEST_SKIP();
    GameDBManager::Instance().Disconnect();
    GameDBManager::Instance().InitConn(save);
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    h.SetDeviceClock(std::atof(std::getenv("RIVERTOWN_CATCHUP_NOW")));
    const bool inFlush = std::string(std::getenv("RIVERTOWN_CATCHUP_KILL")) == "flush";
    // In the game code the writes go out as they are made, so the count is of the payments themselves:
    // every change of the money or the reputation writes the player's row.
    auto& db = GameDBManager::Instance();
    db.CoalesceWrites = inFlush;
    int rows = 0;
    db.StepFault = [&rows, inFlush](std::string_view sql) {
        if (!sql.starts_with("replace")) return false;
        if (inFlush ? ++rows == kFlushKillAt
                    : sql.find("\"table_play\"") != std::string_view::npos && ++rows == kKillAt)
            ::raise(SIGKILL);
        return false;
    };
    RunCatchup();
    _exit(4);  // never reached
}

// Kills a child in the catch-up at `where`, then checks the save and runs the catch-up again.
void CatchupKill::KillAndRestart(const char* where) {
    PrepareAbsence();
    const int32_t moneyBefore = PlayerManage::GetPlayDb()->qian;
    GameDBManager::Instance().Disconnect();

    const int status = testsupport::RunTestInChild("CatchupKill.DISABLED_Child",
                                                   {{"RIVERTOWN_CATCHUP_SAVE", savePath},
                                                    {"RIVERTOWN_CATCHUP_NOW", std::to_string(Now())},
                                                    {"RIVERTOWN_CATCHUP_KILL", where}});
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // The save is as it was before the catch-up.
    GameDBManager::Instance().InitConn(savePath);
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    EXPECT_TRUE(TableZhangmuList::GetAllItems().empty());
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, moneyBefore);
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(2)->timevalue), "10010130");
    EXPECT_EQ(BasedataManage::TJNum(Tongji::loginnum), 0);

    // The next start settles every missed month once, oldest first.
    RunCatchup();
    const std::vector<int32_t> wages = Wages();
    ASSERT_EQ(wages.size(), static_cast<size_t>(kMonths));
    for (int i = 0; i < kMonths; ++i) EXPECT_EQ(wages[i], (i + 1) % 12 + 1) << i;
    size_t wageLines = 0;  // the land tax books a line of its own each year
    for (const auto& z : TableZhangmuList::GetAllItems())
        if (std::string(z->cont).starts_with("工钱")) ++wageLines;
    EXPECT_EQ(wageLines, static_cast<size_t>(kMonths));
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, moneyBefore - kWage * kMonths);
    EXPECT_EQ(PlayerManage::MonjsYMD, PlayerManage::TimeYMDInt());
}

TEST_F(CatchupKill, KillLeavesTheSaveAsBeforeAndTheNextStartSettlesEachMonthOnce) {
    KillAndRestart("wages");
}

TEST_F(CatchupKill, KillInsideTheWritesBeforeTheCommitLeavesTheSaveAsBefore) {
    KillAndRestart("flush");
}

}  // namespace
}  // namespace shell_test
