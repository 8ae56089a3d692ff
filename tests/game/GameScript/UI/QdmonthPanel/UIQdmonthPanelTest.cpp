// The monthly sign-in: its rules by table, the drawn rewards, and the window played by taps over
// months of 28 to 31 days, the make-up video, the strip and the month turning.
#include "GameScript/UI/QdmonthPanel/UIQdmonthPanel.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveData.h"
#include "ConstSystem/CostData.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/QdmonthPanel/QdmonthRules.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthManage.h"
#include "GameScript/UI/TYDlgPanel.h"
#include "engine/core/Random.h"
#include "tests/support/game/WindowDriver.h"
#include "tests/support/game/WindowFixture.h"

namespace {

using window_test::WindowFixture;
// Rule functions are called directly; the window tests write the month's save rows, open the panel
// through the window driver, and read back labels, money, stock and row states. A day's row id is
// its number while its cell index is one less, so day 10 is item_9. Set-up order matters: the
// clock, then the date the month was drawn on, then the draw, then any reward a test fixes by
// hand. A drawn-on date within the current month keeps the opening from drawing again and
// replacing those rewards.
const std::string kGrid = "Scroll View/Viewport/Content";

// Local noon of a date, as the device clock.
double LocalNoon(int y, int m, int d) {
    // Zeroed first, so minutes and seconds are 0 and mktime gets no leftover values.
    std::tm tm{};
    // tm counts years from 1900 and months from 0: November 2026 becomes 126 and 10.
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = 12;
    // A negative value lets mktime work out whether summer time applies; a fixed 0 would move noon
    // by an hour on dates where it does.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

// Pure rules, with no window or save involved, so a failure here points at the arithmetic and not
// at the panel.
TEST(QdmonthRules, MonthLengthsCellsAndStrip) {
    EXPECT_EQ(QdmonthRules::DaysInMonth(20240215), 29);
    EXPECT_EQ(QdmonthRules::DaysInMonth(20250215), 28);
    // 2100 divides by 4 but also by 100 and not by 400, so its February keeps 28 days; a plain
    // divide-by-four rule would give 29.
    EXPECT_EQ(QdmonthRules::DaysInMonth(21000201), 28);
    EXPECT_EQ(QdmonthRules::DaysInMonth(20261101), 30);
    EXPECT_EQ(QdmonthRules::DaysInMonth(20261231), 31);
    using C = QdmonthRules::DayCell;
    struct Cell {
        int32_t day, today, state;
        C want;
    };
    // A claimed row wins over the date: days 3 and 10 both read Claimed with state 1, while with
    // state 0 the first is MakeUp and the second Today.
    for (const Cell& c : {Cell{3, 10, 0, C::MakeUp}, Cell{10, 10, 0, C::Today}, Cell{11, 10, 0, C::Later},
                          Cell{3, 10, 1, C::Claimed}, Cell{10, 10, 1, C::Claimed}})
        EXPECT_EQ(QdmonthRules::DayCellOf(c.day, c.today, c.state), c.want) << c.day << "/" << c.today;
    struct Strip {
        int32_t claimed;
        bool r900, r901, r902;
    };
    // Each threshold is tried one below and exactly on it: 6 and 7, 13 and 14, 24 and 25. Opening
    // a later gift leaves the earlier ones open.
    for (const Strip& s :
         {Strip{6, false, false, false}, Strip{7, true, false, false}, Strip{13, true, false, false},
          Strip{14, true, true, false}, Strip{24, true, true, false}, Strip{25, true, true, true}}) {
        EXPECT_EQ(QdmonthRules::StripOpen(900, s.claimed), s.r900) << s.claimed;
        EXPECT_EQ(QdmonthRules::StripOpen(901, s.claimed), s.r901) << s.claimed;
        EXPECT_EQ(QdmonthRules::StripOpen(902, s.claimed), s.r902) << s.claimed;
    }
}

// The helpers write straight to the save rows and skip the service, so they change state without
// paying rewards. Those that take a day expect its row to exist already, except State, which copes
// with a missing one.
class SignIn : public WindowFixture {
  protected:
    // Today is that date, and the save's month was drawn on row 7's date.
    void Today(int y, int m, int d) { h.SetDeviceClock(LocalNoon(y, m, d)); }
    // The text is yyyymmdd. The month in it decides whether the next opening draws a new set or
    // keeps the present one.
    static void SetDrawnOn(const std::string& yyyymmdd) {
        auto row = PlayerManage::GetTimesave(CostData::KEY_Qdmonth);
        row->timevalue = yyyymmdd;
        row->SaveData();
    }
    // A missing row gives -1, so a check for 0 cannot take an absent day for an unclaimed one.
    static int32_t State(int32_t id) {
        auto row = TableQdmonthList::GetItemById(id);
        return row ? static_cast<int32_t>(row->state) : -1;
    }
    // Day row `day` pays money: `amount` copper.
    static void PaysMoney(int32_t day, int32_t amount) {
        // Call it after the month is drawn: the row must exist, and a later draw would replace the
        // fixed reward. Fixing it makes the sum exact where the draw is random.
        auto row = TableQdmonthList::GetItemById(day);
        row->jlgood = QdmonthRules::kMoney;
        row->jlnum = amount;
        row->SaveData();
    }
    // Only raises states, so calls with growing counts add up: 7 after 6 rewrites days 1 to 6 and
    // adds day 7.
    static void ClaimDays(int32_t n) {
        for (int32_t d = 1; d <= n; ++d) {
            auto row = TableQdmonthList::GetItemById(d);
            row->state = 1;
            row->SaveData();
        }
    }
    void CloseBox() {
        EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
        // One frame runs after the tap, before the next check looks at the screen.
        h.RunFrames(1);
    }
};

// The seed is fixed, so the 3000 draws are the same on each run and a failure can be repeated.
TEST_F(SignIn, GoodRandDrawsOnlyCandidatesInTheirBands) {
    engine::Random::InitState(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 3000; ++i) {
        const std::string r = UIQdmonthManage::GoodRand();
        // The draw comes as text, id then count: "1111,20" splits at the comma into 1111 and 20.
        const int32_t id = std::stoi(r.substr(0, r.find(',')));
        const int32_t n = std::stoi(r.substr(r.find(',') + 1));
        auto g = BaseGoodsList::GetItemById(id);
        // Stops the test on an unknown id, as the price is read through this pointer below.
        ASSERT_TRUE(g) << r;
        EXPECT_TRUE(QdmonthRules::IsCandidate(id)) << r;
        // Ids from 10001 up come singly whatever their price. Below that the price sets the count,
        // and the limits belong to the dearer band: a price of exactly 200 expects 7 to 12, not 15
        // to 24.
        if (id >= 10001)
            EXPECT_EQ(n, 1) << r;
        else if (g->price < 200)
            EXPECT_TRUE(n >= 15 && n <= 24) << r;
        else if (g->price < 500)
            EXPECT_TRUE(n >= 7 && n <= 12) << r;
        else
            EXPECT_TRUE(n == 3 || n == 4) << r;
        seen.insert(id);
    }
    // The loop judges ids by IsCandidate itself, so a mistake in that rule would pass there.
    // Naming ids outright catches it, both for those that must stay out and for the two below that
    // must turn up.
    for (int32_t excluded : {1100, 1251, 1321, 2103, 2104, 5501, 5502, 11001, 81001})
        EXPECT_FALSE(seen.contains(excluded)) << excluded;
    EXPECT_TRUE(seen.contains(31001));
    EXPECT_TRUE(seen.contains(71001));
}

// A reward's jlgood holds either a goods id or one of the two codes for money and reputation, so a
// goods row with the same number would make the reward ambiguous.
TEST_F(SignIn, TheGameDataHasCandidatesWithIconsAndNoGoodsNamedLikeMoneyOrReputation) {
    std::ifstream in(std::string(RIVERTOWN_SOURCE_DIR) + "/assets/AtlasUI/ItemIcon/sprites.json");
    // A missing or broken file makes the parse throw, which fails the test.
    const nlohmann::json icons = nlohmann::json::parse(in);
    int candidates = 0;
    for (const auto& g : BaseGoodsList::GetAllItems()) {
        EXPECT_NE(g->id, QdmonthRules::kMoney);
        EXPECT_NE(g->id, QdmonthRules::kReputation);
        if (!QdmonthRules::IsCandidate(g->id)) continue;
        ++candidates;
        EXPECT_TRUE(icons.contains(std::to_string(static_cast<int32_t>(g->id)))) << g->id;
    }
    // Without this, an empty goods table would pass the loop with nothing checked.
    EXPECT_GT(candidates, 0);
    for (const char* icon : {"icon_qian_big", "icon_sw"}) EXPECT_TRUE(icons.contains(icon)) << icon;
}

// The tenth is today in each month, so one set of cell checks serves three lengths: item_9 is
// today, item_2 the missed third and item_10 the eleventh.
TEST_F(SignIn, MonthsOf29To31DaysShowTheirCellsByToday) {
    struct Month {
        int y, m, d, days;
    };
    for (const Month& mo : {Month{2024, 2, 10, 29}, Month{2026, 11, 10, 30}, Month{2026, 12, 10, 31}}) {
        SCOPED_TRACE(mo.m);
        Today(mo.y, mo.m, mo.d);
        SetDrawnOn("20000101");  // an old month: the opening draws this one
        window_test::Window<UIQdmonthPanel> w(h);
        ASSERT_TRUE(w.Open(&UIManager::OnQdmonthPanel));
        EXPECT_EQ(w.Rows(kGrid).size(), static_cast<size_t>(mo.days));
        EXPECT_EQ(w.Rows("DownObj/list").size(), 3u);
        EXPECT_EQ(w.Label("bg/title"), GameManage::NumChange(mo.m) + "月签到");
        EXPECT_EQ(w.Label(kGrid + "/item_9/dayLab"), "十日");
        EXPECT_TRUE(w.Enabled(kGrid + "/item_9/iconbg"));  // today
        EXPECT_FALSE(w.Shown(kGrid + "/item_9/buobj"));
        EXPECT_TRUE(w.Enabled(kGrid + "/item_2/iconbg"));  // a missed day
        EXPECT_TRUE(w.Shown(kGrid + "/item_2/buobj"));
        EXPECT_FALSE(w.Enabled(kGrid + "/item_10/iconbg"));  // tomorrow
        EXPECT_FALSE(w.Shown(kGrid + "/item_10/numLab"));
        // lq_1 is the second gift, row 901, which opens at 14 days.
        EXPECT_EQ(w.Label("DownObj/list/lq_1/desc"), "累计14天奖励");
        // Closed before the next round, which moves the clock and opens the window afresh.
        w.Tap("bg/closeBtn");
    }
}

TEST_F(SignIn, TodayPaysOnceAMakeUpOnlyAfterItsVideoAndNotFromAMonthDrawnAnew) {
    Today(2026, 11, 10);
    SetDrawnOn("20261101");
    PlayerAction::Apply([] { UIQdmonthManage::CreaterData(); });
    // These follow the draw, which would overwrite them. From 1000, day 10 brings the money to
    // 1300 and day 3 to 1500.
    PaysMoney(10, 300);
    PaysMoney(3, 200);
    window_test::SetMoney(1000);
    window_test::Window<UIQdmonthPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnQdmonthPanel));

