// The task and achievement window, played by taps: the day's list and its reached rows, each reward kind's
// claim and toast, the last claim with the review dialog and the bonus, a row whose task is gone, a full
// warehouse and a second claim; the achievement tab's order, finished kinds, a tier's claim and its box;
// from the main screen's button to both tabs' dots going off. The reward rules by table.
#include "GameScript/UI/RenwuPanel/UIRenwuPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/RenwuPanel/RenwuRules.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "tests/support/game/ProgressFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace shell_test {
namespace {

using window_test::Money;
using window_test::SetMoney;
using window_test::SetStock;
using window_test::Stock;

// Node paths inside the window. The two list paths have no trailing slash because they are also
// passed whole to w.Rows, while kStrip ends in one so that a part's name can be appended directly.
const std::string kRw = "ListRw/Viewport/Content";
const std::string kCj = "ListCj/Viewport/Content";
const std::string kStrip = "ListRw/finishAll/";

// Rows are named by task id, not by the key they are stored under: Rw(101) gives
// "ListRw/Viewport/Content/rw_101/", ready for a child's name.
std::string Rw(int32_t rwid) {
    return kRw + "/rw_" + std::to_string(rwid) + "/";
}
// Achievement rows are named by tier id, so a kind's row changes its name once a claim moves it to
// the next tier: cj_301 becomes cj_302.
std::string Cj(int32_t tier) {
    return kCj + "/cj_" + std::to_string(tier) + "/";
}
int32_t Silver() {
    return PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval;
}

TEST(TaskRules, DailyRewardCodesTheirIconsAndToasts) {
    // The rules need the configuration open to tell a good that exists (1131) from one that does
    // not (4242).
    OpenConfig();
    struct Case {
        const char* code;
        RenwuReward reward;
        const char* icon;
        std::string toast;
    };
    // A code that is neither one of the three words nor the whole number of a known good gives the
    // default reward. That reward has an empty toast, though the icon name still falls back to the
    // code itself.
    const Case cases[] = {
        {"qian", {RenwuRewardKind::qian, 0}, "icon_qian", "奖励金钱：+7"},
        {"sw", {RenwuRewardKind::sw, 0}, "icon_sw", "奖励声望：+7"},
        {"yz", {RenwuRewardKind::yz, 0}, "icon_yz", "奖励银子：+7"},
        {"1131", {RenwuRewardKind::goods, 1131}, "1131", "奖励：大米 +7"},
        {"4242", {}, "4242", ""},  // no such good
        {"+1131", {}, "+1131", ""},
        {"11 31", {}, "11 31", ""},
        {"", {}, "", ""},
        {"gold", {}, "gold", ""},
    };
    for (const Case& c : cases) {
        const RenwuReward r = RenwuRules::DailyReward(c.code);
        EXPECT_EQ(r, c.reward) << c.code;
        EXPECT_EQ(RenwuRules::RewardIcon(c.code), c.icon) << c.code;
        EXPECT_EQ(RenwuRules::DailyToast(r, 7), c.toast) << c.code;
    }
    // Progress, target, expected bar and expected reached flag. The bar is held between 0 and 1,
    // so 12/10 gives 1 and -2/10 gives 0. A target of 0 or less counts as reached with a full bar,
    // which also keeps the division away from 0/0.
    const std::tuple<int32_t, int32_t, float, bool> bars[] = {
        {0, 10, 0.0f, false}, {5, 10, 0.5f, false}, {10, 10, 1.0f, true}, {12, 10, 1.0f, true},
        {0, 0, 1.0f, true},   {3, -1, 1.0f, true},  {-2, 10, 0.0f, false}};
    for (const auto& [ing, target, fill, reached] : bars) {
        EXPECT_FLOAT_EQ(RenwuRules::Fill(ing, target), fill) << ing << "/" << target;
        EXPECT_EQ(RenwuRules::Reached(ing, target), reached) << ing << "/" << target;
    }
    // This is a plain TEST without a fixture, so it closes the configuration it opened itself.
    ConfigDBManager::Instance().Disconnect();
}

// Shared start for the window tests: no daily rows and nothing in money, reputation or silver, so
// a balance after one claim equals the reward. The helpers turn what a row or the strip shows into
// short strings that a test can compare whole.
class TaskWindow : public ProgressFixture {
  protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // The claim sounds are checked through this component's uiSource, so it has to exist
        // before a window plays one.
        sound = engine::GameObject::Create("Main Camera")->AddComponent<SoundManager>();
        UIRenwuManage::RenwuClearDataAll();
        SetMoney(0);
        window_test::SetReputation(0);
        // Silver is changed here by a difference, so adding the negative of the balance brings it
        // to 0.
        PlayerManage::YinziAdd(-Silver());
    }
    // Writes one daily row straight to the save. key is the row's own id and rwid the task it
    // points to. In these tests state 0 is open, 1 reached and 2 claimed. A row may be put with
    // enough progress and state 0, which leaves marking it to the window.
    static void PutRow(int32_t key, int32_t rwid, int32_t ing, int32_t state) {
        auto row = std::make_shared<TableRenwuData>();
        row->id = key;
        row->rwid = rwid;
        row->ing = ing;
        row->state = state;
        row->SaveData();
    }
    static std::shared_ptr<TableRenwuData> RowOf(int32_t key) { return TableRenwuList::GetItemById(key); }
    void Open() { ASSERT_TRUE(w.Open(&UIManager::OnRenwuPanel)); }
    // A daily row as the player sees it: "claim", "have" or "ing", with its count when shown.
    std::string Shows(int32_t rwid) const {
        const std::string r = Rw(rwid);
        // The claim button wins over the "have" mark, and with neither shown the row reads as
        // "ing", even if its "ing" mark is hidden too; the next check catches that.
        std::string out = w.Shown(r + "lingquBtn") ? "claim" : w.Shown(r + "have") ? "have" : "ing";
        // Exactly one of the three marks may be visible. The bools add up to a count, and a count
        // of 0 or 2 appends " and more", so the comparison in the test fails instead of hiding the
        // overlap.
        if (w.Shown(r + "ing") + w.Shown(r + "have") + w.Shown(r + "lingquBtn") != 1) out += " and more";
        if (w.Shown(r + "slingbg/numLab")) {
            out += ' ';
            out += w.Label(r + "slingbg/numLab");
        }
        return out;
    }
    float Fill(const std::string& row) const {
        return w.Find(row + "slingbg/sling")->GetComponent<engine::Image>()->fillAmount();
    }
    // The bonus strip: "fin", "claim" or "ing".
    std::string Bonus() const {
        std::vector<std::string> shown;
        // Every visible part is collected, so two at once read as "fin+ing" and none as an empty
        // string. Neither can match a test that expects a single state.
        for (const char* part : {"fin", "linquBtn", "ing"})
            if (w.Shown(kStrip + part)) shown.emplace_back(part);
        std::string out;
        for (const std::string& part : shown) {
            if (!out.empty()) out += '+';
            out += part;
        }
        return out;
    }
    // Gives the name of the clip now set on the UI source, or an empty string before one is set.
    // It tells which sound came last, not how often it played.
    std::string UiSound() const { return sound->uiSource->clip() ? sound->uiSource->clip()->name : ""; }
    bool Dot(const char* tab) const { return w.Shown(std::string("tabObj/") + tab + "/tip"); }

