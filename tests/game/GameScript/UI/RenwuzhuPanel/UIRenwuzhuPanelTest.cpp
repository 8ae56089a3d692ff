// The main line: its rules by table, and the main-line window played by taps: the open rule from a new
// game to the last claim, the polls of each kind of task, the hand-in and its shortages, the rewards
// and their text, a claim the warehouse or the money cannot take, and a second claim.
#include "GameScript/UI/RenwuzhuPanel/UIRenwuzhuPanel.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Common/DataBase/ConfigData/BaseRenwuzhu/BaseRenwuzhuList.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/game/ProgressFixture.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace shell_test {
namespace {

using window_test::Money;
using window_test::SetMoney;
using window_test::SetStock;
using window_test::Stock;

const std::string kList = "ListRw/Viewport/Content";

std::string Row(int32_t id) {
    return kList + "/rwz" + std::to_string(id) + "/";
}
std::string Red(const std::string& s) {
    return "<color=#aa0000>" + s + "</color>";
}
int32_t Silver() {
    return PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval;
}

TEST(MainLineRules, RewardsTheirTextAndWhatTheWarehouseTakes) {
    OpenConfig();
    struct Case {
        const char* jl;
        std::vector<RwzReward> rewards;
        std::string text;
    };
    const Case cases[] = {
        {"9996,500;9997,3;", {{9996, 500}, {9997, 3}}, "铜钱×500 银子×3 "},
        {"9998,30;1131,10;", {{9998, 30}, {1131, 10}}, "声望×30 大米×10"},
        {"", {}, ""},
        // Counts or ids of 0 or less, a good the configuration does not know, an item that does not read.
        {"9996,0;0,5;4242,5;abc;9997,2", {{9997, 2}}, "银子×2 "},
    };
    for (const Case& c : cases) {
        const auto rewards = UIRenwuZhuManage::Rewards(c.jl);
        EXPECT_EQ(rewards, c.rewards) << c.jl;
        EXPECT_EQ(UIRenwuZhuManage::RewardText(rewards), c.text) << c.jl;
    }
    struct Store {
        int32_t fill, handedIn;
        const char* jl;
        bool takes;
    };
    const Store stores[] = {
        {500, 0, "1131,10;", true},   // not above 500: taken
        {501, 0, "1131,10;", false},  // above 500
        {520, 20, "1131,10;", true},  // what is handed in leaves first
        {521, 20, "1131,10;", false},
        {900, 0, "9996,10;9998,5;", true},   // money and reputation need no room
        {495, 0, "1131,10;1151,1;", false},  // the first good fills it past 500 for the second
        {501, 0, "71001,1;", false},         // equipment is refused by the warehouse's fill too
    };
    for (const Store& s : stores)
        EXPECT_EQ(UIRenwuZhuManage::StoreTakes(UIRenwuZhuManage::Rewards(s.jl), s.fill, s.handedIn), s.takes)
            << s.fill << " " << s.handedIn << " " << s.jl;
    ConfigDBManager::Instance().Disconnect();
}

class MainLine : public ProgressFixture {
  protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        sound = engine::GameObject::Create("Main Camera")->AddComponent<SoundManager>();
        SetMoney(0);
        window_test::SetReputation(0);
        PlayerManage::YinziAdd(-Silver());
    }
    // Every task before `id` claimed, as the chain would have it.
    static void ClaimedBefore(int32_t id) {
        for (const auto& task : BaseRenwuzhuList::GetAllItems()) {
            if (task->id == id) return;
            SetRow(task->id, 1, 3);
        }
    }
    static void SetRow(int32_t id, int32_t ing, int32_t state) {
        auto row = UIRenwuZhuManage::CreatData(id);
        row->ing = ing;
        row->state = state;
        row->SaveData();
    }
    static std::shared_ptr<TableRenwuzhuData> Task(int32_t id) { return UIRenwuZhuManage::CreatData(id); }
    // The main-line button on the main screen: "title|ready" or "hidden".
    std::string Strip() const {
        if (!h.Find(kMain + "downMode/renwuzhuBtn")->activeSelf()) return "hidden";
        return h.LabelText(kMain + "downMode/renwuzhuBtn/rwzhuLab") +
               (h.Find(kMain + "downMode/renwuzhuBtn/tip")->activeSelf() ? "|ready" : "|");
    }
    void Open() { ASSERT_TRUE(w.Open(&UIManager::OnRenwuzhuPanel)); }
    void Reopen() {
        w.Tap("bg/close");
        ASSERT_FALSE(w.Get());
        Open();
    }
    // The row's state as the player sees it: its progress label, "claim" with the button, "fin".
    std::string Shows(int32_t id) const {
        const std::string r = Row(id);
        if (w.Shown(r + "fin"))
            return w.Shown(r + "ing") || w.Shown(r + "lingquBtn") ? "fin and more" : "fin";
        std::string out = w.Shown(r + "ing") ? w.Label(r + "ing/ingLab") : "";
        if (w.Shown(r + "lingquBtn")) out += " claim";
        return out;
    }
    std::string UiSound() const { return sound->uiSource->clip() ? sound->uiSource->clip()->name : ""; }
    static void Wear(int32_t goodid) {
        for (const auto& row : TableCangkuList::GetAllItems())
            if (row->goodid == goodid) UIJueseManage::ZbSave(7, row->id);
    }

