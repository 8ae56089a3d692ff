#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "ConstSystem/CostData.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "tests/support/game/LabourFixture.h"

namespace shell_test {
namespace {

class Labour : public LabourFixture {
  protected:
    // The ledger as "text|in-out|amount|settled|kind" lines, oldest first.
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& z : TableZhangmuList::GetAllItems()) {
            out.push_back(std::string(z->cont) + "|" + std::to_string(z->inout) + "|" +
                          std::to_string(z->qian) + "|" + std::to_string(z->state) + "|" +
                          std::to_string(z->type));
        }
        return out;
    }
    static std::shared_ptr<TableLaoliData> Row(int32_t renid) { return LaoliManage::GetDbFromRenId(renid); }
    static void Owe(int32_t renid, int32_t fuzhai) {
        auto row = Row(renid);
        row->fuzhai = fuzhai;
        row->fuzhaiid = 7;
        row->SaveData();
        PlayerManage::QianFzAdd(fuzhai);
    }
};

TEST_F(Labour, HireLimitByHouseLevel) {
    const std::pair<int32_t, int32_t> levels[] = {{1, 3}, {9, 15}};
    for (auto [level, room] : levels) {
        LaoliManage::RemoveLaoli();
        auto play = PlayerManage::GetPlayDb();
        play->fangzi = level;
        play->SaveData();
        PlayerManage::InitData();
        int32_t hired = 0;
        for (const auto& kind : BaseLaoliList::GetAllItems()) {
            if (!PlayerManage::IsRenZhao()) break;
            LaoliManage::RenAdd(kind->id);
            PlayerManage::LaoliUpdate();
            ++hired;
        }
        EXPECT_EQ(hired, room) << level;
        EXPECT_FALSE(PlayerManage::IsRenZhao()) << level;
    }
}

TEST_F(Labour, RowsAndWorkCodes) {
    LaoliManage::RenAdd(901);
    LaoliManage::RenAdd(951);
    LaoliManage::RenWork(902, 3);  // not hired: no row appears
    ASSERT_EQ(TableLaoliList::GetAllItems().size(), 2u);
    EXPECT_EQ(Row(951)->id, 2);
    EXPECT_TRUE(LaoliManage::IsZhao(901));
    EXPECT_FALSE(LaoliManage::IsZhao(902));
    EXPECT_EQ(Row(902)->id, 0);  // a fresh record, not stored
    EXPECT_FALSE(LaoliManage::IsWorkLaoliAll());

    LaoliManage::RenWork(901, 3);
    LaoliManage::RenWork(951, CostData::JIANZHU_Cangku);
    TableLaoliList::InitDictionary();  // as stored
    EXPECT_TRUE(LaoliManage::WorkState(901));
    EXPECT_EQ(LaoliManage::WorkPos(901), 3);
    EXPECT_EQ(LaoliManage::WorkPos(951), 301);
    EXPECT_EQ(LaoliManage::WorkPos(902), 0);
    EXPECT_EQ(LaoliManage::WorkStateFromTiandi(3), 1);
    EXPECT_EQ(LaoliManage::WorkStateFromTiandi(4), 0);
    EXPECT_EQ(LaoliManage::WorkLaoliFromTiandi(301), 951);
    EXPECT_EQ(LaoliManage::WorkLaoliFromTiandi(4), 0);
    EXPECT_TRUE(LaoliManage::IsWorkLaoliAll());
    EXPECT_EQ(LaoliManage::LaoliHavNum(true), 1);
    EXPECT_EQ(LaoliManage::LaoliHavNum(false), 1);

    // A row whose kind is gone from the configuration takes his place at the work, but names no kind and
    // counts among no hands.
    auto stray = std::make_shared<TableLaoliData>();
    stray->id = 9;
    stray->renid = 977;
    stray->work = 4;
    stray->SaveData();
    EXPECT_EQ(LaoliManage::WorkStateFromTiandi(4), 1);
    EXPECT_EQ(LaoliManage::WorkLaoliFromTiandi(4), 0);
    EXPECT_EQ(LaoliManage::WorkXiaolvFromTiandi(4), 20);
    EXPECT_EQ(LaoliManage::LaoliHavNum(false), 1);
    LaoliManage::RenWork(901, 0);
    LaoliManage::RenWork(951, 0);
    EXPECT_FALSE(LaoliManage::IsWorkLaoliAll());

    LaoliManage::Jiegu(901);
    LaoliManage::Jiegu(902);
    EXPECT_FALSE(LaoliManage::IsZhao(901));
    EXPECT_EQ(TableLaoliList::GetAllItems().size(), 2u);
    LaoliManage::RenAdd(903);
    EXPECT_EQ(Row(903)->id, 10);  // after the largest key

    EXPECT_EQ(LaoliManage::GetRenwuDb(12)->work, 0);
    TableLaoliList::InitDictionary();
    EXPECT_NE(TableLaoliList::GetItemById(12), nullptr);

    LaoliManage::RemoveLaoli();
    TableLaoliList::InitDictionary();
    EXPECT_TRUE(TableLaoliList::GetAllItems().empty());
    EXPECT_EQ(window_test::Toasts(h), (std::vector<std::string>{"已清除所有劳力"}));
}

