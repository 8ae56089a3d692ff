// The build menu: the rows a slot offers, their labels by the player's money and reputation, the mark of
// the building standing (its own cost never marked short), a choice made after the money fell, and the close
// button.
#include "GameScript/UI/JianzhuPanel/UIJianzhuPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "engine/ui/Widgets.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace town_test {
namespace {

const std::string kRows = "Scroll View/Viewport/Content/";

class BuildMenu : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
    }
    // A tap on the slot, as the slot hands it to the town.
    void Open(int32_t slot) {
        ASSERT_TRUE(w.Open([slot] { JianzhuManage::Instance->OnItemClick(slot); })) << slot;
    }
    std::vector<std::string> Rows() const { return w.Rows(kRows); }
    // The row's button as "label enabled|disabled", or "fin" for the standing building's mark.
    std::string Button(int32_t id) const {
        const std::string row = kRows + std::to_string(id) + "/";
        if (w.Shown(row + "fin")) return w.Shown(row + "btn") ? "fin and button" : "fin";
        return w.Label(row + "btn/Text") + (w.Enabled(row + "btn") ? " enabled" : " disabled");
    }

    window_test::Window<UIJianzhuPanel> w{h};
};

TEST_F(BuildMenu, EachSlotOffersItsFamilyInTableOrder) {
    using Rowset = std::vector<std::string>;
    const std::pair<int32_t, Rowset> cases[] = {
        {301, {"3001", "3002", "3003", "3004", "3005"}},
        {801, {"2002", "2003", "2004"}},
        {802, {"2012", "2013", "2014"}},
        {806, {"2022", "2023"}},
        {804, {"2032", "2033"}},
        {805, {"2042", "2043"}},
        {810, {"2072", "2073"}},
        {818, {"2082", "2083"}},
        {822, {"3101"}},
        {823, {"3102"}},
        {839, {"3103"}},
    };
    for (const auto& [slot, rows] : cases) {
        Open(slot);
        EXPECT_EQ(Rows(), rows) << slot;
        w.Tap("bg/closeBtn");
        EXPECT_EQ(w.Find(), nullptr);
    }
    // Slots that hold nothing of the menu's, and the pagoda's and money tree's own ranges.
    UIJianzhuPanel menu;
    for (int32_t slot : {800, 819, 820, 840, 8001}) {
        menu.jzId = slot;
        for (int32_t id : {2002, 2051, 2062, 3001, 3101, 3102, 3103})
            EXPECT_FALSE(menu.IsIntRang(id)) << slot << " " << id;
    }
    menu.jzId = 808;
    EXPECT_TRUE(menu.IsIntRang(2051));
    EXPECT_FALSE(menu.IsIntRang(2052));
    menu.jzId = 809;
    EXPECT_TRUE(menu.IsIntRang(2062));
    EXPECT_FALSE(menu.IsIntRang(2061));
}

TEST_F(BuildMenu, RowsShowPriceNeedAndEffectAndTheButtonByWhatThePlayerHas) {
    SetMoney(600, 50);
    auto row = JianzhuManage::GetJzDb(301);
    row->jzid = 3001;
    row->SaveData();
    Open(301);
    EXPECT_EQ(w.Label(kRows + "3002/nameLab"), "槐树");
    EXPECT_EQ(w.Label(kRows + "3002/qianLab"), "500");
    EXPECT_EQ(w.Label(kRows + "3002/swLab"), "0");
    EXPECT_EQ(w.Label(kRows + "3002/desc"), "野猪撞上会受到<color=#aa0000>50</color>点伤害，树也随之倒下");
    EXPECT_EQ(w.Find(kRows + "3002/icon")->GetComponent<engine::Image>()->sprite()->name, "3002");
    const std::pair<int32_t, std::string> buttons[] = {
        {3001, "fin"}, {3002, "建造 enabled"}, {3003, "选择 disabled"}, {3004, "选择 disabled"}};
    for (const auto& [id, state] : buttons) EXPECT_EQ(Button(id), state) << id;
    // Each shortfall in red: the elm costs 800 and needs 100.
    EXPECT_EQ(w.Label(kRows + "3003/qianLab"), "<color=#aa0000>800</color>");
    EXPECT_EQ(w.Label(kRows + "3003/swLab"), "<color=#aa0000>100</color>");
    w.Tap("bg/closeBtn");

    // Landmarks add their daily reputation; money equal to the price is enough.
    SetMoney(2000, 100);
    Open(801);
    EXPECT_EQ(w.Label(kRows + "2002/desc"),
              "商船返航时间缩短<color=#aa0000>10</color>%\n每天可领取 <color=#007700>+3声望</color>");
    EXPECT_EQ(Button(2002), "建造 enabled");
    EXPECT_EQ(w.Label(kRows + "2003/qianLab"), "<color=#aa0000>12000</color>");
    EXPECT_EQ(Button(2003), "选择 disabled");
}

TEST_F(BuildMenu, TheStandingRowShowsItsCostAndNeedPlainWhenThePurseIsShort) {
    // The building standing can't be chosen, so its shortfalls aren't marked; the rows that can are.
    struct Case {
        int32_t slot, standing, other;
        int32_t money, reputation;
        const char *cost, *need, *otherCost, *otherNeed;
    };
    const Case cases[] = {
        {303, 3001, 3003, 100, 0, "200", "0", "<color=#aa0000>800</color>", "<color=#aa0000>100</color>"},
        {801, 2003, 2004, 0, 10, "12000", "1500", "<color=#aa0000>30000</color>",
         "<color=#aa0000>5000</color>"},
    };
    for (const Case& c : cases) {
        auto row = JianzhuManage::GetJzDb(c.slot);
        row->jzid = c.standing;
        row->SaveData();
        SetMoney(c.money, c.reputation);
        Open(c.slot);
        EXPECT_EQ(Button(c.standing), "fin") << c.slot;
        EXPECT_EQ(w.Label(kRows + std::to_string(c.standing) + "/" + "qianLab"), c.cost) << c.slot;
        EXPECT_EQ(w.Label(kRows + std::to_string(c.standing) + "/" + "swLab"), c.need) << c.slot;
        EXPECT_EQ(w.Label(kRows + std::to_string(c.other) + "/" + "qianLab"), c.otherCost) << c.slot;
        EXPECT_EQ(w.Label(kRows + std::to_string(c.other) + "/" + "swLab"), c.otherNeed) << c.slot;
        w.Tap("bg/closeBtn");
    }
}

TEST_F(BuildMenu, AChoiceMadeAfterTheMoneyFellBuildsNothing) {
    SetMoney(500, 0);
    Open(302);
    ASSERT_EQ(Button(3002), "建造 enabled");
    SetMoney(499, 0);  // a month end while the menu is open
    ASSERT_TRUE(w.Tap(kRows + "3002/btn"));
    EXPECT_EQ(PlayerManage::Qian, 499);
    EXPECT_EQ(TableJianzhuList::GetItemById(302)->jzid, 0);
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(w.Find(), nullptr);
}

}  // namespace
}  // namespace town_test