    SoundManager* sound = nullptr;
    window_test::Window<UIRenwuzhuPanel> w{h};
};

TEST_F(MainLine, ANewGameShowsTheBridgeAloneAndItsClaimOpensTheNext) {
    UIRenwuZhuManage::RenwuTipMb();
    EXPECT_EQ(Strip(), "修建木桥|");
    EXPECT_FALSE(UIRenwuZhuManage::IsFinAll);
    Open();
    EXPECT_EQ(w.Rows(kList), std::vector<std::string>{"rwz1101"});
    EXPECT_EQ(w.Label(Row(1101) + "tit"), "修建木桥");
    EXPECT_EQ(w.Label(Row(1101) + "desc"),
              "　镇口小河阻断了商路，在河上修建一座" + Red("木桥") + "，商船便能早些返航。");
    EXPECT_EQ(w.Rows(Row(1101) + "jlls"), (std::vector<std::string>{"jl9996", "jl9998"}));
    EXPECT_EQ(w.Label(Row(1101) + "jlls/jl9996/Text"), "2000");
    EXPECT_FALSE(w.Shown(Row(1101) + "line"));  // the first row has no line above it
    EXPECT_EQ(Shows(1101), "0/1");
    EXPECT_EQ(Task(1101)->state, 1);  // drawn once: started
    EXPECT_FALSE(std::string(Task(1101)->startime).empty());

    // The bridge's achievement counts for it at the next drawing.
    UIChengjiuManage::IngUpdate(ChengjiuId::gdqiao, 1);
    Reopen();
    EXPECT_EQ(Shows(1101), "1/1 claim");
    EXPECT_EQ(Task(1101)->state, 2);
    w.Tap(Row(1101) + "lingquBtn");
    EXPECT_EQ(Money(), 2000);
    EXPECT_EQ(PlayerManage::ShengwangGet(), 30);
    EXPECT_EQ(Box(), "完成主线任务，获得奖励：\n" + Red("铜钱×2000 声望×30 ") + "||确定");
    EXPECT_EQ(UiSound(), "ui_chengjiu");
    EXPECT_EQ(Task(1101)->state, 3);
    EXPECT_EQ(w.Rows(kList), std::vector<std::string>{"rwz1102"});
    EXPECT_EQ(Strip(), "种植青菜|");

    // A second claim of the same task pays nothing.
    CloseBox();
    w.Get()->OnEventItemzhu(1101);
    EXPECT_EQ(Money(), 2000);
    EXPECT_EQ(Box(), "");
}

TEST_F(MainLine, AHandInOfTwentyWithTwentyTwoHeldAndNineteenAtTheClaim) {
    ClaimedBefore(1102);
    SetStock(1121, 22);
    Open();
    EXPECT_EQ(w.Rows(kList), std::vector<std::string>{"rwz1102"});
    EXPECT_EQ(Shows(1102), "22/20 claim");
    // Three sold while the window was open: the claim checks the warehouse again.
    SetStock(1121, 19);
    w.Tap(Row(1102) + "lingquBtn");
    EXPECT_EQ(Box(), "所需要的物品数量不足||确定");
    EXPECT_EQ(Stock(1121), 19);
    EXPECT_EQ(Money(), 0);
    EXPECT_NE(Task(1102)->state, 3);
    EXPECT_EQ(Shows(1102), "19/20");  // redrawn with the stock there is
    CloseBox();

    SetStock(1121, 22);
    Reopen();
    w.Tap(Row(1102) + "lingquBtn");
    EXPECT_EQ(Stock(1121), 2);
    EXPECT_EQ(Stock(1131), 10);
    EXPECT_EQ(Money(), 2500);
    EXPECT_EQ(PlayerManage::ShengwangGet(), 40);
    EXPECT_EQ(Box(), "完成主线任务，获得奖励：\n" + Red("铜钱×2500 声望×40 大米×10") + "||确定");
    EXPECT_EQ(w.Rows(kList), std::vector<std::string>{"rwz1103"});
}

