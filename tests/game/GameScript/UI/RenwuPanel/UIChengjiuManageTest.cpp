/*
 * Exercises the long-term achievements, kept as one save row per kind: the current tier in cjid,
 * the progress in ing, and a state of 0 while open, 1 when marked reached and 2 once the last tier
 * is claimed. Game events move ing through the add and set hooks; Finish pays a reached tier and
 * steps cjid to the next. The mark, the title and the list only look at where a row stands.
 * Several tests swap in a small tier table so that rewards and gaps are known exactly.
 */
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"

#include <gtest/gtest.h>

#include <limits>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "GameScript/UI/BasedataManage.h"
#include "tests/support/game/ProgressFixture.h"

namespace shell_test {
namespace {

using Chengjiu = ProgressFixture;

// Saving a kind again replaces its row. The table holds the object returned here, so a test can
// keep the pointer and see what a later Finish did to it.
std::shared_ptr<TableChengjiuData> PutRow(int32_t kind, int32_t cjid, int32_t ing, int32_t state) {
    auto row = std::make_shared<TableChengjiuData>();
    row->id = kind;
    row->cjid = cjid;
    row->ing = ing;
    row->state = state;
    row->SaveData();
    return row;
}

void ClearRows() {
    for (const auto& row : TableChengjiuList::GetAllItems()) row->DeleteData();
}

TEST_F(Chengjiu, NewGameHasEveryKindAtItsFirstTierAndKeepsRowsThatExist) {
    PlayerManage::StartGameDb();
    ASSERT_EQ(TableChengjiuList::GetAllItems().size(), 28u);
    for (int32_t kind = 1; kind <= 28; ++kind) {
        auto row = TableChengjiuList::GetItemById(kind);
        ASSERT_TRUE(row) << kind;
        // The game's tiers are numbered kind * 100 + n; recharges (28) have none.
        EXPECT_EQ(row->cjid, kind == 28 ? 0 : kind * 100 + 1) << kind;
        EXPECT_EQ(row->ing, 0) << kind;
        EXPECT_EQ(row->state, 0) << kind;
    }
    // Progress made before a second CreatData shows that it fills in missing kinds only and does
    // not reset the others.
    UIChengjiuManage::IngAdd(ChengjiuId::wugu, 7);
    UIChengjiuManage::CreatData();
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::wugu), 7);
}

// 100 and 50 give a credit count of 2 and a sum of 150, so neither the zero nor the refused amount
// counts as a credit. qianOut counts movements, not money: it ends at 1.
TEST_F(Chengjiu, MoneyMovementsCountCreditsTheirSumAndDebits) {
    for (int32_t amount : {100, 50, 0, -1000000}) PlayerManage::QianAdd(amount);  // the last is refused
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::qianNum), 2);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::qianSum), 150);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::qianOut), 1);
}

TEST_F(Chengjiu, HooksAddOrSetAndCreateTheirRow) {
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    // With set the value replaces the old one, even a larger one: 2 then 1 ends at 1. Otherwise
    // values add up: 6 and 30 make 36.
    struct Case {
        ChengjiuId kind;
        bool set;
        std::vector<int32_t> values;
        int32_t expected;
    };
    const Case cases[] = {
        {ChengjiuId::wugu, false, {1, 1, 1}, 3},       {ChengjiuId::liuchu, false, {1}, 1},
        {ChengjiuId::cangku, true, {45, 50}, 50},      {ChengjiuId::gdqiao, true, {1, 3}, 3},
        {ChengjiuId::gdbei, true, {2, 1}, 1},          {ChengjiuId::cz, false, {6, 30}, 36},
        {ChengjiuId::qianSum, false, {kMax, 5}, kMax},  // saturates instead of wrapping
    };
    // Each case uses a kind of its own, so it starts without a row and no clearing is needed
    // between them.
    for (const Case& c : cases) {
        EXPECT_EQ(UIChengjiuManage::IngNum(c.kind), 0);
        EXPECT_FALSE(TableChengjiuList::GetItemById(static_cast<int32_t>(c.kind)));  // reading made none
        for (int32_t v : c.values) {
            if (c.set) {
                UIChengjiuManage::IngUpdate(c.kind, v);
            } else {
                UIChengjiuManage::IngAdd(c.kind, v);
            }
        }
        EXPECT_EQ(UIChengjiuManage::IngNum(c.kind), c.expected) << static_cast<int>(c.kind);
        const int32_t kind = static_cast<int32_t>(c.kind);
        // The first hook call makes the row at the kind's first tier, the same place a new game
        // would put it.
        EXPECT_EQ(TableChengjiuList::GetItemById(kind)->cjid, kind == 28 ? 0 : kind * 100 + 1);
    }
}

