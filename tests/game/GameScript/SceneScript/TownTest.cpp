// The town's land plots as the game runs them: a new game, buying land, building, producing, harvests by
// the player and by labourers, boars, irrigation, reloads and the yearly land tax.
#include <gtest/gtest.h>

#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "ConstSystem/TimerTypeManager.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UserinfoManage.h"
#include "logger/Format.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/game/TownFixture.h"

namespace town_test {
namespace {

using Plots = TownFixture;

int Ticks() {
    int n = 0;
    for (const auto& t : TimerTypeManager::Instance->Timers())
        if (!t->removed) ++n;
    return n;
}

// A boar of the raids' own asset, standing where it is put (its walker not started).
engine::GameObject* Boar(engine::Vector3 at) {
    engine::GameObject* prefab = engine::LoadPrefab("Anim/other/drop_yezhu");
    EXPECT_TRUE(prefab);
    auto* boar = engine::Object::Instantiate(prefab, nullptr);
    boar->transform()->SetPosition(at);
    boar->SetActive(true);
    return boar;
}

TEST_F(Plots, NewGameGrowsGrassOnPlotOneOffersPlotTwoAndLocksTheRest) {
    // As the first press of "开始" goes: the empty save loads (the town is rebuilt from it), then the new
    // game's rows are made, then the save loads again.
    Reload();
    PlayerManage::StartGameDb();
    Reload();
    EXPECT_TRUE(h.ConsoleContains("> 农田数据初始化"));
    EXPECT_EQ(Row(1)->tdlock, 2);
    EXPECT_EQ(Row(1)->type, 101);
    EXPECT_EQ(Row(1)->state, 1);  // growing by itself
    EXPECT_EQ(Plot(1).isState, 1);
    EXPECT_TRUE(Shown(Plot(1).ingObj));
    EXPECT_EQ(Row(2)->tdlock, 1);
    EXPECT_TRUE(Shown(Plot(2).needbuyObj));
    EXPECT_EQ(Plot(2).isOpenState, 1);
    for (int32_t id = 3; id <= 52; ++id) {
        EXPECT_EQ(Row(id)->tdlock, 0) << id;
        EXPECT_EQ(Plot(id).isOpenState, 0) << id;
        EXPECT_TRUE(Shown(Plot(id).lockObj)) << id;
    }
    EXPECT_EQ(Plot(1).gameObject()->name(), "0_sc_101");
    EXPECT_EQ(Plot(3).gameObject()->name(), "2_sc_lock");
    EXPECT_FALSE(h.Find("SceneManage/ShengChan/pos")->activeSelf());
    EXPECT_EQ(Town().GetTiandiNum(), 2);  // the plot for sale counts
    EXPECT_EQ(Town().GetChangyeNum(), 1);

    // A locked plot is offered for sale like the one for sale, at the price of the next plot.
    TapPlot(7);
    EXPECT_EQ(ShengchanManage::TiandiBuyid, 7);
    EXPECT_EQ(Dialog(), "是否花<color=#cc0000>500</color>铜钱购买此地||确定");
    EXPECT_EQ(UIAlertPanel::Instance->dlgType, AlertDlgType::TiandiAdd);
}

TEST_F(Plots, BuyingLandAndBuildingWithExactlyTheMoney) {
    NewTown();
    SetMoney(499, 100);
    ShengchanManage::TiandiBuyid = 0;
    Town().TiandiBuy();
    EXPECT_EQ(Box(), "请选择需要购买的田地||确定");
    ShengchanManage::TiandiBuyid = 2;
    Town().TiandiBuy();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"抱歉，开荒需要铜钱 500"});
    EXPECT_EQ(Row(2)->tdlock, 1);

