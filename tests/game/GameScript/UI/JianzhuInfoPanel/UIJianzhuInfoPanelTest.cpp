// The landmark window, played by taps: the pagoda built and raised with today's bonus list, and the money
// tree built, raised and picked coin by coin, day after day, with the clock set back and a damaged date.
#include "GameScript/UI/JianzhuInfoPanel/UIJianzhuInfoPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanData.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "Common/DataBase/GameDBManager.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/JianzhuInfoPanel/UIJianzhuInfoItemYqs.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIManager.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/game/ProgressFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace shell_test {
namespace {

using engine::GameObject;
using window_test::Money;
using window_test::SetMoney;
using window_test::SetReputation;

// The coins are named coin0, coin1 and so on under this node, so a test can tap one by its index.
const std::string kCoins = "YaoqianMode/listObj/Content";
const std::string kList = "taMode/Scroll View/Viewport/Content";

std::string Red(std::string_view s) {
    return "<color=#aa0000>" + std::string(s) + "</color>";
}
int32_t Silver() {
    return PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval;
}
// The balance is moved by the difference, which may be negative, so it ends at n whatever the row
// held before.
void SetSilver(int32_t n) {
    PlayerManage::YinziAdd(n - Silver());
}
// The result is null when the slot has no row yet; SetRow and the missing-row test both depend on
// that.
std::shared_ptr<TableJianzhuData> Row(int32_t slot) {
    return TableJianzhuList::GetItemById(slot);
}
// A landmark row as given.
void SetRow(int32_t slot, int32_t lv, int32_t jzid, int32_t num = 0, const std::string& jztime = "") {
    // An existing row is changed in place and a new one is made just when the slot is empty, so a
    // test can call this again for the same slot midway.
    auto row = Row(slot);
    if (!row) {
        row = std::make_shared<TableJianzhuData>();
        row->id = slot;
    }
    row->lv = lv;
    row->jzid = jzid;
    row->num = num;
    row->jztime = jztime;
    row->SaveData();
}
std::string Today() {
    return GameManage::GetTodayTure();
}

// Each test gets a fresh fixture, sets the landmark rows, money and reputation, and then opens the
// window, since what it shows at opening comes from those values.
class LandmarkWindow : public ProgressFixture {
  protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        sound = GameObject::Create("Main Camera")->AddComponent<SoundManager>();
        // The plots' manager, for the goods that count for the pagoda's bonus.
        GameObject::Create("ShengchanManage")->AddComponent<ShengchanManage>();
    }
    void TearDown() override {
        // A test that stops early at a failed ASSERT may leave its fault in place. It is cleared
        // before the base teardown so that no later save meets it.
        GameDBManager::Instance().StepFault = nullptr;
        ProgressFixture::TearDown();
    }

    void Open(JzinfoId id) { ASSERT_TRUE(w.Open(&UIManager::OnJianzhuInfoPanel, id)); }
    // Closing destroys this window rather than hiding it. The destruction takes effect with the
    // next frame, so the check for null comes after one.
    void Close() {
        w.Tap("bg/closeBtn");
        h.RunFrames(1);
        ASSERT_FALSE(w.Get());
    }
    // `plots` owned plots of the industry and today's count of its good.
    void Industry(int32_t type, int32_t goodid, int32_t plots, int32_t count) {
        // Ids run on from the last call, so a second industry adds its own plots instead of
        // overwriting those of the first.
        for (int32_t i = 0; i < plots; ++i) {
            auto row = std::make_shared<TableShengchanData>();
            row->id = nextPlot_++;
            row->tdlock = 2;
            row->type = type;
            row->SaveData();
        }
        // The count is stored per good, under a key made from the good's id, and is stamped with
        // today's date to make it today's count.
        auto day = BasedataManage::GetBdData(BasedataManage::BKEY_shenchan + goodid);
        day->intval = count;
        day->strval = Today();
        day->SaveData();
    }
    std::vector<std::string> Coins() const { return w.Rows(kCoins); }
    // The source has no clip until a sound has been set on it; the empty name lets a test compare
    // without touching a null clip.
    std::string UiSound() const {
        return sound->uiSource->clip() ? sound->uiSource->clip()->name : std::string();
    }
    // Taken before and after an action, this shows whether the action wrote a ledger line.
    size_t Ledger() const { return TableZhangmuList::GetAllItems().size(); }