TEST_F(Chengjiu, MarksOnlyForATierLeftToClaim) {
    struct Case {
        int32_t kind, cjid, ing, state;
        bool mark;
    };
    // Tier 501 asks for 50, so 49 gives no mark. State 1 still marks, because a reached tier waits
    // for its claim.
    const Case cases[] = {
        {5, 501, 50, 0, true},    {5, 501, 49, 0, false},
        {5, 501, 50, 1, true},    {5, 504, 9999, 2, false},  // last tier claimed
        {5, 0, 100, 0, false},                               // no tier in the configuration
        {28, 101, 100, 0, false},                            // recharges are not listed
    };
    for (const Case& c : cases) {
        // The check looks over the rows together, so one left from the last case could raise the
        // mark for this one.
        ClearRows();
        PutRow(c.kind, c.cjid, c.ing, c.state);
        EXPECT_EQ(UIChengjiuManage::IsItemFinsh(), c.mark) << c.kind << "/" << c.cjid << "/" << c.ing;
        // The mark is cleared first and then 0 is added: the progress stays as it was, and a mark
        // seen afterwards can only come from the hook.
        main->TipRenwu(false);
        UIChengjiuManage::IngAdd(static_cast<ChengjiuId>(c.kind), 0);
        EXPECT_EQ(MarkShown(), c.mark) << c.cjid << "/" << c.ing;
    }
    UIMainPanel::Instance.reset();  // no main screen: the hook still counts
    UIChengjiuManage::IngAdd(ChengjiuId::drop, 100);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::drop), 100);
}

TEST_F(Chengjiu, ClaimsWalkTheTiersAndPayEachRewardKind) {
    // Each tier gives its id, kind, goal, reward kind, amount and name. Tiers 5 to 7 belong to
    // kind 4; tier 8 belongs to kind 9.
    UseTiers({{5, 4, 10, "sw", 30, "a"},
              {6, 4, 20, "qian", 300, "b"},
              {7, 4, 30, "yz", 3, "c"},
              {8, 9, 1, "xx", 5, "d"}});
    // A progress of 30 meets the goals of the three tiers at once, yet each still needs its own
    // claim.
    auto row = PutRow(4, 5, 30, 0);
    UIChengjiuManage::Finish(ChengjiuId::qianOut);  // not marked reached: nothing
    EXPECT_EQ(row->cjid, 5);
    EXPECT_EQ(PlayerManage::ShengwangGet(), 100);

    struct Step {
        int32_t cjid, state, shengwang, qian, yinzi;
    };
    // Tier 5 pays 30 reputation (100 to 130), tier 6 pays 300 money (10000 to 10300) and tier 7
    // pays 3 yinzi (10 to 13). Kind 4 has no tier after 7, so cjid stays there and the state
    // becomes 2 instead of going back to 0.
    const Step steps[] = {{6, 0, 130, 10000, 10}, {7, 0, 130, 10300, 10}, {7, 2, 130, 10300, 13}};
    for (const Step& s : steps) {
        row->state = 1;  // the task window marks it reached
        row->SaveData();
        UIChengjiuManage::Finish(ChengjiuId::qianOut);
        EXPECT_EQ(row->cjid, s.cjid);
        EXPECT_EQ(row->state, s.state);
        EXPECT_EQ(row->ing, 30);  // a claim never resets the progress
        EXPECT_EQ(PlayerManage::ShengwangGet(), s.shengwang);
        EXPECT_EQ(PlayerManage::GetPlayDb()->qian, s.qian);
        EXPECT_EQ(PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval, s.yinzi);
    }
    UIChengjiuManage::Finish(ChengjiuId::qianOut);  // finished: stays so, pays nothing
    EXPECT_EQ(row->state, 2);
    EXPECT_EQ(PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval, 13);

    auto other = PutRow(9, 8, 1, 1);  // an unknown reward kind finishes the tier and pays nothing
    UIChengjiuManage::Finish(ChengjiuId::tiandinum);
    EXPECT_EQ(other->state, 2);
    EXPECT_EQ(PlayerManage::ShengwangGet(), 130);
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, 10300);
    EXPECT_EQ(PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval, 13);
    // Claims for kinds 4 and 9 leave the name line alone.
    EXPECT_FALSE(NameShown());
}