    SoundManager* sound = nullptr;
    window_test::Window<UIRenwuPanel> w{h};
};

TEST_F(TaskWindow, ADayWithoutRowsIsDrawnFirstAndListed) {
    // The opening has to start from an empty table, or the rows found afterwards would not show
    // that the window drew them.
    ASSERT_TRUE(TableRenwuList::GetAllItems().empty());
    Open();
    const auto rows = TableRenwuList::GetAllItems();
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> names;
    // The bonus is kept in the same table under FINISH_ALL_ID but belongs to the strip, so it gets
    // no name in the expected list. The other names are compared in stored order.
    for (const auto& row : rows)
        if (row->id != UIRenwuManage::FINISH_ALL_ID)
            names.push_back("rw_" + std::to_string(static_cast<int32_t>(row->rwid)));
    EXPECT_EQ(w.Rows(kRw), names);
    EXPECT_EQ(w.Label("bg/title"), "任务");
    EXPECT_EQ(w.Label("tipLab"), "");
    EXPECT_TRUE(w.Shown("ListRw"));
    EXPECT_FALSE(w.Shown("ListCj"));
    EXPECT_EQ(Bonus(), "ing");
    EXPECT_EQ(UIRenwuManage::JiangliState(), 0);  // the bonus row is made when read
}

