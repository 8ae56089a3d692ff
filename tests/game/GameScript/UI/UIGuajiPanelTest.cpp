/*
 * Drives GuajiStore, which turns the time since the stamp in time row 1 into goods made by the
 * hired field hands and stores them as far as the warehouse has room. The tests set up plots,
 * hands or stock, back-date the stamp with Away, then compare the returned GuajiIncome with what
 * the warehouse holds. A paid visit uses the stamp up, so another income needs another Away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "ConstSystem/CostData.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/GuajiPanel/UIGuajiPanel.h"
#include "tests/support/game/LabourFixture.h"

namespace shell_test {
namespace {

class OfflineIncome : public LabourFixture {
  protected:
    void SetUp() override {
        LabourFixture::SetUp();
        StartGameAtDay(10);
    }
    // A negative argument puts the stamp in the future, as the -500 case does.
    void Away(int64_t seconds) { SetStamp(1, std::to_string(Now() - seconds)); }
    static std::vector<std::string> Rows(const GuajiIncome& g) {
        std::vector<std::string> out;
        // Each row becomes hand|good|count, with a fourth part when the goods found no room, so
        // one comparison covers names, amounts and order.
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
        // Empties the warehouse so that Held counts this case alone; the 12 units of the first
        // case would otherwise add to the 6 of the second.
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
        // 2 means that nothing was turned away, which also holds when nothing was produced. A
        // warehouse that fills up midway gives 1, one already full gives 0.
        EXPECT_EQ(g.noInGet, 2) << c.away;
        EXPECT_EQ(Rows(g).size(), c.units > 0 ? 1u : 0u) << c.away;
        // Cleared even when nothing was paid, so the 99 s of an unfinished cycle do not carry over
        // to the next visit.
        EXPECT_EQ(Stamp(), "") << c.away;
    }
    Away(3600);
    auto play = PlayerManage::GetPlayDb();
    play->fangzi = 1;
    play->SaveData();
    PlayerManage::InitData();
    for (const auto& row : TableCangkuList::GetAllItems()) row->DeleteData();
    // The loop above has already produced this good, so the counter is compared with a baseline
    // and not with 12 itself.
    const int32_t producedBefore = BasedataManage::GetBdData(BasedataManage::BKEY_shenchan + 1111)->intval;
    const GuajiIncome g = UIGuajiPanel::GuajiStore();
    EXPECT_EQ(Rows(g), (std::vector<std::string>{"阿福|粟|12"}));
    EXPECT_EQ(g.godls, (std::vector<int32_t>{1111}));
    EXPECT_EQ(g.numls, (std::vector<int32_t>{12}));
    EXPECT_EQ(BasedataManage::GetBdData(BasedataManage::BKEY_shenchan + 1111)->intval, producedBefore + 12);
    // The heading reports the counted time, 1200 s or 20 minutes, not the 3600 s spent away.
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
    // Room is 40 - 35 = 5. The first hand stores 4, which leaves 1 for the second, whose row shows
    // just what was stored.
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
    // The row keeps the 12 units produced although itemnum and the stock of this good stay at 0.
    EXPECT_EQ(Rows(g), (std::vector<std::string>{"阿福|粟|12|未入库"}));
    EXPECT_EQ(g.itemnum, 0);
    EXPECT_EQ(g.noInGet, 0);
    EXPECT_EQ(UIGuajiPanel::StatusText(g.noInGet),
              "<color=#aa0000>仓库已满，所有收成就打水漂了，真可惜</color>");
    EXPECT_EQ(Held(1111), 0);
    // Clearing the stamp here makes the loss final: room made afterwards does not bring the 12
    // units back.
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
    // Stamped anew for the second call, so that the empty rows come from where the hands work and
    // not from a missing stamp.
    Away(3600);
    const GuajiIncome g = UIGuajiPanel::GuajiStore();
    EXPECT_TRUE(g.hired);
    EXPECT_TRUE(g.rows.empty());
    EXPECT_EQ(g.itemnum, 0);
    EXPECT_EQ(Stamp(), "");
}

}  // namespace
}  // namespace shell_test