    SetMoney(500 + 800, 100);
    h.RunSeconds(1);  // the toast is gone
    Town().TiandiBuy();
    EXPECT_EQ(Row(2)->tdlock, 2);
    EXPECT_EQ(PlayerManage::Qian, 800);
    EXPECT_EQ(PlayerManage::Tiandi, 2);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"恭喜您，又购买了一块农田"});
    EXPECT_EQ(Plot(2).isOpenState, 2);
    Town().TiandiBuy();  // an old dialog pressed again: the plot is owned already
    EXPECT_EQ(PlayerManage::Qian, 800);

    EXPECT_FALSE(Town().CreatBuildType(2, 999));
    EXPECT_EQ(Toasts().back(), "没有该建筑");
    EXPECT_FALSE(Town().CreatBuildType(3, 105));  // not owned
    PlayerManage::Shengwang = 99;
    EXPECT_FALSE(Town().CreatBuildType(2, 105));
    EXPECT_EQ(Box(), "需要 100 声望才能创建 稻田|提示|知道了");
    SetMoney(799, 100);  // the money as stored is what a payment asks
    EXPECT_FALSE(Town().CreatBuildType(2, 105));
    EXPECT_EQ(Box(), "需要800铜钱才能建造稻田||确定");
    SetMoney(800, 100);
    EXPECT_TRUE(Town().CreatBuildType(2, 105));
    EXPECT_EQ(PlayerManage::Qian, 0);
    EXPECT_EQ(Box(), "建造稻田成功!||确定");
    h.RunFrames(1);
    EXPECT_EQ(Row(2)->type, 105);
    EXPECT_EQ(Plot(2).gameObject()->name(), "1_sc_105");
    EXPECT_EQ(Plot(2).isOpenState, 3);
    EXPECT_EQ(Plot(2).isState, 0);
    EXPECT_TRUE(Shown(Plot(2).fxObj));  // idle, inviting a tap
}

TEST_F(Plots, AQuickTripleTapOnTheBuyBoxBuysOnlyTheChosenPlot) {
    NewTown();
    ASSERT_TRUE(h.Tap("SceneManage/ShengChan/1_sc_101")) << h.TapMiss();
    ASSERT_NE(Dialog(), "");
    engine::GameObject* button = h.Find(window_test::kAlert + "dlgMode/dlgBtn");
    const engine::Rect r = static_cast<engine::RectTransform*>(button->transform())->WorldRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    ASSERT_NE(engine::SceneSystem::ObjectAt(at), nullptr);  // a plot lies under the box's button
    auto push = [this, at](engine::PointerEvent::Kind k) {
        h.engine().PushEvent(engine::PointerEvent{k, at, 0});
    };
    // Three quick taps on "确定": the second press comes in the frame the first release closed the box.
    push(engine::PointerEvent::Kind::Down);
    h.RunFrames(1);
    push(engine::PointerEvent::Kind::Up);
    push(engine::PointerEvent::Kind::Down);
    h.RunFrames(1);
    push(engine::PointerEvent::Kind::Up);
    push(engine::PointerEvent::Kind::Down);
    h.RunFrames(1);
    push(engine::PointerEvent::Kind::Up);
    h.RunFrames(1);
    EXPECT_EQ(PlayerManage::Qian, 9500);
    EXPECT_EQ(PlayerManage::Tiandi, 2);
    EXPECT_EQ(Dialog(), "");  // no box for the plot under the button
    for (int32_t id = 3; id <= 52; ++id) EXPECT_NE(Row(id)->tdlock, 2) << id;
}

