/*
 * Drives the ledger window as a player would, by tapping child objects at their paths, and
 * compares labels, money, toasts, alert boxes and table records after each step. Tests prepare
 * money, loans and debts through the managers or table records before opening the window, then
 * move between its ledger, loan and debt tabs. Where a button is disabled or already gone, the
 * panel's handler is called directly, which shows that the handler checks the state itself and
 * doesn't rely on the button.
 */
#include "GameScript/UI/ZhangmuPanel/UIZhangmuPanel.h"

#include <gtest/gtest.h>

#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "ConstSystem/UITools.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "engine/ui/Graphic.h"
#include "tests/support/game/ProgressFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace shell_test {
namespace {

using engine::GameObject;

// Each path is the content node of a scroll list. Rows() returns the names of its children, and a
// row's own labels are reached by appending "/" and that name.
const std::string kLedgerRows = "jiesuanMode/Scroll View/Viewport/Content";
const std::string kLoanRows = "daikuanMode/dklist/Viewport/Content";
const std::string kDebtRows = "fuzhaiMode/fzList/Viewport/Content";

// Two handles to one window: w finds children by path and taps them, while panel gives access to
// the handlers. The reference turns false once the window is closed, which the loan test uses to
// check closing.
class LedgerWindow : public ProgressFixture {
  protected:
    void SetUp() override { ProgressFixture::SetUp(); }
    void TearDown() override { ProgressFixture::TearDown(); }

    // The main screen's ledger button.
    void Open() {
        panel = w.Open(&UIManager::OnZhangmuPanel);
        ASSERT_TRUE(panel);
    }

