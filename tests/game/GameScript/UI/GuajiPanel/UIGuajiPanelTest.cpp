#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "ConstSystem/CostData.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/GuajiPanel/UIGuajiPanel.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "tests/support/ChildProcess.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/game/LabourFixture.h"

namespace shell_test {
namespace {

class OfflineIncome : public LabourFixture {
  protected:
    void SetUp() override {
        LabourFixture::SetUp();
        StartGameAtDay(10);
    }
    void Away(int64_t seconds) { SetStamp(1, std::to_string(Now() - seconds)); }
    static std::vector<std::string> Rows(const GuajiIncome& g) {
        std::vector<std::string> out;
        for (const auto& r : g.rows)
            out.push_back(r.laoli + "|" + r.good + "|" + std::to_string(r.num) + (r.stored ? "" : "|未入库"));
        return out;
    }
    static std::string Stamp() { return PlayerManage::GetTimesave(1)->timevalue; }
};

TEST_F(OfflineIncome, FieldHandsYieldByTheCappedTimeAway) {
    struct Case {
        int64_t away;
        int32_t house;
        int64_t counted;
        int32_t units;
    };
    const Case cases[] = {
        {3600, 1, 1200, 12},                       // the default cap: 1200 / (60 + 2 * 20)
        {650, 1, 650, 6},    {3600, 3, 3600, 36},  // a larger house keeps more of the time away
        {99, 1, 99, 0},                            // not one cycle: nothing stored, no row
        {-500, 1, 0, 0},                           // a stamp in the future counts nothing
    };
    Plot(1, 102);  // 粟田: 60 s, yields 粟
    Hire(901, 1);  // efficiency 50: delay 20
    for (const Case& c : cases) {
        for (const auto& row : TableCangkuList::GetAllItems()) row->DeleteData();
        auto play = PlayerManage::GetPlayDb();
        play->fangzi = c.house;
        play->SaveData();
        PlayerManage::InitData();
        Away(c.away);
        const GuajiIncome g = UIGuajiPanel::GuajiStore();
        EXPECT_EQ(g.t, c.counted) << c.away;
        EXPECT_EQ(Held(1111), c.units) << c.away;
        EXPECT_EQ(g.itemnum, c.units > 0 ? 1 : 0) << c.away;
        EXPECT_EQ(g.noInGet, 2) << c.away;
        EXPECT_EQ(Rows(g).size(), c.units > 0 ? 1u : 0u) << c.away;
        EXPECT_EQ(Stamp(), "") << c.away;
    }
    Away(3600);
    auto play = PlayerManage::GetPlayDb();
    play->fangzi = 1;
    play->SaveData();
    PlayerManage::InitData();
    for (const auto& row : TableCangkuList::GetAllItems()) row->DeleteData();
    const int32_t producedBefore = BasedataManage::GetBdData(BasedataManage::BKEY_shenchan + 1111)->intval;
    const GuajiIncome g = UIGuajiPanel::GuajiStore();
    EXPECT_EQ(Rows(g), (std::vector<std::string>{"阿福|粟|12"}));
    EXPECT_EQ(g.godls, (std::vector<int32_t>{1111}));
    EXPECT_EQ(g.numls, (std::vector<int32_t>{12}));
    EXPECT_EQ(BasedataManage::GetBdData(BasedataManage::BKEY_shenchan + 1111)->intval, producedBefore + 12);
    EXPECT_EQ(UIGuajiPanel::HeadingText(g.t), "在你离开 20分  的时间中， 共生产了收益如下：");
    EXPECT_EQ(UIGuajiPanel::StatusText(g.noInGet), "仓库够大，还能收纳很多果实");
    // Back again at once: the stamp was cleared with the goods, so nothing is paid twice.
    EXPECT_EQ(UIGuajiPanel::GuajiStore().itemnum, 0);
    EXPECT_EQ(Held(1111), 12);
}

TEST_F(OfflineIncome, FiveFreeUnitsSharedFourAndOne) {
    PlayerManage::InitData();  // room 40
    Stock(1100, 35);
    Plot(1, 126);  // 鱼塘: 260 s, so 1200 s give 4
    Plot(2, 126);
    Hire(901, 1);
    Hire(902, 2);
    Away(3600);
    const GuajiIncome g = UIGuajiPanel::GuajiStore();
    EXPECT_EQ(Rows(g), (std::vector<std::string>{"阿福|鲜鱼|4", "王二|鲜鱼|1"}));
    EXPECT_EQ(g.itemnum, 2);
    EXPECT_EQ(g.noInGet, 1);
    EXPECT_EQ(UIGuajiPanel::StatusText(g.noInGet), "仓库已满，部分收益未能入库");
    EXPECT_EQ(g.numls, (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(Held(1221), 5);
}

TEST_F(OfflineIncome, FullWarehouseLosesTheIncome) {
    PlayerManage::InitData();
    Stock(1100, 40);
    Plot(1, 102);
    Hire(901, 1);
    Away(3600);
    const GuajiIncome g = UIGuajiPanel::GuajiStore();
    EXPECT_EQ(Rows(g), (std::vector<std::string>{"阿福|粟|12|未入库"}));
    EXPECT_EQ(g.itemnum, 0);
    EXPECT_EQ(g.noInGet, 0);
    EXPECT_EQ(UIGuajiPanel::StatusText(g.noInGet),
              "<color=#aa0000>仓库已满，所有收成就打水漂了，真可惜</color>");
    EXPECT_EQ(Held(1111), 0);
    EXPECT_EQ(Stamp(), "");
}

TEST_F(OfflineIncome, OnlyFieldHandsOnIndustriesProduce) {
    PlayerManage::InitData();
    Away(3600);
    EXPECT_FALSE(UIGuajiPanel::GuajiStore().hired);

    Plot(2, 0);                           // owned, no industry
    Hire(951, CostData::JIANZHU_Cangku);  // porter
    Hire(953, 302);                       // on a trip
    Hire(902, 2);
    Hire(903, 3);              // a plot without a row
    LaoliManage::RenAdd(904);  // idle
    Away(3600);
    const GuajiIncome g = UIGuajiPanel::GuajiStore();
    EXPECT_TRUE(g.hired);
    EXPECT_TRUE(g.rows.empty());
    EXPECT_EQ(g.itemnum, 0);
    EXPECT_EQ(Stamp(), "");
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

using platform_test::OverlayChild;
using platform_test::RunFor;
using platform_test::RunUntil;

const std::string kReport = "CanvasTop/UIGuajiPanel/";

class OfflineReport : public LabourFixture {
  protected:
    void SetUp() override {
        LabourFixture::SetUp();
        StartGameAtDay(10);
        // Today's daily tasks hold the doubled-report task, and today is no new day.
        auto task = std::make_shared<TableRenwuData>();
        task->id = TableRenwuList::MaxKey().value_or(0) + 1;
        task->rwid = static_cast<int32_t>(RenwuId::guaji);
        task->SaveData();
        SetStamp(4, GameManage::GetTodayTure());
    }
    static int32_t GuajiTask() {
        int32_t ing = 0;
        for (const auto& row : TableRenwuList::GetAllItems())
            if (row->rwid == static_cast<int32_t>(RenwuId::guaji)) ing += row->ing;
        return ing;
    }
    void Away(int64_t seconds) { SetStamp(1, std::to_string(Now() - seconds)); }
    void OpenReport() {
        UIManager::Instance->OnGuajiPanel();
        h.RunFrames(1);
    }
    static bool ReportOpen() {
        return UIGuajiPanel::Instance && !UIGuajiPanel::Instance->gameObject()->IsBeingDestroyed();
    }
    // The listed rows as "name|good|amount".
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        engine::GameObject* content = h.Find(kReport + "Scroll View/Viewport/Content");
        for (int i = 0; content && i < content->childCount(); ++i) {
            engine::GameObject* row = content->GetChild(i);
            auto label = [row](const char* n) { return row->Find(n)->GetComponent<engine::Text>()->text(); };
            out.push_back(label("nameLab") + "|" + label("goodLab") + "|" + label("numLab"));
        }
        return out;
    }
    static std::string Stamp() { return PlayerManage::GetTimesave(1)->timevalue; }
    bool VideoReady() {
        return RunUntil(h, [] {
            return AdsTaptap::Instance && AdsTaptap::Instance->_tapRewardAd &&
                   AdsTaptap::Instance->_tapRewardAd->state() == platform::RewardVideo::State::Loaded;
        });
    }
    // Taps the report's video button and closes the video after `seconds` (its countdown is 5 s).
    void Watch(double seconds) {
        ASSERT_TRUE(VideoReady());
        EXPECT_TRUE(h.Tap(kReport + "adsBtn")) << h.TapMiss();
        ASSERT_NE(platform::RewardVideo::ShowingOverlay(), nullptr);
        RunFor(h, seconds);
        platform_test::Tap(h, OverlayChild("closeBtn"));
    }
};

TEST_F(OfflineReport, ListsWhatEachHandStoredAndWhatWasLost) {
    PlayerManage::InitData();  // room 40
    Stock(1100, 35);
    Plot(1, 102);
    Plot(2, 102);
    Hire(901, 1);
    Hire(902, 2);
    Away(3600);
    OpenReport();
    ASSERT_TRUE(ReportOpen());
    EXPECT_EQ(h.LabelText(kReport + "otherLab"), "在你离开 20分  的时间中， 共生产了收益如下：");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"阿福|粟|<color=#007700>5</color>",
                                                  "王二|粟|<color=#aa0000>未入库</color>"}));
    // The line follows the last hand: his goods were lost.
    EXPECT_EQ(h.LabelText(kReport + "tips"), "<color=#aa0000>仓库已满，所有收成就打水漂了，真可惜</color>");
    EXPECT_TRUE(h.Find(kReport + "adsBtn")->activeInHierarchy());
    EXPECT_EQ(Held(1111), 5);
    EXPECT_EQ(Stamp(), "");
    EXPECT_TRUE(h.Tap(kReport + "bg/closeBtn")) << h.TapMiss();
    EXPECT_FALSE(UIGuajiPanel::Instance);
    EXPECT_EQ(Held(1111), 5);
}

TEST_F(OfflineReport, NothingStoredClosesAtOnce) {
    enum Town { FullWarehouse, OnlyPorters, NobodyHired };
    for (Town town : {FullWarehouse, OnlyPorters, NobodyHired}) {
        LaoliManage::RemoveLaoli();
        for (const auto& row : TableCangkuList::GetAllItems()) row->DeleteData();
        PlayerManage::InitData();
        Plot(1, 102);
        if (town == FullWarehouse) {
            Stock(1100, 40);
            Hire(901, 1);
        }
        if (town == OnlyPorters) Hire(951, CostData::JIANZHU_Cangku);
        Away(3600);
        OpenReport();
        EXPECT_FALSE(UIGuajiPanel::Instance) << town;
        EXPECT_EQ(Stamp(), std::to_string(Now())) << town;  // that absence is settled, its income lost
        EXPECT_EQ(Held(1111), 0) << town;
    }
}

TEST_F(OfflineReport, TheDoubleRewardOnlyAfterAVideoWatchedToTheEnd) {
    PlayerManage::InitData();
    Stock(1100, 28);  // room for exactly the 12 earned
    Plot(1, 102);
    Hire(901, 1);
    Away(3600);
    OpenReport();
    ASSERT_TRUE(ReportOpen());
    ASSERT_EQ(Held(1111), 12);

    Watch(4.5);  // closed early: nothing
    EXPECT_TRUE(ReportOpen());
    EXPECT_FALSE(h.Find(window_test::kAlert + "iconMode")->activeInHierarchy());
    EXPECT_EQ(GuajiTask(), 0);

    Watch(5.5);
    EXPECT_FALSE(ReportOpen());
    EXPECT_EQ(GuajiTask(), 1);
    const std::string box = window_test::kAlert + "iconMode/";
    ASSERT_TRUE(h.Find(window_test::kAlert + "iconMode")->activeInHierarchy());
    EXPECT_EQ(h.LabelText(box + "tit"), "<color=#aa0000>双倍奖励</color>");
    EXPECT_EQ(h.LabelText(box + "desc"), "挂机收益双倍奖励,超出仓库的奖励也一并收下，请及时扩充您的仓库。");
    EXPECT_EQ(h.LabelText(box + "iBtn/Text"), "收下");
    EXPECT_TRUE(h.Tap(box + "iBtn")) << h.TapMiss();
    EXPECT_EQ(Held(1111), 24);  // past the warehouse's room
    EXPECT_EQ(UICangkuManage::CangkuNum(), 52);
}

// The player's way in the running town: tap plot 1, hire a field hand from its labour button, put him to
// work, leave the app for an hour (the device clock), come back to the report and take the goods.
TEST_F(OfflineReport, PlayedByTaps) {
    Plot(1, 102);
    SetStamp(2, std::to_string(PlayerManage::TimeYMDInt()));
    gm->GameDataLoad(false);  // the town is built from the save
    ASSERT_EQ(GameDBManager::Instance().LastLoadResult, GameDBLoadResult::Loaded);
    gm->InitGameData();
    PlayerManage::GuideIs = false;
    h.RunFrames(2);
    const std::string plot = "SceneManage/ShengChan/0_sc_102";
    ASSERT_TRUE(h.Tap(plot)) << h.TapMiss();
    ASSERT_TRUE(h.Tap("Canvas/UIShengchanPanel/bgoodObj/renBtn")) << h.TapMiss();
    h.RunFrames(1);
    const std::string win = "Canvas/UILaoliPanel/";
    const std::string row = win + "Scroll View/Viewport/Content/item_901/";
    EXPECT_TRUE(h.Tap(row + "zhaoBtn")) << h.TapMiss();
    EXPECT_TRUE(h.Tap(win + "qiyueMode/qyBtn")) << h.TapMiss();
    EXPECT_TRUE(h.Tap(win + "qiyueMode/qyClose")) << h.TapMiss();
    EXPECT_TRUE(h.Tap(row + "workBtn")) << h.TapMiss();
    EXPECT_EQ(h.LabelText(row + "workBtn/wbLab"), "已上工");
    EXPECT_TRUE(h.Tap(win + "bg/closeBtn")) << h.TapMiss();
    h.RunFrames(1);
    // The plot, rebuilt, shows him and he has started the millet himself.
    engine::GameObject* renpos = h.Find(plot + "/renpos");
    ASSERT_NE(renpos, nullptr);
    ASSERT_EQ(renpos->childCount(), 1);
    EXPECT_EQ(renpos->GetChild(0)->name(), "ren_901");
    EXPECT_EQ(TableShengchanList::GetItemById(1)->state, 1);

    h.Pause();
    h.Step(0);
    h.AdvanceDevice(3600);
    h.Resume();
    h.Step(0);
    ASSERT_TRUE(ReportOpen());
    EXPECT_EQ(h.LabelText(kReport + "otherLab"), "在你离开 20分  的时间中， 共生产了收益如下：");
    EXPECT_EQ(Listed(), std::vector<std::string>{"阿福|粟|<color=#007700>12</color>"});
    EXPECT_EQ(h.LabelText(kReport + "tips"), "仓库够大，还能收纳很多果实");
    EXPECT_TRUE(h.Tap(kReport + "bg/closeBtn")) << h.TapMiss();
    EXPECT_FALSE(UIGuajiPanel::Instance);
    EXPECT_EQ(Held(1111), 12 + 1);  // the report's, and the millet he was growing when the app closed
    EXPECT_EQ(Stamp(), std::to_string(Now()));  // the next absence counts from here
}

// A kill with the report open, or in the middle of the catch-up that opened it, and a restart: the
// absence is paid exactly once.
class ReportKill : public OfflineReport {};

TEST_F(ReportKill, DISABLED_Child) {
    const char* save = std::getenv("RIVERTOWN_REPORT_SAVE");
    if (save == nullptr) GTEST_SKIP();
    GameDBManager::Instance().Disconnect();
    GameDBManager::Instance().InitConn(save);
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    h.SetDeviceClock(std::atof(std::getenv("RIVERTOWN_REPORT_NOW")));
    const bool midCatchup = std::string(std::getenv("RIVERTOWN_REPORT_KILL")) == "settle";
    PlayerManage::InitData();
    // The month end's wage, the first money to move, comes after the report in the catch-up: with the
    // writes going out as they are made, the first write of the player's row is its payment.
    if (midCatchup) {
        GameDBManager::Instance().CoalesceWrites = false;
        GameDBManager::Instance().StepFault = [](std::string_view sql) {
            if (sql.starts_with("replace") && sql.find("\"table_play\"") != std::string_view::npos)
                ::raise(SIGKILL);
            return false;
        };
    }
    gm->ReloadData();
    if (UIGuajiPanel::Instance) ::raise(SIGKILL);  // the report is open
    _exit(4);
}

TEST_F(ReportKill, ARestartPaysTheAbsenceOnce) {
    for (const char* where : {"open", "settle"}) {
        GameDBManager::Instance().Disconnect();
        savedb_test::MakeDb(savePath + ".fresh", savedb_test::TemplateSql());
        std::filesystem::rename(savePath + ".fresh", savePath);
        for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(savePath + suffix);
        GameDBManager::Instance().InitConn(savePath);
        ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
        StartGameAtDay(29);
        SetStamp(2, "10010101");  // month 1's end falls in the absence
        Plot(1, 102);
        Hire(901, 1);
        Away(3600);
        GameDBManager::Instance().Disconnect();

        const int status = testsupport::RunTestInChild("ReportKill.DISABLED_Child",
                                                       {{"RIVERTOWN_REPORT_SAVE", savePath},
                                                        {"RIVERTOWN_REPORT_NOW", std::to_string(Now())},
                                                        {"RIVERTOWN_REPORT_KILL", where}});
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << where << " " << status;

        GameDBManager::Instance().InitConn(savePath);
        ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
        PlayerManage::InitData();
        const bool open = std::string(where) == "open";
        // Open: the income and the consumed stamp were committed with the catch-up; mid-way: neither.
        EXPECT_EQ(Held(1111), open ? 12 : 0) << where;
        EXPECT_EQ(Stamp(), std::to_string(open ? Now() : Now() - 3600)) << where;
        EXPECT_EQ(Wages().size(), open ? 1u : 0u) << where;

        gm->ReloadData();  // the restart's catch-up
        h.RunFrames(1);
        EXPECT_EQ(ReportOpen(), !open) << where;
        EXPECT_EQ(Held(1111), 12) << where;
        EXPECT_EQ(Wages().size(), 1u) << where;
        EXPECT_EQ(Stamp(), std::to_string(Now())) << where;
        if (UIGuajiPanel::Instance) UIGuajiPanel::Instance->OnCloseBtn();
        h.RunFrames(1);
    }
}

// A kill while playing, then time away: the next return counts the time away from at most a minute
// before the kill, not the minutes played since the last return.
constexpr int kPlayed = 262;  // 4 min 22 s of play before the kill
constexpr int kAway = 325;    // 5 min 25 s away after it

class IdleStampKill : public OfflineReport {};

TEST_F(IdleStampKill, DISABLED_Child) {
    const char* save = std::getenv("RIVERTOWN_IDLE_SAVE");
    if (save == nullptr) GTEST_SKIP();
    GameDBManager::Instance().Disconnect();
    GameDBManager::Instance().InitConn(save);
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    h.SetDeviceClock(std::atof(std::getenv("RIVERTOWN_IDLE_NOW")));
    PlayerManage::InitData();
    gm->ReloadData();  // a short pause: no catch-up
    for (int i = 0; i < kPlayed; ++i) h.Step(1);
    ::raise(SIGKILL);
    _exit(4);
}

TEST_F(IdleStampKill, TimeAwayAfterAKillCountsFromAtMostAMinuteBeforeIt) {
    Plot(1, 102);
    Hire(901, 1);
    Away(100);  // back from a pause of 100 s
    const int64_t start = Now();
    GameDBManager::Instance().Disconnect();
    const int status = testsupport::RunTestInChild(
        "IdleStampKill.DISABLED_Child",
        {{"RIVERTOWN_IDLE_SAVE", savePath}, {"RIVERTOWN_IDLE_NOW", std::to_string(start)}});
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    h.SetDeviceClock(static_cast<double>(start + kPlayed + kAway));
    GameDBManager::Instance().InitConn(savePath);
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    PlayerManage::InitData();
    const int64_t idle = PlayerManage::GuajiTimeNum();
    EXPECT_GE(idle, kAway);
    EXPECT_LE(idle, kAway + 60);
    h.ClearConsole();
    gm->ReloadData();
    h.RunFrames(1);
    EXPECT_TRUE(h.ConsoleContains("> 挂机时间：" + std::to_string(idle)));
    ASSERT_TRUE(ReportOpen());
    // The return consumed the stamp: the session runs from now.
    EXPECT_EQ(Stamp(), std::to_string(Now()));
    UIGuajiPanel::Instance->OnCloseBtn();
}

}  // namespace
}  // namespace shell_test
