// The road from the first start to play, as a player meets it: the packaged scene and assets, taps on
// named objects, the login screen's labels and the main screen's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveData.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/TimerTypeManager.h"
#include "GameEngine/GameComponents.h"
#include "GameEngine/GameManage.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UserinfoManage.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "platform/CallLog.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NetPoll.h"

namespace fs = std::filesystem;

namespace {

const std::string kLogin = "CanvasTop/UILoginPanel/";
const std::string kMain = "Canvas/UIMainPanel/";

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GameRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Reset();
        CloseDatabases();
    }
    void TearDown() override {
        CloseDatabases();
        engine::Resources::SetAssetFolder("");
        ServerSettings::Apply({});
        platform::Reset();
    }
    static void CloseDatabases() {
        GameDBManager::Instance().Disconnect();
        ConfigDBManager::Instance().Disconnect();
    }
    // The app's start: the packaged scene, its first frames.
    void StartGame() {
        h.backend().SetScreenSize(720, 1280);
        RegisterGameComponents();
        ASSERT_TRUE(engine::LoadScene("Scene/MainScene"));
        h.RunFrames(2);
        ASSERT_TRUE(UILoginPanel::Instance);
    }
    // Quits and starts the app again on the same data folder.
    void Restart() {
        h.Quit();
        h.RunFrames(1);
        CloseDatabases();
        h.Restart();
        StartGame();
    }
    bool RunUntil(const std::function<bool()>& done, double limit = 30) {
        for (double t = 0; t < limit; t += 0.05) {
            if (done()) return true;
            h.Step(0.05);
        }
        return done();
    }
    std::string Login(const std::string& child) const { return h.LabelText(kLogin + child); }
    std::string Main(const std::string& child) const { return h.LabelText(kMain + child); }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = h.Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    void TapStart() { ASSERT_TRUE(h.Tap(kLogin + "starBtn")) << h.TapMiss(); }
    void SignIn() {
        ASSERT_TRUE(RunUntil([] { return UILoginPanel::Instance->ConfigReady(); }));
        TapStart();
        ASSERT_TRUE(RunUntil([this] { return Login("starBtn/Text") == "开始"; })) << Login("tipLab");
    }
    // "开始" on a saved game: the bar fills and the main screen takes over.
    void PlaySavedGame() {
        TapStart();
        ASSERT_TRUE(RunUntil([] { return !UILoginPanel::Instance; }));
        h.RunFrames(2);
    }
    fs::path SavePath() const { return GameDBManager::Instance().GetSavePath(); }
    int ConsoleCount(const std::string& text) const {
        return static_cast<int>(std::count_if(h.console().begin(), h.console().end(), [&](const auto& line) {
            return line.text.find(text) != std::string::npos;
        }));
    }

    testsupport::TestHarness h;
};