    w.Tap(kGrid + "/item_9/iconbg");
    EXPECT_EQ(window_test::MessageBox(h), "签到成功，获得奖励||确定");
    EXPECT_EQ(window_test::Money(), 1300);
    CloseBox();
    EXPECT_TRUE(w.Shown(kGrid + "/item_9/fin"));
    EXPECT_FALSE(w.Enabled(kGrid + "/item_9/iconbg"));
    EXPECT_EQ(w.Label("DownObj/qdnumLab"), "1");
    // A stale second claim pays nothing and shows nothing.
    EXPECT_FALSE(UIQdmonthManage::LingquShow(10));
    // Empty text from the helper means that no box is showing.
    EXPECT_EQ(window_test::MessageBox(h), "");

    // The missed third: the dialog, then the video; only a video watched to the end pays.
    w.Tap(kGrid + "/item_2/iconbg");
    window_test::Window<TYDlgPanel> dlg(h, w);
    EXPECT_EQ(dlg.Label("DlgMode/desc"), "是否观看一段视频，免费获得过期奖励");
    dlg.Tap("DlgMode/okBtn");
    // Agreeing to the video claims nothing yet; the day is only kept until the completion call.
    EXPECT_EQ(State(3), 0);
    // The call names no day: it pays the one kept when the dialog was accepted.
    UIQdmonthManage::LingquFromAds();  // the video's completion
    h.RunFrames(1);
    EXPECT_EQ(State(3), 1);
    EXPECT_EQ(window_test::Money(), 1500);
    EXPECT_EQ(window_test::MessageBox(h), "签到成功，获得奖励||确定");
    CloseBox();
    EXPECT_TRUE(w.Shown(kGrid + "/item_2/fin"));
    UIQdmonthManage::LingquFromAds();  // a late second completion
    EXPECT_EQ(window_test::Money(), 1500);

