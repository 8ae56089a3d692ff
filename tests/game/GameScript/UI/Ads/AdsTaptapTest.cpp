#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/TimeSaveManage.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiManage.h"
#include "GameScript/UI/GuajiPanel/UIGuajiPanel.h"
#include "GameScript/UI/MaduiPanel/UIMaduiPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthManage.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthPanel.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/ShengchanPanel/UIShengchanPanel.h"
#include "GameScript/UI/ShezhiPanel/UIShezhiPanel.h"
#include "GameScript/UI/StorePanel/UIStorePanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UserinfoManage.h"
#include "logger/Console.h"
#include "engine/core/GameObject.h"
#include "platform/Ads.h"
#include "platform/CallLog.h"
#include "platform/Settings.h"
#include "tests/support/game/ShellFixture.h"
#include "tests/support/game/WindowFixture.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/LoopbackServer.h"

namespace {

using platform::CallLog;
using platform::RewardVideo;
using platform_test::OverlayChild;
using platform_test::RunFor;
using platform_test::RunUntil;
using platform_test::Tap;

// The plot a speed-up video finishes.
constexpr int32_t kSpedPlot = 2;

class Videos : public shell_test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        platform::Reset();
        // Today's tasks hold the speed-up video task, and today is no new day.
        auto task = std::make_shared<TableRenwuData>();
        task->id = 0;
        task->rwid = static_cast<int32_t>(RenwuId::scSpeed);
        task->SaveData();
        SetStamp(4, GameManage::GetTodayTure());
        // The settings' rename exchange begins with its log line.
        oldSink_ = Console::SetSink([this](Console::Level level, std::string_view line) {
            if (line.find("> 修改名字：") != std::string_view::npos) granted.push_back("rename");
            if (oldSink_) oldSink_(level, line);
        });
        window_test::OpenGameCanvases(h);
        UIQdmonthManage::lingquId = 0;
    }
    void TearDown() override {
        Console::SetSink(oldSink_);
        UIQdmonthManage::lingquId = 0;
        platform::Reset();
        ShellFixture::TearDown();
    }
    // The game manager with its ads bridge, once its first video has loaded.
    void StartGame(bool waitForVideo = true) {
        gm = engine::GameObject::Create("Main Camera")->AddComponent<GameManage>();
        ads = AdsTaptap::Instance;
        ASSERT_TRUE(ads);
        window_test::CloseLoginScreen(h);
        if (waitForVideo) {
            ASSERT_TRUE(VideoReady());
        }
    }
    bool VideoReady() {
        return RunUntil(h, [this] {
            return ads->_tapRewardAd && ads->_tapRewardAd->state() == RewardVideo::State::Loaded;
        });
    }
    // Offers a video of that kind and closes it after `seconds` (the countdown is 5 s), then waits for
    // the next video.
    void Watch(AdsType kind, double seconds) {
        const int32_t cangku = PlayerManage::GetPlayDb()->cangku;
        auto plot = TableShengchanList::GetItemById(kSpedPlot);
        const int32_t plotState = plot ? static_cast<int32_t>(plot->state) : 0;
        const std::string dockStart = DockStart();
        const std::vector<int32_t> claimed = ClaimedDays();
        const std::string storeSilver = StoreSilverLabel();
        ads->ShowAds(kind);
        ASSERT_NE(RewardVideo::ShowingOverlay(), nullptr);
        RunFor(h, seconds);
        EXPECT_FALSE(h.engine().paused());  // a video is no app pause
        Tap(h, OverlayChild("closeBtn"));
        ASSERT_TRUE(VideoReady());
        // What the video did to the rows: the plot of the speed-up finished, the warehouse enlarged.
        if (plot && plotState == 1 && plot->state == 2) granted.push_back("speed-up");
        // New dock orders, the ship already in port.
        if (DockStart() != dockStart && UIJiaoyiManage::MatouNotiTime() == 0)
            granted.push_back("dock orders");
        if (const int32_t now = PlayerManage::GetPlayDb()->cangku; now != cangku)
            granted.push_back("warehouse +" + std::to_string(now - cangku));
        NewClaims(claimed);
        // The open store shows the new silver.
        if (const std::string shown = StoreSilverLabel(); shown != storeSilver)
            granted.push_back(shown == std::to_string(Silver()) ? "store labels" : "store labels " + shown);
        // A reward's message box, read off the screen and closed as the player would.
        const std::string box = window_test::MessageBox(h);
        if (!box.empty()) {
            granted.push_back("box " + box);
            EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
        }
    }
    void WatchToTheEnd(AdsType kind) { Watch(kind, 5.5); }
    static std::string DockStart() {
        auto row = TableJiaoyiList::GetItemById(1);
        return row ? std::string(row->startime) : std::string();
    }
    static int32_t Silver() { return PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval; }
    // Progress of today's speed-up video task.
    static int32_t SpeedTask() {
        int32_t ing = 0;
        for (const auto& row : TableRenwuList::GetAllItems())
            if (row->rwid == static_cast<int32_t>(RenwuId::scSpeed)) ing += row->ing;
        return ing;
    }
    void CloseEarly(AdsType kind) { Watch(kind, 4.5); }
    // The sign-in's claimed days, and those claimed since.
    static std::vector<int32_t> ClaimedDays() {
        std::vector<int32_t> days;
        for (const auto& row : TableQdmonthList::GetAllItems())
            if (row->id < 100 && row->state == 1) days.push_back(row->id);
        return days;
    }
    void NewClaims(const std::vector<int32_t>& before) {
        for (int32_t day : ClaimedDays())
            if (std::find(before.begin(), before.end(), day) == before.end())
                granted.push_back("day " + std::to_string(day));
    }
    // The silver the open store shows, "" without a store.
    std::string StoreSilverLabel() const {
        return UIStorePanel::Instance ? h.LabelText("Canvas/UIStorePanel/yinziLab") : "";
    }

    GameManage* gm = nullptr;
    engine::Ref<AdsTaptap> ads;
    std::vector<std::string> granted;
    Console::Sink oldSink_;
};