    SoundManager* sound = nullptr;
    window_test::Window<UIJianzhuInfoPanel> w{h};

  private:
    int32_t nextPlot_ = 1;
};

// ---- the pagoda ----

TEST_F(LandmarkWindow, ThePagodaIsBuiltFromNothing) {
    SetRow(809, 0, 2061);  // as the town makes it
    // Money and reputation equal the first level's needs exactly, so the enabled button below also
    // proves that equality is enough.
    SetMoney(20000);
    SetReputation(2000);
    const size_t ledger = Ledger();
    Open(JzinfoId::ta);
    EXPECT_EQ(w.Label("bg/title"), "报恩塔");
    EXPECT_EQ(w.Label("bg/bgTip"), "每日额外增产商品将自动加入仓库之中。");
    EXPECT_FALSE(w.Shown("YaoqianMode"));
    EXPECT_EQ(w.Label("taMode/nameLab"), "");
    EXPECT_EQ(w.Label("taMode/lvupBtn/Text"), "修建");
    EXPECT_EQ(w.Label("taMode/swLab"), "2000/2000");
    EXPECT_EQ(w.Label("taMode/qianLab"), "20000/20000");
    EXPECT_EQ(w.Label("taMode/TipLab"), "同类产业规模太小");
    EXPECT_TRUE(w.Rows(kList).empty());
    ASSERT_TRUE(w.Enabled("taMode/lvupBtn"));

    w.Tap("taMode/lvupBtn");
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Row(809)->lv, 1);
    EXPECT_EQ(Row(809)->jzid, 2062);
    EXPECT_EQ(JianzhuManage::Jianzhu_Other(809), 10);  // the daily reset's factor
    EXPECT_EQ(Box(), "恭喜报恩塔升级成功，产业规模化将获得更多回报|升级成功|确定");
    EXPECT_EQ(Ledger(), ledger);
    EXPECT_EQ(w.Label("taMode/nameLab"), "当前等级：1级");
    EXPECT_EQ(w.Label("taMode/desc"), "同类产业每日额外增产" + Red("10") + "%");
    EXPECT_EQ(w.Label("taMode/lvupBtn/Text"), "升级");
    // The need stands first and the amount held second, in red when short. Reputation is only a
    // threshold: building leaves the 2000 as it was, while the 20000 money is spent.
    EXPECT_EQ(w.Label("taMode/swLab"), "5000/" + Red("2000"));
    EXPECT_EQ(w.Label("taMode/qianLab"), "50000/" + Red("0"));
    EXPECT_FALSE(w.Enabled("taMode/lvupBtn"));

    // A press that still arrives while short: nothing, without a word.
    CloseBox();
    // The handler is called directly because the button is disabled by now; the level-up has to
    // check the needs itself.
    w.Get()->OnTaLvup();
    EXPECT_EQ(Row(809)->lv, 1);
    EXPECT_EQ(Box(), "");
}

TEST_F(LandmarkWindow, ThePagodaListsTodaysGoodsOfFivePlotsWithTheirBonus) {
    SetRow(809, 2, 2063);  // 20 %
    // Nine units are enough to be listed but fall under the ten-unit floor, so the row shows +0.
    // The 25 units of the next good give 25 * 20 / 100 = 5.
    Industry(102, 1111, 5, 9);
    Industry(103, 1112, 5, 25);
    Industry(104, 1121, 4, 40);  // made by four plots only: not in the list
    Open(JzinfoId::ta);
    EXPECT_EQ(w.Label("taMode/TipLab"), "");
    EXPECT_EQ(w.Rows(kList), (std::vector<std::string>{"item1111", "item1112"}));
    EXPECT_EQ(w.Label(kList + "/item1111/numLab"), "9\n+" + Red("0"));
    EXPECT_EQ(w.Label(kList + "/item1112/numLab"), "25\n+" + Red("5"));
    EXPECT_EQ(w.Label("taMode/nameLab"), "当前等级：2级");
}