TEST_F(TaskWindow, AReachedRowIsMarkedWithAFullBarAndTargetsOfNoneCountAsReached) {
    // Each task is its id, target, reward code and amount. The rows below cover 5 of 5, 0 of a
    // target of 0, 1 of 3, and one already claimed.
    UseTasks({{101, 5, "qian", 300}, {102, 0, "yz", 1}, {103, 3, "qian", 500}, {104, 1, "yz", 2}});
    PutRow(0, 101, 5, 0);
    PutRow(1, 102, 0, 0);
    PutRow(2, 103, 1, 0);
    PutRow(3, 104, 1, 2);
    Open();
    // The rows were put with state 0, so the 1 read here was saved by the window. Row 2, at 1 of
    // 3, has to stay at 0.
    EXPECT_EQ(RowOf(0)->state, 1);
    EXPECT_EQ(RowOf(1)->state, 1);
    EXPECT_EQ(RowOf(2)->state, 0);
    EXPECT_EQ(Shows(101), "claim");
    EXPECT_FLOAT_EQ(Fill(Rw(101)), 1.0f);
    EXPECT_EQ(Shows(102), "claim");
    EXPECT_FLOAT_EQ(Fill(Rw(102)), 1.0f);
    EXPECT_EQ(Shows(103), "ing 1/3");
    EXPECT_EQ(Shows(104), "have");
    EXPECT_EQ(w.Label(Rw(101) + "title"), "101");
    EXPECT_EQ(w.Label(Rw(101) + "iconbg/jlnum"), "300");
    EXPECT_TRUE(Dot("tab_rw"));
    EXPECT_TRUE(MarkShown());
}

TEST_F(TaskWindow, EachRewardKindPaysAndToasts) {
    struct Case {
        const char* code;
        std::string toast;
    };
    const Case cases[] = {{"qian", "奖励金钱：+6"},
                          {"sw", "奖励声望：+6"},
                          {"yz", "奖励银子：+6"},
                          {"1131", "奖励：大米 +6"},
                          {"4242", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The cases share one save, so the day is cleared before each one puts its own two rows
        // under keys 0 and 1.
        UIRenwuManage::RenwuClearDataAll();
        UseTasks({{101, 1, c.code, 6}, {102, 9, "qian", 1}});
        PutRow(0, 101, 1, 0);
        PutRow(1, 102, 0, 0);  // still open: no bonus yet
        // Balances carry over from the earlier cases, so each case compares differences. All four
        // are checked each time, which also catches a reward paid into the wrong one.
        const int32_t money = Money(), sw = PlayerManage::ShengwangGet(), yz = Silver(), rice = Stock(1131);
        Open();
        EXPECT_EQ(w.Shown(Rw(101) + "iconbg"), !c.toast.empty());  // a reward it cannot pay is not shown
        w.Tap(Rw(101) + "lingquBtn");
        EXPECT_EQ(Money() - money, std::string(c.code) == "qian" ? 6 : 0);
        EXPECT_EQ(PlayerManage::ShengwangGet() - sw, std::string(c.code) == "sw" ? 6 : 0);
        EXPECT_EQ(Silver() - yz, std::string(c.code) == "yz" ? 6 : 0);
        EXPECT_EQ(Stock(1131) - rice, std::string(c.code) == "1131" ? 6 : 0);
        EXPECT_EQ(Toasts(), c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
        // The claim goes through for 4242 as well: the row ends claimed although nothing was paid
        // and no toast appeared.
        EXPECT_EQ(RowOf(0)->state, 2);
        EXPECT_EQ(Shows(101), "have");
        EXPECT_EQ(UiSound(), "ui_renwufin");
        // Task 102 is still open, so this was not the day's last claim and no review dialog may
        // open.
        EXPECT_EQ(Dialog(), "");
        w.Tap("bg/closeBtn");
        // Waits for the toasts to go, or the next case would find this one's text in Toasts().
        h.RunFrames(70);  // the toasts go
    }
}

TEST_F(TaskWindow, TheLastClaimOpensTheReviewAndTheBonusIsTakenOnce) {
    UseTasks({{101, 1, "qian", 300}, {103, 3, "sw", 10}});
    PutRow(0, 101, 1, 0);
    PutRow(1, 103, 3, 0);
    Open();
    w.Tap(Rw(101) + "lingquBtn");
    // Task 103 is reached but not yet claimed, so neither the review nor the bonus is due. Both
    // depend on claims, not on progress.
    EXPECT_EQ(Dialog(), "");
    EXPECT_EQ(Bonus(), "ing");
    w.Tap(Rw(103) + "lingquBtn");
    EXPECT_EQ(Dialog(), "请对我们的游戏5星好评，还可免费领取50声望哦！|奖励|前往");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"奖励金钱：+300", "奖励声望：+10"}));
    EXPECT_EQ(Bonus(), "linquBtn");
    UIAlertPanel::Instance->OnDlgClose();

    // A second press of a claimed task pays nothing.
    w.Get()->OnItemLingqu(103);
    // Reputation stays at the 10 from the first press; paying again would make it 20.
    EXPECT_EQ(PlayerManage::ShengwangGet(), 10);
    EXPECT_EQ(Dialog(), "");

    // Read before the bonus is taken, so the check below proves a step of exactly one whatever the
    // counter held.
    const int32_t counter = BasedataManage::TJNum(Tongji::renwufin);
    w.Tap(kStrip + "linquBtn");
    EXPECT_EQ(Silver(), 5);
    EXPECT_EQ(Box(), "完成每日任务的所有项目，获得奖励 +5 银子||确定");
    EXPECT_EQ(Bonus(), "fin");
    EXPECT_EQ(UIRenwuManage::JiangliState(), 2);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::renwufin), counter + 1);
    CloseBox();
    w.Get()->OnLingquBtn();  // a stale press: nothing more
    EXPECT_EQ(Silver(), 5);
    EXPECT_EQ(Box(), "");
}