// The settings window of a registered, named user.
engine::GameObject* SettingsWindow() {
    auto user = UserinfoManage::GetUserinfoDb();
    user->userid = 7;
    user->username = "老王";
    user->SaveData();
    UIManager::Instance->OnShezhiPanel();
    return UIShezhiPanel::Instance->gameObject();
}

// The speed-up video's plot, producing millet, shown in the overlay.
engine::GameObject* SpeedUpOverlay() {
    auto row = std::make_shared<TableShengchanData>();
    row->id = kSpedPlot;
    row->tdlock = 2;
    row->type = 102;
    row->state = 1;
    row->timestar = std::to_string(GameManage::GetTimeNow());
    row->SaveData();
    engine::GameObject* go = engine::GameObject::Create("UIShengchanPanel");
    go->AddComponent<UIShengchanPanel>()->shengchanId = kSpedPlot;
    return go;
}

// The caravan window as its building opens it, its first cart loaded with ten silks (150 each) at the
// full price: a full cart at level 1.
engine::GameObject* CaravanWithACart() {
    UICangkuManage::GoodAdd(1311, 10, false);
    UIManager::Instance->OnMaduiPanel();
    UIMaduiPanel* caravan = UIMaduiPanel::Instance;
    caravan->itemls[0]->qianRan = 1.0f;
    for (const auto& row : TableCangkuList::GetAllItems())
        if (row->goodid == 1311) caravan->AddGoodFromCangku(row);
    return caravan->gameObject();
}
// Its doubled sale's box, as read off the screen.
const std::string kCaravanBox =
    "此次交易获得<color=#aa0000>双倍奖励</color>:\n金钱 3000\n声望 +2|交易收益|知道了";

// The sign-in window through its opener, a missed day kept for its video.
engine::GameObject* SignInWithAMakeUp() {
    UIManager::Instance->OnQdmonthPanel();
    UIQdmonthManage::KeepMakeUp(12);
    return UIQdmonthPanel::Instance->gameObject();
}
engine::GameObject* Store() {
    UIManager::Instance->OnStorePanel(UIStorePanel::kYifu);
    return UIStorePanel::Instance->gameObject();
}

template <class T>
engine::GameObject* Window(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<T>();
    return go;
}