TEST_F(GameRoad, FirstStartSeedsOnTheFirstStartAndPlaysOnTheSecond) {
    StartGame();
    EXPECT_EQ(Login("starBtn/Text"), "登录");
    EXPECT_EQ(Login("vesionLab"), "版本 1.01");
    EXPECT_EQ(Login("tipLab"), "请先登录Taptap账号");
    EXPECT_FALSE(Shown(kLogin + "sliderMode"));
    EXPECT_EQ(h.Find("CanvasTop/UILoginPanel")->GetSiblingIndex(), 0);  // under the alert layer and the guide
    EXPECT_EQ(h.Find("Canvas")->GetChild(0)->name(), "UIMainPanel");
    SignIn();
    EXPECT_EQ(Login("tipLab"), "登录成功，开始游戏");
    EXPECT_FALSE(fs::exists(SavePath()));

    // The first "开始" only seeds the new game; a second press meanwhile is ignored.
    TapStart();
    TapStart();
    ASSERT_TRUE(RunUntil([] { return !UILoginPanel::Instance->LoadRuns(); }));
    EXPECT_EQ(ConsoleCount("> 初始化数据"), 1);
    EXPECT_EQ(UserinfoManage::NanduGet(), 2);
    // The starting funds are booked on the first day of the game just begun.
    const auto lines = TableZhangmuList::GetAllItems();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::string(lines[0]->cont), "启动资金");
    EXPECT_EQ(std::string(lines[0]->timeset), "1年1月1日");
    EXPECT_EQ(lines[0]->qian, 10000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CostData::SHEZHI_Key_Music, 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CostData::SHEZHI_Key_Sound, 0), 1);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(CostData::SHEZHI_Key_Val, 0), 0.3f);
    EXPECT_NE(std::find(CostData::TIPSLIST.begin(), CostData::TIPSLIST.end(), Login("tipLab")),
              CostData::TIPSLIST.end());
    EXPECT_TRUE(Shown(kLogin + "sliderMode"));
    h.RunSeconds(3);
    EXPECT_EQ(UILoginPanel::Instance->LoadSteps(), 0);      // the bar waits for the next press
    EXPECT_EQ(BasedataManage::TJNum(Tongji::loginnum), 0);  // no catch-up, no login counted

    // The second "开始" loads the seeded game, fills the bar in five steps and hands over.
    TapStart();
    ASSERT_TRUE(RunUntil([] { return UILoginPanel::Instance->LoadSteps() > 0; }));
    std::vector<double> stepTimes{0};
    double t = 0;
    for (int last = 1; UILoginPanel::Instance && t < 5; t += 0.02) {
        h.Step(0.02);
        const int steps = UILoginPanel::Instance ? UILoginPanel::Instance->LoadSteps() : 5;
        if (steps != last) stepTimes.push_back(t + 0.02);
        last = steps;
    }
    EXPECT_FALSE(UILoginPanel::Instance);
    ASSERT_EQ(stepTimes.size(), 5u);  // the fifth step fills the bar and hands over
    for (size_t i = 1; i < stepTimes.size(); ++i) {
        EXPECT_GE(stepTimes[i] - stepTimes[i - 1], 0.1 - 1e-6) << i;
        EXPECT_LE(stepTimes[i] - stepTimes[i - 1], 0.5 + 0.02 + 1e-6) << i;
    }
    h.RunSeconds(1);
    EXPECT_EQ(ConsoleCount("> 初始化数据"), 1);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::loginnum), 1);
    EXPECT_EQ(Main("topMode/qian/qianLab"), "10000");
    EXPECT_EQ(Main("topMode/shengwang/shengwangLab"), "100");
    EXPECT_EQ(Main("topMode/yinzi/yinziLab"), "10");
    EXPECT_FALSE(Shown(kMain + "topMode/qianfz"));
    EXPECT_EQ(Main("downMode/cangkuBtn/numLab"), "0/40");
    EXPECT_EQ(Main("topMode/touxiang/nameLab"),
              UIMainPanel::PlayerName("", UserinfoManage::GetUserinfoDb()->uuid));
    h.RunSeconds(2);
    EXPECT_EQ(Main("topMode/shijian/shijianLab"), "熙宁 一年一月一日");
    // A first-time player meets the guide without the bottom bar.
    EXPECT_TRUE(PlayerManage::GuideIs);
    EXPECT_FALSE(Shown(kMain + "downMode"));
    EXPECT_TRUE(Shown(kMain + "topMode"));
}

class PlayedRoad : public GameRoad {
  protected:
    void SetUp() override {
        GameRoad::SetUp();
        StartGame();
        SignIn();
        TapStart();
        ASSERT_TRUE(RunUntil([] { return !UILoginPanel::Instance->LoadRuns(); }));
        PlaySavedGame();
        ASSERT_TRUE(UIMainPanel::Instance);
    }
};