TEST_F(TaskWindow, AGoodsRewardTheFullWarehouseWouldRefuseIsNotClaimed) {
    UseTasks({{201, 1, "1131", 8}, {101, 9, "qian", 1}});
    PutRow(0, 201, 1, 0);
    PutRow(1, 101, 0, 0);
    // 501 of another good is enough to refuse the claim: the limit is on what the warehouse holds,
    // not on the stock of the rewarded good.
    SetStock(1111, 501);
    Open();
    w.Tap(Rw(201) + "lingquBtn");
    EXPECT_EQ(Box(), "仓库已经满！||确定");
    EXPECT_EQ(Stock(1131), 0);
    // The refused row stays reached and unclaimed, so the same button works again once there is
    // room.
    EXPECT_EQ(RowOf(0)->state, 1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{});
    CloseBox();
    SetStock(1111, 500);  // not above 500: taken
    w.Tap(Rw(201) + "lingquBtn");
    // The fill is judged before the reward goes in: 500 is accepted although the 8 added take it
    // to 508.
    EXPECT_EQ(Stock(1131), 8);
    EXPECT_EQ(RowOf(0)->state, 2);
}

TEST_F(TaskWindow, ARowWhoseTaskIsGoneEndsTheList) {
    UseTasks({{101, 1, "qian", 300}, {103, 3, "sw", 10}});
    PutRow(0, 101, 0, 0);
    PutRow(1, 999, 0, 0);
    PutRow(2, 103, 0, 0);
    Open();
    // The list stops at task 999, so 103 is not drawn although its task exists.
    EXPECT_EQ(w.Rows(kRw), std::vector<std::string>{"rw_101"});
    // The count comes from the stored rows, not the drawn ones: all 3 are unfinished, including
    // the one without a task and the one left out after it.
    EXPECT_EQ(w.Label("tipLab"), "有3条任务等待完成");
    EXPECT_EQ(Bonus(), "ing");  // as the asset has it
}

TEST_F(TaskWindow, AchievementsListClaimableTiersFirstNeverKind28AndFinishedKindsDone) {
    UIChengjiuManage::IngAdd(ChengjiuId::tiandinum, 5);
    UIChengjiuManage::IngAdd(ChengjiuId::daikuan, 1);
    UIChengjiuManage::IngAdd(ChengjiuId::cz, 100000);
    // Puts this kind straight at tier 504 with state 2, so that it is finished without claiming
    // the tiers before it.
    auto wugu = UIChengjiuManage::GetChengjiuTable(ChengjiuId::wugu);
    wugu->cjid = 504;
    wugu->ing = 99999;
    wugu->state = 2;
    wugu->SaveData();
    Open();
    w.Tap("tabObj/tab_cj");
    EXPECT_EQ(w.Label("bg/title"), "成就");
    EXPECT_TRUE(w.Shown("ListCj"));
    EXPECT_FALSE(w.Shown("ListRw"));
    EXPECT_EQ(w.Label("tipLab"), "");
    const std::vector<std::string> rows = w.Rows(kCj);
    ASSERT_EQ(rows.size(), 27u);
    // The claimable tiers of kinds 3 and 9 move to the front, and the rest keep kind order. Kind 1
    // therefore lands at index 2, and kind 4 at index 4 because kind 3 has left its place. The
    // finished kind 5 follows at index 5.
    EXPECT_EQ(rows[0], "cj_301");
    EXPECT_EQ(rows[1], "cj_901");
    EXPECT_EQ(rows[2], "cj_101");
    EXPECT_EQ(rows[4], "cj_401");
    EXPECT_EQ(rows[5], "cj_504");  // finished: among the others, in kind order
    for (const std::string& r : rows) EXPECT_FALSE(r.starts_with("cj_28")) << r;
    EXPECT_TRUE(w.Shown(Cj(504) + "fin"));
    EXPECT_FALSE(w.Shown(Cj(504) + "lingquBtn"));
    EXPECT_TRUE(w.Shown(Cj(301) + "lingquBtn"));
    EXPECT_EQ(w.Label(Cj(301) + "cjtit"), "初借钱庄");
    EXPECT_EQ(w.Label(Cj(301) + "desc"), "向钱庄借贷1次");
    EXPECT_EQ(w.Label(Cj(301) + "iconbg/jlnum"), "30");
    EXPECT_EQ(w.Label(Cj(101) + "iconbg/jlnum"), "");  // written only on claimable rows
    EXPECT_EQ(w.Label(Cj(901) + "slingbg/numLab"), "5/5");
    EXPECT_EQ(UIChengjiuManage::GetChengjiuTable(ChengjiuId::daikuan)->state, 1);
    EXPECT_TRUE(Dot("tab_cj"));
}

