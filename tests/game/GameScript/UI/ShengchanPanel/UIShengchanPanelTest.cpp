// The plot overlay over the running town: the buttons over a plot by its state, producing from them,
// the industry list and its refund, the level-up box, floating tips and the bubbles over buildings.
#include <gtest/gtest.h>

#include "GameScript/UI/ShengchanPanel/UIShengchanPanel.h"
#include "engine/ui/Widgets.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace town_test {
namespace {

class Overlay : public TownFixture {
  protected:
    UIShengchanPanel& Panel() { return *UIShengchanPanel::Instance; }
    // The buttons of the group that show: produce, labour, speed-up, change, level.
    std::string Group() const {
        if (!overlay.Shown("bgoodObj")) return "";
        std::string out;
        for (const char* b : {"btn01", "renBtn", "speedBtn", "buildBtn", "levelBtn"})
            if (overlay.Shown(std::string("bgoodObj/") + b)) out += std::string(out.empty() ? "" : ",") + b;
        return out;
    }
    // The background behind the group, tapped where no button lies.
    void TapBackground() {
        ASSERT_TRUE(overlay.Shown("bgoodBg"));
        for (auto kind : {engine::PointerEvent::Kind::Down, engine::PointerEvent::Kind::Up}) {
            h.engine().PushEvent(engine::PointerEvent{kind, {20, 1260}, 0});
            h.RunFrames(1);
        }
    }

    window_test::Driver overlay{h, kOverlay};  // the scene holds it
};

TEST_F(Overlay, TheButtonsOverAPlotByItsState) {
    NewTown();
    SetMoney(100000, 10000);
    PlayerManage::Cangku = 40;
    SetPlot(2, 121);           // idle coop: input 2 millet
    SetPlot(3, 126);           // idle fish pond: a workshop without input
    SetPlot(4, 128, 0, 0, 1);  // idle tofu, level 1: input from Binzhou
    SetPlot(5, 102, 1, 5, 2);  // producing millet, top level
    Reload();
    struct Case {
        int32_t plot;
        std::string group, produce, input, level;
        bool levelEnabled;
    };
    const Case cases[] = {
        {2, "btn01,renBtn,buildBtn,levelBtn", "鸡蛋", "粟 -2", "初级", true},
        {3, "btn01,renBtn,buildBtn,levelBtn", "鲜鱼", "", "初级", true},
        {4, "btn01,renBtn,buildBtn,levelBtn", "豆腐", "大豆 -2\n可前往宾州换取大豆",
         "<color=#aa0000>中级</color>", true},
        {5, "renBtn,speedBtn,buildBtn,levelBtn", "", "", "<color=#eeee00>高级</color>", false},
        {1, "renBtn,buildBtn", "", "", "", false},  // grass grows: no speed-up, no level
    };
    for (const Case& c : cases) {
        TapPlot(c.plot);
        EXPECT_EQ(Group(), c.group) << c.plot;
        EXPECT_TRUE(overlay.Shown("bgoodBg")) << c.plot;
        if (!c.produce.empty()) {
            EXPECT_EQ(overlay.Label("bgoodObj/btn01/Text"), c.produce) << c.plot;
        }
        EXPECT_EQ(overlay.Shown("bgoodObj/btn01/nedbg"), !c.input.empty()) << c.plot;
        if (!c.input.empty()) {
            EXPECT_EQ(overlay.Label("bgoodObj/btn01/nedbg/nedLab"), c.input) << c.plot;
        }
        if (!c.level.empty()) {
            EXPECT_EQ(overlay.Label("bgoodObj/levelBtn/Text"), c.level) << c.plot;
            EXPECT_EQ(overlay.Enabled("bgoodObj/levelBtn"), c.levelEnabled) << c.plot;
        }
        // The group stands at the plot.
        const engine::Vector3 at = UIShengchanPanel::ScreenPoint(Plot(c.plot).transform()->position());
        EXPECT_NEAR(overlay.Find("bgoodObj")->transform()->position().x, at.x, 0.01) << c.plot;
        TapBackground();  // the background closes it, and the plot's time label with it
        EXPECT_EQ(Group(), "") << c.plot;
        EXPECT_FALSE(Shown(Plot(c.plot).UIobj)) << c.plot;
    }
    // A finished plot that the warehouse cannot take: no speed-up either.
    SetPlot(6, 102, 2);
    Reload();
    Stock(5005, 40);
    TapPlot(6);
    EXPECT_EQ(Group(), "renBtn,buildBtn,levelBtn");
}

TEST_F(Overlay, ProduceFromTheButtonAndCloseTheGroup) {
    NewTown();
    SetPlot(2, 121);
    Reload();
    Stock(1111, 3);
    TapPlot(2);
    overlay.Tap("bgoodObj/btn01");
    EXPECT_EQ(Group(), "");
    EXPECT_EQ(Plot(2).isState, 1);
    EXPECT_EQ(UICangkuManage::GoodNum(1111), 1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"粟<color=#cc0000> -2</color>"});
}