TEST_F(PlayedRoad, TheGuideLeadsANewPlayerFromTheGrassToTheFirstMillet) {
    const std::string guide = "CanvasTop/UIGuidePanel/maskbig";
    const std::string alert = "CanvasTop/AlertPanel/";
    const std::string overlay = "Canvas/UIShengchanPanel/";
    auto tip = [&] { return Shown(guide) ? h.LabelText(guide + "/tipLab") : std::string(); };
    // The grass on plot 1 grows by itself; the guide shows the way from there.
    ASSERT_TRUE(RunUntil([&] { return tip() == "荒草长好了，点击田地收割草料"; }, 60)) << tip();
    ASSERT_TRUE(h.Tap("SceneManage/ShengChan/0_sc_101")) << h.TapMiss();
    EXPECT_EQ(tip(), "点击旁边这块荒地，把它买下来");
    h.RunSeconds(1.2);
    EXPECT_EQ(Main("downMode/cangkuBtn/numLab"), "1/40");  // the hay in the warehouse

    // Plot 2 bought.
    ASSERT_TRUE(h.Tap("SceneManage/ShengChan/1_sc_101")) << h.TapMiss();
    EXPECT_EQ(tip(), "点击确定，买下这块田地");
    ASSERT_TRUE(h.Tap(alert + "dlgMode/dlgBtn")) << h.TapMiss();
    EXPECT_EQ(tip(), "点击新买的田地，兴建产业");
    h.RunSeconds(1.2);
    EXPECT_EQ(Main("topMode/qian/qianLab"), "9500");

    // Millet fields built on it, then produced and harvested.
    ASSERT_TRUE(h.Tap("SceneManage/ShengChan/1_sc_101")) << h.TapMiss();
    EXPECT_EQ(tip(), "选择粟田，开垦种植");
    ASSERT_TRUE(h.Tap(overlay + "BuildSel/Scroll View/Viewport/Content/102/btn")) << h.TapMiss();
    EXPECT_EQ(tip(), "建造成功，点击确定");
    ASSERT_TRUE(h.Tap(alert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    EXPECT_EQ(tip(), "点击粟田，准备播种");
    ASSERT_TRUE(h.Tap("SceneManage/ShengChan/1_sc_102")) << h.TapMiss();
    EXPECT_EQ(tip(), "点击生产，开始种植粟");
    ASSERT_TRUE(h.Tap(overlay + "bgoodObj/btn01")) << h.TapMiss();
    h.RunSeconds(1.2);
    EXPECT_EQ(Main("topMode/qian/qianLab"), "9200");
    h.RunSeconds(61);
    ASSERT_TRUE(h.Tap("SceneManage/ShengChan/1_sc_102")) << h.TapMiss();
    h.RunSeconds(1.2);
    EXPECT_EQ(Main("downMode/cangkuBtn/numLab"), "2/40");
}

TEST_F(PlayedRoad, TheDayTickSettlesTheMonthOnDay30) {
    // The device clock runs on while the game shows: game day 30 of month 1.
    h.AdvanceDevice(29 * 240.0);
    h.RunSeconds(2.1);
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(CostData::KEY_Monjs)->timevalue), "10010130");
    EXPECT_EQ(Main("topMode/shijian/shijianLab"), "熙宁 一年一月三十日");
    h.RunSeconds(4);
    EXPECT_EQ(ConsoleCount("timer handler failed"), 0);
}

TEST_F(PlayedRoad, PauseAndResumeCatchUpAndARestartLandsOnTheSameTown) {
    PlayerManage::QianAdd(-500);
    h.RunSeconds(1.2);
    EXPECT_EQ(Main("topMode/qian/qianLab"), "9500");
    h.Pause();
    h.RunFrames(1);
    h.AdvanceDevice(1000);
    h.Resume();
    h.RunFrames(1);
    EXPECT_TRUE(h.ConsoleContains("> 挂机时间：1000"));
    EXPECT_EQ(BasedataManage::TJNum(Tongji::loginnum), 2);
    // The timers were registered again, not doubled: the main screen's two and the idle stamp's.
    h.RunSeconds(1.5);
    EXPECT_EQ(TimerTypeManager::Instance->Timers().size(), 3u);

    h.ClearConsole();
    Restart();
    EXPECT_EQ(Login("starBtn/Text"), "登录");
    SignIn();
    PlaySavedGame();  // one press: the saved game loads
    EXPECT_EQ(ConsoleCount("> 初始化数据"), 0);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::loginnum), 3);
    h.RunSeconds(1.5);
    EXPECT_EQ(Main("topMode/qian/qianLab"), "9500");
    EXPECT_TRUE(Shown(kMain + "downMode"));  // from the second login on
    // The ledger button opens the ledger over the main screen; the house button's window comes later.
    ASSERT_TRUE(h.Tap(kMain + "downMode/zhangmuBtn")) << h.TapMiss();
    EXPECT_TRUE(Shown("Canvas/UIZhangmuPanel"));
    EXPECT_GT(h.Find("Canvas/UIZhangmuPanel")->GetSiblingIndex(),
              h.Find("Canvas/UIMainPanel")->GetSiblingIndex());
}

