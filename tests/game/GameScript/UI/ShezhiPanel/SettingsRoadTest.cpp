// The settings as a player meets them in the packaged game: taps from the main screen, the game server
// on the loopback, the save reset and the restart into a new game.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseData.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuData.h"
#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/TimerTypeManager.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameComponents.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/ShezhiPanel/UIShezhiPanel.h"
#include "GameScript/UserinfoManage.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Widgets.h"
#include "platform/CallLog.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"

namespace fs = std::filesystem;

namespace {

const std::string kLogin = "CanvasTop/UILoginPanel/";
const std::string kMain = "Canvas/UIMainPanel/";
const std::string kSz = "Canvas/UIShezhiPanel/";
const std::string kBox = "CanvasTop/AlertPanel/tipsBtnMode";

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Reset();
        CloseDatabases();
        server.SetReply("QLTTapLogin", "Zhuce", "77,1001");
        server.SetReply("QLTTapLogin", "UpUsername", "ok");
        ServerSettings::Apply({server.BaseUrl(), "", "", "", ""});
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
    // Frames of 0.05 s (and a moment of real time for the loopback server) until done() holds.
    bool RunUntil(const std::function<bool()>& done, double limit = 30) {
        for (double t = 0; t < limit; t += 0.05) {
            if (done()) return true;
            h.Step(0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void StartGame() {
        h.backend().SetScreenSize(720, 1280);
        RegisterGameComponents();
        ASSERT_TRUE(engine::LoadScene("Scene/MainScene"));
        h.RunFrames(2);
        ASSERT_TRUE(UILoginPanel::Instance);
    }
    void TapStart() { ASSERT_TRUE(h.Tap(kLogin + "starBtn")) << h.TapMiss(); }
    void SignIn() {
        ASSERT_TRUE(RunUntil([] { return UILoginPanel::Instance->ConfigReady(); }));
        TapStart();
        ASSERT_TRUE(RunUntil([this] { return h.LabelText(kLogin + "starBtn/Text") == "开始"; }));
    }
    // "开始" on a save without a game: the new game is seeded and registered with the server.
    void SeedNewGame() {
        TapStart();
        ASSERT_TRUE(RunUntil(
            [] { return !UILoginPanel::Instance->LoadRuns() && UserinfoManage::UseridGet() == 77; }));
    }
    void Play() {
        TapStart();
        ASSERT_TRUE(RunUntil([] { return !UILoginPanel::Instance; }));
        h.RunFrames(2);
    }
    // A player past the guide back in a game of their own (the bottom bar shows from the second login).
    void PlayedGame() {
        StartGame();
        SignIn();
        SeedNewGame();
        PlayerManage::GuideFinshAll();
        Play();
        Restart();
        SignIn();
        Play();
        ASSERT_TRUE(UIMainPanel::Instance);
    }
    void Restart() {
        h.Quit();
        h.RunFrames(1);
        CloseDatabases();
        h.Restart();
        StartGame();
    }
    void Tap(const std::string& path) { ASSERT_TRUE(h.Tap(path)) << h.TapMiss(); }
    // The player empties the field with the backspace key, then types.
    void Retype(const std::string& path, const std::string& text) {
        Tap(path);
        const std::string old = h.Find(path)->GetComponent<engine::InputField>()->text();
        for (unsigned char c : old)
            if ((c & 0xC0) != 0x80) h.engine().PushEvent(engine::KeyEvent{engine::Key::Backspace});
        h.RunFrames(1);
        ASSERT_TRUE(h.Type(path, text)) << h.TapMiss();
    }
    std::string Box() const {
        engine::GameObject* box = h.Find(kBox);
        if (!box || !box->activeInHierarchy()) return "";
        return h.LabelText(kBox + "/tbdesc") + "|" + h.LabelText(kBox + "/title");
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = h.Find(path);
        return go && go->activeInHierarchy();
    }
    // From the main screen: the settings' second tab, its reset button and the warning's OK.
    void ResetByTaps() {
        Tap(kMain + "downMode/shezhiBtn");
        Tap(kSz + "tabObj/tab_more");
        Tap(kSz + "gamedbMode/reStargame");
        ASSERT_EQ(h.LabelText(kSz + "TYDlgPanel/DlgMode/desc"),
                  UITools::FontColor("重置后将丢失所有数据，重新开始，请谨慎操作。", "r"));
        Tap(kSz + "TYDlgPanel/DlgMode/okBtn");
        ASSERT_EQ(Box(), "请重新启动游戏！！！|");
        ASSERT_EQ(h.LabelText(kSz + "TYDlgPanel/DlgMode/desc"), "重新启动游戏");
    }
    int Sent(const std::string& action) const {
        int n = 0;
        for (const auto& req : server.Received()) n += req.action == action;
        return n;
    }
    int ConsoleCount(const std::string& text) const {
        int n = 0;
        for (const auto& line : h.console()) n += line.text.find(text) != std::string::npos;
        return n;
    }

    testsupport::LoopbackServer server;
    testsupport::TestHarness h;
};

TEST_F(SettingsRoad, RenameTwiceRedeemMusicOffResetAndRestartIntoANewGame) {
    PlayedGame();
    PlayerManage::QianAdd(-3000);
    ASSERT_TRUE(RunUntil([] {
        return AdsTaptap::Instance && AdsTaptap::Instance->_tapRewardAd &&
               AdsTaptap::Instance->_tapRewardAd->state() == platform::RewardVideo::State::Loaded;
    }));
    Tap(kMain + "downMode/shezhiBtn");
    ASSERT_TRUE(UIShezhiPanel::Instance);
    EXPECT_EQ(h.Find(kSz + "userMode/nameInput")->GetComponent<engine::InputField>()->text(), "新手77");

    // The first rename is free.
    Retype(kSz + "userMode/nameInput", "老王");
    Tap(kSz + "userMode/nameBtn");
    ASSERT_TRUE(RunUntil([this] { return !Box().empty(); }));
    EXPECT_EQ(Box(), "名字修改成功！|");
    EXPECT_EQ(UserinfoManage::UsernameGet(), "老王");
    EXPECT_EQ(server.Last("UpUsername").Field("username"), "老王");
    Tap(kBox + "/tbbtn");

    // The field stays read-only until the window opens again; the next rename asks for a video, and
    // goes out once it was watched to the end.
    Tap(kSz + "bg/closeBtn");
    h.RunFrames(1);
    Tap(kMain + "downMode/shezhiBtn");
    Retype(kSz + "userMode/nameInput", "老李");
    Tap(kSz + "userMode/nameBtn");
    EXPECT_EQ(h.LabelText(kSz + "DlgRename/DlgMode/desc"), "观看一段视频可以免费修改名称！");
    Tap(kSz + "DlgRename/DlgMode/okBtn");
    ASSERT_NE(platform::RewardVideo::ShowingOverlay(), nullptr);
    platform_test::RunFor(h, 4);
    EXPECT_EQ(Sent("UpUsername"), 1);  // not before the video's end
    platform_test::RunFor(h, 1.5);
    platform_test::Tap(h, platform_test::OverlayChild("closeBtn"));
    ASSERT_TRUE(RunUntil([this] { return !Box().empty(); }));
    EXPECT_EQ(Box(), "名字修改成功！|");
    EXPECT_EQ(UserinfoManage::UsernameGet(), "老李");
    Tap(kBox + "/tbbtn");

    // A code.
    server.SetReply("QLTCzd", "Duihuan", "con=9996,500;");
    ASSERT_TRUE(h.Type(kSz + "duihuanMode/dhInput", "GIFT1")) << h.TapMiss();
    Tap(kSz + "duihuanMode/dhBtn");
    ASSERT_TRUE(RunUntil([this] { return !Box().empty(); }));
    EXPECT_EQ(Box(), "铜钱 +" + UITools::FontColor("500", "r") + "\n|获得奖励");
    EXPECT_EQ(PlayerManage::Qian, 10000 - 3000 + 500);
    EXPECT_EQ(server.Last("Duihuan").Field("code"), "GIFT1");
    Tap(kBox + "/tbbtn");

    // Music off.
    Tap(kSz + "soundMode/togMusic");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CostData::SHEZHI_Key_Music, -1), 0);

    // The reset; its dialog's OK quits.
    Tap(kSz + "tabObj/tab_more");
    Tap(kSz + "gamedbMode/reStargame");
    Tap(kSz + "TYDlgPanel/DlgMode/okBtn");
    EXPECT_EQ(Box(), "请重新启动游戏！！！|");
    Tap(kBox + "/tbbtn");
    Tap(kSz + "TYDlgPanel/DlgMode/okBtn");
    h.RunFrames(1);
    EXPECT_TRUE(h.engine().quitRequested());
    EXPECT_EQ(ConsoleCount("Quit game"), 1);

    // The next start seeds a new game for the same player.
    h.ClearConsole();
    Restart();
    SignIn();
    SeedNewGame();
    EXPECT_EQ(ConsoleCount("> 初始化数据"), 1);
    Play();
    h.RunSeconds(1.5);
    EXPECT_EQ(h.LabelText(kMain + "topMode/qian/qianLab"), "10000");
    const auto lines = TableZhangmuList::GetAllItems();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::string(lines[0]->cont), "启动资金");
    EXPECT_EQ(UserinfoManage::UsernameGet(), "老李");
    EXPECT_EQ(UserinfoManage::UseridGet(), 77);
}