    window_test::Window<UIZhangmuPanel> w{h};
    engine::Ref<UIZhangmuPanel> panel;
};

// Follows one loan from offer to early repayment. The debt is 60 instalments of 100, so 6000, but
// the ten percent interest is taken off at payout: 6000 - 600 = 5400 received.
TEST_F(LedgerWindow, TakeALoanSeeItsLinesAndPayItOffByTaps) {
    window_test::SetMoney(1000);
    Open();
    EXPECT_TRUE(w.Shown("jiesuanMode"));
    EXPECT_TRUE(w.Hidden("daikuanMode"));
    EXPECT_TRUE(w.Hidden("fuzhaiMode"));

    w.Tap("tabObj/tab_dai");
    EXPECT_TRUE(w.Shown("daikuanMode"));
    EXPECT_TRUE(w.Hidden("jiesuanMode"));
    EXPECT_EQ(w.Label("daikuanMode/dkdesc"),
              "总金额：6000铜钱\n利息：百分之10\n借贷时间：60个月\n月还款额：100/月");
    EXPECT_EQ(w.Label("daikuanMode/dkBtn/Text"), "贷款");
    EXPECT_TRUE(w.Hidden("daikuanMode/dkhdBtn"));

    w.Tap("daikuanMode/dkBtn");
    EXPECT_TRUE(w.Shown("dkTipObj"));
    EXPECT_EQ(
        w.Label("dkTipObj/tipLab"),
        "是否确定要借贷这笔款项：\n总金额 <color=#aa0000>6000</color>铜钱 利息 <color=#aa0000>10%</color>\n"
        "分<color=#aa0000>60</color>个月还清，每月还款<color=#aa0000>100</color>铜钱。");
    // Closing the confirmation must leave no loan record behind. The offer is then opened a second
    // time and confirmed.
    w.Tap("dkTipObj/tipClose");
    EXPECT_TRUE(w.Hidden("dkTipObj"));
    EXPECT_TRUE(TableDaikuanList::GetAllItems().empty());

    w.Tap("daikuanMode/dkBtn");
    w.Tap("dkTipObj/tipBtn");
    EXPECT_TRUE(w.Hidden("dkTipObj"));
    // 1000 at the start plus the 5400 paid out. The remaining debt below still reads 6000, because
    // the interest was already kept back.
    EXPECT_EQ(window_test::Money(), 6400);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"成功获得 <color=#aa0000>5400</color>铜钱的贷款"});
    EXPECT_EQ(w.Label("daikuanMode/dkBtn/Text"), "借贷中");
    EXPECT_FALSE(w.Enabled("daikuanMode/dkBtn"));
    EXPECT_TRUE(w.Shown("daikuanMode/dkhdBtn"));
    EXPECT_EQ(w.Label("daikuanMode/dkingLab"), "还贷状态：\n剩余还款金额：6000\n已还次数：0");
    ASSERT_EQ(w.Rows(kLoanRows).size(), 1u);
    EXPECT_EQ(w.Label(kLoanRows + "/" + w.Rows(kLoanRows)[0] + "/desc"),
              "第1笔  |次数 0 |已还金额 0  |<color=#aa0000>未还清</color>");

    w.Tap("tabObj/tab_zhang");
    // Ledger rows are named after the record id. The payout is booked as settled income in the
    // loan group, so it counts in the loan totals.
    EXPECT_EQ(w.Rows(kLedgerRows), std::vector<std::string>{"item_1"});
    EXPECT_EQ(w.Label(kLedgerRows + "/item_1/nameLab"), "小额借贷:");
    EXPECT_EQ(w.Label(kLedgerRows + "/item_1/qianLab"), "<color=#aa0000>+5400</color>");
    EXPECT_EQ(w.Label(kLedgerRows + "/item_1/state"), "已结算");
    EXPECT_EQ(w.Label(kLedgerRows + "/item_1/timeLab"), "1年1月1日");
    EXPECT_EQ(w.Label("jiesuanMode/jiesuanObj/countLab"), "贷款条目：1\n收入：5400      支出：0");
    EXPECT_EQ(w.Label("jiesuanMode/jiesuanObj/zichanLab"), "固有资产：0 现金：6400");

    // Each call collects one monthly instalment of 100, so four take the money from 6400 to 6000.
    // The refused early repayment must leave that figure alone.
    for (int month = 1; month <= 4; ++month) UIZhangmuManage::DaikuanMonjs();
    w.Tap("tabObj/tab_dai");
    w.Tap("daikuanMode/dkhdBtn");  // four instalments: too early
    EXPECT_EQ(Box(), "贷款 5 个月后才能全额还款|借贷提示|知道了");
    EXPECT_EQ(window_test::Money(), 6000);
    // The alert lies outside the ledger panel, so it is tapped through the harness with its own
    // path.
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();

    UIZhangmuManage::DaikuanMonjs();
    // The fifth instalment is collected while the loan tab is open. Leaving the tab and entering
    // it again fills the labels from the updated loan.
    w.Tap("tabObj/tab_zhang");
    w.Tap("tabObj/tab_dai");
    EXPECT_EQ(w.Label("daikuanMode/dkingLab"), "还贷状态：\n剩余还款金额：5500\n已还次数：5");
    const int32_t fame = PlayerManage::ShengwangGet();
    w.Tap("daikuanMode/dkhdBtn");
    // Five instalments leave 6400 - 500 = 5900, and repaying the remaining 5500 leaves 400.
    EXPECT_EQ(window_test::Money(), 400);
    EXPECT_EQ(PlayerManage::ShengwangGet(), fame + 10);
    EXPECT_EQ(Box(), "提前还款成功，并获得声望奖励||确定");
    CloseBox();
    EXPECT_EQ(UIZhangmuManage::GetDkingDb()->finish, 1);
    // The row still counts five instalments and 500 paid: the early repayment marks the loan
    // finished but isn't added to either figure.
    EXPECT_EQ(w.Label(kLoanRows + "/" + w.Rows(kLoanRows)[0] + "/desc"),
              "第1笔  |次数 5 |已还金额 500  |已还清");
    EXPECT_EQ(w.Label("daikuanMode/dkBtn/Text"), "贷款");
    EXPECT_TRUE(w.Hidden("daikuanMode/dkhdBtn"));
    // The newest ledger line is the repayment, booked as one expense of the whole remainder, with
    // inout 0 for money going out.
    auto last = TableZhangmuList::GetAllItems().back();
    EXPECT_EQ(std::string(last->cont), "借贷还款:");
    EXPECT_EQ(last->qian, 5500);
    EXPECT_EQ(last->inout, 0);

    panel->OnDkhdBtn();  // a press left from before: the repaid loan is not paid again
    EXPECT_EQ(window_test::Money(), 400);

    w.Tap("bg/closeBtn");
    EXPECT_FALSE(panel);
}