    // A day kept for a video while the month is drawn anew is not paid from the new month.
    UIQdmonthManage::KeepMakeUp(4);
    // The draw has to drop the kept day. Otherwise the completion would claim day 4 of the new
    // set, for which no video was watched.
    PlayerAction::Apply([] { UIQdmonthManage::CreaterData(); });
    UIQdmonthManage::LingquFromAds();
    EXPECT_EQ(State(4), 0);
    // 0 means no day is kept.
    EXPECT_EQ(UIQdmonthManage::lingquId, 0);
}

// The same thresholds as in the rules test, now seen through the window, with the counter taken
// from the claimed day rows.
TEST_F(SignIn, TheStripOpensAt7And14And25AndPaysOnce) {
    // The 28th lets 25 claimed days lie in the past.
    Today(2026, 12, 28);
    SetDrawnOn("20261201");
    PlayerAction::Apply([] { UIQdmonthManage::CreaterData(); });
    struct Case {
        int32_t claimed;
        bool open0, open1, open2;
    };
    for (const Case& c :
         {Case{6, false, false, false}, Case{7, true, false, false}, Case{13, true, false, false},
          Case{14, true, true, false}, Case{24, true, true, false}, Case{25, true, true, true}}) {
        SCOPED_TRACE(c.claimed);
        // The cases must stay in rising order, as this never takes a claim back.
        ClaimDays(c.claimed);
        window_test::Window<UIQdmonthPanel> w(h);
        ASSERT_TRUE(w.Open(&UIManager::OnQdmonthPanel));
        EXPECT_EQ(w.Label("DownObj/qdnumLab"), std::to_string(c.claimed));
        EXPECT_EQ(w.Enabled("DownObj/list/lq_0"), c.open0);
        EXPECT_EQ(w.Enabled("DownObj/list/lq_1"), c.open1);
        EXPECT_EQ(w.Enabled("DownObj/list/lq_2"), c.open2);
        w.Tap("bg/closeBtn");
    }
    // Below its threshold the service pays nothing either.
    window_test::SetMoney(0);
    window_test::SetReputation(0);
    // The last case left 25 days claimed, so the second gift is open for the tap.
    window_test::Window<UIQdmonthPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnQdmonthPanel));
    w.Tap("DownObj/list/lq_1");
    // Reputation starts from 0, so 100 is exactly what this gift pays.
    EXPECT_EQ(PlayerManage::ShengwangGet(), 100);
    EXPECT_TRUE(w.Shown("DownObj/list/lq_1/fin"));
    EXPECT_FALSE(w.Enabled("DownObj/list/lq_1"));
    // 901 is the row just claimed through lq_1, so a direct call is refused and the reputation
    // stays at 100.
    EXPECT_FALSE(UIQdmonthManage::LeijiSave(901));
    EXPECT_EQ(PlayerManage::ShengwangGet(), 100);
}

