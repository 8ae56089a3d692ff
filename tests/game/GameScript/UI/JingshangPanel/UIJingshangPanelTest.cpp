// The merchant-trip window played by taps in the running town: the map and its unlocks, the set-up with
// its porter and goods, the start and its refusals, the trip list and the claim.
#include "GameScript/UI/JingshangPanel/UIJingshangPanel.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "Common/DataBase/ConfigData/BaseJingshang/BaseJingshangList.h"
#include "Common/DataBase/GameData/TableJingshang/TableJingshangList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/JingshangPanel/UIJingshangManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/UIManager.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace town_test {
namespace {

using engine::GameObject;

const std::string kMarkers = "mapMode/mContent/";
const std::string kSet = "setMode/";
const std::string kTrips = "xingchengMode/xcScroll/Viewport/Content/";
const std::string kWarehouse = "CanvasTop/UICangkuPanel/";

class TripWindow : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        BaseJingshangList::_dataDic.reset();
        NewTown();
        SetMoney(10000, 500);
    }
    void TearDown() override {
        BaseJingshangList::_dataDic.reset();
        TownFixture::TearDown();
    }

    void Open() { ASSERT_TRUE(w.Open(&UIManager::OnJingshangPanel)); }
    static int32_t Held(int32_t goodid) { return UICangkuManage::GoodNum(goodid); }
    // The set-up of a city, a porter chosen, a good picked in the warehouse and one chosen to buy.
    void SetUpTrip(int32_t city, int32_t ren, int32_t sell, int32_t buy) {
        w.Tap(kMarkers + "item_" + std::to_string(city));
        ASSERT_TRUE(w.Shown("setMode"));
        if (ren) {
            w.Tap(kSet + "renBtn");
            w.Tap(kSet + "renList/renScroll/Viewport/Content/item_" + std::to_string(ren));
        }
        if (sell) {
            w.Tap(kSet + "huanObj/selgod");
            ASSERT_TRUE(h.Tap(kWarehouse + "WzMode/Scroll View/Viewport/Content/" + std::to_string(sell)))
                << h.TapMiss();
            h.RunFrames(1);
        }
        if (buy) {
            w.Tap(kSet + "huanObj/buygod");
            w.Tap(kSet + "buyListObj/Scroll View/Viewport/Content/item_" + std::to_string(buy) + "/buyBtn");
        }
    }
    // Sold and bought amounts as the set-up shows them, and its hint.
    std::string Huan() const {
        return w.Label(kSet + "huanObj/selgod/numLab") + "->" + w.Label(kSet + "huanObj/buygod/numLab") +
               "|" + w.Label(kSet + "huanObj/tipLab");
    }
    // A trip that left `ago` seconds ago (宾州 takes 1200 s).
    static int32_t Trip(int32_t ren, int64_t ago, const std::string& bought = "5005,7") {
        UIJingshangManage::CreatJiangshang(101, ren, "1131,20", bought);
        auto row = TableJingshangList::LastItem();
        row->startime = std::to_string(engine::Time::UnixNow() - ago);
        row->SaveData();
        return row->id;
    }
    std::string Reward() const {
        const std::string box = window_test::kAlert + "iconMode";
        if (!h.Find(box)->activeInHierarchy()) return "";
        std::string out = h.LabelText(box + "/desc") + "|" + h.LabelText(box + "/tit");
        GameObject* list = h.Find(box + "/Scroll View/Viewport/Content");
        for (int i = 0; i < list->childCount(); ++i) {
            GameObject* row = list->GetChild(i);
            if (row->IsBeingDestroyed()) continue;
            out += "|" + row->Find("nameLab")->GetComponent<engine::Text>()->text() + ":" +
                   row->Find("numLab")->GetComponent<engine::Text>()->text();
        }
        return out;
    }
    void CloseBox() {
        ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
        h.RunFrames(1);
    }

    window_test::Window<UIJingshangPanel> w{h};
};

