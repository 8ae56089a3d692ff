/*
 * Tests UIZhangmuManage, which books income and expense lines in the ledger table and runs the
 * loan in a table of its own. Taking a loan pays out money, books a line and shows a toast; each
 * month end then either pays an instalment or books a debt. Both tables are held in memory and in
 * the save, so some tests reload the rows or hook the SQL statements to see what was really
 * stored. Money and fame live in the player data, which the fixture's helpers read and set.
 */
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "Common/DataBase/GameDBManager.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "tests/support/game/ProgressFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace shell_test {
namespace {

// A comparable copy of a ledger row without its key and date, which are checked separately. The
// stream operator below lets a failed comparison print readable rows.
struct Line {
    std::string text;
    // inout is 1 for money coming in and 0 for money going out; state is 1 once settled and 0
    // while still owed.
    int32_t inout, qian, state;
    ZhangmuType type;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << l.text << " " << l.inout << " " << l.qian << " " << l.state << " "
              << static_cast<int>(l.type);
}

std::vector<Line> Lines() {
    std::vector<Line> out;
    for (const auto& l : TableZhangmuList::GetAllItems())
        out.push_back(
            {l->cont, l->inout, l->qian, l->state, static_cast<ZhangmuType>(static_cast<int32_t>(l->type))});
    return out;
}

class Ledger : public ProgressFixture {
  protected:
    static void SetMoney(int32_t qian) { window_test::SetMoney(qian); }
    static int32_t Money() { return window_test::Money(); }
    // The figures used throughout follow from these constants: a loan of 6000 at 10 percent pays
    // out 6000 - 600 = 5400, and 60 instalments of 6000 / 60 = 100 repay it. The interest is taken
    // in advance, so the instalments add up to 6000 and no more.
    void TakeLoan() {
        UIZhangmuManage::DaikuanAdd(UIZhangmuManage::dkQian, UIZhangmuManage::dkLixi,
                                    UIZhangmuManage::dkMnum);
    }
};

TEST_F(Ledger, LinesOfEveryKindAndDirectionAreBookedInOrder) {
    StartGameAtDay(35);  // 1年2月6日
    const Line lines[] = {
        {"田地赋税:天启元年", 0, 50, 0, ZhangmuType::fushui},
        {"土地购买:第2亩田 ", 0, 500, 1, ZhangmuType::tiandi},
        {"建造产业:稻田", 0, 300, 1, ZhangmuType::jianzhu},
        {"挖矿", 1, 3, 1, ZhangmuType::other},
        {"码头订单:粟 5个", 1, 80, 1, ZhangmuType::jiaoyi},
        {"集市:粟 2个", 1, 20, 1, ZhangmuType::jishi},
        {"收货订单:", 1, 90, 1, ZhangmuType::madui},
        {"雇佣劳力:阿福", 0, 100, 1, ZhangmuType::laoli},
        {"工钱：前二月", 0, 40, 0, ZhangmuType::laoli},
    };
    for (const Line& l : lines) UIZhangmuManage::ZhangmuAdd(l.text, l.inout, l.qian, l.state, l.type);
    // Takes no direction or state: it books an expense that is still owed, so the expected row has
    // 0 for both.
    UIZhangmuManage::ZhangmuAddFz("借贷还款:", 100, ZhangmuType::daikuan);
    // Nine lines from the loop and one debt come before it, so the returned key is 11.
    EXPECT_EQ(UIZhangmuManage::ZhangmuAddGetId("充值铜钱￥6", 1, 600, 1, ZhangmuType::jishi), 11);

    std::vector<Line> expected(std::begin(lines), std::end(lines));
    expected.push_back({"借贷还款:", 0, 100, 0, ZhangmuType::daikuan});
    expected.push_back({"充值铜钱￥6", 1, 600, 1, ZhangmuType::jishi});
    EXPECT_EQ(Lines(), expected);
    for (int32_t key = 1; key <= 11; ++key) {
        auto line = TableZhangmuList::GetItemById(key);
        ASSERT_TRUE(line) << key;
        EXPECT_EQ(std::string(line->timeset), "1年2月6日");
    }

    TableZhangmuList::GetItemById(11)->DeleteData();  // the next key follows the largest one left
    // Removing key 5 leaves a gap that is not filled again: the largest key left is 10, so the
    // next line gets 11.
    TableZhangmuList::GetItemById(5)->DeleteData();
    EXPECT_EQ(UIZhangmuManage::GetZhangmuLastId(), 10);
    UIZhangmuManage::ZhangmuAdd("挖矿", 1, 1, 1, ZhangmuType::other);
    EXPECT_TRUE(TableZhangmuList::GetItemById(11));
}

TEST_F(Ledger, ANewGameBooksItsStartingMoney) {
    PlayerManage::StartGameDb();
    EXPECT_EQ(Lines(), (std::vector<Line>{{"启动资金", 1, 10000, 1, ZhangmuType::other}}));
}

TEST_F(Ledger, ANewLineReachesTheSaveOnceAndWhole) {
    // Outside a transaction every write is committed at once: a line first written empty and then
    // filled would leave an empty line in the save after a kill between the two.
    std::vector<std::string> writes;
    // The hook sees each statement before it runs. Returning false lets it through, and here it
    // just records those that name the ledger table.
    GameDBManager::Instance().StepFault = [&](std::string_view sql) {
        if (sql.find("table_zhangmu") != std::string_view::npos) writes.emplace_back(sql.substr(0, 30));
        return false;
    };
    UIZhangmuManage::ZhangmuAdd("挖矿", 1, 3, 1, ZhangmuType::other);
    // Removed before the reload below and before the test ends, because the lambda holds a
    // reference to the local vector.
    GameDBManager::Instance().StepFault = nullptr;
    EXPECT_EQ(writes.size(), 1u);
    // Reads the rows back from the database, so the comparison covers what was saved and not the
    // copy in memory.
    TableZhangmuList::InitDictionary();  // as stored
    EXPECT_EQ(Lines(), (std::vector<Line>{{"挖矿", 1, 3, 1, ZhangmuType::other}}));
}

TEST_F(Ledger, PayingSettlesOnlyALineThatExists) {
    UIZhangmuManage::ZhangmuAddFz("借贷还款:", 100, ZhangmuType::daikuan);
    UIZhangmuManage::ZhangmuPay(1);
    // Paying an unknown key must not create a row, whereas GetZmDb below does create the one it is
    // asked for.
    UIZhangmuManage::ZhangmuPay(7);
    EXPECT_EQ(TableZhangmuList::GetItemById(1)->state, 1);
    EXPECT_FALSE(TableZhangmuList::GetItemById(7));
    EXPECT_EQ(UIZhangmuManage::GetZmDb(3)->id, 3);  // get-or-create
    EXPECT_TRUE(TableZhangmuList::GetItemById(3));
}

TEST_F(Ledger, TakingTheLoanPaysOutLessTheInterest) {
    SetMoney(1000);
    TakeLoan();
    // 1000 + 5400. The ledger line shows the amount paid out, while the loan row keeps the full
    // 6000 that has to be repaid.
    EXPECT_EQ(Money(), 6400);
    EXPECT_EQ(Lines(), (std::vector<Line>{{"小额借贷:", 1, 5400, 1, ZhangmuType::daikuan}}));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"成功获得 <color=#aa0000>5400</color>铜钱的贷款"});
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::daikuan), 1);
    auto loan = UIZhangmuManage::GetDkingDb();
    ASSERT_TRUE(loan);
    EXPECT_EQ(loan->id, 1);
    EXPECT_EQ(loan->qian, 6000);
    EXPECT_EQ(loan->lixi, 10);
    EXPECT_EQ(loan->mnum, 60);
    EXPECT_EQ(loan->mqian, 0);
    EXPECT_EQ(loan->paystate, 0);
    EXPECT_EQ(loan->finish, 0);
    EXPECT_TRUE(UIZhangmuManage::IsDaikuaning());
    EXPECT_EQ(UIZhangmuManage::DaikuanHuanNum(), 0);
    EXPECT_EQ(UIZhangmuManage::LastDBid(), 1);
}