TEST_F(GameRoad, ADamagedSaveStopsAtTheLoginScreenAndNothingIsWritten) {
    StartGame();
    const fs::path save = SavePath();
    fs::create_directories(save.parent_path());
    std::ofstream(save, std::ios::binary) << std::string(4096, 'x');
    const std::string before = ReadBytes(save);
    SignIn();
    TapStart();
    ASSERT_TRUE(RunUntil([] { return UILoginPanel::Instance->LoadFailed(); }));
    // The old line, then what is wrong and where the file is kept.
    EXPECT_EQ(Login("tipLab"),
              UILoginPanel::kSaveFailTip + "\n存档文件已损坏，不是存档数据库\n存档保留在：" + save.string());
    EXPECT_FALSE(Shown(kLogin + "sliderMode"));
    EXPECT_TRUE(h.ConsoleContains("> 存档读取失败："));
    h.RunSeconds(3);
    TapStart();  // ignored
    h.RunSeconds(3);
    ASSERT_TRUE(UILoginPanel::Instance);
    EXPECT_TRUE(Login("tipLab").starts_with(UILoginPanel::kSaveFailTip + "\n"));
    EXPECT_EQ(ReadBytes(save), before);
    for (const char* suffix : {"-wal", "-journal"})
        EXPECT_FALSE(fs::exists(save.string() + suffix)) << suffix;
    EXPECT_EQ(ConsoleCount("> 存档读取失败："), 1);
}

TEST_F(GameRoad, ADamagedSaveSaysWhatIsWrongWithIt) {
    const fs::path save = SavePath();
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* problem;
    };
    const Case cases[] = {
        {"empty", [&] { std::ofstream(save, std::ios::binary); }, "存档文件是空的"},
        {"folder", [&] { fs::create_directories(save / "inside"); },
         "存档的位置上是一个文件夹，不是存档文件"},
    };
    StartGame();
    for (const Case& c : cases) {
        fs::remove_all(save);
        fs::create_directories(save.parent_path());
        c.make();
        SignIn();
        TapStart();
        ASSERT_TRUE(RunUntil([] { return UILoginPanel::Instance->LoadFailed(); })) << c.name;
        EXPECT_EQ(Login("tipLab"),
                  UILoginPanel::kSaveFailTip + "\n" + c.problem + "\n存档保留在：" + save.string())
            << c.name;
        EXPECT_EQ(fs::is_directory(save), std::string(c.name) == "folder") << c.name;
        if (std::string(c.name) == "empty") {
            EXPECT_EQ(fs::file_size(save), 0u);
        }
        Restart();
    }
}