TEST_F(Overlay, TheIndustryListByMoneyAndReputation) {
    NewTown();
    SetPlot(3, 0);  // owned, nothing on it
    Reload();
    SetMoney(800, 99);  // rice fields: 800 money, 100 reputation
    TapPlot(3);
    ASSERT_TRUE(overlay.Shown("BuildSel"));
    EXPECT_EQ(overlay.Label("BuildSel/bg/tipLab"), "提示：修建祠堂可以降低每年田地赋税");
    const std::string rice = "BuildSel/Scroll View/Viewport/Content/105/";
    EXPECT_EQ(overlay.Label(rice + "nameLab"), "稻田");
    EXPECT_EQ(overlay.Label(rice + "qianLab"), "800");
    EXPECT_EQ(overlay.Label(rice + "swLab"), "<color=#aa0000>100</color>");
    EXPECT_EQ(overlay.Label(rice + "btn/Text"), "选择");
    EXPECT_FALSE(overlay.Enabled(rice + "btn"));
    EXPECT_EQ(overlay.Label(rice + "desc"), "时间：1分 40秒");
    EXPECT_EQ(overlay.Label("BuildSel/Scroll View/Viewport/Content/121/desc"), "时间：2分 30秒\n原料：粟 2");
    EXPECT_EQ(overlay.Find("BuildSel/Scroll View/Viewport/Content")->childCount(), 17);
    overlay.Tap("BuildSel/bg/closeBtn");
    SetMoney(800, 100);  // exactly enough of both
    TapPlot(3);
    EXPECT_EQ(overlay.Label(rice + "btn/Text"), "建造");
    overlay.Tap(rice + "btn");
    EXPECT_FALSE(overlay.Shown("BuildSel"));
    EXPECT_EQ(Row(3)->type, 105);
    EXPECT_EQ(PlayerManage::Qian, 0);
    EXPECT_EQ(Box(), "建造稻田成功!||确定");
}

TEST_F(Overlay, AChangeOfIndustryRefundsThirtyPercentOnlyOnThatPlot) {
    NewTown();
    SetPlot(2, 106);  // orchard, cost 1000
    SetPlot(3, 0);
    Reload();
    SetMoney(10000, 1000);
    // Changed to millet (300): 300 back and 1 reputation.
    TapPlot(2);
    overlay.Tap("bgoodObj/buildBtn");
    EXPECT_EQ(Panel().oldBuildCost, 1000);
    overlay.Tap("BuildSel/Scroll View/Viewport/Content/102/btn");
    EXPECT_EQ(PlayerManage::Qian, 10000 - 300 + 300);
    EXPECT_EQ(PlayerManage::Shengwang, 1001);
    EXPECT_EQ(Box(), "金钱补贴：300\n奖励声望：1|升级产业成功|确定");
    ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn"));
    EXPECT_EQ(Panel().oldBuildCost, 0);
    // Millet (300) to grass: 90 back, no reputation.
    TapPlot(2);
    overlay.Tap("bgoodObj/buildBtn");
    overlay.Tap("BuildSel/Scroll View/Viewport/Content/101/btn");
    EXPECT_EQ(PlayerManage::Qian, 10000 + 90);
    EXPECT_EQ(PlayerManage::Shengwang, 1001);
    EXPECT_EQ(Box(), "金钱补贴：90|升级产业成功|确定");
    ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn"));
    // The change list closed, then another plot built from its own list: nothing back.
    SetPlot(2, 106);
    Reload();
    TapPlot(2);
    overlay.Tap("bgoodObj/buildBtn");
    overlay.Tap("BuildSel/bg/closeBtn");
    TapBackground();  // the group under the list
    const int32_t before = PlayerManage::Qian;
    TapPlot(3);
    overlay.Tap("BuildSel/Scroll View/Viewport/Content/102/btn");
    EXPECT_EQ(PlayerManage::Qian, before - 300);
    EXPECT_EQ(Box(), "建造粟田成功!||确定");
    // A change that is refused pays nothing.
    ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn"));
    SetMoney(100, 1000);
    TapPlot(2);
    overlay.Tap("bgoodObj/buildBtn");
    Panel().OnItemClick(105);  // the row's button is disabled; its handler asks again
    EXPECT_EQ(PlayerManage::Qian, 100);
    EXPECT_EQ(Row(2)->type, 106);
    EXPECT_EQ(Box(), "需要800铜钱才能建造稻田||确定");
}