TEST_F(Plots, HarvestNeedsRoomForItsYieldAndIrrigationDoublesFields) {
    NewTown();
    SetPlot(4, 101, 2);  // td_3 lies in the irrigated area
    SetPlot(8, 121, 2);  // td_7 too, but a workshop
    SetPlot(5, 102, 2);  // td_4 does not
    Reload();
    EXPECT_TRUE(Plot(4).IsShuili);
    EXPECT_TRUE(Plot(8).IsShuili);
    EXPECT_FALSE(Plot(5).IsShuili);
    EXPECT_FALSE(Plot(1).IsShuili);

    struct Case {
        int32_t plot, stored, capacity;
        bool harvested;
        int32_t good, yield;
    };
    const Case cases[] = {
        {5, 39, 40, false, 1111, 1},  // fill at least the capacity less the yield
        {5, 38, 40, true, 1111, 1},  {4, 38, 40, false, 1100, 2},
        {4, 37, 40, true, 1100, 2},  {8, 38, 40, true, 1211, 1},
    };
    for (const Case& c : cases) {
        UICangkuManage::ClearCangku();
        Stock(5005, c.stored);
        PlayerManage::Cangku = c.capacity;
        h.RunSeconds(1);  // no toast left
        TapPlot(c.plot);
        EXPECT_EQ(UICangkuManage::GoodNum(c.good), c.harvested ? c.yield : 0) << c.plot << " " << c.stored;
        EXPECT_EQ(Plot(c.plot).isCangkuFull, !c.harvested);
        if (c.harvested) {
            EXPECT_EQ(UICangkuManage::CangkuNum(), c.stored + c.yield);
            EXPECT_EQ(Floats().back(), logfmt::Format("+{0} {1}", c.yield, UICangkuManage::GoodName(c.good)));
            EXPECT_NE(Row(c.plot)->state, 2);
        } else {
            EXPECT_EQ(Toasts(), std::vector<std::string>{"仓库已满，请增加仓库容量！"});
            EXPECT_EQ(Row(c.plot)->state, 2);  // stays finished
            EXPECT_TRUE(Shown(Plot(c.plot).finObj));
        }
    }
    // Grass grows again at once; a field waits for the player.
    EXPECT_EQ(Plot(4).isState, 1);
    EXPECT_EQ(Plot(5).isState, 0);
    EXPECT_EQ(BasedataManage::GetBdData(BasedataManage::BKEY_shenchan + 1100)->intval, 2);
}

TEST_F(Plots, ALevelTwoProductionResumesAfterAReloadWithItsLevelTime) {
    NewTown();
    // Millet: 60 s at level 0, 36 s at level 2; 10 s have passed when the app is reloaded.
    SetPlot(2, 102, 1, 10, 2);
    Reload();
    EXPECT_EQ(Plot(2).timeNeed, 36);
    EXPECT_EQ(Plot(2).isState, 1);
    Seconds(20);
    Reload();  // a resume: the plot is rebuilt and its tick registered again
    EXPECT_EQ(Plot(2).isState, 1);
    Seconds(4);
    EXPECT_EQ(Plot(2).isState, 1);
    EXPECT_EQ(Row(2)->state, 1);
    Seconds(3);
    EXPECT_EQ(Plot(2).isState, 2);
    EXPECT_EQ(Row(2)->state, 2);
    EXPECT_TRUE(Shown(Plot(2).finObj));
    EXPECT_EQ(std::string(Plot(2).timeLab->text()), "完成");
    // Reloaded long after the time: finished at once.
    SetPlot(3, 102, 1, 100, 2);
    Reload();
    EXPECT_EQ(Plot(3).isState, 2);
    EXPECT_EQ(Row(3)->state, 2);
}