TEST_F(SignIn, AGoodsRewardWaitsWhileTheWarehouseHoldsMoreThan500) {
    Today(2026, 11, 10);
    SetDrawnOn("20261101");
    PlayerAction::Apply([] { UIQdmonthManage::CreaterData(); });
    auto row = TableQdmonthList::GetItemById(10);
    row->jlgood = 1111;
    row->jlnum = 20;
    row->SaveData();
    // The stock is of other goods than the reward, which shows that the limit looks at the
    // warehouse as a whole. 501 is one over it.
    window_test::SetStock(1112, 501);
    window_test::Window<UIQdmonthPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnQdmonthPanel));
    w.Tap(kGrid + "/item_9/iconbg");
    EXPECT_EQ(window_test::MessageBox(h), "仓库已经满！||确定");
    // The refusal must leave the day unclaimed, or the reward would be lost.
    EXPECT_EQ(State(10), 0);
    EXPECT_EQ(window_test::Stock(1111), 0);
    CloseBox();
    // With room again, the same tap claims the day and brings stock 1111 from 0 to 20.
    window_test::SetStock(1112, 100);
    w.Tap(kGrid + "/item_9/iconbg");
    EXPECT_EQ(State(10), 1);
    EXPECT_EQ(window_test::Stock(1111), 20);
}

TEST_F(SignIn, TheMonthTurnsWithTheWindowOpenAndAtTheNextOpening) {
    Today(2026, 11, 30);
    SetDrawnOn("20261101");
    PlayerAction::Apply([] { UIQdmonthManage::CreaterData(); });
    // Five claims give the counter something to lose: it must fall to 0 when December's rows
    // replace these.
    ClaimDays(5);
    PlayerManage::InitData();
    window_test::Window<UIQdmonthPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnQdmonthPanel));
    EXPECT_EQ(w.Rows(kGrid).size(), 30u);
    // The catch-up of a return in December draws the new month under the open window.
    Today(2026, 12, 1);
    PlayerManage::QdmonthUpdate();
    h.RunFrames(1);
    EXPECT_EQ(w.Label("bg/title"), "十二月签到");
    EXPECT_EQ(w.Rows(kGrid).size(), 31u);
    EXPECT_EQ(w.Label("DownObj/qdnumLab"), "0");
    EXPECT_TRUE(w.Enabled(kGrid + "/item_0/iconbg"));
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(CostData::KEY_Qdmonth)->timevalue), "20261201");
    w.Tap("bg/closeBtn");
    // With the window closed, January's first opening draws January.
    Today(2027, 1, 2);
    ASSERT_TRUE(w.Open(&UIManager::OnQdmonthPanel));
    EXPECT_EQ(w.Label("bg/title"), "一月签到");
    EXPECT_EQ(w.Rows(kGrid).size(), 31u);
    // On 2 January the first is already a missed day and offers the make-up.
    EXPECT_TRUE(w.Shown(kGrid + "/item_0/buobj"));
    // The stamp is the day of the draw and not the first of the month.
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(CostData::KEY_Qdmonth)->timevalue), "20270102");
}

}  // namespace