// Reputation 500 and a hired porter: the trade building, 宾州, the porter, rice from the warehouse,
// soybeans to buy, off; past the travel time the claim, the box and the goods in the warehouse; then
// 扬州 unlocked.
TEST_F(TripWindow, PlayedByTapsFromTheTradeBuildingToTheClaim) {
    auto* sound = GameObject::Create("Sounds")->AddComponent<SoundManager>();
    LaoliManage::RenAdd(952);  // 脚夫小马, carries 20
    Stock(1131, 30);           // rice, 12 a piece
    const std::string building = "SceneManage/JianzhuMode/jingshang";
    engine::Camera::main()->transform()->SetPosition({h.Find(building)->transform()->position().x, 0, -10});
    h.RunFrames(1);
    ASSERT_TRUE(h.Tap(building)) << h.TapMiss();
    h.RunFrames(1);
    ASSERT_TRUE(UIJingshangPanel::Instance);
    EXPECT_EQ(w.Label("bg/title"), "经商地图");
    EXPECT_EQ(w.Rows("mapMode/mContent"), (std::vector<std::string>{"item_101", "item_102", "item_103",
                                                                    "item_104", "item_105", "item_106"}));
    EXPECT_EQ(w.Label(kMarkers + "item_101/nameLab"), "宾州");
    EXPECT_TRUE(w.Enabled(kMarkers + "item_101"));
    EXPECT_FALSE(w.Shown(kMarkers + "item_101/openBtn"));
    EXPECT_FALSE(w.Enabled(kMarkers + "item_102"));
    EXPECT_TRUE(w.Shown(kMarkers + "item_102/openBtn"));
    EXPECT_EQ(PlayerManage::Qian, 10000);  // 宾州 is open without payment

    w.Tap(kMarkers + "item_101");
    EXPECT_FALSE(w.Shown("mapMode"));
    EXPECT_EQ(w.Label(kSet + "infoL"), "地名：宾州\n人数：1个\n路程：300里\n时间：10天");
    EXPECT_EQ(w.Label(kSet + "nedLab"), "0/500\n50/10000");
    EXPECT_EQ(w.Label(kSet + "sDesc"), "北地州城，盛产大豆，往来粮商云集。");
    EXPECT_EQ(w.Label(kSet + "renBtn/nameLab"), "选择雇员");
    EXPECT_FALSE(w.Enabled(kSet + "setOkBtn"));
    ASSERT_TRUE(sound->uiSource->clip());
    EXPECT_EQ(sound->uiSource->clip()->name, "ui_lock");

    w.Tap(kSet + "renBtn");
    EXPECT_EQ(w.Rows(kSet + "renList/renScroll/Viewport/Content"), std::vector<std::string>{"item_952"});
    EXPECT_EQ(w.Label(kSet + "renList/renScroll/Viewport/Content/item_952/jiaoliLab"), "脚力：20");
    w.Tap(kSet + "renList/renScroll/Viewport/Content/item_952");
    EXPECT_FALSE(w.Shown(kSet + "renList"));
    EXPECT_EQ(w.Label(kSet + "renBtn/nameLab"), "脚夫小马");
    EXPECT_EQ(w.Label(kSet + "renBtn/jiaoliLab"), "脚力：20");

    w.Tap(kSet + "huanObj/selgod");
    ASSERT_TRUE(UICangkuPanel::Instance && UICangkuPanel::Instance->gameObject()->activeSelf());
    ASSERT_TRUE(h.Tap(kWarehouse + "WzMode/Scroll View/Viewport/Content/1131")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_FALSE(UICangkuPanel::Instance->gameObject()->activeSelf());
    EXPECT_EQ(w.Label(kSet + "huanObj/selgod/nameLab"), "大米");
    EXPECT_FALSE(w.Shown(kSet + "huanObj/selgod/iconadd"));

    w.Tap(kSet + "huanObj/buygod");
    const std::string offers = kSet + "buyListObj/Scroll View/Viewport/Content/";
    EXPECT_EQ(w.Rows(kSet + "buyListObj/Scroll View/Viewport/Content"),
              (std::vector<std::string>{"item_5005", "item_5101"}));
    EXPECT_EQ(w.Label(offers + "item_5005/buyTitle"), "大豆");
    EXPECT_EQ(w.Label(offers + "item_5005/buyPre"), "单价：40\n价差：80%");
    w.Tap(offers + "item_5005/buyBtn");
    EXPECT_FALSE(w.Shown(kSet + "buyListObj"));
    // 20 of 30 at 12 x 130 % = 15 buy 300 / 40 = 7 soybeans.
    EXPECT_EQ(Huan(), "20->7|");
    ASSERT_TRUE(w.Enabled(kSet + "setOkBtn"));

    w.Tap(kSet + "setOkBtn");
    EXPECT_TRUE(w.Shown("mapMode"));
    EXPECT_EQ(Held(1131), 10);
    EXPECT_EQ(PlayerManage::Qian, 9950);
    EXPECT_EQ(LaoliManage::WorkPos(952), 302);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"大米<color=#cc0000> -20</color>"});
    ASSERT_EQ(TableJingshangList::GetAllItems().size(), 1u);

    h.AdvanceDevice(1201);
    w.Tap("TabMode/tabXingcheng");
    EXPECT_EQ(w.Label("bg/title"), "行程列表");
    EXPECT_FALSE(w.Shown("mapMode"));
    EXPECT_EQ(w.Rows("xingchengMode/xcScroll/Viewport/Content"), std::vector<std::string>{"item_1"});
    EXPECT_EQ(w.Label(kTrips + "item_1/nameLab"), "脚夫小马");
    EXPECT_EQ(w.Label(kTrips + "item_1/posLab"), "宾州 300里 10天");
    EXPECT_EQ(w.Label(kTrips + "item_1/selobj/num"), "20");
    EXPECT_EQ(w.Label(kTrips + "item_1/buyobj/num"), "7");
    EXPECT_EQ(w.Label(kTrips + "item_1/infoBtn/Text"), "领取");
    w.Tap(kTrips + "item_1/infoBtn");
    EXPECT_EQ(Reward(), "外出经商获得 声望 +1|经商结果|大豆:7");
    EXPECT_EQ(sound->uiSource->clip()->name, "ui_renwufin");
    EXPECT_EQ(Held(5005), 7);
    EXPECT_EQ(PlayerManage::Shengwang, 501);
    EXPECT_EQ(LaoliManage::WorkPos(952), 0);
    EXPECT_EQ(w.Label("xingchengMode/xcTipLab"), "当前没有外出行程");
    ASSERT_TRUE(h.Tap(window_test::kAlert + "iconMode/iBtn")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_EQ(Reward(), "");
    EXPECT_EQ(Held(5005), 7);  // shown, not granted a second time
    UIManager::Instance->OnCangkuPanel(cangkuType::def);
    h.RunFrames(1);
    EXPECT_EQ(h.LabelText(kWarehouse + "WzMode/Scroll View/Viewport/Content/5005/countLab"), "7");
    ASSERT_TRUE(h.Tap(kWarehouse + "bg/closeBtn")) << h.TapMiss();
    h.RunFrames(1);

    // 扬州 for 3000.
    w.Tap("TabMode/tabMap");
    EXPECT_EQ(w.Label("bg/title"), "经商地图");
    w.Tap(kMarkers + "item_102/openBtn");
    EXPECT_EQ(w.Label("DlgOpenpos/DlgMode/desc"), "是否花 3000 解锁扬州的通商");
    w.Tap("DlgOpenpos/DlgMode/okBtn");
    EXPECT_EQ(PlayerManage::Qian, 6950);
    EXPECT_EQ(Box(), "已开通与 扬州 的商贸关系，可以获取更丰富的贸易商品了。|提示|知道了");
    CloseBox();
    EXPECT_TRUE(w.Enabled(kMarkers + "item_102"));
    EXPECT_FALSE(w.Shown(kMarkers + "item_102/openBtn"));
    EXPECT_EQ(w.Rows("mapMode/mContent").size(), 6u);  // one marker per city after the rebuild
    w.Tap(kMarkers + "item_102");
    EXPECT_EQ(w.Label(kSet + "infoL"), "地名：扬州\n人数：1个\n路程：600里\n时间：20天");
    w.Tap(kSet + "bgset/closeBtn");
    EXPECT_TRUE(w.Shown("mapMode"));
    w.Tap("bg/closeBtn");
    EXPECT_FALSE(h.Find("Canvas/UIJingshangPanel"));
    // With the trip window gone the warehouse's trip pick does nothing.
    UIManager::Instance->OnCangkuPanel(cangkuType::jingshang);
    h.RunFrames(1);
    ASSERT_TRUE(h.Tap(kWarehouse + "WzMode/Scroll View/Viewport/Content/1131")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_TRUE(UICangkuPanel::Instance->gameObject()->activeSelf());
}

TEST_F(TripWindow, BelowReputation500TheBuildingOnlyTellsWhy) {
    SetMoney(10000, 499);
    UIManager::Instance->OnJingshangPanel();
    h.RunFrames(1);
    EXPECT_FALSE(h.Find("Canvas/UIJingshangPanel"));
    EXPECT_EQ(Box(), "请提高你的声望到500时，再来外出经商做生意！|经商提示|知道了");
}

TEST_F(TripWindow, AnUnlockTakesTheExactPriceAndRefusesOneShort) {
    SetMoney(2999, 500);
    Open();
    w.Tap(kMarkers + "item_102");  // closed: its marker takes no tap
    EXPECT_FALSE(w.Shown("setMode"));
    w.Tap(kMarkers + "item_102/openBtn");
    w.Tap("DlgOpenpos/DlgMode/okBtn");
    EXPECT_EQ(Box(), "抱歉，金钱不足无法开通与扬州的商贸关系||确定");
    EXPECT_EQ(PlayerManage::Qian, 2999);
    EXPECT_FALSE(PlayerManage::IsJingshangPos(102));
    CloseBox();
    SetMoney(3000, 500);
    w.Tap(kMarkers + "item_102/openBtn");
    w.Tap("DlgOpenpos/DlgMode/okBtn");
    EXPECT_EQ(PlayerManage::Qian, 0);
    EXPECT_TRUE(PlayerManage::IsJingshangPos(102));
    CloseBox();
    // Still open in the next window, and no ledger line for it.
    w.Tap("bg/closeBtn");
    Open();
    EXPECT_TRUE(w.Enabled(kMarkers + "item_102"));
    EXPECT_TRUE(TableZhangmuList::GetAllItems().empty());
}

TEST_F(TripWindow, ACityWithoutItsPlaceOnTheMapIsLoggedAndLeftOut) {
    auto extra = std::make_shared<BaseJingshangData>();
    extra->id = 107;
    extra->diming = "西凉";
    BaseJingshangList::GetItemById(101);  // loads the table
    BaseJingshangList::_dataDic->Set(107, extra);
    h.ClearConsole();
    Open();
    EXPECT_EQ(w.Rows("mapMode/mContent").size(), 6u);
    EXPECT_TRUE(h.ConsoleContains("> 经商地图缺少城市位置：pos_107"));
}

TEST_F(TripWindow, TheSetUpWorksOutTheExchangeAndWantsAPorter) {
    LaoliManage::RenAdd(951);  // carries 10
    LaoliManage::RenAdd(953);  // carries 30, but works in the warehouse
    LaoliManage::RenWork(953, 301);
    LaoliManage::RenAdd(901);  // a field hand
    Stock(1131, 3);
    Open();
    SetUpTrip(101, 0, 1131, 5005);
    EXPECT_EQ(Huan(), "0->0|请选择劳力");
    EXPECT_FALSE(w.Enabled(kSet + "setOkBtn"));
    w.Tap(kSet + "renBtn");
    EXPECT_EQ(w.Rows(kSet + "renList/renScroll/Viewport/Content"), std::vector<std::string>{"item_951"});
    EXPECT_FALSE(w.Shown(kSet + "renList/bg/tipnul"));
    w.Tap(kSet + "renList/renScroll/Viewport/Content/item_951");
    // 3 at 15 buy 45 / 40 = 1, with the hint that the load is light.
    EXPECT_EQ(Huan(), "3->1|大老远跑一趟，出售的商品是否少了点？");
    EXPECT_TRUE(w.Enabled(kSet + "setOkBtn"));
    // Millet: 2 at 6 x 130 % = 7 buy nothing: no start.
    Stock(1111, 2);
    w.Tap(kSet + "huanObj/selgod");
    ASSERT_TRUE(h.Tap(kWarehouse + "WzMode/Scroll View/Viewport/Content/1111")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_EQ(Huan(), "2->0|大老远跑一趟，出售的商品是否少了点？");
    EXPECT_FALSE(w.Enabled(kSet + "setOkBtn"));
    // Foreign goods are not for sale here.
    Stock(5101, 1);
    w.Tap(kSet + "huanObj/selgod");
    ASSERT_TRUE(h.Tap(kWarehouse + "WzMode/Scroll View/Viewport/Content/5101")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_EQ(Box(), "请选择本地生产的商品||确定");
    EXPECT_EQ(w.Label(kSet + "huanObj/selgod/nameLab"), "粟");
    CloseBox();
    // Back to the map and in again: the set-up starts empty.
    w.Tap(kSet + "bgset/closeBtn");
    w.Tap(kMarkers + "item_101");
    EXPECT_EQ(Huan(), "->|");
    EXPECT_EQ(w.Label(kSet + "renBtn/nameLab"), "选择雇员");
    EXPECT_TRUE(w.Shown(kSet + "huanObj/selgod/iconadd"));
    EXPECT_FALSE(w.Enabled(kSet + "setOkBtn"));
    // Without an idle porter the list says so.
    LaoliManage::RenWork(951, 301);
    w.Tap(kSet + "renBtn");
    EXPECT_TRUE(w.Rows(kSet + "renList/renScroll/Viewport/Content").empty());
    EXPECT_TRUE(w.Shown(kSet + "renList/bg/tipnul"));
    w.Tap(kSet + "renList/bg/renClose");
    EXPECT_FALSE(w.Shown(kSet + "renList"));
}

TEST_F(TripWindow, AStartThatMayNotHappenChangesNothing) {
    LaoliManage::RenAdd(952);
    PlayerManage::JingshanPosSave(103);  // 泉州 wants reputation 1500
    Stock(1311, 30);
    Open();
    auto nothingStarted = [&](const char* why) {
        EXPECT_TRUE(TableJingshangList::GetAllItems().empty()) << why;
        EXPECT_EQ(Held(1311), 30) << why;
        EXPECT_EQ(LaoliManage::WorkPos(952), 0) << why;
    };
    SetUpTrip(103, 952, 1311, 5401);
    w.Tap(kSet + "setOkBtn");
    EXPECT_EQ(Box(), "声望值不足\n不妨到其它城市看看||确定");
    nothingStarted("reputation");
    CloseBox();

    w.Tap(kSet + "bgset/closeBtn");
    SetMoney(49, 500);  // 宾州 asks 50 for the road
    SetUpTrip(101, 952, 1311, 5005);
    w.Tap(kSet + "setOkBtn");
    EXPECT_EQ(Box(), "盘缠不足\n不妨到其它城市看看||确定");
    EXPECT_EQ(PlayerManage::Qian, 49);
    nothingStarted("money");
    CloseBox();

    // The silk sold meanwhile: the set-up shows what is left and nothing leaves.
    SetMoney(1000, 500);
    Stock(1311, 5);
    w.Tap(kSet + "setOkBtn");
    EXPECT_EQ(Box(), "");
    EXPECT_TRUE(TableJingshangList::GetAllItems().empty());
    EXPECT_EQ(Held(1311), 5);
    EXPECT_EQ(w.Label(kSet + "huanObj/selgod/numLab"), "5");
    EXPECT_TRUE(w.Enabled(kSet + "setOkBtn"));

    // The porter put to the warehouse meanwhile: he is taken off the set-up.
    LaoliManage::RenWork(952, 301);
    w.Tap(kSet + "setOkBtn");
    EXPECT_TRUE(TableJingshangList::GetAllItems().empty());
    EXPECT_EQ(LaoliManage::WorkPos(952), 301);
    EXPECT_EQ(w.Label(kSet + "renBtn/nameLab"), "选择雇员");
    EXPECT_EQ(w.Label(kSet + "huanObj/tipLab"), "请选择劳力");
    EXPECT_FALSE(w.Enabled(kSet + "setOkBtn"));
    EXPECT_EQ(PlayerManage::Qian, 1000);
}

TEST_F(TripWindow, TheTripListShowsTheRoadDoneAndTheClaimOnceItIsOver) {
    LaoliManage::RenAdd(951);
    LaoliManage::RenAdd(952);
    LaoliManage::RenAdd(953);
    Open();
    w.Tap("TabMode/tabXingcheng");
    EXPECT_EQ(w.Label("xingchengMode/xcTipLab"), "当前没有外出行程");
    // On a whole second, so the few frames of the taps below stay within it.
    h.SetDeviceClock(static_cast<double>(Now()));
    Trip(951, 1200);  // exactly the travel time: still under way
    Trip(952, 1201);  // one second more: back
    Trip(953, -60);   // the device clock before the start
    const int32_t claimed = Trip(951, 5000);
    UIJingshangManage::JsFinishXc(claimed);
    w.Tap("TabMode/tabMap");
    w.Tap("TabMode/tabXingcheng");
    EXPECT_EQ(w.Rows("xingchengMode/xcScroll/Viewport/Content"),
              (std::vector<std::string>{"item_1", "item_2", "item_3"}));
    EXPECT_EQ(w.Label("xingchengMode/xcTipLab"), "");
    struct Row {
        const char* id;
        const char* button;
        bool enabled;
        const char* ing;
        float fill;
    } rows[] = {{"item_1", "进行中", false, "100.0%", 1},
                {"item_2", "领取", true, "完成", 1},
                {"item_3", "进行中", false, "0.0%", 0}};
    for (const Row& r : rows) {
        const std::string row = kTrips + r.id + "/";
        EXPECT_EQ(w.Label(row + "infoBtn/Text"), r.button) << r.id;
        EXPECT_EQ(w.Enabled(row + "infoBtn"), r.enabled) << r.id;
        EXPECT_EQ(w.Label(row + "ingobj/ingLab"), r.ing) << r.id;
        EXPECT_FLOAT_EQ(w.Find(row + "ingobj/ing")->GetComponent<engine::Image>()->fillAmount(), r.fill)
            << r.id;
        EXPECT_FALSE(w.Shown(row + "fin")) << r.id;
    }
    // Half way.
    h.AdvanceDevice(660);
    w.Tap("TabMode/tabMap");
    w.Tap("TabMode/tabXingcheng");
    EXPECT_EQ(w.Label(kTrips + "item_3/ingobj/ingLab"), "50.0%");
}

// A claim while another reward box waits for its button: the box shows both lists and grants only the
// waiting one's goods; the trip's goods are in already.
TEST_F(TripWindow, AClaimBesideAWaitingRewardBoxGrantsEachGoodOnce) {
    LaoliManage::RenAdd(952);
    Trip(952, 1300);
    Open();
    w.Tap("TabMode/tabXingcheng");
    UIAlertPanel::Instance->ShowIconDlg("挂机收益", "1111,5;", "双倍奖励", "收下");
    UIJingshangPanel::Instance->OnEventItemXc(1);  // the box lies over the window
    h.RunFrames(1);
    EXPECT_EQ(Reward(), "外出经商获得 声望 +1|经商结果|粟:5|大豆:7");
    EXPECT_EQ(Held(5005), 7);
    ASSERT_TRUE(h.Tap(window_test::kAlert + "iconMode/iBtn")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_EQ(Held(1111), 5);
    EXPECT_EQ(Held(5005), 7);
    // And the other way round: the trip's box first, a granting one merged into it.
    LaoliManage::RenWork(952, 0);
    Trip(952, 1300, "5101,2");
    w.Tap("TabMode/tabMap");
    w.Tap("TabMode/tabXingcheng");
    w.Tap(kTrips + "item_2/infoBtn");
    UIAlertPanel::Instance->ShowIconDlg("挂机收益", "1112,3;", "双倍奖励", "收下");
    h.RunFrames(1);
    EXPECT_EQ(Reward(), "挂机收益|双倍奖励|胡椒:2|小麦:3");
    ASSERT_TRUE(h.Tap(window_test::kAlert + "iconMode/iBtn")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_EQ(Held(5101), 2);
    EXPECT_EQ(Held(1112), 3);
}

// A start and a claim whose save cannot be written leave everything as it was; the retry goes through.
TEST_F(TripWindow, AStartOrAClaimThatCannotBeSavedChangesNothing) {
    LaoliManage::RenAdd(952);
    Stock(1131, 30);
    Open();
    SetUpTrip(101, 952, 1131, 5005);
    auto& db = GameDBManager::Instance();
    db.StepFault = [](std::string_view sql) { return sql.find("COMMIT") != std::string_view::npos; };
    w.Tap(kSet + "setOkBtn");
    EXPECT_TRUE(TableJingshangList::GetAllItems().empty());
    EXPECT_EQ(Held(1131), 30);
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, 10000);
    EXPECT_EQ(LaoliManage::WorkPos(952), 0);
    EXPECT_TRUE(w.Shown("setMode"));  // still set up, for another try
    EXPECT_EQ(window_test::MessageBox(h), UIAlertPanel::SaveFailedText + "||确定");
    ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    db.StepFault = nullptr;
    w.Tap(kSet + "setOkBtn");
    ASSERT_EQ(TableJingshangList::GetAllItems().size(), 1u);

    h.AdvanceDevice(1201);
    w.Tap("TabMode/tabXingcheng");
    db.StepFault = [](std::string_view sql) { return sql.find("COMMIT") != std::string_view::npos; };
    w.Tap(kTrips + "item_1/infoBtn");
    EXPECT_EQ(Reward(), "");
    EXPECT_EQ(TableJingshangList::GetItemById(1)->state, 0);
    EXPECT_EQ(Held(5005), 0);
    EXPECT_EQ(LaoliManage::WorkPos(952), 302);
    EXPECT_EQ(w.Label(kTrips + "item_1/infoBtn/Text"), "领取");
    EXPECT_EQ(window_test::MessageBox(h), UIAlertPanel::SaveFailedText + "||确定");
    ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    db.StepFault = nullptr;
    w.Tap(kTrips + "item_1/infoBtn");
    EXPECT_EQ(Reward(), "外出经商获得 声望 +1|经商结果|大豆:7");
    EXPECT_EQ(Held(5005), 7);
}

// The needs of the open set-up follow the player's money and reputation.
TEST_F(TripWindow, TheSetUpsNeedsFollowTheMoney) {
    SetMoney(40, 500);
    Open();
    w.Tap(kMarkers + "item_101");
    EXPECT_EQ(w.Label(kSet + "nedLab"), "0/500\n50/<color=#aa0000>40</color>");
    PlayerManage::QianAdd(60);
    EXPECT_EQ(w.Label(kSet + "nedLab"), "0/500\n50/100");
}

// A kill with the claim's box open, then a restart: the goods are there, once.
class TripKill : public TripWindow {};

TEST_F(TripKill, DISABLED_Child) {
    const char* save = std::getenv("RIVERTOWN_TRIP_SAVE");
    if (save == nullptr) GTEST_SKIP();
    GameDBManager::Instance().Disconnect();
    GameDBManager::Instance().InitConn(save);
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    h.SetDeviceClock(std::atof(std::getenv("RIVERTOWN_TRIP_NOW")));
    PlayerManage::InitData();
    Open();
    w.Tap("TabMode/tabXingcheng");
    w.Tap(kTrips + "item_1/infoBtn");
    if (!Reward().empty()) ::raise(SIGKILL);  // the box is open
    _exit(4);
}

TEST_F(TripKill, ARestartFindsTheGoodsOnce) {
    LaoliManage::RenAdd(952);
    Trip(952, 1300);
    GameDBManager::Instance().Disconnect();
    const int status = testsupport::RunTestInChild(
        "TripKill.DISABLED_Child",
        {{"RIVERTOWN_TRIP_SAVE", savePath}, {"RIVERTOWN_TRIP_NOW", std::to_string(Now())}});
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    GameDBManager::Instance().InitConn(savePath);
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    PlayerManage::InitData();
    EXPECT_EQ(Held(5005), 7);
    EXPECT_EQ(PlayerManage::Shengwang, 501);
    EXPECT_EQ(LaoliManage::WorkPos(952), 0);
    EXPECT_EQ(TableJingshangList::GetItemById(1)->state, 1);
    // The restarted game has nothing left to claim.
    Open();
    w.Tap("TabMode/tabXingcheng");
    EXPECT_EQ(w.Label("xingchengMode/xcTipLab"), "当前没有外出行程");
    EXPECT_EQ(Held(5005), 7);
}

}  // namespace
}  // namespace town_test
