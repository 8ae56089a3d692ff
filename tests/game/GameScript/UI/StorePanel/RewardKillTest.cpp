// A store purchase and a sign-in claim, each killed at every statement of its save transaction in
// turn: every restart finds the charge and the new piece, or the reward and its claimed row, together.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthList.h"
#include "GameEngine/PlayerAction.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthManage.h"
#include "GameScript/UI/StorePanel/UIStorePanel.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/game/KillChild.h"
#include "tests/support/game/TownFixture.h"

namespace town_test {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kShirt = 81001;  // 500 money
constexpr int32_t kDay = 1;        // arranged to pay 300 money

// Holds the two operations and the check after a restart. The child process calls Act and the
// parent calls Restart, with the save file as their link.
class RewardKill : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
        SetMoney(10000, 100);
    }
    void Act(const std::string& name) {
        if (name == "store") {
            UIManager::Instance->OnStorePanel(UIStorePanel::kYifu);
            h.RunFrames(1);
            // Picks the good and presses buy through the handler, without taps.
            UIStorePanel::Instance->ioTempid = kShirt;
            UIStorePanel::Instance->OnIoBuyBtn();
        } else {
            UIQdmonthManage::Lingqu(kDay);
        }
    }
    // Whether the restart finds the thing done (the piece held, the day claimed), and the money.
    std::pair<bool, int32_t> Restart(const std::string& name) {
        auto& db = GameDBManager::Instance();
        db.InitConn(savePath);
        EXPECT_TRUE(db.Init_Encrypt()) << db.LastLoadError;
        bool done = false;
        if (name == "store") {
            for (const auto& row : TableCangkuList::GetAllItems())
                if (row->goodid == kShirt) done = true;
        } else {
            done = TableQdmonthList::GetItemById(kDay)->state == 1;
        }
        const int32_t money = PlayerManage::GetPlayDb()->qian;
        // Closes the save again, because the next round copies a fresh file over it.
        db.Disconnect();
        return {done, money};
    }
};

// The DISABLED_ prefix keeps this out of ordinary runs; the test below starts it by name in a
// child process. Without the save path in the environment it skips.
TEST_F(RewardKill, DISABLED_Child) {
    const char* save = std::getenv("RIVERTOWN_REWARD_SAVE");
    if (save == nullptr) GTEST_SKIP();
    const std::string name = std::getenv("RIVERTOWN_REWARD_CASE");
    const int killAt = std::atoi(std::getenv("RIVERTOWN_REWARD_KILL"));
    ASSERT_TRUE(kill_child::OpenSave(save));
    LoadPlayer();
    Reload();
    // Armed after the save is loaded, so that the count starts with the statements of the
    // operation itself.
    kill_child::KillBeforeStatement(killAt);
    Act(name);
    kill_child::RanToTheEnd();
}

TEST_F(RewardKill, EveryRestartFindsBothOrNeither) {
    PlayerAction::Apply([] { UIQdmonthManage::CreaterData(); });
    auto day = TableQdmonthList::GetItemById(kDay);
    // Sets day 1 to pay 300 money, so a finished claim takes the money from 10000 to 10300.
    day->jlgood = 9998;
    day->jlnum = 300;
    day->SaveData();
    const std::string scratch = (h.dataDir() / "children").string();
    fs::create_directories(scratch);
    const std::string arranged = (h.dataDir() / "arranged.db3").string();
    // Closing the connection first lets SQLite fold its write-ahead log into the file, so the copy
    // is a complete save.
    GameDBManager::Instance().Disconnect();
    fs::copy_file(savePath, arranged);

    for (const auto& [name, change] : {std::pair<std::string, int32_t>{"store", -500}, {"signin", 300}}) {
        SCOPED_TRACE(name);
        int killed = 0;
        // Each round kills one statement later, until a child gets through the whole operation and
        // the loop breaks.
        for (int at = 1; at < 40; ++at) {
            // A killed child can leave its log behind, and SQLite would try to apply it to the
            // fresh copy, so both side files go first.
            for (const char* suffix : {"-wal", "-shm"}) fs::remove(savePath + suffix);
            fs::copy_file(arranged, savePath, fs::copy_options::overwrite_existing);
            const int status = testsupport::RunTestInChild("RewardKill.DISABLED_Child",
                                                           {{"RIVERTOWN_REWARD_SAVE", savePath},
                                                            {"RIVERTOWN_REWARD_CASE", name},
                                                            {"RIVERTOWN_REWARD_KILL", std::to_string(at)},
                                                            {"TMPDIR", scratch}});
            const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == kill_child::kRanToTheEnd;
            // Two endings are valid, the agreed exit code and SIGKILL. A child that fails an
            // assertion exits with another code and stops the test here.
            ASSERT_TRUE(ended || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << "status " << status;
            const auto [done, money] = Restart(name);
            if (ended) {
                EXPECT_TRUE(done);
                EXPECT_EQ(money, 10000 + change);
                break;
            }
            ++killed;
            SCOPED_TRACE("killed before statement " + std::to_string(at));
            // For the store the valid pairs are no shirt with 10000 and a shirt with 9500. A shirt
            // with 10000, or 9500 without one, means the save was split.
            EXPECT_EQ(money, done ? 10000 + change : 10000) << "the money and the row go together";
        }
        // Shows that kills really landed inside the transaction; a child finishing in the first
        // round would otherwise pass unnoticed.
        EXPECT_GE(killed, 3) << "BEGIN, the writes and COMMIT";
    }
}

}  // namespace
}  // namespace town_test