TEST_F(LandmarkWindow, ThePagodaAtItsTopLevel) {
    SetRow(809, 3, 2064);
    Industry(103, 1112, 5, 25);
    // Funds are far above any need seen in these tests, so the press below is refused for the
    // level and not for a shortage.
    SetMoney(1000000);
    SetReputation(100000);
    Open(JzinfoId::ta);
    EXPECT_EQ(w.Label("taMode/nameLab"), "当前等级：3级");
    EXPECT_EQ(w.Label("taMode/desc"), "同类产业每日额外增产" + Red("30") + "%");
    // 25 * 30 / 100 is 7.5, shown rounded down as 7.
    EXPECT_EQ(w.Label(kList + "/item1112/numLab"), "25\n+" + Red("7"));
    EXPECT_FALSE(w.Shown("taMode/lvupBtn"));
    EXPECT_FALSE(w.Shown("taMode/swLab"));
    EXPECT_FALSE(w.Shown("taMode/qianLab"));
    w.Get()->OnTaLvup();
    EXPECT_EQ(Row(809)->lv, 3);
    EXPECT_EQ(Money(), 1000000);
}

TEST_F(LandmarkWindow, AMissingPagodaRowIsMadeNotYetBuilt) {
    // No row is set here on purpose: opening the window has to create it, at level 0 and with the
    // unbuilt model.
    ASSERT_FALSE(Row(809));
    Open(JzinfoId::ta);
    ASSERT_TRUE(Row(809));
    EXPECT_EQ(Row(809)->lv, 0);
    EXPECT_EQ(Row(809)->jzid, 2061);
    EXPECT_EQ(w.Label("taMode/lvupBtn/Text"), "修建");
}

TEST_F(LandmarkWindow, OpenedAgainWhileOpenAPressStillActsOnce) {
    // There is enough for two levels of the pagoda, 20000 and then 50000, with the reputation to
    // match. A press handled twice would therefore reach level 2 and leave 30000 instead of 80000.
    SetMoney(100000);
    SetReputation(10000);
    Open(JzinfoId::yaoqianshu);
    Open(JzinfoId::ta);  // the other building's tap while the window is up
    Open(JzinfoId::ta);
    EXPECT_FALSE(w.Shown("YaoqianMode"));
    w.Tap("taMode/lvupBtn");
    EXPECT_EQ(Row(809)->lv, 1);
    EXPECT_EQ(Money(), 80000);
    CloseBox();
    // Going back to the tree reuses the open window; the press must reach the tree alone, costing
    // 20000 once and leaving 60000.
    Open(JzinfoId::yaoqianshu);
    w.Tap("YaoqianMode/lvupBtn");
    EXPECT_EQ(Row(808)->lv, 1);
    EXPECT_EQ(Money(), 60000);
}

// ---- the money tree ----