TEST_F(Ledger, ALoanTheMoneyCouldNotTakeIsNotTaken) {
    // One more than fits: max - 5399 + 5400 would pass the int32_t limit by 1. The loan is refused
    // as a whole, with no row, line or toast.
    SetMoney(std::numeric_limits<int32_t>::max() - 5399);
    TakeLoan();
    EXPECT_TRUE(TableDaikuanList::GetAllItems().empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Toasts().empty());
    SetMoney(std::numeric_limits<int32_t>::max() - 5400);  // exactly fits
    TakeLoan();
    EXPECT_EQ(Money(), std::numeric_limits<int32_t>::max());
}

TEST_F(Ledger, ALoanTheSaveRefusesIsNotAnnounced) {
    SetMoney(1000);
    // Returning true makes the statement fail, so here the loan row cannot be written. Money and
    // toast must wait for that write, or the player would be paid for a loan that does not exist.
    GameDBManager::Instance().StepFault = [](std::string_view sql) {
        return sql.find("table_daikuan") != std::string_view::npos;
    };
    TakeLoan();
    GameDBManager::Instance().StepFault = nullptr;
    EXPECT_TRUE(TableDaikuanList::GetAllItems().empty());
    EXPECT_EQ(Money(), 1000);
    EXPECT_TRUE(Toasts().empty());
    // The failed attempt leaves nothing behind that blocks a new one, so the same call now
    // succeeds.
    TakeLoan();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"成功获得 <color=#aa0000>5400</color>铜钱的贷款"});
}