TEST_F(Overlay, LevelUpAsksOneAndAHalfThenTwiceTheCost) {
    NewTown();
    SetPlot(2, 125);  // silk, cost 10000; 300 s, 240 s, 180 s
    Reload();
    SetMoney(15000, 2000);
    TapPlot(2);
    overlay.Tap("bgoodObj/levelBtn");
    ASSERT_TRUE(overlay.Shown("LvupMode"));
    EXPECT_EQ(overlay.Label("LvupMode/info/buName"), "缫丝坊");
    EXPECT_EQ(overlay.Label("LvupMode/info/descold"), "当前产业\n初级\n10000\n5分 ");
    EXPECT_EQ(overlay.Label("LvupMode/info/descnew"), "升级产业\n中级\n15000\n4分 ");
    EXPECT_EQ(overlay.Label("LvupMode/info/qianLab"), "15000/15000");
    EXPECT_EQ(overlay.Label("LvupMode/info/swLab"), "2000/2000");
    EXPECT_TRUE(overlay.Enabled("LvupMode/info/upBtn"));
    overlay.Tap("LvupMode/info/upBtn");
    EXPECT_FALSE(overlay.Shown("LvupMode"));
    EXPECT_EQ(Row(2)->level, 1);
    EXPECT_EQ(PlayerManage::Qian, 0);
    EXPECT_EQ(PlayerManage::Shengwang, 2000);  // a gate, not spent
    EXPECT_EQ(Box(), "恭喜，产业升级成功！||确定");
    ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn"));
    // Level 1: twice the cost and 5000; short of both, shown in red and refused.
    TapPlot(2);
    overlay.Tap("bgoodObj/levelBtn");
    EXPECT_EQ(overlay.Label("LvupMode/info/qianLab"), "20000/<color=#aa0000>0</color>");
    EXPECT_EQ(overlay.Label("LvupMode/info/swLab"), "5000/<color=#aa0000>2000</color>");
    EXPECT_FALSE(overlay.Enabled("LvupMode/info/upBtn"));
    // Money enough when the box opened, gone when it is pressed: nothing happens.
    overlay.Tap("LvupMode/bg/buCloseBtn");  // the group stays
    SetMoney(20000, 5000);
    overlay.Tap("bgoodObj/levelBtn");
    PlayerManage::QianAdd(-1);
    Panel().OnBulvUpBtn();
    EXPECT_EQ(Row(2)->level, 1);
    EXPECT_EQ(PlayerManage::Qian, 19999);
    PlayerManage::QianAdd(1);
    overlay.Tap("bgoodObj/levelBtn");
    overlay.Tap("LvupMode/info/upBtn");
    EXPECT_EQ(Row(2)->level, 2);
    // The top level: the button is off, and its handler says so.
    Panel().OnBulvUpBtn();
    EXPECT_EQ(Toasts().back(), "产业已经为升级为最高级了");
    EXPECT_EQ(Row(2)->level, 2);
    // The plot produces with the level's time.
    ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn"));
    Stock(1312, 3);
    Town().CreatShengchan(2);
    EXPECT_EQ(Plot(2).timeNeed, 180);
}

