/*
 * Runs player actions through PlayerAction::Apply and checks what reaches the save and what
 * reaches the listeners. The fixture subscribes one owner to money, stock and save-failure notes
 * and turns each into a string in seen, so that order, merging and dropping are all compared as
 * one list. Failing writes are produced by the StepFault hook of the database manager, which picks
 * statements by the table name in their SQL. Setup has to commit once and then clear seen, because
 * the run of failures outlives a single test.
 */
#include "GameEngine/PlayerAction.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "GameEngine/ChangeNotes.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "engine/core/GameObject.h"
#include "tests/support/game/ShellFixture.h"

namespace {

// Has no behaviour of its own: subscriptions need an owner, and this component is one that can be
// destroyed.
class Listener : public engine::Component {};

class ActionRoad : public shell_test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        PlayerManage::InitData();
        owner = engine::GameObject::Create("listener")->AddComponent<Listener>();
        ChangeNotes::Subscribe<MoneyChanged>(owner, [this](const MoneyChanged& n) {
            seen.push_back("money " + std::to_string(n.oldValue) + ">" + std::to_string(n.newValue));
        });
        ChangeNotes::Subscribe<StockChanged>(
            owner, [this](const StockChanged& n) { seen.push_back("stock " + std::to_string(n.goodid)); });
        ChangeNotes::Subscribe<SaveWriteFailed>(owner,
                                                [this](const SaveWriteFailed&) { seen.push_back("failed"); });
        SetMoney(1000);
        ASSERT_TRUE(PlayerAction::Apply([] {}));  // ends a run of failures an earlier test left
        seen.clear();
    }
    void TearDown() override {
        // The hook sits on the singleton, not on the fixture, so one left set would fail the
        // commit in the next test's SetUp.
        GameDBManager::Instance().StepFault = nullptr;
        engine::Object::Destroy(owner->gameObject());
        // The callbacks capture this, so the owner's destruction is stepped through before the
        // fixture and its seen list go away.
        h.Step(0);
        ShellFixture::TearDown();
    }
    // Sets the saved record and the static Qian together, so that a test starts with both in
    // agreement. It bypasses QianAdd, the call whose notes the tests count.
    void SetMoney(int32_t qian) {
        auto play = PlayerManage::GetPlayDb();
        play->qian = qian;
        play->SaveData();
        PlayerManage::Qian = qian;
    }

    Listener* owner = nullptr;
    std::vector<std::string> seen;
};

// Two money changes, 1000>900 and 900>700, become one note with the first old value and the last
// new one. Stock notes merge by goodid: 7, 8, 7 gives 7, 8, with the repeated good keeping its
// first place.
TEST_F(ActionRoad, NotesOfACommittedActionAreMergedAndSentAfterTheCommit) {
    ASSERT_TRUE(PlayerAction::Apply([&] {
        PlayerManage::QianAdd(-100);
        PlayerManage::QianAdd(-200);
        ChangeNotes::Publish(StockChanged{7});
        ChangeNotes::Publish(StockChanged{8});
        ChangeNotes::Publish(StockChanged{7});
        EXPECT_TRUE(seen.empty()) << "held until the commit";
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"money 1000>700", "stock 7", "stock 8"}));
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, 700);
    // Outside a transaction a note goes at once.
    seen.clear();
    PlayerManage::QianAdd(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"money 700>705"}));
}

// Merging must not reorder the rest: the two money changes collapse into 1000>998 at the place of
// the first one, between the tips. The tips stay two although their text is equal.
TEST_F(ActionRoad, RequestsToShowSomethingAreHeldInOrderAndNeverMerged) {
    ChangeNotes::Subscribe<TipAsked>(owner, [this](const TipAsked& n) { seen.push_back("tip " + n.text); });
    ASSERT_TRUE(PlayerAction::Apply([] {
        ChangeNotes::Publish(TipAsked{"粟 +5"});
        PlayerManage::QianAdd(-1);
        ChangeNotes::Publish(TipAsked{"粟 +5"});
        PlayerManage::QianAdd(-1);
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"tip 粟 +5", "money 1000>998", "tip 粟 +5"}));
    seen.clear();
    // Returning true makes the statement fail. The money change below forces a write to this
    // table, so the commit cannot go through.
    GameDBManager::Instance().StepFault = [](std::string_view sql) {
        return sql.find("table_play") != std::string_view::npos;
    };
    EXPECT_FALSE(PlayerAction::Apply([] {
        ChangeNotes::Publish(TipAsked{"购买成功"});
        PlayerManage::QianAdd(-1);
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"failed"})) << "a rollback drops requests too";
}

