#include "GameScript/UI/JishiPanel/UIJishiPanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "Common/DataBase/GameDBManager.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuPanel.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "tests/support/game/ProgressFixture.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace shell_test {
namespace {

using engine::GameObject;

const std::string kRows = "Scroll View/Viewport/Content";

class MarketWindow : public ProgressFixture {
  protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        sound = GameObject::Create("Main Camera")->AddComponent<SoundManager>();
        StartGameAtDay(0);  // the 1st of the month: a market day
        window_test::SetMoney(1000);
    }
    void TearDown() override { ProgressFixture::TearDown(); }

    // The good's configured price, for this test only.
    static void Price(int32_t id, int32_t price) { BaseGoodsList::GetItemById(id)->price = price; }
    // Puts an equipment good into the backpack and wears it in a slot.
    static void Wear(ZbType slot, int32_t goodid) {
        UICangkuManage::GoodAdd(goodid, 1, false);
        for (const auto& row : TableCangkuList::GetAllItems())
            if (row->goodid == goodid) UIJueseManage::ZbSave(static_cast<int32_t>(slot), row->id);
    }
    // Stone archways (10 % off the trade tax each) on the first n archway slots.
    static void Archways(int n) {
        const int32_t slots[] = {803, 806, 807};
        for (int i = 0; i < n; ++i) {
            auto row = std::make_shared<TableJianzhuData>();
            row->id = slots[i];
            row->jzid = 2023;
            row->SaveData();
        }
    }
    // The market building's tap.
    void Open() { ASSERT_TRUE(w.Open(&UIManager::OnJishiPanel)); }
    // A good's row of the list.
    static std::string Item(int32_t id) { return kRows + "/item" + std::to_string(id) + "/"; }
    void TapRow(int32_t id, const std::string& button, int times = 1) {
        for (int i = 0; i < times; ++i) w.Tap(Item(id) + button);
    }
    static std::vector<std::string> LedgerLines() {
        std::vector<std::string> out;
        for (const auto& l : TableZhangmuList::GetAllItems())
            out.push_back(std::string(l->cont) + "|" + std::to_string(l->inout) + "|" +
                          std::to_string(l->qian) + "|" + std::to_string(l->state) + "|" +
                          std::to_string(l->type));
        return out;
    }

    SoundManager* sound = nullptr;
    window_test::Window<UIJishiPanel> w{h};
};

TEST_F(MarketWindow, SellSilkByTapsAndSeeTheMoneyTheLedgerAndTheWarehouse) {
    auto task = std::make_shared<TableRenwuData>();  // today's market task
    task->id = 0;
    task->rwid = static_cast<int32_t>(RenwuId::jishi);
    task->SaveData();
    window_test::SetStock(1311, 12);  // silk, 150 a piece
    Open();
    ASSERT_TRUE(sound->normalSource->clip());
    EXPECT_EQ(sound->normalSource->clip()->name, "jz_jishi");
    EXPECT_EQ(w.Label("tips"),
              "提示：角色装备可以提高集市交易价格，当前涨幅为↑0%\n多修建【牌坊】可以降低交易税收。");
    EXPECT_EQ(w.Rows(kRows), std::vector<std::string>{"item1311"});
    EXPECT_EQ(w.Label(Item(1311) + "title"), "丝绸坊");
    EXPECT_EQ(w.Label(Item(1311) + "numLab"), "5/12");
    EXPECT_EQ(w.Label(Item(1311) + "desc"), "单价：150");
    EXPECT_EQ(w.Label(Item(1311) + "gobtn/Text"), "740");
    EXPECT_TRUE(w.Enabled(Item(1311) + "btnadd"));
    EXPECT_FALSE(w.Enabled(Item(1311) + "btnjian"));

    TapRow(1311, "btnadd");
    EXPECT_EQ(w.Label(Item(1311) + "numLab"), "10/12");
    EXPECT_EQ(w.Label(Item(1311) + "gobtn/Text"), "1490");
    EXPECT_TRUE(w.Enabled(Item(1311) + "btnjian"));
    TapRow(1311, "btnadd");  // only 2 more in stock
    EXPECT_EQ(w.Label(Item(1311) + "numLab"), "10/12");

    TapRow(1311, "gobtn");
    EXPECT_EQ(Box(), "交易金额：1500\n税收：150\n消耗：10\n利润：1340\n角色装备加成：↑0%|交易提示|确定");
    EXPECT_EQ(window_test::Money(), 2340);
    EXPECT_EQ(window_test::Stock(1311), 2);
    EXPECT_EQ(LedgerLines(), std::vector<std::string>{"集市:丝绸 10个|1|1340|1|6"});
    EXPECT_EQ(TableRenwuList::GetItemById(0)->ing, 1);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::jishi), 1);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::jishi), 1);
    // The list is rebuilt with the new count: two left cannot trade.
    EXPECT_EQ(w.Label(Item(1311) + "numLab"), "5/2");
    EXPECT_FALSE(w.Enabled(Item(1311) + "gobtn"));
    EXPECT_FALSE(w.Enabled(Item(1311) + "btnadd"));
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();

    w.Tap("bg/closeBtn");
    EXPECT_FALSE(w.Find());
    window_test::Window<UIZhangmuPanel> ledger(h);
    ASSERT_TRUE(ledger.Open(&UIManager::OnZhangmuPanel));
    const std::string line = "jiesuanMode/Scroll View/Viewport/Content/item_1/";
    EXPECT_EQ(ledger.Label(line + "nameLab"), "集市:丝绸 10个");
    EXPECT_EQ(ledger.Label(line + "qianLab"), "<color=#aa0000>+1340</color>");
}