TEST_F(LandmarkWindow, TheTreeBuiltOnTheTownsRowPaysTenCoinsOfFifty) {
    SetRow(808, 0, 2051, 0, "");  // as the town makes it: no coins, no date
    SetMoney(20000);
    SetReputation(1000);
    const size_t ledger = Ledger();
    Open(JzinfoId::yaoqianshu);
    EXPECT_EQ(w.Label("bg/title"), "摇钱树");
    EXPECT_EQ(w.Label("bg/bgTip"), "点击摇钱树上的金钱即可领取奖励！");
    EXPECT_FALSE(w.Shown("taMode"));
    EXPECT_EQ(w.Label("YaoqianMode/desc"), "修建后可每天领取奖励");
    EXPECT_EQ(w.Label("YaoqianMode/lvLab"), "");
    EXPECT_EQ(w.Label("YaoqianMode/lvupBtn/Text"), "修建");
    EXPECT_EQ(w.Label("YaoqianMode/swLab"), "1000/1000");
    EXPECT_EQ(w.Label("YaoqianMode/qianLab"), "20000/20000");
    EXPECT_FALSE(w.Shown("YaoqianMode/yinziLab"));
    EXPECT_TRUE(Coins().empty());

    w.Tap("YaoqianMode/lvupBtn");
    EXPECT_EQ(Box(), "恭喜升级到一级\n每天可领取500铜钱|升级成功|知道了");
    EXPECT_EQ(UiSound(), "ui_chengjiu");
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Row(808)->lv, 1);
    EXPECT_EQ(Row(808)->jzid, 2052);
    // The town's row had no coins and no date; building the tree fills it to ten, which the window
    // then shows as ten coins.
    EXPECT_EQ(Row(808)->num, 10);
    EXPECT_EQ(w.Label("YaoqianMode/desc"), "每天可领取+" + Red("500") + "的金钱");
    EXPECT_EQ(w.Label("YaoqianMode/lvLab"), "当前等级：" + Red("一级"));
    EXPECT_EQ(w.Label("YaoqianMode/lvupBtn/Text"), "升级");
    EXPECT_EQ(w.Label("YaoqianMode/swLab"), "3000/" + Red("1000"));
    EXPECT_FALSE(w.Enabled("YaoqianMode/lvupBtn"));
    ASSERT_EQ(Coins().size(), 10u);
    CloseBox();

    // Names stay with their coins as others are taken, so coin9 is still found after nine taps.
    // Ten coins of 50 make the 500 named in the box.
    for (int i = 0; i < 10; ++i) w.Tap(kCoins + "/coin" + std::to_string(i));
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(Toasts().size(), 10u);
    EXPECT_EQ(Toasts().front(), "+50金钱");
    EXPECT_TRUE(Coins().empty());
    EXPECT_EQ(Row(808)->num, 0);
    EXPECT_EQ(std::string(Row(808)->jztime), Today());
    EXPECT_EQ(Ledger(), ledger);  // neither the tree nor its coins write a ledger line
    EXPECT_EQ(w.Label("YaoqianMode/qianLab"), "40000/" + Red("500"));  // the needs follow the money
}

TEST_F(LandmarkWindow, AllTakenThenTheNextRealDay) {
    // One coin left with today's date: taking it empties the tree for the day, and opening again
    // must not refill it.
    SetRow(808, 1, 2052, 1, Today());
    Open(JzinfoId::yaoqianshu);
    ASSERT_EQ(Coins(), std::vector<std::string>{"coin0"});
    w.Tap(kCoins + "/coin0");
    Close();
    Open(JzinfoId::yaoqianshu);
    EXPECT_EQ(w.Label("YaoqianMode/desc"), "今天的福利已经领完了！\n请明天再来");
    EXPECT_TRUE(Coins().empty());
    Close();
    // 86400 seconds is one day on the device clock, which is where the window's idea of today
    // comes from.
    h.AdvanceDevice(86400);
    Open(JzinfoId::yaoqianshu);
    EXPECT_EQ(Coins().size(), 10u);
    EXPECT_EQ(Row(808)->num, 10);
    EXPECT_EQ(w.Label("YaoqianMode/desc"), "每天可领取+" + Red("500") + "的金钱");
}

TEST_F(LandmarkWindow, AClockSetBackKeepsTheCoinsLeftAndADamagedDateIsANewDay) {
    // The clock goes forward and back again so that tomorrow's date is written by the game's own
    // formatting.
    h.AdvanceDevice(86400);
    const std::string tomorrow = Today();
    h.AdvanceDevice(-86400);
    SetRow(808, 2, 2052, 4, tomorrow);
    Open(JzinfoId::yaoqianshu);
    // A date after today is pulled back to today while the count stays at 4. Left in the future,
    // it would not count as an earlier day tomorrow, and the refill would be missed.
    EXPECT_EQ(std::string(Row(808)->jztime), Today());
    EXPECT_EQ(Coins().size(), 4u);  // not refilled
    EXPECT_EQ(Row(808)->num, 4);
    // Four coins are numbered from 0, so coin3 is the last one. At level 2 it pays 100.
    w.Tap(kCoins + "/coin3");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"+100金钱"});
    Close();

    // This text isn't a number, so it counts as day 0, before today, and the two coins left become
    // ten.
    SetRow(808, 2, 2052, 2, "废");
    Open(JzinfoId::yaoqianshu);
    EXPECT_EQ(Coins().size(), 10u);
    EXPECT_EQ(Row(808)->num, 10);
}