// The first failure of a run sends SaveWriteFailed and later ones stay silent until a commit
// succeeds. The test walks through fail, fail, succeed, fail and expects a failure note for the
// first and the last failure.
TEST_F(ActionRoad, AFailedCommitRollsBackDropsTheNotesAndTellsOncePerRunOfFailures) {
    GameDBManager::Instance().StepFault = [](std::string_view sql) {
        return sql.find("table_play") != std::string_view::npos;
    };
    for (int tap = 0; tap < 2; ++tap) EXPECT_FALSE(PlayerAction::Apply([] { PlayerManage::QianAdd(-100); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"failed"})) << "no money note, and one box for both failures";
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, 1000) << "the caches were reloaded from the save";

    GameDBManager::Instance().StepFault = nullptr;
    seen.clear();
    EXPECT_TRUE(PlayerAction::Apply([] { PlayerManage::QianAdd(-100); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"money 1000>900"}));
    // A new run of failures is told again.
    GameDBManager::Instance().StepFault = [](std::string_view sql) {
        return sql.find("table_play") != std::string_view::npos;
    };
    seen.clear();
    EXPECT_FALSE(PlayerAction::Apply([] { PlayerManage::QianAdd(-100); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"failed"}));
}

// An exception from the action itself passes through Apply to the caller after the rollback. It is
// not a save failure, so not even the failure note is sent.
TEST_F(ActionRoad, AnActionThatThrowsSavesNothingAndTellsNoSaveFailure) {
    EXPECT_THROW(PlayerAction::Apply([] {
                     PlayerManage::QianAdd(-100);
                     throw std::runtime_error("half way");
                 }),
                 std::runtime_error);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, 1000);
    // A transaction left open by the throw would show here, as the next action must be able to
    // commit.
    EXPECT_TRUE(PlayerAction::Apply([] { PlayerManage::QianAdd(-1); }));
}

TEST_F(ActionRoad, CanPayAsksTheStoredMoney) {
    PlayerManage::Qian = 5000;  // a shown value that is stale
    // With 1000 stored, 1001 is refused although the shown value is 5000, and a negative cost is
    // refused too. The last cost has only zeros in its low 32 bits, so narrowing it to 32 bits
    // would turn it into an affordable 0.
    for (auto [cost, ok] : std::vector<std::pair<int64_t, bool>>{
             {0, true}, {999, true}, {1000, true}, {1001, false}, {-1, false}, {int64_t{1} << 40, false}})
        EXPECT_EQ(PlayerManage::CanPay(cost), ok) << cost;
}

TEST_F(ActionRoad, ASubscriptionEndsWithItsOwner) {
    EXPECT_EQ(ChangeNotes::Subscribers<MoneyChanged>(), 1);
    engine::Object::Destroy(owner->gameObject());
    h.Step(0);
    EXPECT_EQ(ChangeNotes::Subscribers<MoneyChanged>(), 0);
    PlayerManage::QianAdd(1);
    EXPECT_TRUE(seen.empty());
    // TearDown dereferences owner, so the destroyed one has to be replaced.
    owner = engine::GameObject::Create("listener")->AddComponent<Listener>();
}

}  // namespace

namespace {
// Each pass fails the statements of one table while the action stays the same, so a single failed
// table is enough to refuse the whole action.
TEST_F(ActionRoad, AFailedWriteOfAnyTableIsAFailedCommit) {
    for (const char* table : {"table_basedata", "table_play", "table_zhangmu"}) {
        GameDBManager::Instance().StepFault = [table](std::string_view sql) {
            return sql.find(table) != std::string_view::npos;
        };
        // Starts as true so that the false checked below can only come from Apply, which reports a
        // failed write by its result and not by an exception.
        bool ok = true;
        EXPECT_NO_THROW(ok = PlayerAction::Apply([] {
                            PlayerManage::YinziAdd(5);
                            PlayerManage::QianAdd(-10);
                            UIZhangmuManage::ZhangmuAdd("测试", 0, 10, 1, ZhangmuType::other);
                        }))
            << table;
        EXPECT_FALSE(ok) << table;
        GameDBManager::Instance().StepFault = nullptr;
    }
    // A row written straight to the save, past the pending records (after a commit that went through,
    // so that the failure is told again).
    ASSERT_TRUE(PlayerAction::Apply([] {}));
    GameDBManager::Instance().StepFault = [](std::string_view sql) {
        return sql.find("table_play") != std::string_view::npos;
    };
    seen.clear();
    bool ok = true;
    EXPECT_NO_THROW(ok = PlayerAction::Apply([] {
                        PlayerManage::QianAdd(-10);
                        auto play = PlayerManage::GetPlayDb();
                        // This statement fails while the action is still running, not at the
                        // commit. The caller must see the same outcome: false, one failure note
                        // and the old money.
                        GameDBManager::Instance().InsertData(*play, "table_play");
                    }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed"}));
    GameDBManager::Instance().StepFault = nullptr;
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, 1000);
}
}  // namespace