TEST_F(Videos, EachKindIsGrantedAndCountedOnlyAfterAVideoWatchedToTheEnd) {
    StartGame();
    const std::string silverBox = "box 获得银子 +" + UITools::FontColor(10, "r") + "||确定";
    struct Case {
        AdsType kind;
        std::function<engine::GameObject*()> window;  // nullptr: needs none
        std::vector<std::string> granted;
    };
    const Case cases[] = {
        {AdsType::JiaoyiNext, nullptr, {"dock orders"}},
        {AdsType::ShengchanSpeed, SpeedUpOverlay, {"speed-up"}},
        {AdsType::rename, SettingsWindow, {"rename"}},
        {AdsType::madui, CaravanWithACart, {"box " + kCaravanBox}},
        {AdsType::qdmonth, SignInWithAMakeUp, {"day 12", "box 签到成功，获得奖励||确定"}},
        // The report's reward (its list doubled, its daily task) is the report's own test.
        {AdsType::guaji, [] { return Window<UIGuajiPanel>("UIGuajiPanel"); }, {}},
        {AdsType::cangkuAdd, [] { return Window<UICangkuPanel>("UICangkuPanel"); }, {"warehouse +5"}},
        {AdsType::yinziAdd, Store, {"store labels", silverBox}},
    };
    for (const Case& c : cases) {
        const int k = static_cast<int>(c.kind);
        // A window may close itself with its reward.
        engine::Ref<engine::GameObject> window = c.window ? c.window() : nullptr;
        granted.clear();
        const int32_t silver = Silver();
        const int32_t task = SpeedTask();
        CloseEarly(c.kind);
        EXPECT_TRUE(granted.empty()) << k;
        EXPECT_EQ(TimeSaveManage::AdsNumGet(800 + k), 0) << k;
        WatchToTheEnd(c.kind);
        EXPECT_EQ(granted, c.granted) << k;
        EXPECT_EQ(TimeSaveManage::AdsNumGet(800 + k), 1) << k;
        EXPECT_EQ(Silver(), silver + (c.kind == AdsType::yinziAdd ? 10 : 0)) << k;
        EXPECT_EQ(SpeedTask(), task + (c.kind == AdsType::ShengchanSpeed ? 1 : 0)) << k;
        if (window) engine::Object::Destroy(window);
        h.Step(0.1);
    }
    EXPECT_EQ(UserinfoManage::GetUserinfoDb()->adsother, 1);  // the sign-in video
    EXPECT_EQ(TimeSaveManage::AdsNumAll(), 8);
}

TEST_F(Videos, WindowsThatAreGoneGetNoCallAndOnlyTheOfflineReportGoesUncounted) {
    StartGame();
    struct Case {
        AdsType kind;
        std::function<engine::GameObject*()> window;
        std::vector<std::string> granted;
        int counted;
    };
    const Case cases[] = {
        {AdsType::guaji, [] { return Window<UIGuajiPanel>("UIGuajiPanel"); }, {}, 0},
        {AdsType::rename, SettingsWindow, {}, 1},
        {AdsType::madui, CaravanWithACart, {}, 1},
        {AdsType::ShengchanSpeed, SpeedUpOverlay, {}, 1},
        // The make-up day kept for the video is still paid, once.
        {AdsType::qdmonth, SignInWithAMakeUp, {"day 12", "box 签到成功，获得奖励||确定"}, 1},
    };
    for (const Case& c : cases) {
        const int k = static_cast<int>(c.kind);
        engine::GameObject* window = c.window();
        granted.clear();
        const std::vector<int32_t> claimed = ClaimedDays();
        const int32_t task = SpeedTask();
        ads->ShowAds(c.kind);
        RunFor(h, 1);
        engine::Object::Destroy(window);  // closed while the video plays
        RunFor(h, 4.5);
        Tap(h, OverlayChild("closeBtn"));
        ASSERT_TRUE(VideoReady());
        NewClaims(claimed);
        if (const std::string box = window_test::MessageBox(h); !box.empty()) granted.push_back("box " + box);
        EXPECT_EQ(granted, c.granted) << k;
        EXPECT_EQ(SpeedTask(), task + (c.kind == AdsType::ShengchanSpeed ? 1 : 0)) << k;  // the task counts
        EXPECT_EQ(TimeSaveManage::AdsNumGet(800 + k), c.counted) << k;
    }
    EXPECT_EQ(TableTimesaveList::GetItemById(806), nullptr);
    EXPECT_EQ(UIQdmonthManage::lingquId, 0);
}