TEST_F(MainLine, MoneyAndSilverRewardsArePaidAndListed) {
    BaseRenwuzhuList::GetItemById(1101)->jl = "9996,500;9997,3;";
    UIChengjiuManage::IngUpdate(ChengjiuId::gdqiao, 1);
    Open();
    EXPECT_EQ(w.Rows(Row(1101) + "jlls"), (std::vector<std::string>{"jl9996", "jl9997"}));
    w.Tap(Row(1101) + "lingquBtn");
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(Silver(), 3);
    EXPECT_EQ(Box(), "完成主线任务，获得奖励：\n<color=#aa0000>铜钱×500 银子×3 </color>||确定");
}

TEST_F(MainLine, EachKindOfTaskIsPolledWhenDrawn) {
    // Field hands hired: the hiring task reads them (porters do not count).
    ClaimedBefore(1103);
    LaoliManage::RenAdd(901);
    LaoliManage::RenAdd(951);
    Open();
    EXPECT_EQ(Shows(1103), "1/2");
    LaoliManage::RenAdd(902);
    Reopen();
    EXPECT_EQ(Shows(1103), "2/2 claim");
    w.Tap(Row(1103) + "lingquBtn");
    CloseBox();

    // The review counts only once its task was drawn (started).
    EXPECT_EQ(w.Rows(kList), std::vector<std::string>{"rwz1104"});
    w.Tap("bg/close");
    SetRow(1104, 0, 0);
    UIRenwuZhuManage::IngRwz(1104, 1);
    EXPECT_EQ(Task(1104)->ing, 0);
    Open();
    EXPECT_EQ(Shows(1104), "0/1");
    UIRenwuZhuManage::IngRwz(1104, 1);
    EXPECT_EQ(Task(1104)->ing, 1);
    Reopen();
    EXPECT_EQ(Shows(1104), "1/1 claim");
}

TEST_F(MainLine, DikesBuiltBeforeTheirTaskStartedCountAtItsFirstDrawing) {
    ClaimedBefore(1107);
    int32_t slot = 821;
    for (int32_t jzid : {3101, 3102, 3103}) {
        auto row = JianzhuManage::GetJzDb(slot++);
        row->jzid = jzid;
        row->SaveData();
    }
    UIRenwuZhuManage::IngRwz(1107, 1, 310);  // not started: not counted
    EXPECT_EQ(Task(1107)->ing, 0);
    Open();
    EXPECT_EQ(Shows(1107), "3/3 claim");
    EXPECT_EQ(Task(1107)->ing, 3);
    EXPECT_EQ(Task(1107)->state, 2);
    // Reached: the hook counts no more; another family never counts.
    UIRenwuZhuManage::IngRwz(1107, 1, 310);
    UIRenwuZhuManage::IngRwz(1107, 1, 311);
    EXPECT_EQ(Task(1107)->ing, 3);
}

TEST_F(MainLine, ThePendantHandedInLeavesItsSlotAndAnotherWornStays) {
    struct Case {
        const char* name;
        int32_t worn;  // the good in the pendant's slot, 0 for none
        bool emptied;
    };
    const Case cases[] = {
        {"the pendant worn", 71001, true}, {"another worn", 71002, false}, {"none worn", 0, false}};
    // The figure redraws a slot from its note.
    int slotNotes = 0;
    auto* listener = engine::GameObject::Create("listener")->AddComponent<engine::Component>();
    ChangeNotes::Subscribe<EquipmentChanged>(listener, [&](const EquipmentChanged& n) {
        if (n.slot == 7) ++slotNotes;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClaimedBefore(1109);
        SetRow(1109, 0, 1);
        UIJueseManage::ZbSave(7, 0);
        SetStock(71001, 1);
        SetStock(71002, c.worn == 71002 ? 1 : 0);
        if (c.worn) Wear(c.worn);
        const int32_t slotBefore = UIJueseManage::ZbGetFeGoodid(7);
        const int32_t money = Money();
        Open();
        EXPECT_EQ(Shows(1109), "1/1 claim");
        slotNotes = 0;
        w.Tap(Row(1109) + "lingquBtn");
        EXPECT_EQ(slotNotes > 0, c.emptied);
        EXPECT_EQ(Stock(71001), 0);
        EXPECT_EQ(UIJueseManage::ZbGetFeGoodid(7), c.emptied ? 0 : slotBefore);
        EXPECT_EQ(Money(), money + 6000);
        EXPECT_EQ(Task(1109)->state, 3);
        CloseBox();
        w.Tap("bg/close");
    }
}

TEST_F(MainLine, APendantSoldBeforeTheClaimIsShortAndNothingChanges) {
    ClaimedBefore(1109);
    SetStock(71001, 1);
    Open();
    EXPECT_EQ(Shows(1109), "1/1 claim");
    SetStock(71001, 0);
    w.Tap(Row(1109) + "lingquBtn");
    EXPECT_EQ(Box(), "所需要的装备数量不足||确定");
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Task(1109)->state, 2);
}