TEST_F(Labour, HarvestDelayByEfficiency) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 20},  {99, 20}, {100, 10}, {150, 10}, {199, 10},
                                                 {200, 0}, {250, 0}, {299, 0},  {300, 0},  {450, 0}};
    int32_t plot = 1;
    for (auto [xiaolv, delay] : cases) {
        AddKind(980 + plot, 1, 10, xiaolv);
        Hire(980 + plot, plot);
        EXPECT_EQ(LaoliManage::WorkXiaolvFromTiandi(plot), delay) << xiaolv;
        ++plot;
    }
    EXPECT_EQ(LaoliManage::WorkXiaolvFromTiandi(40), 20);  // nobody there
    Hire(908, 41);                                         // the game's own hand of efficiency 200
    EXPECT_EQ(LaoliManage::WorkXiaolvFromTiandi(41), 0);
}

TEST_F(Labour, WagesPaidAtTheMonthEnd) {
    Hire(901, 1);                         // wage 40
    Hire(951, CostData::JIANZHU_Cangku);  // wage 30
    Hire(953, 302);                       // wage 80, away on a trip
    LaoliManage::RenAdd(902);             // idle: unpaid
    SetMoney(1000);
    const int32_t rep = PlayerManage::ShengwangGet();
    LaoliManage::GongqianPay(1);
    EXPECT_EQ(PlayerManage::Qian, 850);
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, 850);
    EXPECT_EQ(PlayerManage::ShengwangGet(), rep + 3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"工钱：前一月|0|150|1|1"}));
}

TEST_F(Labour, UnpaidWagesBecomeDebtAndThreeStopTheWork) {
    Hire(905, 1);  // wage 100
    AddKind(990, 1, 0, 50);
    Hire(990, 2);  // works for nothing: never owed
    SetMoney(0);
    const int32_t rep = PlayerManage::ShengwangGet();
    for (int32_t m = 1; m <= 3; ++m) {
        LaoliManage::GongqianPay(m);
        EXPECT_EQ(Row(905)->fuzhai, 100 * m);
        EXPECT_EQ(LaoliManage::WorkPos(905), m < 3 ? 1 : 0) << m;
    }
    LaoliManage::GongqianPay(4);  // he no longer works: nothing more is owed
    TableLaoliList::InitDictionary();
    EXPECT_EQ(Row(905)->fuzhai, 300);
    EXPECT_EQ(LaoliManage::WorkFuzhai(905), 300);
    EXPECT_EQ(LaoliManage::WorkPos(990), 2);
    EXPECT_EQ(Row(990)->fuzhai, 0);
    EXPECT_EQ(PlayerManage::QianFz, 300);
    EXPECT_EQ(PlayerManage::ShengwangGet(), rep - 3 + 4);  // the one working for nothing counts as paid
    EXPECT_EQ(Lines(), (std::vector<std::string>{"工钱：前一月|0|100|0|1", "工钱：前二月|0|100|0|1",
                                                 "工钱：前三月|0|100|0|1"}));

    // The debt paid off (as the ledger's or the labour window's payment does), he may work again.
    LaoliManage::FuzhaiClear(905);
    LaoliManage::FuzhaiClear(902);  // not hired: nothing stored
    TableLaoliList::InitDictionary();
    EXPECT_EQ(Row(905)->fuzhai, 0);
    EXPECT_EQ(Row(905)->fuzhaiid, 0);
    EXPECT_FALSE(LaoliManage::IsZhao(902));
    LaoliManage::RenWork(905, 1);
    SetMoney(1000);
    LaoliManage::GongqianPay(5);
    EXPECT_EQ(PlayerManage::Qian, 900);
    EXPECT_EQ(Row(905)->fuzhai, 0);
}