TEST_F(Plots, ALabourersPlotProducesWithoutTapsAndWaitsForInputs) {
    NewTown();
    PlayerManage::Cangku = 40;
    SetPlot(2, 121);  // chicken coop: 2 millet an egg, 150 s
    Hire(1, 901, 2);  // efficiency 50: 10 s between a harvest and the restart
    Stock(1111, 4);
    Reload();
    EXPECT_EQ(Plot(2).isState, 1);  // the labourer started it with the inputs
    EXPECT_EQ(UICangkuManage::GoodNum(1111), 2);
    EXPECT_EQ(LaoliManage::WorkXiaolvFromTiandi(2), 20);
    Seconds(151);
    EXPECT_EQ(UICangkuManage::GoodNum(1211), 1);  // harvested by the labourer
    EXPECT_EQ(Plot(2).isState, 0);
    Seconds(10);
    EXPECT_EQ(Plot(2).isState, 1);  // restarted with the last inputs
    EXPECT_EQ(UICangkuManage::GoodNum(1111), 0);
    ClearFloats();
    Seconds(162);
    EXPECT_EQ(UICangkuManage::GoodNum(1211), 2);
    EXPECT_EQ(Floats(), (std::vector<std::string>{"+1 鸡蛋", "缺少2个粟"}));
    EXPECT_EQ(Plot(2).isState, 0);
    EXPECT_TRUE(Shown(Plot(2).fxObj));
    EXPECT_EQ(Row(2)->state, 0);
    ASSERT_NE(Plot(2).renpos, nullptr);
    EXPECT_EQ(Plot(2).renpos->childCount(), 1);  // the labourer's figure
    EXPECT_EQ(Plot(2).renpos->GetChild(0)->name(), "ren_901");
    // A rebuild of the town says once what the plot lacks.
    ClearFloats();
    Reload();
    EXPECT_EQ(Floats(), std::vector<std::string>{"缺少2个粟"});
}

TEST_F(Plots, LabourerDelaysByEfficiency) {
    const std::pair<int32_t, int32_t> cases[] = {{901, 20}, {905, 10}, {908, 0}, {0, 20}};
    for (auto [renid, delay] : cases) {
        for (const auto& r : TableLaoliList::GetAllItems()) r->DeleteData();
        if (renid) Hire(1, renid, 7);
        Hire(2, 910, 8);  // another plot's labourer does not count
        EXPECT_EQ(LaoliManage::WorkXiaolvFromTiandi(7), delay) << renid;
        EXPECT_EQ(LaoliManage::WorkStateFromTiandi(7), renid ? 1 : 0);
        EXPECT_EQ(LaoliManage::WorkLaoliFromTiandi(7), renid);
    }
}

TEST_F(Plots, ABoarWalkingOffSpoilsTheProductionForGood) {
    NewTown();
    SetPlot(2, 102, 1, 10);
    Reload();
    const engine::Vector3 at = Plot(2).transform()->position();
    engine::GameObject* boar = Boar({at.x, at.y + 5, 0});
    h.RunFrames(1);
    boar->transform()->SetPosition(at);
    h.RunFrames(1);
    EXPECT_TRUE(Plot(2).isMonsterState);
    EXPECT_EQ(Floats(), (std::vector<std::string>{"快来打野猪啊！"}));
    TapPlot(2);  // taps do nothing while it stands there
    EXPECT_FALSE(Shown(Plot(2).UIobj));
    ClearFloats();
    boar->transform()->SetPosition({at.x, at.y + 5, 0});
    h.RunFrames(1);
    EXPECT_FALSE(Plot(2).isMonsterState);
    EXPECT_EQ(Plot(2).isState, 0);
    EXPECT_EQ(Row(2)->state, 0);
    ASSERT_EQ(Floats().size(), 1u);
    EXPECT_TRUE(Floats()[0] == "又白忙乎了！" || Floats()[0] == "还是种些树吧") << Floats()[0];
    Seconds(60);
    EXPECT_EQ(Plot(2).isState, 0);  // it never finishes later
    EXPECT_EQ(Row(2)->state, 0);
    // Grass grows again at once.
    SetPlot(1, 101, 1, 0);
    Reload();
    boar->transform()->SetPosition(Plot(1).transform()->position());
    h.RunFrames(1);
    boar->transform()->SetPosition({0, 10, 0});
    h.RunFrames(1);
    EXPECT_EQ(Plot(1).isState, 1);
}