TEST_F(Chengjiu, RechargeTitleAndItsNameLine) {
    UseTiers(
        {{2801, 28, 6, "sw", 1, "秀才"}, {2802, 28, 30, "sw", 1, "举人"}, {2803, 28, 98, "sw", 1, "进士"}});
    struct Case {
        int32_t cjid, czsum;
        std::string title;
    };
    // The title follows the recharge total, not ing, which is 0 throughout. On tier 2802 a total
    // of 30 earns its name, while 29 falls back to the tier before. An unmet first tier, or no
    // tier at all, gives the plain title.
    const Case cases[] = {
        {2802, 30, "举人"}, {2802, 29, "秀才"}, {2801, 5, "布衣"}, {2801, 6, "秀才"}, {0, 100, "布衣"}};
    for (const Case& c : cases) {
        PutRow(28, c.cjid, 0, 0);
        // TJAdd adds to what is there, so without the reset the second case would see 59 and not
        // 29.
        BasedataManage::TjRest(Tongji::czsum);
        BasedataManage::TJAdd(Tongji::czsum, c.czsum);
        EXPECT_EQ(UIChengjiuManage::GetTouxian(), c.title) << c.cjid << "/" << c.czsum;
    }
    UIChengjiuManage::Finish(ChengjiuId::cz);  // the name line follows the tiers of the kind walked
    EXPECT_TRUE(NameShown());
}

TEST_F(Chengjiu, ListHasKindsOneToTwentySevenUntilAKindHasNoTier) {
    auto list = UIChengjiuManage::GetChengjiuData();
    ASSERT_EQ(list.size(), 27u);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->id, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(TableChengjiuList::GetAllItems().size(), 27u);  // made on the way; 28 is not listed

    // Kind 3 has no tier here, so the list ends after kind 2 and leaves out kind 4, although that
    // one has a tier.
    UseTiers({{101, 1, 1, "sw", 1, "a"}, {201, 2, 1, "sw", 1, "b"}, {401, 4, 1, "sw", 1, "c"}});
    list = UIChengjiuManage::GetChengjiuData();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->id, 2);
}

TEST_F(Chengjiu, RowsByTierAndByKindOnRequest) {
    UIChengjiuManage::CreatDataForType(ChengjiuId::home, 805);
    UIChengjiuManage::CreatDataForType(ChengjiuId::home, 806);  // the kind has a row: kept
    EXPECT_EQ(TableChengjiuList::GetItemById(8)->cjid, 805);
    // Looks a row up by its tier, not its kind. An unknown tier gives a blank row with id 0, which
    // is not stored: the table still holds one.
    EXPECT_EQ(UIChengjiuManage::GetChengjiuDb(805)->id, 8);
    auto none = UIChengjiuManage::GetChengjiuDb(9999);
    EXPECT_EQ(none->id, 0);
    EXPECT_EQ(TableChengjiuList::GetAllItems().size(), 1u);
}

}  // namespace
}  // namespace shell_test