struct Sale {
    const char* name;
    int32_t price, num, clothes, archways;
    int32_t unit, button, gross, tax, profit;
    const char* bonus;
};

class MarketSale : public MarketWindow, public ::testing::WithParamInterface<Sale> {};

// The row's price, the button's label and the booked sale, at the amount reached by tapping plus.
TEST_P(MarketSale, RowShowsThePriceAndTheSaleBooksTheTax) {
    const Sale& s = GetParam();
    Price(1311, s.price);
    window_test::SetStock(1311, s.num);
    if (s.clothes) Wear(ZbType::yifu, s.clothes);
    Archways(s.archways);
    Open();
    TapRow(1311, "btnadd", (s.num - 5) / 5);
    EXPECT_EQ(w.Label(Item(1311) + "numLab"), std::to_string(s.num) + "/" + std::to_string(s.num));
    EXPECT_EQ(w.Label(Item(1311) + "desc"), "单价：" + std::to_string(s.unit));
    EXPECT_EQ(w.Label(Item(1311) + "gobtn/Text"), std::to_string(s.button));
    TapRow(1311, "gobtn");
    EXPECT_EQ(Box(), "交易金额：" + std::to_string(s.gross) + "\n税收：" + std::to_string(s.tax) +
                         "\n消耗：10\n利润：" + std::to_string(s.profit) + "\n角色装备加成：" + s.bonus +
                         "|交易提示|确定");
    EXPECT_EQ(window_test::Money(), 1000 + s.profit);
    EXPECT_EQ(window_test::Stock(1311), 0);
    EXPECT_TRUE(w.Rows(kRows).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Market, MarketSale,
    ::testing::Values(
        // The button shows the takings less the fee; the tax is 10 % of the takings.
        Sale{"FiveAtAHundred", 100, 5, 0, 0, 100, 490, 500, 50, 440, "↑0%"},
        // 25 at 0.9 is 90, with 10 % for the clothes 99; the tax floor(247.5).
        Sale{"BulkWithTenPercentClothes", 100, 25, 81005, 0, 99, 2465, 2475, 247, 2218, "↑10%"},
        Sale{"ArchwaysOfThirtyOnAThousand", 100, 10, 0, 3, 100, 990, 1000, 70, 920, "↑0%"},
        // In single precision 70 x 0.001 x 60 x 15 falls just short of 63; in double it is 63.
        Sale{"ArchwaysTaxInSinglePrecision", 60, 15, 0, 3, 60, 890, 900, 62, 828, "↑0%"},
        // 0.7 x 90 rounds up to 63 in single precision (62 in double).
        Sale{"BulkPriceInSinglePrecision", 90, 80, 0, 0, 63, 5030, 5040, 504, 4526, "↑0%"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MarketWindow, RowsForGoodsInStockOnlyInTableOrder) {
    window_test::SetStock(1100, 50);  // fodder
    window_test::SetStock(11001, 1);  // equipment
    window_test::SetStock(2101, 7);   // wild boar
    window_test::SetStock(1312, 5);   // mulberry leaves: no stall
    window_test::SetStock(1121, 3);   // greens: too few to trade
    window_test::SetStock(1131, 0);
    Open();
    EXPECT_EQ(w.Rows(kRows), (std::vector<std::string>{"item1121", "item1312", "item2101"}));
    EXPECT_EQ(w.Label(Item(2101) + "title"), "关西肉铺");
    EXPECT_EQ(w.Label(Item(1312) + "title"), "");
    EXPECT_EQ(w.Label(Item(1121) + "title"), "菜市");
    // Three cannot trade at all; seven offer five, with plus off from the start.
    EXPECT_FALSE(w.Enabled(Item(1121) + "gobtn"));
    EXPECT_FALSE(w.Enabled(Item(1121) + "btnadd"));
    EXPECT_EQ(w.Label(Item(1121) + "numLab"), "5/3");
    EXPECT_TRUE(w.Enabled(Item(2101) + "gobtn"));
    EXPECT_FALSE(w.Enabled(Item(2101) + "btnadd"));
    EXPECT_FALSE(w.Enabled(Item(2101) + "btnjian"));
    EXPECT_EQ(w.Label(Item(2101) + "numLab"), "5/7");
    EXPECT_TRUE(w.Enabled(Item(1312) + "gobtn"));  // five are enough to trade, not to add
    EXPECT_FALSE(w.Enabled(Item(1312) + "btnadd"));

    // Up and down again: minus turns off at five and does nothing below ten.
    window_test::SetStock(1312, 15);
    w.Tap("bg/closeBtn");
    Open();
    TapRow(1312, "btnadd", 2);
    EXPECT_EQ(w.Label(Item(1312) + "numLab"), "15/15");
    TapRow(1312, "btnjian", 2);
    EXPECT_EQ(w.Label(Item(1312) + "numLab"), "5/15");
    EXPECT_FALSE(w.Enabled(Item(1312) + "btnjian"));
}

TEST_F(MarketWindow, OnAnEvenDayEveryRowIsClosed) {
    StartGameAtDay(1);  // the 2nd of the month
    window_test::SetStock(1111, 30);
    window_test::SetStock(1221, 5);
    Open();
    for (int32_t id : {1111, 1221}) {
        EXPECT_EQ(w.Label(Item(id) + "gobtn/Text"), "休市") << id;
        EXPECT_FALSE(w.Enabled(Item(id) + "gobtn")) << id;
        EXPECT_FALSE(w.Enabled(Item(id) + "btnadd")) << id;
        EXPECT_FALSE(w.Enabled(Item(id) + "btnjian")) << id;
        EXPECT_EQ(w.Label(Item(id) + "desc"), "") << id;
    }
    EXPECT_EQ(w.Label(Item(1111) + "numLab"), "5/30");
    EXPECT_EQ(w.Label(Item(1221) + "numLab"), "5/5");
}

TEST_F(MarketWindow, AWindowLeftOpenIntoTheNextDayTradesUntilItsListIsRebuilt) {
    window_test::SetStock(1111, 20);  // millet, 6 a piece
    Open();
    PassDays(1);
    h.RunFrames(1);
    EXPECT_EQ(w.Label(Item(1111) + "gobtn/Text"), "20");
    TapRow(1111, "gobtn");
    EXPECT_EQ(window_test::Money(), 1000 + 30 - 3 - 10);
    EXPECT_EQ(w.Label(Item(1111) + "gobtn/Text"), "休市");
}

TEST_F(MarketWindow, ASaleThatCannotBeBookedChangesNothing) {
    window_test::SetStock(1311, 10);
    Open();
    // The stock fell behind the open window: the row is refreshed and nothing is sold.
    TapRow(1311, "btnadd");
    window_test::SetStock(1311, 7);
    TapRow(1311, "gobtn");
    EXPECT_EQ(window_test::Stock(1311), 7);
    EXPECT_EQ(window_test::Money(), 1000);
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(w.Label(Item(1311) + "numLab"), "5/7");

    // The money cannot take the profit (665): the goods stay.
    window_test::SetMoney(std::numeric_limits<int32_t>::max() - 600);
    h.ClearConsole();
    TapRow(1311, "gobtn");
    EXPECT_EQ(window_test::Stock(1311), 7);
    EXPECT_EQ(window_test::Money(), std::numeric_limits<int32_t>::max() - 600);
    EXPECT_EQ(Box(), "");
    EXPECT_TRUE(LedgerLines().empty());
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::jishi), 0);
    EXPECT_TRUE(h.ConsoleContains("交易被拒绝"));
}

TEST_F(MarketWindow, ASaleTheSaveRefusesNeverAnimatesItsSumNorRings) {
    window_test::SetStock(1311, 10);
    Open();
    for (int i = 0; i < 12; ++i) h.Step(0.1);  // the count animation runs to its end
    auto* money = h.Find(kMain + "topMode/qian/qianLab")->GetComponent<engine::Text>();
    money->SetText("?");
    sound->uiSource->SetClip(nullptr);
    GameDBManager::Instance().StepFault = [](std::string_view sql) {
        return sql.find("table_zhangmu") != std::string_view::npos;
    };
    TapRow(1311, "gobtn");
    GameDBManager::Instance().StepFault = nullptr;
    for (int i = 0; i < 12; ++i) h.Step(0.1);  // the count animation runs to its end
    EXPECT_EQ(window_test::Money(), 1000);
    EXPECT_EQ(window_test::Stock(1311), 10);
    EXPECT_EQ(money->text(), "?") << "no count animation of a sum the save never took";
    EXPECT_FALSE(sound->uiSource->clip() && sound->uiSource->clip()->name == "ty_qian");
    EXPECT_EQ(Box(), UIAlertPanel::SaveFailedText + "||确定");
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();

    TapRow(1311, "gobtn");                     // the retry sells: the sum counts up and the money rings
    for (int i = 0; i < 12; ++i) h.Step(0.1);  // the count animation runs to its end
    EXPECT_EQ(window_test::Money(), 1665);
    EXPECT_EQ(money->text(), "1665");
    ASSERT_TRUE(sound->uiSource->clip());
    EXPECT_EQ(sound->uiSource->clip()->name, "ty_qian");
}

TEST_F(MarketWindow, TheTipNamesTheGearBonusAndTheArchways) {
    Wear(ZbType::yifu, 81003);   // 3 %
    Wear(ZbType::yupei, 71002);  // 5 %
    Archways(2);
    window_test::SetStock(1311, 5);
    Open();
    EXPECT_EQ(
        w.Label("tips"),
        "提示：角色装备可以提高集市交易价格，当前涨幅为↑8%\n当前交易税收已降低<color=#aa0000>20</color>%");
    EXPECT_EQ(w.Label(Item(1311) + "desc"), "单价：162");  // 150 x 108 / 100
}

// Everything a row shows, object by object: name, on or off, place, text, picture, whether it presses.
std::string Describe(const GameObject* go) {
    std::string out = go->name() + (go->activeSelf() ? "" : " (off)");
    const engine::Vector3 at = go->transform()->position();
    out += " @" + std::to_string(at.x) + "," + std::to_string(at.y);
    if (auto* text = go->GetComponent<engine::Text>()) out += " \"" + text->text() + "\"";
    if (auto* image = go->GetComponent<engine::Image>())
        out += " sprite " + std::to_string(reinterpret_cast<uintptr_t>(image->sprite().get()));
    if (auto* button = go->GetComponent<engine::Selectable>())
        out += button->interactable() ? " enabled" : " disabled";
    out += "\n";
    for (int i = 0; i < go->childCount(); ++i) out += Describe(go->GetChild(i));
    return out;
}

struct AfterSale {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> stock;
    int32_t raised;  // a row whose amount is raised once before the sale (0: none)
    int32_t sold, adds;
    std::pair<int32_t, int32_t> behind;  // stock changed while the window is open (0: none)
    bool rowKept;                        // the sold row is the same object afterwards
    bool nextDay = false;                // the market day ends while the window is open
};
void PrintTo(const AfterSale& s, std::ostream* os) {
    *os << s.name;
}

class MarketAfterSale : public MarketWindow, public ::testing::WithParamInterface<AfterSale> {
  protected:
    std::string List() {
        std::string out;
        GameObject* list = w.Find(kRows);
        for (int i = 0; i < list->childCount(); ++i) out += Describe(list->GetChild(i));
        return out;
    }
};

// After a sale the list shows exactly what a list built afresh from the warehouse shows.
TEST_P(MarketAfterSale, TheListIsTheOneARebuildGives) {
    const AfterSale& s = GetParam();
    for (auto [id, n] : s.stock) window_test::SetStock(id, n);
    Open();
    if (s.raised) TapRow(s.raised, "btnadd");
    if (s.behind.first) window_test::SetStock(s.behind.first, s.behind.second);
    if (s.nextDay) {
        PassDays(1);
        h.RunFrames(1);
    }
    TapRow(s.sold, "btnadd", s.adds);
    GameObject* row = w.Find(Item(s.sold));
    const int32_t left = window_test::Stock(s.sold) - 5 * (s.adds + 1);
    TapRow(s.sold, "gobtn");
    ASSERT_EQ(window_test::Stock(s.sold), left);
    EXPECT_EQ(w.Find(Item(s.sold)) == row, s.rowKept);
    const std::string afterSale = List();

    w.Get()->ShowList();
    h.RunFrames(1);
    EXPECT_EQ(afterSale, List());
}

INSTANTIATE_TEST_SUITE_P(
    Market, MarketAfterSale,
    ::testing::Values(
        // The other row's raised amount goes back to five, as in a new list.
        AfterSale{"OneOfThreeKeepsEnough", {{1111, 30}, {1311, 20}, {2101, 12}}, 2101, 1311, 0, {}, true},
        AfterSale{"LeavesTooFewToTrade", {{1311, 12}}, 0, 1311, 1, {}, true},
        AfterSale{"SellsTheMiddleRowOut", {{1111, 30}, {1311, 5}, {2101, 12}}, 0, 1311, 0, {}, false},
        AfterSale{"SellsTheLastRowOut", {{1111, 30}, {2101, 10}}, 0, 2101, 1, {}, false},
        // Counts that changed behind the window's back show too; a good that came in is a new row.
        AfterSale{"ACountRoseMeanwhile", {{1111, 30}, {1311, 6}}, 0, 1311, 0, {1111, 90}, true},
        AfterSale{"AGoodCameInMeanwhile", {{1111, 30}, {1311, 20}}, 0, 1311, 0, {1221, 8}, false},
        AfterSale{"AGoodWentOutMeanwhile", {{1111, 30}, {1311, 20}}, 0, 1311, 0, {1111, 0}, true},
        // A row filled on the market day sells after it ended: every row shows the closed market.
        AfterSale{"TheMarketClosedMeanwhile", {{1111, 30}, {1311, 20}}, 1111, 1311, 1, {}, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

using MarketTown = town_test::TownFixture;

// In the running town: harvest the millet, open the market on a market day, sell, and find the money,
// the ledger line and the emptied warehouse.
TEST_F(MarketTown, HarvestThenSellAtTheMarket) {
    StartGameAtDay(2);  // the 3rd of the month
    NewTown();
    SetMoney(1000);
    SetPlot(5, 102, 2);  // millet fields, ready
    Reload();
    Stock(1111, 4);
    TapPlot(5);
    ASSERT_EQ(UICangkuManage::GoodNum(1111), 5);

    window_test::Window<UIJishiPanel> market(h);
    ASSERT_TRUE(market.Open(&UIManager::OnJishiPanel));
    const std::string row = kRows + "/item1111/";
    EXPECT_EQ(market.Label(row + "title"), "桥西草市");
    EXPECT_EQ(market.Label(row + "numLab"), "5/5");
    EXPECT_EQ(market.Label(row + "gobtn/Text"), "20");
    ASSERT_TRUE(market.Tap(row + "gobtn"));
    EXPECT_EQ(Box(), "交易金额：30\n税收：3\n消耗：10\n利润：17\n角色装备加成：↑0%|交易提示|确定");
    EXPECT_EQ(PlayerManage::Qian, 1017);
    EXPECT_EQ(UICangkuManage::GoodNum(1111), 0);
    EXPECT_EQ(market.Find(kRows + "/item1111"), nullptr);
    ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    ASSERT_TRUE(market.Tap("bg/closeBtn"));

    window_test::Window<UIZhangmuPanel> ledger(h);
    ASSERT_TRUE(ledger.Open(&UIManager::OnZhangmuPanel));
    const std::string line = "jiesuanMode/Scroll View/Viewport/Content/item_1/";
    EXPECT_EQ(ledger.Label(line + "nameLab"), "集市:粟 5个");
    EXPECT_EQ(ledger.Label(line + "qianLab"), "<color=#aa0000>+17</color>");
    ASSERT_TRUE(ledger.Tap("bg/closeBtn"));
    window_test::Window<UICangkuPanel> warehouse(h);
    ASSERT_TRUE(warehouse.Open(&UIManager::OnCangkuPanel, cangkuType::def));
    EXPECT_EQ(warehouse.Find("WzMode/Scroll View/Viewport/Content/1111"), nullptr);
    EXPECT_EQ(warehouse.Label("numLab"), "仓库容量：0/40");
}

}  // namespace
}  // namespace shell_test