// A second loan must be refused at the moment of confirming, even when the confirmation box is
// already open.
TEST_F(LedgerWindow, ConfirmingWhileALoanIsOpenOnlyTellsSo) {
    UIZhangmuManage::DaikuanAdd(6000, 10, 60);
    h.RunFrames(90);  // its toast is gone
    // Read after the first loan, so its payout is part of the baseline and a second payout would
    // show as a difference.
    const int32_t money = window_test::Money();
    Open();
    w.Tap("tabObj/tab_dai");
    panel->OnDkBtn();  // the button is disabled; the box may still be up from before
    h.RunFrames(1);
    w.Tap("dkTipObj/tipBtn");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"还清贷款才能再次贷款"});
    // The refusal leaves the box open. The single loan and single ledger line below both come from
    // the setup call.
    EXPECT_TRUE(w.Shown("dkTipObj"));
    EXPECT_EQ(window_test::Money(), money);
    EXPECT_EQ(TableDaikuanList::GetAllItems().size(), 1u);
    EXPECT_EQ(TableZhangmuList::GetAllItems().size(), 1u);
}

// The list is capped at 81 rows, newest first, while the totals also count the lines that fall off
// its end. With ids 1 to 90 the rows run from 90 down to 10.
TEST_F(LedgerWindow, LedgerShowsTheNewestEightyOneAndTotalsEveryLine) {
    for (int i = 1; i <= 90; ++i) {
        const bool loan = i % 10 == 0;
        UIZhangmuManage::ZhangmuAdd(loan ? "借贷还款:" : "集市:粟 1个", i % 2, 10, i == 3 ? 0 : 1,
                                    loan ? ZhangmuType::daikuan : ZhangmuType::jishi);
    }
    Open();
    auto rows = w.Rows(kLedgerRows);
    ASSERT_EQ(rows.size(), 81u);
    EXPECT_EQ(rows.front(), "item_90");
    EXPECT_EQ(rows.back(), "item_10");
    EXPECT_EQ(w.Label("jiesuanMode/jiesuanObj/countLab"), "贷款条目：9\n收入：0      支出：90");
    EXPECT_EQ(w.Label("jiesuanMode/jiesuanObj/qianLab"), "非贷款条目：81\n收入：450      支出：360");
    // Income is shown in red with a plus, expense in green with a minus.
    EXPECT_EQ(w.Label(kLedgerRows + "/item_89/qianLab"), "<color=#aa0000>+10</color>");
    EXPECT_EQ(w.Label(kLedgerRows + "/item_88/qianLab"), "<color=#007700>-10</color>");
    UIZhangmuManage::ZhangmuAdd("挖矿", 1, 3, 0, ZhangmuType::other);
    w.Tap("tabObj/tab_fuzhai");
    w.Tap("tabObj/tab_zhang");  // refilled when shown again
    EXPECT_EQ(w.Rows(kLedgerRows).front(), "item_91");
    EXPECT_EQ(w.Label(kLedgerRows + "/item_91/state"), "<color=#aa0000>未结算</color>");
}

