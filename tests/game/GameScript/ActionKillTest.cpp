// A hire, a plot purchase and a build, each killed at every statement of its save transaction in
// turn: every restart finds the save as before the tap or as after it, the money, the thing bought and
// its ledger line together.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/game/KillChild.h"
#include "tests/support/game/TownFixture.h"

namespace town_test {
namespace {

namespace fs = std::filesystem;

struct Purchase {
    const char* name;
    int32_t price;
    const char* line;  // the start of its ledger line
};
const Purchase kHire{"hire", 500, "雇佣劳力:"};
const Purchase kPlot{"plot", 500, "土地购买:"};
const Purchase kBuild{"build", 200, "建造:柳树"};

class ActionKill : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
        SetPlot(1, 0);  // no grass growing by itself
        SetMoney(10000, 100);
    }
    // The taps of a purchase up to the one that pays, then that one.
    void Lead(const std::string& name) {
        if (name == kHire.name) {
            UIManager::Instance->OnLaoliPanel(1);
            h.RunFrames(1);
            ASSERT_TRUE(h.Tap("Canvas/UILaoliPanel/Scroll View/Viewport/Content/item_901/zhaoBtn"))
                << h.TapMiss();
        } else if (name == kPlot.name) {
            TapPlot(2);
        } else {
            engine::GameObject* slot = h.Find("SceneManage/JianzhuMode/TreeMode/301");
            engine::Camera::main()->transform()->SetPosition({slot->transform()->position().x, 0, -10});
            ASSERT_TRUE(h.Tap("SceneManage/JianzhuMode/TreeMode/301")) << h.TapMiss();
        }
    }
    void Pay(const std::string& name) {
        const char* path = name == kHire.name ? "Canvas/UILaoliPanel/qiyueMode/qyBtn"
                           : name == kPlot.name
                               ? "CanvasTop/AlertPanel/dlgMode/dlgBtn"
                               : "Canvas/UIJianzhuPanel/Scroll View/Viewport/Content/3001/btn";
        ASSERT_TRUE(h.Tap(path)) << h.TapMiss();
    }
    // What a restart finds: whether the thing was bought, the money, and the purchase's ledger lines.
    struct Found {
        bool bought;
        int32_t money;
        int lines;
    };
    Found Restart(const Purchase& p) {
        auto& db = GameDBManager::Instance();
        db.InitConn(savePath);
        EXPECT_EQ(savedb_test::Rows("PRAGMA integrity_check"), "ok");
        EXPECT_TRUE(db.Init_Encrypt()) << db.LastLoadError;
        Found f{};
        const std::string name = p.name;
        if (name == kHire.name) {
            f.bought = LaoliManage::IsZhao(901);
        } else if (name == kPlot.name) {
            f.bought = Row(2)->tdlock == 2;
        } else {
            auto slot = TableJianzhuList::GetItemById(301);
            f.bought = slot && slot->jzid == 3001;
        }
        f.money = PlayerManage::GetPlayDb()->qian;
        for (const auto& line : TableZhangmuList::GetAllItems())
            if (std::string(line->cont).starts_with(p.line)) ++f.lines;
        db.Disconnect();
        return f;
    }
};

// The child: the town over the given save, the purchase's taps, and a kill before its n-th statement.
TEST_F(ActionKill, DISABLED_Child) {
    const char* save = std::getenv("RIVERTOWN_ACTION_SAVE");
    if (save == nullptr) GTEST_SKIP();
    const std::string name = std::getenv("RIVERTOWN_ACTION_CASE");
    const int killAt = std::atoi(std::getenv("RIVERTOWN_ACTION_KILL"));
    ASSERT_TRUE(kill_child::OpenSave(save));
    LoadPlayer();
    Reload();
    Lead(name);
    kill_child::KillBeforeStatement(killAt);
    Pay(name);
    kill_child::RanToTheEnd();
}

TEST_F(ActionKill, EveryRestartFindsThePurchaseWholeOrNotAtAll) {
    // The children keep their scratch folders inside this test's, which is removed at its end.
    const std::string scratch = (h.dataDir() / "children").string();
    fs::create_directories(scratch);
    const std::string arranged = (h.dataDir() / "arranged.db3").string();
    GameDBManager::Instance().Disconnect();
    fs::copy_file(savePath, arranged);

    for (const Purchase& p : {kHire, kPlot, kBuild}) {
        SCOPED_TRACE(p.name);
        int killed = 0;
        for (int at = 1; at < 40; ++at) {
            for (const char* suffix : {"-wal", "-shm"}) fs::remove(savePath + suffix);
            fs::copy_file(arranged, savePath, fs::copy_options::overwrite_existing);
            const int status = testsupport::RunTestInChild("ActionKill.DISABLED_Child",
                                                           {{"RIVERTOWN_ACTION_SAVE", savePath},
                                                            {"RIVERTOWN_ACTION_CASE", p.name},
                                                            {"RIVERTOWN_ACTION_KILL", std::to_string(at)},
                                                            {"TMPDIR", scratch}});
            const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == kill_child::kRanToTheEnd;
            ASSERT_TRUE(ended || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << "status " << status;
            const Found f = Restart(p);
            if (ended) {
                EXPECT_TRUE(f.bought);
                EXPECT_EQ(f.money, 10000 - p.price);
                EXPECT_EQ(f.lines, 1);
                break;
            }
            ++killed;
            SCOPED_TRACE("killed before statement " + std::to_string(at));
            EXPECT_EQ(f.bought ? 1 : 0, f.lines) << "the thing bought and its ledger line go together";
            EXPECT_EQ(f.money, f.bought ? 10000 - p.price : 10000)
                << "the money and the thing bought go together";
        }
        EXPECT_GE(killed, 3) << "BEGIN, the writes and COMMIT";
        RecordProperty(std::string(p.name) + "_kills", killed);
    }
}

}  // namespace
}  // namespace town_test