TEST_F(SettingsRoad, AfterTheResetNothingMovesOrWritesUntilTheQuit) {
    PlayedGame();
    h.RunSeconds(2.5);  // the main screen's day timer has run
    ResetByTaps();
    const fs::path save = GameDBManager::Instance().GetSavePath();
    const std::string db = ReadBytes(save), wal = ReadBytes(save.string() + "-wal");
    const int32_t money = PlayerManage::Qian;
    const int logins = BasedataManage::TJNum(Tongji::loginnum);
    const std::string day = h.LabelText(kMain + "topMode/shijian/shijianLab");
    h.ClearConsole();

    // Ten game seconds while the device clock runs through days, then a pause and a resume.
    h.AdvanceDevice(10 * 240.0);
    h.RunSeconds(10);
    h.Pause();
    h.RunFrames(2);
    h.AdvanceDevice(1000);
    h.Resume();
    h.RunSeconds(2);
    EXPECT_TRUE(ReadBytes(save) == db);
    EXPECT_TRUE(ReadBytes(save.string() + "-wal") == wal);
    EXPECT_EQ(PlayerManage::Qian, money);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::loginnum), logins);
    EXPECT_EQ(h.LabelText(kMain + "topMode/shijian/shijianLab"), day);  // its timer stands
    EXPECT_EQ(ConsoleCount("> 挂机时间"), 0);                           // no catch-up on the resume
    EXPECT_EQ(ConsoleCount("存档已重置"), 0);                           // nothing even tried to write

    // Only the alert layer and the restart dialog take taps.
    Tap(kBox + "/tbbtn");
    EXPECT_EQ(Box(), "");
    EXPECT_FALSE(h.Tap(kSz + "bg/closeBtn"));
    EXPECT_FALSE(Shown(kSz + "TYDlgPanel/DlgMode/bg/closeBtn"));  // the restart dialog stays
    EXPECT_FALSE(h.Tap(kSz + "tabObj/tab_nor"));
    h.RunFrames(1);
    EXPECT_TRUE(UIShezhiPanel::Instance);
    EXPECT_FALSE(Shown(kSz + "soundMode"));
    Tap(kSz + "TYDlgPanel/DlgMode/okBtn");
    h.RunFrames(1);
    EXPECT_TRUE(h.engine().quitRequested());
    EXPECT_TRUE(ReadBytes(save) == db);
}

