// The save reset killed at every statement of its transaction in turn: every restart finds the whole
// played game or the whole reset, never some tables cleared and others not.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuData.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuData.h"
#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthData.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuData.h"
#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuData.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuData.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UserinfoManage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/game/KillChild.h"
#include "tests/support/game/TownFixture.h"

namespace town_test {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kPlayedMoney = 43210;

const char* const kCleared[] = {"table_timesave",  "table_guide",   "table_laoli",
                                "table_shengchan", "table_zhangmu", "table_daikuan",
                                "table_cangku",    "table_jianzhu", "table_renwu"};
const char* const kKept[] = {"table_basedata", "table_chengjiu", "table_qdmonth", "table_renwuzhu"};

// What a restart finds: the difficulty, the money and the rows of every table the reset touches or keeps.
struct Found {
    int32_t nandu = -1, money = -1;
    std::map<std::string, int> rows;
    bool operator==(const Found&) const = default;
};

std::string Text(const Found& f) {
    std::string out = "nandu " + std::to_string(f.nandu) + ", money " + std::to_string(f.money);
    for (const auto& [table, n] : f.rows) out += ", " + table + " " + std::to_string(n);
    return out;
}

template <class Row>
void Put(int32_t id) {
    auto row = std::make_shared<Row>();
    row->id = id;
    row->SaveData();
}

class ResetKill : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        // A played game with rows in every table the reset clears and in those it keeps.
        auto user = UserinfoManage::GetUserinfoDb();
        user->nandu = 2;
        user->userid = 42;
        user->SaveData();
        SetMoney(kPlayedMoney, 300);
        SetPlot(1, 102);
        SetPlot(2, 102);
        Hire(1, 901, 1);
        Stock(1111, 5);
        Stock(1112, 7);
        OpenLoan();
        SetStamp(1, "1700000000");
        PlayerManage::GuideFinshAll();
        for (int32_t id = 1; id <= 3; ++id) Put<TableZhangmuData>(id);
        Put<TableJianzhuData>(301);
        Put<TableRenwuData>(1);
        Put<TableChengjiuData>(1);
        Put<TableQdmonthData>(1);
        Put<TableRenwuzhuData>(1);
        BasedataManage::TJAdd(Tongji::loginnum, 3);
        // The town's load adds its own rows (every plot and building slot): arranged here, so that the
        // child's load before its taps writes nothing new.
        LoadPlayer();
        Reload();
    }
    // The child's taps up to the reset warning; the kill comes inside its OK.
    void Warn() {
        UIManager::Instance->OnShezhiPanel();
        h.RunFrames(1);
        ASSERT_TRUE(h.Tap("Canvas/UIShezhiPanel/tabObj/tab_more")) << h.TapMiss();
        ASSERT_TRUE(h.Tap("Canvas/UIShezhiPanel/gamedbMode/reStargame")) << h.TapMiss();
    }
    Found Restart() {
        auto& db = GameDBManager::Instance();
        db.InitConn(savePath);
        EXPECT_EQ(savedb_test::Rows("PRAGMA integrity_check"), "ok");
        EXPECT_TRUE(db.Init_Encrypt()) << db.LastLoadError;
        Found f;
        f.nandu = UserinfoManage::NanduGet();
        f.money = PlayerManage::GetPlayDb()->qian;
        for (const char* t : kCleared)
            f.rows[t] = std::stoi(savedb_test::Rows(std::string("SELECT count(*) FROM ") + t));
        for (const char* t : kKept)
            f.rows[t] = std::stoi(savedb_test::Rows(std::string("SELECT count(*) FROM ") + t));
        db.Disconnect();
        return f;
    }
};

// The child: the town over the given save, the settings' taps, and a kill before the n-th statement.
TEST_F(ResetKill, DISABLED_Child) {
    const char* save = std::getenv("RIVERTOWN_RESET_SAVE");
    if (save == nullptr) GTEST_SKIP();
    const int killAt = std::atoi(std::getenv("RIVERTOWN_RESET_KILL"));
    ASSERT_TRUE(kill_child::OpenSave(save));
    LoadPlayer();
    Reload();
    Warn();
    kill_child::KillBeforeStatement(killAt);
    ASSERT_TRUE(h.Tap("Canvas/UIShezhiPanel/TYDlgPanel/DlgMode/okBtn")) << h.TapMiss();
    kill_child::RanToTheEnd();
}

TEST_F(ResetKill, EveryRestartFindsTheWholeGameOrTheWholeReset) {
    const std::string scratch = (h.dataDir() / "children").string();
    fs::create_directories(scratch);
    const std::string arranged = (h.dataDir() / "arranged.db3").string();
    GameDBManager::Instance().Disconnect();
    fs::copy_file(savePath, arranged);
    const Found played = Restart();
    for (const char* t : kCleared) ASSERT_GT(played.rows.at(t), 0) << t;
    SCOPED_TRACE("played: " + Text(played));
    Found reset = played;
    reset.nandu = 0;
    reset.money = 10000;
    for (const char* t : kCleared) reset.rows[t] = 0;

    int killed = 0;
    for (int at = 1; at < 200; ++at) {
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(savePath + suffix);
        fs::copy_file(arranged, savePath, fs::copy_options::overwrite_existing);
        const int status = testsupport::RunTestInChild("ResetKill.DISABLED_Child",
                                                       {{"RIVERTOWN_RESET_SAVE", savePath},
                                                        {"RIVERTOWN_RESET_KILL", std::to_string(at)},
                                                        {"TMPDIR", scratch}});
        const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == kill_child::kRanToTheEnd;
        ASSERT_TRUE(ended || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << "status " << status;
        const Found f = Restart();
        if (ended) {
            EXPECT_EQ(f, reset);
            break;
        }
        ++killed;
        EXPECT_TRUE(f == played || f == reset) << "killed before statement " << at << ": " << Text(f);
    }
    // BEGIN, a statement for each cleared row and COMMIT.
    EXPECT_GE(killed, 20);
    RecordProperty("kills", killed);
}

}  // namespace
}  // namespace town_test