TEST_F(LandmarkWindow, AtLevelThreeTheTreeGrowsSilver) {
    SetRow(808, 2, 2052, 0, Today());
    SetSilver(80);
    SetReputation(5000);
    // With no money at all, the level-up below can go through on silver and reputation alone: this
    // step costs 80 silver.
    SetMoney(0);
    Open(JzinfoId::yaoqianshu);
    EXPECT_EQ(w.Label("YaoqianMode/desc"), "今天的福利已经领完了！\n请明天再来");
    EXPECT_EQ(w.Label("YaoqianMode/yinziLab"), "80/80");
    EXPECT_FALSE(w.Shown("YaoqianMode/qianLab"));
    w.Tap("YaoqianMode/lvupBtn");
    EXPECT_EQ(Box(), "恭喜升级到三级\n每天可领取10银子|升级成功|知道了");
    EXPECT_EQ(Silver(), 0);
    EXPECT_EQ(Row(808)->lv, 3);
    EXPECT_EQ(w.Label("YaoqianMode/desc"), "每天可领取+" + Red("10") + "的银子");
    EXPECT_EQ(w.Label("YaoqianMode/lvLab"), "当前等级：" + Red("三级"));
    for (const char* hidden : {"lvupBtn", "swLab", "qianLab", "yinziLab"})
        EXPECT_FALSE(w.Shown(std::string("YaoqianMode/") + hidden)) << hidden;
    ASSERT_EQ(Coins().size(), 10u);  // the level-up refilled today's coins
    CloseBox();
    w.Tap(kCoins + "/coin0");
    // A level 3 coin pays one silver and no money, so ten of them make the 10 silver promised in
    // the box.
    EXPECT_EQ(Silver(), 1);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"+1银子"});
}

TEST_F(LandmarkWindow, ACoinPaysOnceAndAShortLevelUpOnlyRedraws) {
    SetRow(808, 1, 2052, 10, Today());
    SetMoney(40000);
    // One below the 3000 needed, while the money meets its 40000 exactly, so reputation is the one
    // thing that blocks the level-up.
    SetReputation(2999);
    Open(JzinfoId::yaoqianshu);
    EXPECT_FALSE(w.Enabled("YaoqianMode/lvupBtn"));
    // The component is fetched once and pressed twice with no frame between, so the second press
    // reaches a coin that is already taken but not yet removed. Paying twice would give 40100 and
    // leave 8 coins.
    auto* coin = w.Find(kCoins + "/coin0")->GetComponent<UIJianzhuInfoItemYqs>();
    coin->OnBtn();
    coin->OnBtn();  // the same frame, before the coin is gone
    h.RunFrames(1);
    EXPECT_EQ(Money(), 40050);
    EXPECT_EQ(Row(808)->num, 9);

    // The reputation falls short: a press that still arrives only redraws.
    w.Get()->OnYqsLvup();
    EXPECT_EQ(Row(808)->lv, 1);
    EXPECT_EQ(Money(), 40050);
    EXPECT_EQ(Box(), "");
    // The redraw must rebuild the coins from the row's count of 9, neither refilling the tree nor
    // adding to the coins already shown.
    EXPECT_EQ(Coins().size(), 9u);
}

TEST_F(LandmarkWindow, ACoinThatCannotBeSavedStaysOnTheTree) {
    SetRow(808, 1, 2052, 3, Today());
    SetMoney(0);
    Open(JzinfoId::yaoqianshu);
    // The fault sees the SQL text of a statement and fails the one that commits, so the coin's
    // changes are made first and then have to be undone together: the money, the row's count and
    // the coin on the tree.
    GameDBManager::Instance().StepFault = [](std::string_view sql) {
        return sql.find("COMMIT") != std::string_view::npos;
    };
    w.Tap(kCoins + "/coin2");
    // The fault is lifted before the checks, so the retry further down can commit normally.
    GameDBManager::Instance().StepFault = nullptr;
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Row(808)->num, 3);
    EXPECT_EQ(Coins().size(), 3u);
    // The player is told the save failed; the box is closed before the retry.
    EXPECT_EQ(Box(), UIAlertPanel::SaveFailedText + "||确定");
    CloseBox();
    // The same coin must still be there and still respond after the failed save; it now pays its
    // 50 once and leaves two.
    w.Tap(kCoins + "/coin2");
    EXPECT_EQ(Money(), 50);
    EXPECT_EQ(Coins().size(), 2u);
}

}  // namespace
}  // namespace shell_test