TEST_F(SettingsRoad, ARestartAfterTheResetSeedsANewGameBesideTheKeptRows) {
    PlayedGame();
    // What the reset keeps: achievements, main-line tasks, equipment, statistics.
    const size_t achievements = TableChengjiuList::GetAllItems().size();
    ASSERT_GT(achievements, 0u);
    auto task = std::make_shared<TableRenwuzhuData>();
    task->id = 1;
    task->rwid = 1104;
    task->ing = 3;
    task->SaveData();
    auto piece = std::make_shared<TableJueseData>();
    piece->id = 2;
    piece->goodid = 20001;
    piece->SaveData();
    BasedataManage::TJAdd(Tongji::loginnum, 5);
    const int logins = BasedataManage::TJNum(Tongji::loginnum);
    PlayerManage::QianAdd(-3000);
    ResetByTaps();
    Tap(kBox + "/tbbtn");
    Tap(kSz + "TYDlgPanel/DlgMode/okBtn");

    Restart();
    SignIn();
    SeedNewGame();
    Play();
    EXPECT_EQ(PlayerManage::Qian, 10000);
    EXPECT_EQ(UserinfoManage::NanduGet(), 2);
    EXPECT_EQ(TableChengjiuList::GetAllItems().size(), achievements);
    EXPECT_EQ(TableRenwuzhuList::GetItemById(1)->ing, 3);
    EXPECT_EQ(TableJueseList::GetItemById(2)->goodid, 20001);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::loginnum), logins + 1);
}

}  // namespace