TEST_F(Videos, SilverAt9995StopsAt9999SetsThePlayFlagAndStillCounts) {
    StartGame();
    PlayerManage::YinziAdd(9995 - Silver());
    ASSERT_EQ(Silver(), 9995);
    ASSERT_EQ(UserinfoManage::IsPlay(), 0);
    WatchToTheEnd(AdsType::yinziAdd);
    EXPECT_EQ(Silver(), 9999);
    EXPECT_EQ(PlayerManage::Yinzi, 9999);
    EXPECT_EQ(UserinfoManage::IsPlay(), 1);
    EXPECT_EQ(TimeSaveManage::AdsNumGet(808), 1);
    EXPECT_EQ(granted, std::vector<std::string>{"box 获得银子 +" + UITools::FontColor(10, "r") + "||确定"});
}

TEST_F(Videos, BeforeTheServiceIsReadyNothingShowsAndNothingIsGranted) {
    platform::SettingsValues s;
    s.adsInitFails = true;
    platform::Settings::Set(s);
    StartGame(false);
    RunFor(h, 3);
    ads->ShowAds(AdsType::yinziAdd);
    EXPECT_TRUE(h.ConsoleContains("You need Load Ads Reward"));
    EXPECT_EQ(RewardVideo::ShowingOverlay(), nullptr);
    RunFor(h, 6);
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(TableTimesaveList::GetItemById(808), nullptr);
    EXPECT_EQ(ads->adstypeget, AdsType::nul);  // set only when a show starts
}

TEST_F(Videos, ANewVideoAfterEveryShowAfterALoadErrorAndWhenAShowFindsNone) {
    platform::SettingsValues s;
    s.videoLoadFails = true;
    platform::Settings::Set(s);
    StartGame(false);
    ASSERT_TRUE(RunUntil(h, [] { return CallLog::Count("ads.load") >= 3; }));  // each error loads again
    EXPECT_TRUE(h.ConsoleContains("[Ads] 激励视频加载失败 40001: no ad to fill"));
    platform::Settings::Set({});
    ASSERT_TRUE(VideoReady());

    // Watched or closed early, the next video is there for the next offer.
    const int created = CallLog::Count("ads.createRewardVideo");
    const int disposed = CallLog::Count("ads.dispose");
    CloseEarly(AdsType::JiaoyiNext);
    EXPECT_EQ(CallLog::Count("ads.createRewardVideo"), created + 1);
    EXPECT_EQ(CallLog::Count("ads.dispose"), disposed + 1);  // the shown one
    WatchToTheEnd(AdsType::JiaoyiNext);
    EXPECT_EQ(CallLog::Count("ads.createRewardVideo"), created + 2);
    EXPECT_EQ(granted, std::vector<std::string>{"dock orders"});

    // A show that finds no video logs it and loads one.
    ads->_tapRewardAd.reset();
    ads->ShowAds(AdsType::JiaoyiNext);
    EXPECT_TRUE(h.ConsoleContains("[Ads] 未加载好视频,无法播放!"));
    EXPECT_EQ(RewardVideo::ShowingOverlay(), nullptr);
    ASSERT_TRUE(VideoReady());
    EXPECT_EQ(granted.size(), 1u);
}

// The caravan's video button: a video closed early leaves the window as it was; one watched to the end
// sells the carts doubled.
TEST_F(Videos, TheCaravansVideoButtonSellsDoubledOnlyAfterAWholeVideo) {
    StartGame();
    CaravanWithACart();
    const std::string sellAds = "Canvas/UIMaduiPanel/JiaoyiMode/sellAds";
    ASSERT_TRUE(h.Tap(sellAds)) << h.TapMiss();
    ASSERT_NE(RewardVideo::ShowingOverlay(), nullptr);
    RunFor(h, 4.5);
    Tap(h, OverlayChild("closeBtn"));
    ASSERT_TRUE(VideoReady());
    EXPECT_EQ(UICangkuManage::GoodNum(1311), 10);
    EXPECT_TRUE(UIMaduiPanel::Instance->sellAds->interactable());
    EXPECT_TRUE(UIMaduiPanel::Instance->closeBtn->interactable());

    ASSERT_TRUE(h.Tap(sellAds)) << h.TapMiss();
    RunFor(h, 5.5);
    Tap(h, OverlayChild("closeBtn"));
    RunFor(h, 0.5);
    EXPECT_EQ(window_test::MessageBox(h), kCaravanBox);
    EXPECT_EQ(UICangkuManage::GoodNum(1311), 0);
    EXPECT_FALSE(UIMaduiPanel::Instance);
    EXPECT_EQ(TimeSaveManage::AdsNumGet(804), 1);
}