// Wages and other debts are handled differently: the loan line gets a row with its own button,
// while the wages line gets none and is cleared by the pay-all button.
TEST_F(LedgerWindow, DebtsArePaidOneByOneOrAllAtOnce) {
    auto hand = std::make_shared<TableLaoliData>();
    hand->id = 1;
    hand->renid = 901;
    hand->fuzhai = 40;
    hand->SaveData();
    // A second worker who is owed nothing is also in the table when the wages are cleared.
    auto idle = std::make_shared<TableLaoliData>();
    idle->id = 2;
    idle->renid = 902;
    idle->SaveData();
    UIZhangmuManage::ZhangmuAddFz("工钱：前一月", 40, ZhangmuType::laoli);  // paid in the labour window
    UIZhangmuManage::ZhangmuAddFz("借贷还款:", 100, ZhangmuType::daikuan);
    // Booking debt lines doesn't change the player's debt total, which is a separate figure. It is
    // raised here by 40 + 100 = 140 to agree with the two lines.
    PlayerManage::QianFzAdd(140);
    window_test::SetMoney(90);
    Open();
    w.Tap("tabObj/tab_fuzhai");
    EXPECT_EQ(w.Label("fuzhaiMode/desc"), "当前负债总额：<color=#aa0000>140</color> ");
    EXPECT_EQ(w.Rows(kDebtRows), std::vector<std::string>{"fz_2"});
    EXPECT_TRUE(w.Hidden("fuzhaiMode/fzHuanBtn"));
    EXPECT_EQ(w.Label(kDebtRows + "/fz_2/qianLab"), "<color=#007700>-100</color>");

    w.Tap(kDebtRows + "/fz_2/fzBtn");
    // 90 doesn't cover a debt of 100, so nothing is paid. With 200 the payment leaves 100 in hand
    // and 140 - 100 = 40 owed.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"金额不足"});
    window_test::SetMoney(200);
    w.Tap(kDebtRows + "/fz_2/fzBtn");
    EXPECT_EQ(window_test::Money(), 100);
    EXPECT_EQ(PlayerManage::GetPlayDb()->qianfz, 40);
    EXPECT_EQ(TableZhangmuList::GetItemById(2)->state, 1);
    EXPECT_EQ(Box(), "当前债务已还清，希望今后能够及时理清债务问题！|债务|知道了");
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    EXPECT_TRUE(w.Rows(kDebtRows).empty());
    panel->OnItemFz(2, 100);  // a second press on the old row
    EXPECT_EQ(window_test::Money(), 100);

    // Only the wages are owed now: they are paid all at once here.
    EXPECT_TRUE(w.Shown("fuzhaiMode/fzHuanBtn"));
    EXPECT_TRUE(w.Enabled("fuzhaiMode/fzHuanBtn"));
    w.Tap("fuzhaiMode/fzHuanBtn");
    // Paying the remaining 40 takes the money from 100 to 60 and the debt total to zero.
    EXPECT_EQ(window_test::Money(), 60);
    EXPECT_EQ(PlayerManage::GetPlayDb()->qianfz, 0);
    EXPECT_EQ(LaoliManage::WorkFuzhai(901), 0);  // his owed wages are forgiven: he may work again
    EXPECT_TRUE(w.Hidden("fuzhaiMode/fzHuanBtn"));
    EXPECT_EQ(w.Label("fuzhaiMode/desc"), "当前负债总额：<color=#aa0000>0</color> ");
    EXPECT_EQ(Box(), "无债一身轻，零负债有益于提高您的声望！|清债|知道了");
    EXPECT_EQ(TableZhangmuList::GetItemById(1)->state, 0);  // no line is settled or booked
    EXPECT_EQ(TableZhangmuList::GetAllItems().size(), 2u);
}

// With 39 in hand against 40 owed, one coin short, the button is visible but disabled. Calling its
// handler directly must also take nothing and open no alert.
TEST_F(LedgerWindow, PayAllWaitsForTheMoney) {
    UIZhangmuManage::ZhangmuAddFz("工钱：前一月", 40, ZhangmuType::laoli);
    PlayerManage::QianFzAdd(40);
    window_test::SetMoney(39);
    Open();
    w.Tap("tabObj/tab_fuzhai");
    EXPECT_TRUE(w.Shown("fuzhaiMode/fzHuanBtn"));
    EXPECT_FALSE(w.Enabled("fuzhaiMode/fzHuanBtn"));
    panel->OnFzhuanBtn();
    EXPECT_EQ(window_test::Money(), 39);
    EXPECT_EQ(PlayerManage::GetPlayDb()->qianfz, 40);
    EXPECT_EQ(Box(), "");
}

}  // namespace
}  // namespace shell_test
