/*
 * Works the developer panel by typing and tapping over a running town, and judges each button by
 * the rows it leaves in the save file. The fixture seeds rows for the panel to work on and
 * collects the toasts; small functions turn stored rows into one line of text, and a table of
 * cases compares these texts after the caches are read again. Further tests look at what a tap
 * does to the scene, the warehouse window and the sign-in window. Without
 * RIVERTOWN_DEVELOPER_BUILD a single test takes their place and checks that the panel is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameEngine/GameComponents.h"
#include "GameScript/UI/UIWindow.h"
#include "engine/ui/Widgets.h"

#ifdef RIVERTOWN_DEVELOPER_BUILD

#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanList.h"
#include "Common/DataBase/GameData/TableGuide/TableGuideList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "ConstSystem/CostData.h"
#include "GameEngine/ChangeNotes.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/GMPanel/UIGMPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthManage.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthPanel.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace town_test {
namespace {

// Has no behaviour of its own: ChangeNotes::Subscribe is given a component along with the
// callback, and this one stands in for a window.
class TipWatch : public engine::Component {};

// The panel over a running town whose save holds a few rows of every kind the panel works on.
class GMPanel : public TownFixture {
  protected:
    // The rows are seeded before the subscription is made, so toasts raised while the town is
    // prepared do not reach tips.
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
        SetMoney(1000, 10);
        Seed();
        watch = engine::GameObject::Create("tipWatch")->AddComponent<TipWatch>();
        ChangeNotes::Subscribe<TipAsked>(watch, [this](const TipAsked& n) { tips.push_back(n.text); });
    }
    void TearDown() override {
        // The callback writes into this fixture's tips, so the component it was subscribed with
        // goes before the town is torn down.
        engine::Object::Destroy(watch->gameObject());
        TownFixture::TearDown();
    }

    // This helper and the two after it write a row straight into the save, so Seed can set up
    // states without playing the game up to them.
    static void Jianzhu(int32_t id, int32_t jzid, const std::string& time, int32_t lv, int32_t num) {
        auto r = std::make_shared<TableJianzhuData>();
        r->id = id;
        r->jzid = jzid;
        r->jztime = time;
        r->lv = lv;
        r->num = num;
        r->SaveData();
    }
    static void Basedata(int32_t id, int32_t intval, const std::string& strval) {
        auto r = std::make_shared<TableBasedataData>();
        r->ID = id;
        r->intval = intval;
        r->strval = strval;
        r->SaveData();
    }
    static void Renwuzhu(int32_t id, int32_t rwid, int32_t ing, int32_t state) {
        auto r = std::make_shared<TableRenwuzhuData>();
        r->id = id;
        r->rwid = rwid;
        r->ing = ing;
        r->state = state;
        r->SaveData();
    }
    // The seeded values differ from what the buttons write, so a button that does nothing cannot
    // pass: row 808 starts with num 3 because the coins case expects 0, and row 8001 with level 3
    // and num 4 because the caravan case expects 1 and 1.
    void Seed() {
        Jianzhu(5, 1, "100", 1, 0);       // a tree
        Jianzhu(808, 2051, "200", 1, 3);  // the money tree, coins taken
        Jianzhu(809, 2061, "300", 2, 2);  // the pagoda
        Jianzhu(8001, 5001, "", 3, 4);    // the caravan
        Basedata(1013, 1, "");            // first-recharge counter
        Basedata(2001, 5, "old");
        Basedata(10101, 7, "20261201");  // grass made today
        Basedata(10102, 2, "20261201");
        Basedata(20101, 90, "");  // grass made in all
        SetStamp(5, "1");
        SetStamp(8, "10010203");
        // Two rows share task 1101 and one has 1102. Restarting 1101 must turn both of its rows
        // into ing 0 and state 1 and leave 1102 at ing 3 and state 0.
        Renwuzhu(0, 1101, 5, 2);
        Renwuzhu(1, 1102, 3, 0);
        Renwuzhu(2, 1101, 1, 3);
        UIRenwuManage::CreatData();
        Hire(1, 901, 1);
        UIZhangmuManage::ZhangmuAdd("测试", 1, 50, 1, ZhangmuType::other);
        OpenLoan();
        PlayerManage::GuideCreat();
    }

    // Every stored row of the save, as the file holds it.
    static std::string SaveText() {
        std::string out;
        // A table missing from this list would escape the check that a bad input changes nothing,
        // so a new table of the save belongs here too.
        for (const char* t : {"basedata", "cangku", "chengjiu", "daikuan", "guide", "jianzhu", "jiaoyi",
                              "jingshang", "juese", "laoli", "play", "qdmonth", "renwu", "renwuzhu",
                              "shengchan", "timesave", "userinfo", "zhangmu"}) {
            // The query asks for no order, so two texts of the same save may list their rows
            // differently; Changed compares them as sets of lines for that reason.
            DataReader r = GameDBManager::Instance().ExecuteCMD(std::string("SELECT * FROM table_") + t);
            while (r.Read()) {
                out += t;
                for (int i = 0; i < r.FieldCount(); ++i) {
                    out += '|';
                    // NULL is written out, so a column that turns from NULL into an empty string
                    // shows up as a change.
                    out += r.IsDBNull(i) ? "NULL" : r.GetString(i);
                }
                out += "\n";
            }
        }
        return out;
    }
    // The caches read again from the file. The player's values are left as they are: a load would also
    // make the rows it misses again (the stamp rows), and the cases look at what the file holds.
    static void LoadSave() { ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt()); }
    // The lines that one save text has and the other has not, marked "-" (before) and "+" (after).
    static std::string Changed(const std::string& before, const std::string& after) {
        auto lines = [](const std::string& text) {
            std::multiset<std::string> out;
            size_t at = 0;
            // Cuts at each newline and drops whatever follows the last one; nothing is lost, as
            // SaveText ends each row with a newline.
            for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
                out.insert(text.substr(at, nl - at));
            return out;
        };
        const auto a = lines(before), b = lines(after);
        std::string out;
        // A changed row shows up twice: when its money goes from 1000 to 1500, the old line is
        // listed with "-" and the new one with "+". An added or deleted row gives one line, and an
        // empty result means that no such difference was found.
        for (const auto& l : a)
            if (!b.count(l)) out += "-" + l + "\n";
        for (const auto& l : b)
            if (!a.count(l)) out += "+" + l + "\n";
        return out;
    }

    // The dock's stored orders and its cycle's start, against now.
    std::string DockRows() const {
        auto r = TableJiaoyiList::GetItemById(1);
        if (!r) return "no row";
        const bool orders = !std::string(r->item1).empty();
        const int64_t ago = Now() - std::stoll(std::string(r->startime));
        // The start time is expected one JIAOYI_BackTime in the past. Up to 2 more are allowed,
        // since the clock may move on between the tap and this reading.
        const bool tripAgo = ago >= CostData::JIAOYI_BackTime && ago <= CostData::JIAOYI_BackTime + 2;
        // Outside that range the real difference is printed, so a failed comparison shows how far
        // off the start was.
        return std::string(orders ? "orders" : "no orders") +
               (tripAgo ? ", a trip ago" : ", " + std::to_string(ago));
    }

    engine::Ref<TipWatch> watch;
    std::vector<std::string> tips;
};

// The stored rows that a case is about, read from the caches after a load.
std::string PlayRows() {
    // The values come from different places: reputation through ShengwangGet, silver from its
    // base-data row and the rest from the play row. One text for all of them also shows when a
    // button changes a value that is not its own.
    auto p = PlayerManage::GetPlayDb();
    return std::to_string(p->qian) + " fz" + std::to_string(p->qianfz) + " sw" +
           std::to_string(PlayerManage::ShengwangGet()) + " td" + std::to_string(p->nongtian) + " fangzi" +
           std::to_string(p->fangzi) + " yz" +
           std::to_string(PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval);
}
// Each row reads id:jztime:lv:num. An empty time leaves two colons together, as in "8001::3:4",
// and a deleted row is left out, which is how the case that deletes row 5 is checked.
std::string JianzhuRows() {
    std::string out;
    for (int32_t id : {5, 808, 809, 8001})
        if (auto r = TableJianzhuList::GetItemById(id))
            out += std::to_string(id) + ":" + std::string(r->jztime) + ":" + std::to_string(r->lv) + ":" +
                   std::to_string(r->num) + " ";
    return out;
}
// Each row reads id:intval:strval. The fixed list of ids keeps the order steady and leaves out the
// other base-data rows of the town, such as the one that holds the silver.
std::string BasedataRows() {
    std::string out;
    for (int32_t id : {1013, 2001, 10101, 10102, 20101})
        if (auto r = TableBasedataList::GetItemById(id))
            out += std::to_string(id) + ":" + std::to_string(r->intval) + ":" + std::string(r->strval) + " ";
    return out;
}
// A row with an empty value still prints "8: ", while a deleted row prints nothing. That separates
// the caravan button, which blanks row 8, from the year-end button, which removes row 5.
std::string TimesaveRows() {
    std::string out;
    for (int32_t id : {5, 8})
        if (auto r = TableTimesaveList::GetItemById(id))
            out += std::to_string(id) + ":" + std::string(r->timevalue) + " ";
    return out;
}
std::string RenwuzhuRows() {
    std::string out;
    auto rows = TableRenwuzhuList::GetAllItems();
    // Sorted by id, as the expected texts rely on that order and the cache's own order is not
    // relied on. An empty table gives an empty text, which is what the case that deletes the
    // main-line rows expects.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    for (const auto& r : rows)
        out += std::to_string(r->id) + ":" + std::to_string(r->rwid) + ":" + std::to_string(r->ing) + ":" +
               std::to_string(r->state) + " ";
    return out;
}
std::string StockRows() {
    // The goods case adds 12 and expects exactly 12, so the seeded town must hold none of goods
    // 1131.
    return std::to_string(UICangkuManage::GoodNum(1131));
}
// Table sizes in one text, so a button that empties a table it should leave alone is noticed:
// "labourers" may turn laoli1 into laoli0 and nothing else. The state of daily task 1 reads -1
// when the row does not exist, which keeps it apart from a real state 0.
std::string CountsRows() {
    return "laoli" + std::to_string(TableLaoliList::GetAllItems().size()) + " zhangmu" +
           std::to_string(TableZhangmuList::GetAllItems().size()) + " daikuan" +
           std::to_string(TableDaikuanList::GetAllItems().size()) + " guide" +
           std::to_string(TableGuideList::GetAllItems().size()) + " qdmonth" +
           std::to_string(TableQdmonthList::GetAllItems().size()) + " renwu1 state" +
           std::to_string(TableRenwuList::GetItemById(1) ? TableRenwuList::GetItemById(1)->state.Get() : -1);
}
// One digit for each guide row, so "1" means a single row with state 1.
std::string GuideRows() {
    std::string out;
    for (const auto& r : TableGuideList::GetAllItems()) out += std::to_string(r->state);
    return out;
}
// Plot rows as "id:tdlock:type" for the first three plots, and how many rows there are.
std::string PlotsRows() {
    std::string out = std::to_string(TableShengchanList::GetAllItems().size()) + " rows";
    for (int32_t id : {1, 2, 3})
        if (auto r = TableShengchanList::GetItemById(id))
            out += ' ' + std::to_string(id) + ":" + std::to_string(r->tdlock) + ":" + std::to_string(r->type);
    return out;
}

// One tap on the panel: what is typed, which button is pressed, and what must be seen afterwards
// on the screen and in the save.
struct Case {
    const char* what;
    const char *ck, *ckNum, *sz;  // the three fields as typed
    const char* button;
    std::vector<std::string> tips;        // the toasts the tap shows
    std::function<std::string()> stored;  // empty: the save stays as it was, row for row
    std::string expected;
};

// Each operation once with what it changes, read from the file again, and the bad inputs beside it.
TEST_F(GMPanel, EachOperationChangesItsStoredRowsAndABadInputChangesNothing) {
    const std::string before = PlayRows();
    // Pins the start that the first cases are reckoned from: 1000 + 500 is the 1500 of the money
    // case, and reputation 10 - 4 is the 6 after a negative amount.
    EXPECT_EQ(before, "1000 fz0 sw10 td1 fangzi1 yz10");
    // The cases run on one save and build on each other, so their order matters. The 1500 of the
    // first case stays in the play texts that follow, and "money-tree text, no row" works only
    // because row 2001 was deleted before it. A case added, moved or removed may change the
    // expected texts after it. Cases without a stored function include valid taps too, such as the
    // review box, that must leave the save alone.
    const Case cases[] = {
        {"money", "", "", "500", "szQianAddBtn", {}, PlayRows, "1500 fz0 sw10 td1 fangzi1 yz10"},
        {"money, not a number", "", "", "5a", "szQianAddBtn", {}, {}, ""},
        {"money, blank", "", "", "", "szQianAddBtn", {}, {}, ""},
        {"money, hex", "", "", "0x10", "szQianAddBtn", {}, {}, ""},
        {"debt", "", "", "300", "szQianFzBtn", {}, PlayRows, "1500 fz300 sw10 td1 fangzi1 yz10"},
        {"reputation", "", "", "-4", "szShengwangAdd", {}, PlayRows, "1500 fz300 sw6 td1 fangzi1 yz10"},
        {"silver", "", "", "20", "szYinziAdd", {}, PlayRows, "1500 fz300 sw6 td1 fangzi1 yz30"},
        {"plots", "", "", "3", "szTiandiNumSet", {}, PlayRows, "1500 fz300 sw6 td3 fangzi1 yz30"},
        {"plots, 10", "", "", "10", "szTiandiNumSet", {}, {}, ""},
        {"plots, 0", "", "", "0", "szTiandiNumSet", {}, {}, ""},
        {"house level in memory", "", "", "3", "szFangziLv", {}, PlayRows, "1500 fz300 sw6 td3 fangzi1 yz30"},
        {"house level 10", "", "", "10", "szFangziLv", {}, {}, ""},
        {"goods", "1131", "12", "", "ckGoodAdd", {"获得新物品 大米"}, StockRows, "12"},
        {"goods, count not a number", "1131", "1 2", "", "ckGoodAdd", {}, {}, ""},
        {"building time",
         "5",
         "1700000123",
         "",
         "sqlJianzhuTimeSet",
         {},
         JianzhuRows,
         "5:1700000123:1:0 808:200:1:3 809:300:2:2 8001::3:4 "},
        {"building time, no id", "", "1700000123", "", "sqlJianzhuTimeSet", {"请设置表ID"}, {}, ""},
        {"building time, no time", "5", "", "", "sqlJianzhuTimeSet", {"请设置表时间"}, {}, ""},
        {"building time, not a time", "5", "abc", "", "sqlJianzhuTimeSet", {}, {}, ""},
        {"building time, no such row", "77", "1700000123", "", "sqlJianzhuTimeSet", {}, {}, ""},
        {"main-line task started again",
         "",
         "",
         "1101",
         "szRenwuzhu",
         {},
         RenwuzhuRows,
         "0:1101:0:1 1:1102:3:0 2:1101:0:1 "},
        {"money-tree text",
         "",
         "",
         "20261228",
         "szYaoqianTime",
         {"摇钱树时间设置为：20261228"},
         BasedataRows,
         "1013:1: 2001:0:20261228 10101:7:20261201 10102:2:20261201 20101:90: "},
        {"day of production",
         "",
         "",
         "20261227",
         "szEverydayTime",
         {},
         BasedataRows,
         "1013:1: 2001:0:20261228 10101:7:20261227 10102:2:20261227 20101:90: "},
        {"day of production, seven digits", "", "", "2026122", "szEverydayTime", {}, {}, ""},
        {"counter 1009 names none", "", "", "1009", "szShouchong", {}, {}, ""},
        {"first-recharge counter",
         "",
         "",
         "1013",
         "szShouchong",
         {},
         BasedataRows,
         "1013:0: 2001:0:20261228 10101:7:20261227 10102:2:20261227 20101:90: "},
        {"delete a building row, no id", "", "", "", "szJianzhuClear", {"请输入表的ID"}, {}, ""},
        {"delete a building row, no such row", "", "", "77", "szJianzhuClear", {}, {}, ""},
        {"delete a building row",
         "",
         "",
         "5",
         "szJianzhuClear",
         {},
         JianzhuRows,
         "808:200:1:3 809:300:2:2 8001::3:4 "},
        {"delete a base-data row, not a number", "", "", "x", "szBasedataClear", {}, {}, ""},
        {"delete a base-data row",
         "",
         "",
         "2001",
         "szBasedataClear",
         {},
         BasedataRows,
         "1013:0: 10101:7:20261227 10102:2:20261227 20101:90: "},
        {"money-tree text, no row", "", "", "20261228", "szYaoqianTime", {}, {}, ""},
        {"coins collectable again",
         "",
         "",
         "",
         "ReJianzhuLingquTime",
         {},
         JianzhuRows,
         "808:200:1:0 809:300:2:0 8001::3:4 "},
        {"caravan back to level 1",
         "",
         "",
         "",
         "ReMaduiLvnum",
         {},
         JianzhuRows,
         "808:200:1:0 809:300:2:0 8001::1:1 "},
        {"caravan sale time", "", "", "", "ReMaduiTime", {}, TimesaveRows, "5:1 8: "},
        {"year-end settlement", "", "", "", "ReFushuiYear", {}, TimesaveRows, "8: "},
        {"year-end settlement, no row", "", "", "", "ReFushuiYear", {}, {}, ""},
        {"daily production rows", "", "", "", "ReEveryDayShengchan", {}, BasedataRows, "1013:0: 20101:90: "},
        {"daily task 1 started",
         "",
         "",
         "",
         "RenwuIngState",
         {},
         CountsRows,
         "laoli1 zhangmu1 daikuan1 guide1 qdmonth33 renwu1 state1"},
        {"labourers",
         "",
         "",
         "",
         "delLaoli",
         {"已清除所有劳力"},
         CountsRows,
         "laoli0 zhangmu1 daikuan1 guide1 qdmonth33 renwu1 state1"},
        {"ledger and loan",
         "",
         "",
         "",
         "delZhangmu",
         {},
         CountsRows,
         "laoli0 zhangmu0 daikuan0 guide1 qdmonth33 renwu1 state1"},
        {"guide",
         "",
         "",
         "",
         "ReGuideData",
         {},
         CountsRows,
         "laoli0 zhangmu0 daikuan0 guide0 qdmonth33 renwu1 state1"},
        {"guide finished", "", "", "", "GuideFinsh", {"完成新手引导"}, GuideRows, "1"},
        {"sign-in month",
         "",
         "",
         "",
         "ReQdmonth",
         {},
         CountsRows,
         "laoli0 zhangmu0 daikuan0 guide1 qdmonth0 renwu1 state1"},
        {"daily tasks drawn again",
         "",
         "",
         "",
         "ReRenwu",
         {},
         CountsRows,
         "laoli0 zhangmu0 daikuan0 guide1 qdmonth0 renwu1 state0"},
        {"main-line rows", "", "", "", "ReRenwuzhu", {}, RenwuzhuRows, ""},
        {"dock orders drawn, the ship in port",
         "",
         "",
         "",
         "JiaoyiNeedGood",
         {},
         [this] { return DockRows(); },
         "orders, a trip ago"},
        {"plots", "", "", "", "scClearAll", {}, PlotsRows, "52 rows 1:2:101 2:1:0 3:0:0"},
        {"review box", "", "", "", "haoPing", {}, {}, ""},
    };
    // These buttons hide the panel as part of their work; after a tap on a button not named here
    // the panel must still be shown.
    const std::set<std::string> kHides = {"scClearAll", "delLaoli", "delZhangmu"};
    window_test::Window<UIGMPanel> w(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The panel stays open from case to case and is opened again only when the one before has
        // hidden it.
        if (!w.Shown()) {
            ASSERT_TRUE(w.Open(&UIManager::OnGMPanel));
        }
        for (auto [field, text] : {std::pair{"ckInput", c.ck}, {"ckNumInput", c.ckNum}, {"szInput", c.sz}}) {
            // The fields keep their text between taps and even while the panel is hidden, so each
            // is emptied first; otherwise the number of an earlier case would stand in for a blank
            // input.
            w.Find(field)->GetComponent<engine::InputField>()->SetText("");
            if (*text) {
                ASSERT_TRUE(h.Type(w.Root() + "/" + field, text)) << h.TapMiss();
            }
        }
        // Taken after the typing and right before the tap, so any difference comes from the tap
        // alone. The toasts are cleared at the same point for the same reason.
        const std::string save = SaveText();
        tips.clear();
        w.Tap(c.button);
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(w.Shown(), !kHides.count(c.button));
        if (!c.stored) {
            // The comparison takes in all tables listed in SaveText, so an input that is refused
            // may not write anywhere else either.
            EXPECT_EQ(Changed(save, SaveText()), "");
            continue;
        }
        // Without this the texts could come from values that the button changed in the caches but
        // did not write to the file.
        LoadSave();
        EXPECT_EQ(c.stored(), c.expected);
    }
    // Left behind by the year-end case in the loop above.
    EXPECT_TRUE(h.ConsoleContains(">>> 删除赋税时间存储"));
    // The review case has to stay last in the table, since its box is the one still open here.
    EXPECT_EQ(Dialog(), "请对我们的游戏5星好评，还可免费领取50声望哦！|奖励|前往");
}

// Level 3 shows the house of level 3 until the next load reads the saved level again.
TEST_F(GMPanel, TheHouseLevelHoldsOnlyUntilTheNextLoad) {
    window_test::Window<UIGMPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnGMPanel));
    ASSERT_TRUE(h.Type(w.Root() + "/szInput", "3"));
    w.Tap("szFangziLv");
    h.RunFrames(3);  // the model loads in the background
    EXPECT_EQ(PlayerManage::Fangzi, 3);
    engine::GameObject* home = h.Find("SceneManage/JianzhuMode/home");
    ASSERT_TRUE(home && home->childCount() > 0);
    // The model put in by the tap is expected as the last child of home, so the test looks at the
    // end of the list.
    EXPECT_EQ(home->GetChild(home->childCount() - 1)->name(), "home_3");
    // The level in use is 3 while the play row still holds 1; this gap is what makes the change
    // temporary.
    EXPECT_EQ(PlayerManage::GetPlayDb()->fangzi, 1);
    // Both calls are needed: LoadSave reads the caches from the file but leaves the player's
    // values alone, and InitData then sets them again.
    LoadSave();
    PlayerManage::InitData();
    EXPECT_EQ(PlayerManage::Fangzi, 1);
}

// The warehouse window hides when closed; goods added meanwhile are in its list already.
TEST_F(GMPanel, GoodsAddedShowInTheWarehouseList) {
    window_test::Window<UICangkuPanel> store(h);
    ASSERT_TRUE(store.Open(&UIManager::OnCangkuPanel, cangkuType::def));
    store.Tap("bg/closeBtn");
    // Makes sure that the closed window still exists, since its list is read below without opening
    // it again.
    ASSERT_TRUE(store.Get());
    window_test::Window<UIGMPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnGMPanel));
    ASSERT_TRUE(h.Type(w.Root() + "/ckInput", "1131"));
    ASSERT_TRUE(h.Type(w.Root() + "/ckNumInput", "5"));
    w.Tap("ckGoodAdd");
    EXPECT_EQ(store.Rows("WzMode/Scroll View/Viewport/Content"), std::vector<std::string>{"1131"});
    // The count must be exactly the 5 typed, so the warehouse has to start without goods 1131.
    EXPECT_EQ(store.Label("WzMode/Scroll View/Viewport/Content/1131/countLab"), "5");
}

// Hiding the panel must not reset it: the 42 typed before closing is still in the field after the
// next opening. The table of cases above empties its fields for this reason.
TEST_F(GMPanel, ClosingHidesAndKeepsTheFields) {
    window_test::Window<UIGMPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnGMPanel));
    ASSERT_TRUE(h.Type(w.Root() + "/szInput", "42"));
    w.Tap("ckCloseBtn");
    EXPECT_FALSE(w.Shown());
    ASSERT_TRUE(w.Open(&UIManager::OnGMPanel));
    EXPECT_TRUE(w.Shown());
    EXPECT_EQ(w.Find("szInput")->GetComponent<engine::InputField>()->text(), "42");
}

// Played by taps from the main screen: money added through the panel, then the sign-in month cleared.
TEST_F(GMPanel, FromTheMainScreenAddMoneyAndClearTheSignInMonth) {
    const std::string main = "Canvas/UIMainPanel/";
    window_test::Window<UIGMPanel> w(h);
    // Open takes a callable here, so the panel comes up through the button a player would press
    // and not through a direct call to UIManager.
    ASSERT_TRUE(w.Open([&] { ASSERT_TRUE(h.Tap(main + "topMode/gmBtn")) << h.TapMiss(); }));
    ASSERT_TRUE(h.Type(w.Root() + "/szInput", "2500"));
    w.Tap("szQianAddBtn");
    h.RunSeconds(2);  // the money label counts up
    // The town starts with 1000, so adding 2500 must end the count at 3500.
    EXPECT_EQ(h.LabelText(main + "topMode/qian/qianLab"), "3500");
    w.Tap("ckCloseBtn");
    // The label shows only the running value; reading the caches again proves that the 3500 also
    // reached the file.
    LoadSave();
    EXPECT_EQ(window_test::Money(), 3500);

    // Today claimed in the sign-in window.
    window_test::Window<UIQdmonthPanel> qd(h);
    ASSERT_TRUE(qd.Open([&] { ASSERT_TRUE(h.Tap(main + "topMode/iconList/qdmonthBtn")) << h.TapMiss(); }));
    // The last two digits are taken as the day of the month, while the cells are numbered from 0:
    // on day 28 the cell is "item_27".
    const int32_t today = GameManage::GetTodayTureInt() % 100;
    const std::string cell = "Scroll View/Viewport/Content/item_" + std::to_string(today - 1) + "/";
    qd.Tap(cell + "iconbg");
    EXPECT_TRUE(qd.Shown(cell + "fin"));
    EXPECT_EQ(qd.Label("DownObj/qdnumLab"), "1");
    // The claim raises a box over the window. It is closed first, so that the tap on the close
    // button reaches the window underneath.
    ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    h.RunFrames(1);
    qd.Tap("bg/closeBtn");

    ASSERT_TRUE(w.Open([&] { ASSERT_TRUE(h.Tap(main + "topMode/gmBtn")) << h.TapMiss(); }));
    w.Tap("ReQdmonth");
    w.Tap("ckCloseBtn");
    LoadSave();
    // Read after a load, so the rows are gone from the file and not just from the cache.
    EXPECT_TRUE(TableQdmonthList::GetAllItems().empty());

    // The next opening draws the month again, nothing claimed.
    ASSERT_TRUE(qd.Open([&] { ASSERT_TRUE(h.Tap(main + "topMode/iconList/qdmonthBtn")) << h.TapMiss(); }));
    EXPECT_FALSE(qd.Shown(cell + "fin"));
    // The cell must accept a press again; a missing "fin" mark alone would not show that today can
    // be claimed once more.
    EXPECT_TRUE(qd.Enabled(cell + "iconbg"));
    EXPECT_EQ(qd.Label("DownObj/qdnumLab"), "0");
    EXPECT_EQ(UIQdmonthManage::LinquNumAll(), 0);
}

}  // namespace
}  // namespace town_test

#else

namespace {

// Release builds carry no developer panel: no window, no button call, no asset.
TEST(GMPanelAbsent, NoWindowNoCallsNoAsset) {
    // The registration runs first, so the names are looked up after the game has added its own;
    // before that, finding nothing would prove little.
    RegisterGameComponents();
    for (const UIWindow::Entry& e : UIWindow::All()) EXPECT_NE(e.type, "UIGMPanel");
    // Calls are looked up as "UIGMPanel." followed by the button's name. A button added to the
    // panel needs its name here too, or its call would go unchecked.
    for (const char* op : {"PanelOpen",
                           "Hide",
                           "ckCloseBtn",
                           "ckGoodAdd",
                           "sqlJianzhuTimeSet",
                           "szQianAddBtn",
                           "szQianFzBtn",
                           "szShengwangAdd",
                           "szYinziAdd",
                           "szTiandiNumSet",
                           "szFangziLv",
                           "szRenwuzhu",
                           "szYaoqianTime",
                           "szEverydayTime",
                           "szShouchong",
                           "szJianzhuClear",
                           "szBasedataClear",
                           "scClearAll",
                           "delLaoli",
                           "delZhangmu",
                           "haoPing",
                           "ReGuideData",
                           "GuideFinsh",
                           "JiaoyiNeedGood",
                           "RenwuIngState",
                           "ReRenwu",
                           "ReFushuiYear",
                           "ReQdmonth",
                           "ReMaduiTime",
                           "ReMaduiLvnum",
                           "ReJianzhuLingquTime",
                           "ReEveryDayShengchan",
                           "ReRenwuzhu"})
        EXPECT_FALSE(engine::UIMethods::Has(std::string("UIGMPanel.") + op)) << op;
    // The layout is checked on disk apart from the code, since a build could leave out the class
    // and still ship the file.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(RIVERTOWN_ASSET_DIR) / "GUI/UIGMPanel.json"));
}

}  // namespace

#endif