TEST_F(Videos, AnOfferWhileAVideoShowsIsRefusedAndTheShownKindIsGranted) {
    StartGame();
    ads->ShowAds(AdsType::madui);
    h.Step(0.1);
    ads->ShowAds(AdsType::JiaoyiNext);
    EXPECT_EQ(ads->adstypeget, AdsType::madui);
    engine::Ref<engine::GameObject> window = CaravanWithACart();
    RunFor(h, 5.5);
    Tap(h, OverlayChild("closeBtn"));
    RunFor(h, 0.5);  // the cart is shown sold, then the box
    EXPECT_EQ(window_test::MessageBox(h), kCaravanBox);
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(TimeSaveManage::AdsNumGet(801), 0);
    if (window) engine::Object::Destroy(window);
}

TEST_F(Videos, TheAdsServiceLearnsNothingOfTheDeviceAndTheVideoAsksForItsReward) {
    StartGame();
    const platform::PrivacyController& p = platform::AdsService::Privacy();
    EXPECT_FALSE(p.canUseLocation || p.canUsePhoneState || p.canUseWifiState || p.canUseWriteExternal ||
                 p.canUseAndroidId || p.canGetInstalledPackages);
    EXPECT_FALSE(p.location.has_value());
    EXPECT_EQ(p.devImei, "");
    EXPECT_FALSE(p.devOaid.has_value());
    EXPECT_EQ(p.realAge, 16);
    const platform::AdsConfig& cfg = platform::AdsService::Config();
    const platform::SettingsValues& s = platform::Settings::Current();
    EXPECT_EQ(cfg.mediaId, s.mediaId);
    EXPECT_EQ(cfg.mediaName, "Varnhold");
    EXPECT_EQ(cfg.mediaKey, s.mediaKey);
    EXPECT_EQ(cfg.mediaVersion, "1");
    EXPECT_EQ(cfg.channel, s.channel);
    EXPECT_EQ(cfg.clientId, s.clientId);
    const platform::RewardVideoRequest& r = ads->_tapRewardAd->request();
    EXPECT_EQ(r.spaceId, s.adSpaceId);
    EXPECT_EQ(r.extra1, "{}");
    EXPECT_EQ(r.rewardName, "Varnhold-Android-奖励型");
    EXPECT_EQ(r.rewardAmount, 9);
    EXPECT_EQ(r.userId, "123");
    EXPECT_TRUE(h.ConsoleContains("RequestPremission callback"));
    EXPECT_EQ(CallLog::Count("ads.requestPermission"), 0);  // asked only of a ready service
    gm->RequestPermission();
    ads->RequestPermission();
    EXPECT_EQ(CallLog::Count("ads.requestPermission"), 2);
}

TEST_F(Videos, CountersAndTheirUploadText) {
    // Rows made by the counters have an empty time text; a read makes none.
    EXPECT_EQ(TimeSaveManage::AdsNumGet(803), 0);
    EXPECT_EQ(TableTimesaveList::GetItemById(803), nullptr);
    TimeSaveManage::AdsAdd(819);
    TimeSaveManage::AdsAdd(820);
    EXPECT_EQ(std::string(TableTimesaveList::GetItemById(819)->timevalue), "");
    EXPECT_EQ(TimeSaveManage::AdsNumAll(), 1);  // 819 counts, 820 not
    TableTimesaveList::GetItemById(819)->DeleteData();
    TableTimesaveList::GetItemById(820)->DeleteData();

    StartGame();
    WatchToTheEnd(AdsType::yinziAdd);
    WatchToTheEnd(AdsType::JiaoyiNext);
    WatchToTheEnd(AdsType::JiaoyiNext);
    const std::string text = "all,3;mt,2;sp,0;mz,0;md,0;yq,0;gj,0;ck,0;yz,1;";
    EXPECT_EQ(TimeSaveManage::AdsNumString(), text);

    // The summary upload carries it as its "ads" field.
    testsupport::LoopbackServer server;
    ServerSettings::Apply({server.BaseUrl(), "abcdefghij", "klmnopqrs", "tuvwxyz012", ""});
    server.SetReply("QLTTapLogin", "Upinfo", "ok");
    engine::Coroutine co = gm->StartCoroutine(gm->IEUserinfoUp());
    h.RunFramesUntil([&] { return !co.isRunning(); });
    ServerSettings::Apply({});
    EXPECT_EQ(server.Last("Upinfo").Field("ads"), text);
}

}  // namespace