TEST_F(Labour, OldDebtSettledWhenTheMoneyCoversItAfterTheWage) {
    struct Case {
        int32_t money, qianAfter, fuzhaiAfter, debtAfter;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {1000, 700, 0, 0, {"工钱欠薪：孙大壮|0|200|1|1", "工钱：前三月|0|100|1|1"}},
        {250, 150, 200, 200, {"工钱：前三月|0|100|1|1"}},  // the wage, but not the old debt
        {300, 0, 0, 0, {"工钱欠薪：孙大壮|0|200|1|1", "工钱：前三月|0|100|1|1"}},
    };
    for (const Case& c : cases) {
        LaoliManage::RemoveLaoli();
        ClearLedger();
        PlayerManage::QianFzAdd(-PlayerManage::QianFz);
        Hire(905, 1);
        Owe(905, 200);
        SetMoney(c.money);
        LaoliManage::GongqianPay(3);
        EXPECT_EQ(PlayerManage::Qian, c.qianAfter) << c.money;
        EXPECT_EQ(Row(905)->fuzhai, c.fuzhaiAfter) << c.money;
        EXPECT_EQ(PlayerManage::QianFz, c.debtAfter) << c.money;
        EXPECT_EQ(LaoliManage::WorkPos(905), 1) << c.money;
        EXPECT_EQ(Lines(), c.lines) << c.money;
    }
}

// Porters sell from the warehouse when the player comes back on a market day.
class Porters : public Labour {
  protected:
    // Back after 1000 s on game day `day` (day 0 is the month's day 1: odd days are market days).
    void ComeBack(int32_t day) {
        ClosedFor(1000, day);
        gm->ReloadData();
    }
};

TEST_F(Porters, SellWhatTheyCanCarryAtTheRowsBulkPrice) {
    Hire(952, CostData::JIANZHU_Cangku);  // carries 20
    Hire(951, CostData::JIANZHU_Cangku);  // carries 10
    SetStamp(3, "0");
    Stock(1131, 50, true);  // locked
    Stock(11001, 10);       // equipment in the backpack
    Stock(1141, 30);        // a good the configuration lacks, below
    Stock(1111, 25);        // 粟 at 6: 25 units sell at 0.9 each
    Stock(1112, 3);         // too few
    Stock(1121, 40);        // 青菜 at 9: the row of 40 prices at 0.8
    ForgetGood(1141);
    SetMoney(1000);
    ComeBack(4);
    EXPECT_EQ(Held(1111), 0);
    EXPECT_EQ(Held(1112), 3);
    EXPECT_EQ(Held(1121), 35);
    EXPECT_EQ(Held(1131), 50);
    EXPECT_EQ(Held(11001), 10);
    // The unknown good was not sold (the money and the lines below); the store drops its row at the
    // catch-up's next count of the warehouse.
    EXPECT_EQ(PlayerManage::Qian, 1000 + 25 * 5 + 5 * 7);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"集市(雇员)：粟 25个|1|125|1|6", "集市(雇员)：青菜 5个|1|35|1|6"}));
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(3)->timevalue),
              std::to_string(PlayerManage::TimeYMDInt()));
}

TEST_F(Porters, OncePerMarketDayAndAgainTwoMarketDaysLater) {
    Hire(951, CostData::JIANZHU_Cangku);
    SetStamp(3, "0");
    Stock(1111, 200);
    // Game days 4..8 are the month's days 5..9; a return on a quiet day leaves the next market day open.
    const std::pair<int32_t, int32_t> returns[] = {{4, 190}, {4, 190}, {5, 190},
                                                   {6, 190}, {7, 190}, {8, 180}};
    for (auto [day, left] : returns) {
        ComeBack(day);
        EXPECT_EQ(Held(1111), left) << day;
    }
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(3)->timevalue), "10010109");
}

TEST_F(Porters, NothingWithoutPorters) {
    Hire(901, 1);
    LaoliManage::RenAdd(951);  // hired, idle
    SetStamp(3, "0");
    Stock(1111, 200);
    ComeBack(4);
    EXPECT_EQ(Held(1111), 200);
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(3)->timevalue), "0");
}

}  // namespace
}  // namespace shell_test