TEST_F(Ledger, SixtyMonthEndsRepayTheLoan) {
    SetMoney(0);
    TakeLoan();  // 5400
    SetMoney(10000);
    for (int month = 1; month <= 60; ++month) {
        // Checked before each payment, so the loan may not end early; it is the 60th call that
        // sets finish.
        EXPECT_TRUE(UIZhangmuManage::IsDaikuaning()) << month;
        UIZhangmuManage::DaikuanMonjs();
    }
    auto loan = UIZhangmuManage::GetDkingDb();
    EXPECT_EQ(loan->finish, 1);
    EXPECT_EQ(loan->mqian, 6000);
    EXPECT_EQ(loan->paystate, 60);
    // 10000 - 60 * 100.
    EXPECT_EQ(Money(), 4000);
    EXPECT_FALSE(UIZhangmuManage::IsDaikuaning());
    EXPECT_EQ(InstalmentLines(), 60);
    EXPECT_EQ(Lines().back(), (Line{"借贷还款:", 0, 100, 1, ZhangmuType::daikuan}));
    UIZhangmuManage::DaikuanMonjs();  // repaid: nothing more
    EXPECT_EQ(Money(), 4000);
    EXPECT_EQ(InstalmentLines(), 60);
}

TEST_F(Ledger, AMonthWithoutMoneyBooksADebtAndTheLoanRunsOn) {
    TakeLoan();
    // One short of the instalment of 100. Nothing is paid in part: the 99 stay, the whole 100 goes
    // to qianfz and fame drops by 2.
    SetMoney(99);
    const int32_t fame = PlayerManage::ShengwangGet();
    UIZhangmuManage::DaikuanMonjs();
    EXPECT_EQ(Money(), 99);
    EXPECT_EQ(PlayerManage::GetPlayDb()->qianfz, 100);
    EXPECT_EQ(PlayerManage::ShengwangGet(), fame - 2);
    EXPECT_EQ(Lines().back(), (Line{"借贷还款:", 0, 100, 0, ZhangmuType::daikuan}));
    auto loan = UIZhangmuManage::GetDkingDb();
    EXPECT_EQ(loan->mqian, 0);
    // A missed month does not count as paid, so the loan lasts one month longer for it.
    EXPECT_EQ(loan->paystate, 0);
    SetMoney(100);
    UIZhangmuManage::DaikuanMonjs();
    EXPECT_EQ(Money(), 0);
    // The row fetched before this payment shows the new count, so it is the live row and not a
    // copy.
    EXPECT_EQ(loan->paystate, 1);
    EXPECT_EQ(PlayerManage::GetPlayDb()->qianfz, 100);  // the missed one stays owed
}

TEST_F(Ledger, HelpersWithoutALoanGiveNothing) {
    EXPECT_FALSE(UIZhangmuManage::GetDkingDb());
    EXPECT_EQ(UIZhangmuManage::DaikuanHuanNum(), 0);
    EXPECT_EQ(UIZhangmuManage::LastDBid(), 0);
    EXPECT_FALSE(UIZhangmuManage::IsDaikuaning());
    // Without a loan both calls must do nothing; in particular they may not create an empty loan
    // row or book a line.
    UIZhangmuManage::DaikuanHuan();
    UIZhangmuManage::DaikuanMonjs();
    EXPECT_TRUE(TableDaikuanList::GetAllItems().empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Ledger, RepayingMarksTheCurrentLoanAndClearingDropsEverything) {
    TakeLoan();
    for (int i = 0; i < 5; ++i) UIZhangmuManage::DaikuanMonjs();
    EXPECT_EQ(UIZhangmuManage::DaikuanHuanNum(), 5);
    // Sets finish and leaves the record of the five payments as it was: 5 * 100 = 500 repaid,
    // paystate 5.
    UIZhangmuManage::DaikuanHuan();
    auto loan = UIZhangmuManage::GetDkingDb();
    EXPECT_EQ(loan->finish, 1);
    EXPECT_EQ(loan->qian, 6000);
    EXPECT_EQ(loan->mqian, 500);
    EXPECT_EQ(loan->paystate, 5);
    TakeLoan();  // the next loan is the current one
    EXPECT_EQ(UIZhangmuManage::GetDkingDb()->id, 2);
    // The count belongs to the current loan, so the five payments on the first one are not carried
    // over.
    EXPECT_EQ(UIZhangmuManage::DaikuanHuanNum(), 0);

    UIZhangmuManage::ClearDataAll();
    EXPECT_TRUE(TableZhangmuList::GetAllItems().empty());
    EXPECT_TRUE(TableDaikuanList::GetAllItems().empty());
    // Closing and reopening the save reloads the tables from it, which shows that the rows were
    // deleted there and not just in memory.
    GameDBManager::Instance().Disconnect();  // gone from the save as well
    GameDBManager::Instance().InitConn(savePath);
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    EXPECT_TRUE(TableZhangmuList::GetAllItems().empty());
    EXPECT_TRUE(TableDaikuanList::GetAllItems().empty());
}

}  // namespace
}  // namespace shell_test