TEST_F(MainLine, TheLastClaimHidesTheButton) {
    ClaimedBefore(1110);
    SetStock(5202, 5);
    UIRenwuZhuManage::RenwuTipMb();
    EXPECT_EQ(Strip(), "求购人参|");
    Open();
    EXPECT_EQ(Shows(1110), "5/5 claim");
    w.Tap(Row(1110) + "lingquBtn");
    EXPECT_EQ(Stock(5202), 0);
    EXPECT_EQ(Money(), 20000);
    EXPECT_EQ(w.Rows(kList), std::vector<std::string>{});
    EXPECT_TRUE(UIRenwuZhuManage::IsFinAll);
    EXPECT_EQ(Strip(), "hidden");
}

TEST_F(MainLine, AFullWarehouseOrMoneyAtItsLimitRefusesTheClaimBeforeAnythingChanges) {
    ClaimedBefore(1102);
    SetStock(1121, 22);
    SetStock(1111, 499);  // 521 stored, 501 once the 20 are handed in
    Open();
    w.Tap(Row(1102) + "lingquBtn");
    EXPECT_EQ(Box(), "仓库已经满！||确定");
    EXPECT_EQ(Stock(1121), 22);
    EXPECT_EQ(Stock(1131), 0);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Task(1102)->state, 2);
    CloseBox();

    // The money cannot take the copper: refused the same way, without a word from the warehouse.
    SetStock(1111, 498);
    SetMoney(std::numeric_limits<int32_t>::max() - 100);
    Reopen();
    w.Tap(Row(1102) + "lingquBtn");
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(Stock(1121), 22);
    EXPECT_EQ(Task(1102)->state, 2);

    // With room for both: 500 after the hand-in is not above the limit.
    SetMoney(0);
    Reopen();
    w.Tap(Row(1102) + "lingquBtn");
    EXPECT_EQ(Stock(1121), 2);
    EXPECT_EQ(Stock(1131), 10);
    EXPECT_EQ(Money(), 2500);
}

}  // namespace
}  // namespace shell_test

namespace town_test {
namespace {

// Played by taps in the town: the bridge built from the build menu, the main-line button, the claim.
class MainLineInTown : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
    }
};

TEST_F(MainLineInTown, BuildTheBridgeThenClaimItFromTheMainLineButton) {
    const std::string kMain = "Canvas/UIMainPanel/";
    UIRenwuZhuManage::RenwuTipMb();  // as the main screen's load does
    UIMainPanel::Instance->ShowDownNavObj(true);
    SetMoney(2000, 100);
    JianzhuManage::Instance->OnItemClick(801);
    h.RunFrames(1);
    ASSERT_TRUE(h.Tap("Canvas/UIJianzhuPanel/Scroll View/Viewport/Content/2002/btn")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_EQ(Box(), "成功建造木桥\n获得 +10声望||确定");
    UIAlertPanel::Instance->OnTbBtn();
    EXPECT_EQ(PlayerManage::Qian, 0);
    UIAlertPanel::Instance->OnDlgClose();  // the bridge's review prompt

    ASSERT_TRUE(h.Tap(kMain + "downMode/renwuzhuBtn")) << h.TapMiss();
    h.RunFrames(1);
    window_test::Window<UIRenwuzhuPanel> w(h);
    ASSERT_TRUE(w.Get());
    EXPECT_EQ(w.Label("ListRw/Viewport/Content/rwz1101/ing/ingLab"), "1/1");
    w.Tap("ListRw/Viewport/Content/rwz1101/lingquBtn");
    EXPECT_EQ(window_test::Money(), 2000);
    EXPECT_EQ(PlayerManage::ShengwangGet(), 140);
    EXPECT_EQ(w.Rows("ListRw/Viewport/Content"), std::vector<std::string>{"rwz1102"});
    EXPECT_EQ(h.LabelText(kMain + "downMode/renwuzhuBtn/rwzhuLab"), "种植青菜");
}

}  // namespace
}  // namespace town_test