TEST_F(Plots, AKilledBoarAndARebuildUnderABoarSpoilNothing) {
    NewTown();
    SetPlot(2, 102, 1, 10);
    Reload();
    engine::GameObject* boar = Boar(Plot(2).transform()->position());
    h.RunFrames(1);
    ASSERT_TRUE(Plot(2).isMonsterState);
    // A rebuild of the town with the boar on the plot: the old plot object goes, the new one sees the boar.
    Reload();
    EXPECT_EQ(Row(2)->state, 1);
    EXPECT_EQ(Plot(2).isState, 1);
    h.RunFrames(1);
    EXPECT_TRUE(Plot(2).isMonsterState);
    // Killed where it stands.
    Shengchan::MonsterKilled(boar);
    h.RunFrames(2);
    EXPECT_FALSE(Plot(2).isMonsterState);
    EXPECT_EQ(Plot(2).isState, 1);
    EXPECT_EQ(Row(2)->state, 1);
}

TEST_F(Plots, AStaleProducePressTakesNothing) {
    NewTown();
    SetPlot(2, 121);
    SetPlot(3, 121, 0, 0, 0, 0);  // a locked plot that once had a coop
    Reload();
    Stock(1111, 4);
    Town().CreatShengchan(2);
    EXPECT_EQ(UICangkuManage::GoodNum(1111), 2);
    EXPECT_EQ(Plot(2).isState, 1);
    const int ticks = Ticks();
    Town().CreatShengchan(2);  // pressed again while it produces
    Town().CreatShengchan(3);
    Town().CreatShengchan(60);
    EXPECT_EQ(UICangkuManage::GoodNum(1111), 2);
    EXPECT_EQ(Ticks(), ticks);
    // Too few inputs: a toast and nothing taken.
    SetPlot(4, 121);
    Reload();
    Stock(1111, 1);
    Town().CreatShengchan(4);
    EXPECT_EQ(Toasts().back(), "需要2个粟");
    EXPECT_EQ(UICangkuManage::GoodNum(1111), 1);
    EXPECT_EQ(Plot(4).isState, 0);
}

TEST_F(Plots, SpeedUpEndsTheTickAndHarvestAndSpoilingRemoveIt) {
    NewTown();
    SetPlot(2, 102, 1, 5);
    SetPlot(3, 102, 0);
    Reload();
    const int ticks = Ticks();  // grass and millet
    Town().ShengchangSpeed(3);  // not producing: a late reward does nothing
    EXPECT_EQ(Row(3)->state, 0);
    Town().ShengchangSpeed(2);
    EXPECT_EQ(Plot(2).isState, 2);
    EXPECT_EQ(Row(2)->state, 2);
    EXPECT_EQ(Ticks(), ticks - 1);
    TapPlot(2);
    EXPECT_EQ(Plot(2).isState, 0);
    Seconds(70);
    EXPECT_EQ(Plot(2).isState, 0);
    EXPECT_EQ(Row(2)->state, 0);
}

TEST_F(Plots, TapsByState) {
    NewTown();
    SetMoney(10000, 100);
    ShengchanManage::TiandiBuyid = 0;
    TapPlot(2);
    EXPECT_EQ(ShengchanManage::TiandiBuyid, 2);
    ASSERT_TRUE(h.Tap(window_test::kAlert + "dlgMode/closeBtn"))
        << h.TapMiss();  // the dialog covers the town
    SetPlot(3, 0);       // owned, no industry
    SetPlot(4, 102, 1, 5);
    Reload();
    EXPECT_EQ(Dialog(), "");  // closing it was no tap on the plot under its button
    EXPECT_EQ(ShengchanManage::TiandiBuyid, 2);
    TapPlot(4);  // producing: the time label on
    EXPECT_TRUE(Shown(Plot(4).UIobj));
    h.Step(1);
    const std::string left = Plot(4).timeLab->text();
    EXPECT_TRUE(left.ends_with("s")) << left;
    TapPlot(4);  // and off again
    EXPECT_FALSE(Shown(Plot(4).UIobj));
    EXPECT_FALSE(Plot(4).uiobjShow);
    h.Step(1);
    EXPECT_FALSE(Shown(Plot(4).UIobj));
    // A drag is no tap.
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(Plot(4).transform()->position());
    h.engine().PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Down, {s.x, s.y}, 0});
    h.RunFrames(1);
    h.engine().PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Up, {s.x + 30, s.y}, 0});
    h.RunFrames(1);
    EXPECT_FALSE(Shown(Plot(4).UIobj));
}