TEST_F(TaskWindow, AnAchievementClaimPaysItsTierAndShowsItsBoxOnce) {
    // Progress 3 covers tier 301, which asks for one loan, and also tier 302, so one claim leaves
    // another waiting.
    UIChengjiuManage::IngAdd(ChengjiuId::daikuan, 3);
    Open();
    w.Tap("tabObj/tab_cj");
    w.Tap(Cj(301) + "lingquBtn");
    EXPECT_EQ(PlayerManage::ShengwangGet(), 30);
    EXPECT_EQ(Box(), "获得 30 声望的奖励|成就奖励|知道了");
    EXPECT_EQ(UiSound(), "ui_chengjiu");
    // Progress 3 reaches the next tier at once: it is drawn claimable again.
    EXPECT_EQ(w.Rows(kCj).front(), "cj_302");
    CloseBox();
    // The handler takes the kind, not the tier, so a press from the old row claims whatever tier
    // is current. The text passed in is still that of 301, but the pay is the 3000 money of 302.
    w.Get()->OnCjEventItem(3,
                           "获得 30 声望的奖励");  // the old row's press: tier 302 is claimable, 301 is gone
    EXPECT_EQ(Money(), 3000);                      // it pays the current tier, once
    CloseBox();
    // With 302 claimed there is no claimable tier left in this kind, so a further press pays
    // nothing and opens no box.
    w.Get()->OnCjEventItem(3, "获得 3000 金钱的奖励");
    EXPECT_EQ(Money(), 3000);
    EXPECT_EQ(Box(), "");
}

TEST_F(TaskWindow, PlayedFromTheMainScreenTheDotsAndTheMarkGoOff) {
    UseTasks({{101, 1, "qian", 300}, {103, 3, "sw", 10}});
    PutRow(0, 101, 1, 0);
    PutRow(1, 103, 0, 0);
    UIChengjiuManage::IngAdd(ChengjiuId::daikuan, 1);
    // The mark is already on before the window has been opened, from the rows and progress put
    // above.
    EXPECT_TRUE(MarkShown());
    // The bar that holds the button has to be shown first, or the tap below would not reach it.
    main->ShowDownNavObj(true);
    ASSERT_TRUE(h.Tap(kMain + "downMode/renwuBtn")) << h.TapMiss();
    h.RunFrames(1);
    ASSERT_TRUE(w.Get());
    EXPECT_TRUE(Dot("tab_rw"));
    EXPECT_TRUE(Dot("tab_cj"));
    w.Tap(Rw(101) + "lingquBtn");
    EXPECT_EQ(Money(), 300);
    // Task 103 stands at 0 of 3, so an unfinished task alone does not keep the dot on; it needs
    // one that can be claimed.
    EXPECT_FALSE(Dot("tab_rw"));
    EXPECT_TRUE(MarkShown());  // the achievement is still to claim
    w.Tap("tabObj/tab_cj");
    w.Tap(Cj(301) + "lingquBtn");
    EXPECT_EQ(PlayerManage::ShengwangGet(), 30);
    // Progress 1 is enough for tier 301 but not for 302, so unlike the claim with progress 3
    // nothing new becomes claimable.
    EXPECT_FALSE(Dot("tab_cj"));
    EXPECT_FALSE(Dot("tab_rw"));
    EXPECT_FALSE(MarkShown());
    CloseBox();
    w.Tap("tabObj/tab_rw");
    EXPECT_EQ(w.Label("bg/title"), "任务");
    // Going to the other tab and back keeps the claimed row as claimed.
    EXPECT_EQ(Shows(101), "have");
    w.Tap("bg/closeBtn");
    EXPECT_FALSE(w.Get());
}

}  // namespace
}  // namespace shell_test