TEST_F(Overlay, ASpeedUpRewardActsOnlyWhileThePlotStillProduces) {
    NewTown();
    SetPlot(2, 102, 1, 5);
    Reload();
    TapPlot(2);
    Panel().OnSpeedAds();
    EXPECT_EQ(Plot(2).isState, 2);
    EXPECT_EQ(Group(), "");
    TapPlot(2);  // harvested
    Panel().shengchanId = 2;
    Panel().OnSpeedAds();  // a late reward for a plot that finished meanwhile
    EXPECT_EQ(Plot(2).isState, 0);
    EXPECT_EQ(Row(2)->state, 0);
}

TEST_F(Overlay, FloatingTipsRiseOverTheirPlotForASecond) {
    NewTown();
    const engine::Vector3 at = Plot(1).transform()->position();
    Panel().ShowTip("快来打野猪啊！", at, 1);
    engine::GameObject* tip = overlay.Find()->GetChild(overlay.Find()->childCount() - 1);
    EXPECT_EQ(tip->name(), "tipTemp");
    const engine::Vector3 s = UIShengchanPanel::ScreenPoint(at);
    EXPECT_NEAR(tip->transform()->position().x, s.x, 0.01);
    h.RunFrames(10);
    EXPECT_GT(tip->transform()->position().y, s.y + 5);
    EXPECT_EQ(Floats(), std::vector<std::string>{"快来打野猪啊！"});
    h.RunSeconds(1.1);
    EXPECT_EQ(overlay.Find()->GetChild(overlay.Find()->childCount() - 1)->name(), "tipKuang");
    // The framed kind stays where it is put.
    Panel().ShowTipKuang("框", at);
    engine::GameObject* kuang = overlay.Find()->GetChild(overlay.Find()->childCount() - 1);
    h.RunFrames(10);
    EXPECT_NEAR(kuang->transform()->position().y, s.y, 0.01);
    EXPECT_EQ(kuang->Find("tipbg/Text")->GetComponent<engine::Text>()->text(), "框");
}

TEST_F(Overlay, BubblesOverBuildings) {
    NewTown();
    const std::string list = "SceneToUiMode/suList";
    Panel().ShowSceneToUI({1, 3, 0}, 801, 0);  // nothing to collect
    EXPECT_EQ(overlay.Find(list)->childCount(), 0);
    Panel().ShowSceneToUI({1, 3, 0}, 801, 5);
    Panel().ShowSceneToUIing({-1, 3, 0});
    h.RunFrames(1);
    ASSERT_EQ(overlay.Find(list)->childCount(), 2);
    const engine::Vector3 raised = UIShengchanPanel::ScreenPoint({1, 3.3f, 0});
    EXPECT_NEAR(overlay.Find(list + "/801")->transform()->position().y, raised.y, 0.01);
    EXPECT_EQ(overlay.Label(list + "/801/Text"), "5");
    engine::GameObject* building = overlay.Find(list)->GetChild(1);
    EXPECT_EQ(building->Find("Text")->GetComponent<engine::Text>()->text(), "建\n造\n中");
    EXPECT_FALSE(building->Find("icon")->activeSelf());
    EXPECT_FALSE(building->Find("bg")->GetComponent<engine::Button>()->interactable());
    overlay.Tap(list + "/801/bg");
    EXPECT_EQ(Floats(), std::vector<std::string>{"+5声望"});
    h.RunFrames(1);
    EXPECT_EQ(overlay.Find(list)->childCount(), 1);
    // A drag of the town clears them.
    engine::Vector2 from{360, 300}, to{200, 300};
    h.engine().PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Down, from, 0});
    h.RunFrames(1);
    h.engine().PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Move, to, 0});
    h.RunFrames(1);
    h.engine().PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Up, to, 0});
    h.RunFrames(2);
    EXPECT_EQ(overlay.Find(list)->childCount(), 0);
}

}  // namespace
}  // namespace town_test
