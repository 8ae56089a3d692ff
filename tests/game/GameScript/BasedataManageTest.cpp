/*
 * Runs BasedataManage against a test save: the rows it hands out by id, the statistics text, and
 * the daily per-good counts that earn a bonus. A count entered under a good's id plus 10000 is
 * dated, and the daily reset turns counts from earlier dates into a list of bonus goods, zeroes
 * them and stamps them with today. The pagoda's percentage comes from a static stub and the room
 * from PlayerManage, so both shape the list. The last test follows the same list into the reward
 * box.
 */
#include <gtest/gtest.h>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "GameEngine/GameManage.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "tests/support/game/ShellFixture.h"
#include "tests/support/game/WindowFixture.h"

namespace shell_test {
namespace {

class BasedataTest : public ShellFixture {
  protected:
    // The base fixture comes up first, then the static Instance is pointed at this fixture's own
    // member.
    void SetUp() override {
        ShellFixture::SetUp();
        JianzhuManage::Instance = &buildings;
    }
    // Instance is cleared before the member it points to is destroyed, and the static percentage
    // goes back to 0 so that the next test starts without a bonus.
    void TearDown() override {
        JianzhuManage::Instance = nullptr;
        JianzhuManage::JianzhuOtherStub = 0;
        ShellFixture::TearDown();
    }
    // Writes one good's count and its date: good 1100 lands in row 11100. An old date makes the
    // row due for reset.
    void Daily(int32_t goodid, int32_t count, const std::string& date) {
        auto row = BasedataManage::GetBdData(10000 + goodid);
        row->intval = count;
        row->strval = date;
        row->SaveData();
    }
    JianzhuManage buildings;
};

TEST_F(BasedataTest, RowsTakeTheirDefaults) {
    EXPECT_EQ(BasedataManage::GetBdData(1)->intval, Now());
    EXPECT_EQ(BasedataManage::GetBdData(1001)->intval, 0);
    EXPECT_EQ(BasedataManage::GetBdData(9995)->intval, 5);
    EXPECT_EQ(BasedataManage::GetBdData(9997)->intval, 10);
    EXPECT_EQ(std::string(BasedataManage::GetBdData(11100)->strval), GameManage::GetTodayTure());
    EXPECT_EQ(std::string(BasedataManage::GetBdData(21100)->strval), GameManage::GetTodayTure());
    EXPECT_EQ(std::string(BasedataManage::GetBdData(500)->strval), "");
    // Both calls add to the 11100 and the 21100 row, so 3 and then 4 give 7 in each.
    BasedataManage::EveryDayGoodNum(1100, 3);
    BasedataManage::EveryDayGoodNum(1100, 4);
    EXPECT_EQ(BasedataManage::GetBdData(11100)->intval, 7);
    EXPECT_EQ(BasedataManage::GetBdData(21100)->intval, 7);
}

TEST_F(BasedataTest, StatisticsText) {
    BasedataManage::TJAdd(Tongji::playtime, 125);
    BasedataManage::TJAdd(Tongji::loginnum, 3);
    BasedataManage::TJAdd(Tongji::czsum, 30);
    BasedataManage::TJAdd(Tongji::czShouchong, 6);
    BasedataManage::TJAdd(Tongji::tree, 2);
    PlayerManage::InitData();
    // The top-up total joins two counters, 30 + 6 = 36.
    EXPECT_EQ(BasedataManage::TJstrAll(),
              "v,101;dl,3;czsum,36;cznum,0;pt,2;fz,1;td,0;ck,40;cy,0;js,0;md,0;mt,0;mtf,0;rw,0;tre,2;");
    BasedataManage::TjRest(Tongji::tree);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::tree), 0);
    EXPECT_FALSE(BasedataManage::ShoucState());
}

TEST_F(BasedataTest, DailyResetGivesThePagodaBonus) {
    // At 30 percent, 50 gives 15 and leaves 140 - 15 = 125 of the room. The 150 is passed over
    // without ending the walk, so the 30 after it is still granted.
    JianzhuManage::JianzhuOtherStub = 30;
    PlayerManage::Cangku = 40;  // room: 40 - 0 stored + 100 = 140
    const std::string today = GameManage::GetTodayTure();
    Daily(1100, 50, "20000101");   // 15
    Daily(1111, 9, "20000101");    // under 10: nothing, still reset
    Daily(1112, 500, "20000101");  // 150 does not fit in the 125 left: dropped, still reset
    Daily(1113, 100, "20000101");  // 30 still fits
    Daily(1114, 100, today);       // today's count stays
    EXPECT_EQ(BasedataManage::EveryDayBonusList(), "1100,15;1113,30;");
    for (int32_t id : {11100, 11111, 11112, 11113}) {
        EXPECT_EQ(BasedataManage::GetBdData(id)->intval, 0) << id;
        EXPECT_EQ(std::string(BasedataManage::GetBdData(id)->strval), today) << id;
    }
    EXPECT_EQ(BasedataManage::GetBdData(11114)->intval, 100);
}

TEST_F(BasedataTest, NoPagodaGivesOnePercentAndNoEmptyBox) {
    Daily(1100, 99, "20000101");  // 99 * 1 / 100 = 0: no item
    Daily(1111, 250, "20000101");
    EXPECT_EQ(BasedataManage::EveryDayBonusList(), "1111,2;");
    // Good 1111 was reset and dated by the call above, so this time just the 99 is due, and it
    // rounds down to nothing.
    Daily(1100, 99, "20000101");
    EXPECT_EQ(BasedataManage::EveryDayBonusList(), "");
}

TEST_F(BasedataTest, TheBonusIsOfferedInTheRewardBox) {
    window_test::OpenGameCanvases(h);
    // With the stub at 0 the rate is one percent: 250 gives the 2 shown in the box.
    Daily(1111, 250, "20000101");
    BasedataManage::EveryDayRest();
    h.RunFrames(1);
    const std::string box = window_test::kAlert + "iconMode/";
    ASSERT_TRUE(h.Find(window_test::kAlert + "iconMode")->activeInHierarchy());
    EXPECT_EQ(h.LabelText(box + "tit"), "<color=#aa0000>产量增收</color>");
    EXPECT_EQ(h.LabelText(box + "desc"), "报恩塔额外增加产量列表\n升级报恩塔等级，可以获得更高的产量增收！");
    EXPECT_EQ(h.LabelText(box + "Scroll View/Viewport/Content/item_0/nameLab"), "粟");
    EXPECT_EQ(h.LabelText(box + "Scroll View/Viewport/Content/item_0/numLab"), "2");
    EXPECT_EQ(h.Find(box + "Scroll View/Viewport/Content")->childCount(), 1);
    EXPECT_EQ(UIAlertPanel::Instance->godls, "1111,2;");
}

}  // namespace
}  // namespace shell_test