TEST_F(Plots, AnIndustryTheConfigurationDroppedLeavesThePlotIdleWithoutATimer) {
    NewTown();
    SetPlot(2, 150, 1, 5);  // no base_tiandi row 150
    SetPlot(3, 150, 2);
    SetPlot(4, 150, 0);
    const int before = Ticks();
    Reload();
    EXPECT_EQ(Ticks(), before);
    for (int32_t id : {2, 3, 4}) {
        EXPECT_EQ(Plot(id).isOpenState, 3) << id;
        EXPECT_EQ(Plot(id).isState, 0) << id;
        TapPlot(id);
    }
    Town().CreatShengchan(4);
    Town().ShengchangSpeed(2);
    EXPECT_EQ(Row(2)->state, 1);  // the rows are left as they are
    EXPECT_EQ(Row(3)->state, 2);
    EXPECT_EQ(Row(4)->state, 0);
    EXPECT_EQ(Town().GetScCost(2), 0);
}

TEST_F(Plots, GoodsQueriesOverThePlots) {
    NewTown();
    SetPlot(2, 102);
    SetPlot(3, 102);
    SetPlot(4, 105);
    EXPECT_EQ(Town().GetScTypeNum(), 3);  // grass, millet, rice
    EXPECT_EQ(Town().SctypeNumFromGoodid(1111), 2);
    EXPECT_TRUE(Town().IsGoodHaveScType(1131));
    EXPECT_FALSE(Town().IsGoodHaveScType(1211));
    EXPECT_EQ(Town().GetScCost(4), 800);
    EXPECT_EQ(Town().GetScCost(9), 0);
    EXPECT_EQ(Town().GetScTypeName(105), "稻田");
    EXPECT_EQ(Town().GetScGoodName(4), "大米");
    EXPECT_EQ(Town().GetChangyeNum(), 4);
    ShengchanManage::ClearTableShengchanData();
    EXPECT_TRUE(TableShengchanList::GetAllItems().empty());
}

TEST_F(Plots, LandTaxOfOneYear) {
    NewTown();
    SetPlot(2, 102);  // 2 a month
    SetPlot(3, 105);  // 4 a month
    struct Case {
        int32_t nandu, day, money;
        int32_t paid, debt, reputation;
    };
    const Case cases[] = {
        {2, 360 * 1, 1000, 0, 0, 0},  // month count 24: free at difficulty 2
        {2, 360 * 1 + 30, 1000, 72, 0, 1},
        {1, 360 * 2 + 360 - 1, 1000, 0, 0, 0},  // month count 59
        {1, 360 * 3, 1000, 72, 0, 1},
        {0, 0, 71, 0, 72, 0},  // short of money: the whole tax becomes debt
    };
    for (const Case& c : cases) {
        UserinfoManage::NanduSet(c.nandu);
        StartGameAtDay(c.day);
        SetMoney(c.money, 0);
        auto play = PlayerManage::GetPlayDb();
        play->qianfz = 0;
        play->SaveData();
        PlayerManage::InitData();
        const int32_t sw = PlayerManage::Shengwang;
        Town().ShuiMonjs(1);
        EXPECT_EQ(PlayerManage::Qian, c.money - c.paid) << c.nandu << " " << c.day;
        EXPECT_EQ(PlayerManage::QianFz, c.debt) << c.nandu << " " << c.day;
        EXPECT_EQ(PlayerManage::Shengwang - sw, c.reputation) << c.nandu << " " << c.day;
    }
}

}  // namespace
}  // namespace town_test
