/*
 * Follows the daily tasks from the draw to the bonus. A day stamp decides whether a new set is
 * drawn; its rows get keys from 0 up, with the task's own id in rwid. Hooks find a row by task id
 * and add progress, and a claim sets its state to 2. Once no drawn row is left unclaimed, the
 * bonus row, key 99, goes to state 1. The draw also depends on the town's plots, so tests lay
 * those out first.
 */
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"

#include <gtest/gtest.h>

#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"

#include <algorithm>
#include <set>

#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "GameEngine/GameManage.h"
#include "engine/core/Random.h"
#include "tests/support/game/ProgressFixture.h"

namespace shell_test {
namespace {

// Sets up the town that the draw looks at and reads the drawn set back. Plots goes before
// Produced: it writes fresh rows and so wipes the industries an earlier case placed.
class Renwu : public ProgressFixture {
  protected:
    // 52 plots, the first `owned` of them owned and the rest for sale or locked.
    static void Plots(int32_t owned) {
        for (int32_t id = 1; id <= 52; ++id) {
            auto plot = std::make_shared<TableShengchanData>();
            plot->id = id;
            // 2 is owned, 1 for sale and 0 locked. With 40 owned, plot 41 is for sale and 42 to 52
            // are locked; with 52 owned, nothing is left to buy.
            plot->tdlock = id <= owned ? 2 : (id == owned + 1 ? 1 : 0);
            plot->SaveData();
        }
    }
    // Plots (from 1 up) whose industries make exactly these goods.
    static void Produced(std::set<int32_t> goods) {
        int32_t id = 1;
        for (const auto& industry : BaseTiandiList::GetAllItems()) {
            if (!goods.contains(industry->good)) continue;
            auto plot = TableShengchanList::GetItemById(id);
            if (!plot) {
                plot = std::make_shared<TableShengchanData>();
                plot->id = id;
            }
            plot->tdlock = 2;
            plot->type = industry->id;
            plot->SaveData();
            // Each goods id is struck off once placed, so a second industry making the same goods
            // takes no further plot. Whatever remains at the end has no maker and fails the check.
            goods.erase(industry->good);
            ++id;
        }
        ASSERT_TRUE(goods.empty()) << "no industry makes goods " << *goods.begin();
    }
    // Gives task ids, not row keys, and skips the bonus row. The sorting is needed by
    // set_difference and by the comparisons with fixed lists.
    static std::vector<int32_t> DrawnTasks() {
        std::vector<int32_t> ids;
        for (const auto& row : TableRenwuList::GetAllItems())
            if (row->id != UIRenwuManage::FINISH_ALL_ID) ids.push_back(row->rwid);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The key is the row's place in the day's set; rwid says which task it is. Hooks and claims go
    // by the latter.
    static std::shared_ptr<TableRenwuData> PutRow(int32_t key, int32_t rwid, int32_t ing, int32_t state) {
        auto row = std::make_shared<TableRenwuData>();
        row->id = key;
        row->rwid = rwid;
        row->ing = ing;
        row->state = state;
        row->SaveData();
        return row;
    }
    // Passes the real date: the next load draws a new set.
    void NewRealDay() { SetStamp(4, "20000101"); }
};

// Kept in ascending order, as set_difference and the direct comparisons require.
const std::vector<int32_t> kFixed = {101, 102, 103, 104, 105, 106, 110, 111};

// Half is rounded up: pools of 0, 1, 2 and 5 give 0, 1, 1 and 3 tasks. Task 107 joins the pool
// only while a plot is left to buy, and a 200s task only while its goods are made.
TEST_F(Renwu, ANewRealDayDrawsTheFixedTasksAndHalfThePool) {
    struct Case {
        int32_t owned;
        std::set<int32_t> goods;
        std::set<int32_t> pool;
        size_t drawn;
    };
    const Case cases[] = {
        {52, {}, {}, 0},                                               // nothing left to buy, nothing made
        {51, {}, {107}, 1},                                            // a pool of one always joins
        {52, {1111, 1121}, {201, 202}, 1},                             // a pool of two gives one
        {40, {1111, 1121, 1131, 1141}, {107, 201, 202, 203, 204}, 3},  // five give three
    };
    for (const Case& c : cases) {
        Plots(c.owned);
        Produced(c.goods);
        std::set<int32_t> seen;
        // A single draw shows just part of the pool. Twelve fixed seeds together must bring up
        // each of its tasks, which the last check of the case confirms.
        for (int32_t seed = 1; seed <= 12; ++seed) {
            engine::Random::InitState(seed);
            // Without an old stamp the update would take the day as done and keep the previous
            // set.
            NewRealDay();
            ClearStrip();
            PlayerManage::RenwuDayUpdate();
            EXPECT_TRUE(StripShown());  // the main screen's strip shows the new set
            auto ids = DrawnTasks();
            ASSERT_EQ(ids.size(), kFixed.size() + c.drawn) << c.owned << "/" << seed;
            std::vector<int32_t> extra;
            std::set_difference(ids.begin(), ids.end(), kFixed.begin(), kFixed.end(),
                                std::back_inserter(extra));
            EXPECT_EQ(extra.size(), c.drawn);
            for (int32_t id : extra) {
                EXPECT_TRUE(c.pool.contains(id)) << id;
                seen.insert(id);
            }
            for (const auto& row : TableRenwuList::GetAllItems()) {
                // Keys below the set's size mean that no bonus row is present yet, as its key is
                // 99.
                EXPECT_LT(row->id, static_cast<int32_t>(ids.size()));
                EXPECT_EQ(row->ing, 0);
                EXPECT_EQ(row->state, 0);
            }
        }
        EXPECT_EQ(seen, c.drawn == 0 ? std::set<int32_t>{} : c.pool) << c.owned;  // every pool task comes up
    }
}

TEST_F(Renwu, TheNewDayDropsTheOldSetOnceADay) {
    Plots(52);
    PutRow(0, 101, 10, 2);
    PutRow(1, 103, 1, 0);
    // Yesterday's bonus was taken. It must go with the old set, or today's could not be earned.
    PutRow(99, 0, 0, 2);
    NewRealDay();
    PlayerManage::RenwuDayUpdate();
    EXPECT_EQ(DrawnTasks(), kFixed);
    EXPECT_FALSE(TableRenwuList::GetItemById(99));
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(4)->timevalue), GameManage::GetTodayTure());
    auto first = TableRenwuList::GetItemById(0);
    // The progress serves as a tracer: a second draw on the same day would put it back to 0.
    first->ing = 5;
    first->SaveData();
    PlayerManage::RenwuDayUpdate();  // the same day again: kept
    EXPECT_EQ(TableRenwuList::GetItemById(0)->ing, 5);
}

// Only 101 and 201 may come out: the first is a fixed task, and the second names goods that a plot
// makes. A pool of one always joins, so no seed is needed.
TEST_F(Renwu, PoolTakesOnlyProducedGoodsIdsAndNeverTheUndrawnKinds) {
    UseTasks({{101, 1, "qian", 1},
              {108, 1, "qian", 1},
              {109, 1, "qian", 1},
              {150, 1, "qian", 1},
              {201, 1, "1111", 1},
              {202, 1, "abc", 1},
              {203, 1, "", 1}});
    Plots(52);
    Produced({1111});
    UIRenwuManage::CreatData();
    EXPECT_EQ(DrawnTasks(), (std::vector<int32_t>{101, 201}));
    ShengchanManage::Instance = nullptr;  // no town: no production task
    // Drawing again replaces the old set, so 201 disappears instead of staying beside the new
    // rows.
    UIRenwuManage::CreatData();
    EXPECT_EQ(DrawnTasks(), (std::vector<int32_t>{101}));
}

TEST_F(Renwu, HooksCountTheirTasksAndOnlyTheFixedOnesRefreshTheStrip) {
    PutRow(0, 101, 0, 0);
    PutRow(1, 201, 0, 0);
    PutRow(2, 103, 0, 2);  // claimed: still counts
    struct Step {
        int32_t task;
        bool fixed;
        int32_t amount;
        int32_t key, ing;
        bool strip;
    };
    // A key of -1 means that no row is expected, so only the strip is checked for that step.
    const Step steps[] = {{101, true, 1, 0, 1, true},
                          {101, true, 1, 0, 2, true},
                          {201, false, 3, 1, 3, false},
                          {103, true, 1, 2, 1, true},
                          {106, true, 5, -1, 0, false}};  // 106 not drawn today
    for (const Step& s : steps) {
        ClearStrip();
        if (s.fixed) {
            // The cast picks the overload: the one taking a RenwuId refreshes the strip, the one
            // taking a plain number only counts.
            UIRenwuManage::RenwuIngAdd(static_cast<RenwuId>(s.task), s.amount);
        } else {
            UIRenwuManage::RenwuIngAdd(s.task, s.amount);
        }
        if (s.key >= 0) {
            EXPECT_EQ(TableRenwuList::GetItemById(s.key)->ing, s.ing) << s.task;
        }
        EXPECT_EQ(StripShown(), s.strip) << s.task;
    }
    // The hook for the undrawn 106 made no row.
    EXPECT_EQ(TableRenwuList::GetAllItems().size(), 3u);
}

TEST_F(Renwu, TheLastClaimInAnyOrderReadiesTheBonusOnce) {
    const std::string review = "请对我们的游戏5星好评，还可免费领取50声望哦！|奖励|前往";
    // Starts sorted, since next_permutation stops after the last ordering; from here it visits all
    // six.
    std::vector<int32_t> order = {101, 103, 201};
    do {
        UIRenwuManage::RenwuClearDataAll();
        PutRow(0, 101, 0, 0);
        // Rows in state 0 and state 1 both end at 2, so the claim itself does not test whether the
        // task was reached. That check belongs to the caller.
        PutRow(1, 103, 0, 1);
        PutRow(2, 201, 0, 0);
        for (size_t i = 0; i < order.size(); ++i) {
            // Checked before each claim, so after two of the three the bonus must still be closed
            // and no dialog open.
            EXPECT_EQ(UIRenwuManage::JiangliState(), 0);
            EXPECT_EQ(Dialog(), "");
            UIRenwuManage::RenwuLingqu(order[i]);
        }
        EXPECT_EQ(UIRenwuManage::JiangliState(), 1);
        EXPECT_EQ(Dialog(), review);
        EXPECT_EQ(UIAlertPanel::Instance->dlgType, AlertDlgType::haoping);
        // The next round expects no dialog, so this one has to be closed first.
        UIAlertPanel::Instance->OnDlgClose();
        for (const auto& row : TableRenwuList::GetAllItems()) {
            if (row->id != 99) {
                EXPECT_EQ(row->state, 2);
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));

    UIRenwuManage::RenwuLingqu(101);  // a repeated claim opens nothing and keeps a taken bonus taken
    // 2 marks the bonus as taken. Claiming 103 again finds the set complete once more but must not
    // put the bonus back to 1, which would let it be taken twice.
    UIRenwuManage::JiangliFinish(2);
    UIRenwuManage::RenwuLingqu(103);
    EXPECT_EQ(UIRenwuManage::JiangliState(), 2);
    EXPECT_EQ(Dialog(), "");

    // With no rows nothing is left unclaimed either, yet that must not count as a finished day.
    UIRenwuManage::RenwuClearDataAll();  // an empty day has nothing to claim
    UIRenwuManage::RenwuLingqu(101);
    EXPECT_EQ(UIRenwuManage::JiangliState(), 0);
}

TEST_F(Renwu, MarkForAReachedTaskNotYetClaimed) {
    struct Case {
        int32_t key, rwid, ing, state;
        bool mark;
    };
    // Task 101 asks for 10, so 9 gives no mark. The last case has the same task and progress under
    // key 99 and still gives none, because the bonus row is passed over.
    const Case cases[] = {{0, 101, 10, 0, true},  {0, 101, 9, 0, false},   {0, 101, 10, 1, true},
                          {0, 101, 10, 2, false}, {0, 150, 999, 0, false},  // no such task
                          {99, 101, 10, 0, false}};                         // the bonus row
    for (const Case& c : cases) {
        UIRenwuManage::RenwuClearDataAll();
        PutRow(c.key, c.rwid, c.ing, c.state);
        EXPECT_EQ(UIRenwuManage::IsItemFinish(), c.mark) << c.rwid << "/" << c.ing << "/" << c.state;
    }
}

TEST_F(Renwu, RowsReadWithoutBeingMade) {
    // A missing key gives a blank row carrying that key, without storing it; the empty table below
    // proves it.
    auto row = UIRenwuManage::GetRenwu(5);
    EXPECT_EQ(row->id, 5);
    EXPECT_EQ(row->rwid, 0);
    UIRenwuManage::TestRenwuIng();  // no row 1: nothing
    EXPECT_TRUE(TableRenwuList::GetAllItems().empty());
    PutRow(1, 102, 0, 0);
    UIRenwuManage::TestRenwuIng();
    EXPECT_EQ(UIRenwuManage::GetRenwu(1)->state, 1);
    // Unlike GetRenwu, this one does store the row it makes, and the table returns the same
    // object.
    auto bonus = UIRenwuManage::GetRenwuAllFin();
    EXPECT_EQ(bonus->id, 99);
    EXPECT_EQ(TableRenwuList::GetItemById(99), bonus);
}

}  // namespace
}  // namespace shell_test