TEST_F(GameRoad, ADamagedConfigurationContainerStopsAtTheLoginScreen) {
    // The packaged assets with a damaged container.
    const fs::path assets = h.dataDir() / "packaged";
    fs::copy(engine::Resources::assetFolder(), assets, fs::copy_options::recursive);
    {
        std::fstream f(assets / "ConfigData/config.dat", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(40);
        f << std::string(64, '\x5a');
    }
    engine::Resources::SetAssetFolder(assets.string());
    StartGame();
    ASSERT_TRUE(RunUntil([] { return UILoginPanel::Instance->ConfigFailed(); }));
    EXPECT_EQ(Login("tipLab"), UILoginPanel::kConfigFailTip);
    EXPECT_TRUE(h.ConsoleContains("> 配置读取失败："));
    TapStart();  // "登录" still signs in
    ASSERT_TRUE(RunUntil([this] { return Login("starBtn/Text") == "开始"; }));
    EXPECT_EQ(Login("tipLab"), UILoginPanel::kConfigFailTip);
    TapStart();  // inert
    h.RunSeconds(3);
    EXPECT_FALSE(UILoginPanel::Instance->LoadRuns());
    EXPECT_FALSE(Shown(kLogin + "sliderMode"));
    EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(GameRoad, StartIsInertUntilTheConfigurationIsOpen) {
    h.backend().SetScreenSize(720, 1280);
    RegisterGameComponents();
    ASSERT_TRUE(engine::LoadScene("Scene/MainScene"));
    h.RunFrames(1);  // the login screen opens and starts the configuration load
    ASSERT_TRUE(UILoginPanel::Instance);
    UILoginPanel::Instance->LoginCallback();
    UILoginPanel::Instance->LoginCallback();  // acts once
    ASSERT_FALSE(UILoginPanel::Instance->ConfigReady());
    UILoginPanel::Instance->LoadGamedbAndPlay();  // the press, before the configuration is open
    EXPECT_FALSE(UILoginPanel::Instance->LoadRuns());
    EXPECT_EQ(Login("starBtn/Text"), "开始");
    ASSERT_TRUE(RunUntil([] { return UILoginPanel::Instance->ConfigReady(); }));
    TapStart();
    EXPECT_TRUE(UILoginPanel::Instance->LoadRuns());
    // The save's version handling writes its own text into the version label.
    ASSERT_TRUE(GameDBManager::Instance().OnVersionText);
    GameDBManager::Instance().OnVersionText("更新中...");
    EXPECT_EQ(Login("vesionLab"), "版本 更新中...");
}

TEST_F(GameRoad, TheZonePickerOpensPicksAndCloses) {
    StartGame();
    EXPECT_EQ(h.Find(kLogin + "quMode/quList/Viewport/Content")->childCount(), 0);  // nothing fills it
    ASSERT_TRUE(h.Tap(kLogin + "quBtn")) << h.TapMiss();
    EXPECT_TRUE(Shown(kLogin + "quMode"));
    ASSERT_TRUE(h.Tap(kLogin + "quMode/bg/quClose")) << h.TapMiss();
    EXPECT_FALSE(Shown(kLogin + "quMode"));

    UILoginPanel::Instance->ShowQulist("1001;1002;1003");
    EXPECT_EQ(UILoginPanel::Instance->qusel, 1003);  // no save yet: the newest zone
    ASSERT_TRUE(h.Tap(kLogin + "quBtn")) << h.TapMiss();
    h.RunFrames(2);
    engine::GameObject* content = h.Find(kLogin + "quMode/quList/Viewport/Content");
    ASSERT_EQ(content->childCount(), 3);
    EXPECT_FALSE(content->GetChild(0)->Find("hot")->activeSelf());
    EXPECT_FLOAT_EQ(content->GetChild(0)->GetComponent<engine::Image>()->color().a, 0.5f);  // an old zone
    EXPECT_TRUE(content->GetChild(1)->Find("hot")->activeSelf());
    EXPECT_EQ(Login("quMode/quList/Viewport/Content/1002/Text"), "1002区");
    ASSERT_TRUE(h.Tap(kLogin + "quMode/quList/Viewport/Content/1002")) << h.TapMiss();
    EXPECT_EQ(UILoginPanel::Instance->qusel, 1002);
    EXPECT_TRUE(UILoginPanel::Instance->isChangeQu);
    EXPECT_EQ(Login("quBtn/quLab"), "1002区");
    EXPECT_FALSE(Shown(kLogin + "quMode"));
    EXPECT_EQ(CostData::LoginQu(), 1002);
    // A new list replaces the old one.
    UILoginPanel::Instance->ShowQulist("1004;");
    h.RunFrames(1);
    EXPECT_EQ(content->childCount(), 1);
}

TEST_F(GameRoad, ANewSaveRegistersWithTheGameServerWithoutWaitingForIt) {
    testsupport::LoopbackServer server;
    server.SetReply("QLTTapLogin", "Zhuce",
                    testsupport::ServerReply{200, "77,1001", std::chrono::milliseconds(300)});
    ServerSettings::Apply({server.BaseUrl(), "", "", "", ""});
    StartGame();
    SignIn();
    TapStart();  // seeds; the registration goes out and is not waited for
    ASSERT_TRUE(RunUntil([] { return !UILoginPanel::Instance->LoadRuns(); }));
    EXPECT_EQ(UserinfoManage::UseridGet(), 0);
    // The reply comes in real time, while frames go on.
    ASSERT_TRUE(testsupport::PollUntil(engine::HttpClient::Main(), [this] {
        h.Step(0.01);
        return UserinfoManage::UseridGet() == 77;
    }));
    const auto req = server.Last("Zhuce");
    EXPECT_EQ(req.Field("qu"), "1001");
    EXPECT_EQ(req.Field("uuid"), UserinfoManage::Uuid());
    EXPECT_EQ(UserinfoManage::UserquGet(), 1001);
    // Its success neither starts the bar nor hands over.
    h.RunSeconds(2);
    ASSERT_TRUE(UILoginPanel::Instance);
    EXPECT_FALSE(UILoginPanel::Instance->isLoading);
    EXPECT_EQ(UILoginPanel::Instance->LoadSteps(), 0);
    PlaySavedGame();  // the second press sends nothing more
    EXPECT_EQ(server.ReceivedCount(), 1u);
}

}  // namespace
