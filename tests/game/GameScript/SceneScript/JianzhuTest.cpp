// The town's buildings: building and upgrading into the slots, construction and the daily reputation of
// landmarks, trees against boars, the warehouse stages, the markers, the fixed buildings' taps and the
// models they load; played in the running town by taps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Drop/DropMonster.h"
#include "GameScript/SceneScript/Shengchan/BuildClick.h"
#include "GameScript/SceneScript/Shengchan/JianzhuItem.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/JianzhuPanel/UIJianzhuPanel.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/MediaAssets.h"
#include "engine/scene/Scene.h"
#include "tests/support/game/TownFixture.h"

namespace town_test {
namespace {

using engine::GameObject;

// The prefixes end in a slash so that a name can be appended as it is; kBubbles below has none,
// because the list itself is looked up as well as its children.
const std::string kJz = "SceneManage/JianzhuMode/";
const std::string kMenu = "Canvas/UIJianzhuPanel/";
const std::string kRows = kMenu + "Scroll View/Viewport/Content/";
const std::string kBubbles = "Canvas/UIShengchanPanel/SceneToUiMode/suList";

// Gives each test a new town and two ways to put a building in it. Build goes through the town's
// own purchase, with its cost, box and ledger; Stand only writes the slot's row, so the scene
// shows it after Redraw or LoadJianzhuUI. Model, Bubbles, UISound and LastLedgerLine turn what
// came of it into short strings, so that one comparison covers several facts.
class Buildings : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
    }
    void TearDown() override { TownFixture::TearDown(); }

    // Dereferences Instance unchecked, so it must not be called once the town's object is
    // destroyed, as the end of RoutinesEndWithTheirBuilding does.
    JianzhuManage& Town() { return *JianzhuManage::Instance; }
    static std::shared_ptr<TableJianzhuData> Slot(int32_t id) { return TableJianzhuList::GetItemById(id); }
    // A building standing in a slot since `agoSeconds`.
    void Stand(int32_t slot, int32_t jzid, int64_t agoSeconds = 100000) {
        // GetJzDb makes the row when the slot has none yet. The level and num are left as they
        // were, which the downgrade test relies on.
        auto row = JianzhuManage::GetJzDb(slot);
        row->jzid = jzid;
        // The time is kept as text in seconds. The default age of 100000 seconds is well past the
        // 60 that the wooden bridge takes, so the building counts as finished.
        row->jztime = std::to_string(Now() - agoSeconds);
        row->SaveData();
    }
    // The build menu's choice for a slot, as its button does it.
    void Build(int32_t slot, int32_t jzid) {
        // JianzhuFix is given only the building; the slot reaches it through jzidSel, which
        // therefore has to be set first.
        Town().jzidSel = slot;
        Town().JianzhuFix(jzid);
    }
    GameObject* SlotObject(int32_t id) const {
        // Tree slots have ids below 800 and hang under TreeMode, landmarks and dikes under
        // OtherMode: 301 gives TreeMode/301, 821 gives OtherMode/821.
        return h.Find(kJz + (id < 800 ? "TreeMode/" : "OtherMode/") + std::to_string(id));
    }
    // The live model under a slot or a building, by its name.
    static std::string Model(const GameObject* at) {
        // Children on their way out are skipped, since a replaced model can still hang there. Two
        // live models would come out as "2051,2052", so comparing with a single name also proves
        // that nothing is left over. A null object gives an empty string.
        std::string names;
        for (int i = 0; at && i < at->childCount(); ++i)
            if (!at->GetChild(i)->IsBeingDestroyed())
                names += (names.empty() ? "" : ",") + at->GetChild(i)->name();
        return names;
    }
    // The bubbles over the buildings: a slot id with the reputation, or "建造中".
    std::vector<std::string> Bubbles() const {
        // The strings come in child order, and the tests compare that order too. A construction
        // bubble is given without its slot.
        std::vector<std::string> out;
        GameObject* list = h.Find(kBubbles);
        for (int i = 0; list && i < list->childCount(); ++i) {
            GameObject* b = list->GetChild(i);
            if (b->IsBeingDestroyed()) continue;
            const std::string text = b->Find("Text")->GetComponent<engine::Text>()->text();
            out.push_back(text == "建\n造\n中" ? "建造中" : b->name() + ":" + text);
        }
        return out;
    }
    void Redraw() {
        // Time passing or an edited row does not by itself count as shown: the tests call this
        // after each such change, before they read the bubbles.
        Town().LoadJianzhuInfo();
        h.RunFrames(1);
    }
    // Only x changes between calls. Tests that tap something in the scene bring the camera over it
    // first, so that the tap can land on it.
    void LookAt(float x) { engine::Camera::main()->transform()->SetPosition({x, 0, -10}); }
    std::string LastLedgerLine() const {
        // Joins text, inout, amount, state and type with bars, as in "建造:木桥|0|2000|1|4"; an empty
        // ledger gives an empty string.
        auto l = TableZhangmuList::LastItem();
        if (!l) return "";
        return std::string(l->cont) + "|" + std::to_string(l->inout) + "|" + std::to_string(l->qian) + "|" +
               std::to_string(l->state) + "|" + std::to_string(l->type);
    }
    static std::string UISound() {
        // Each link is checked before the next is used, so a missing manager, source or clip makes
        // the comparison fail instead of crashing the test.
        auto* s = SoundManager::Instance.get();
        return s && s->uiSource && s->uiSource->clip() ? s->uiSource->clip()->name : "";
    }
    static void DailyTask(int32_t rwid) {
        // The row takes the fixed id 1, under which the test reads its progress back later.
        auto row = std::make_shared<TableRenwuData>();
        row->id = 1;
        row->rwid = rwid;
        row->SaveData();
    }
    // A main-line task drawn once in its window (started), and its progress.
    static void StartMainLine(int32_t id) { UIRenwuZhuManage::StarRwz(id); }
    static int32_t MainLine(int32_t id) { return UIRenwuZhuManage::CreatData(id)->ing; }
};

// Three purchases from different families in one town, each checked for its own progress and for
// leaving the others' alone.
TEST_F(Buildings, TheExactCostBuildsWithTheBoxTheSoundTheLedgerAndTheProgress) {
    // The tasks have to exist before the purchases that are meant to move them.
    DailyTask(109);
    StartMainLine(1101);
    StartMainLine(1107);
    SetMoney(2000, 100);  // the wooden bridge: 2000, needs 100, gives 10
    Build(801, 2002);
    EXPECT_EQ(PlayerManage::Qian, 0);
    // The 100 reputation is a condition, not a price: it stays, and the bridge adds its 10, giving
    // 110.
    EXPECT_EQ(PlayerManage::Shengwang, 110);
    EXPECT_EQ(Slot(801)->jzid, 2002);
    EXPECT_EQ(Slot(801)->lv, 1);
    EXPECT_EQ(std::string(Slot(801)->jztime), std::to_string(Now()));
    // Text, title and button are joined by bars; this box has no title, hence the two bars side by
    // side.
    EXPECT_EQ(Box(), "成功建造木桥\n获得 +10声望||确定");
    EXPECT_EQ(UISound(), "ui_homelv");
    EXPECT_EQ(LastLedgerLine(), "建造:木桥|0|2000|1|4");
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::gdqiao), 1);
    EXPECT_EQ(MainLine(1101), 1);
    // Still 0, as a bridge is no dike; the dike further down brings it to 1.
    EXPECT_EQ(MainLine(1107), 0);
    EXPECT_EQ(Model(SlotObject(801)), "2002");
    // Closes the bridge's box, so that the next one read is the willow's.
    UIAlertPanel::Instance->OnTbBtn();

    // A willow for exactly its 200: the tree task, the tree achievement and the tree count; its model
    // stands in front by the row of its slot (3xx).
    SetMoney(200, 0);
    Build(301, 3001);
    EXPECT_EQ(PlayerManage::Qian, 0);
    EXPECT_EQ(Box(), "成功建造柳树\n获得 +1声望||确定");
    EXPECT_EQ(LastLedgerLine(), "建造:柳树|0|200|1|4");
    EXPECT_EQ(TableRenwuList::GetItemById(1)->ing, 1);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::tree), 1);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::tree), 1);
    GameObject* tree = SlotObject(301)->Find("3001");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetChild(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder, 5);
    // The slot takes over the strength of its tree, 30 for a willow; this is what a boar loses
    // when it runs into it.
    EXPECT_EQ(SlotObject(301)->GetComponent<JianzhuItem>()->hanghu, 30);

    // A river dike keeps its level; its row (8xx) sorts at 1; the dike task counts its family.
    SetMoney(1500, 300);
    // A level that no purchase here would give, so that a rewritten one would show; the bridge
    // above, in contrast, had its level set to 1.
    Slot(821)->lv = 7;
    Build(821, 3101);
    EXPECT_EQ(Slot(821)->lv, 7);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::hedi), 1);
    EXPECT_EQ(MainLine(1107), 1);  // the dike task's family is 310
    EXPECT_EQ(MainLine(1101), 1);
    EXPECT_EQ(
        SlotObject(821)->Find("3101")->GetChild(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder, 1);
}

TEST_F(Buildings, OneShortOfTheCostBuildsNothing) {
    // Reputation is far above the 100 needed, so only the one missing coin can stop the purchase.
    SetMoney(1999, 5000);
    // Counted after SetMoney, so that a difference can only come from the attempt to build.
    const size_t lines = TableZhangmuList::GetAllItems().size();
    Build(801, 2002);
    EXPECT_EQ(PlayerManage::Qian, 1999);
    EXPECT_EQ(Slot(801)->jzid, 0);
    // JianzhuFix refuses for lack of money without a message.
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(TableZhangmuList::GetAllItems().size(), lines);
    // An empty landmark slot shows the model "kong", while an empty tree slot shows 3000.
    EXPECT_EQ(Model(SlotObject(801)), "kong");
}

TEST_F(Buildings, BridgeLevelsAndTheReviewOnlyAfterTheFirstLevelsOfLandmarks) {
    // Enough for all the purchases of this test, so none of them fails on cost.
    SetMoney(1000000, 100000);
    // Each bridge replaces the one before in the same slot, and the level and the achievement move
    // together: 2002 gives 1, 2003 gives 2, 2004 gives 3.
    for (auto [id, level] : {std::pair{2002, 1}, {2003, 2}, {2004, 3}}) {
        Build(801, id);
        EXPECT_EQ(Slot(801)->lv, level) << id;
        EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::gdqiao), level) << id;
        // GdQiao follows the bridge that stands now: after each upgrade it gives the `other` value
        // from that bridge's configuration.
        EXPECT_EQ(PlayerManage::GdQiao(), static_cast<int32_t>(BaseJianzhuList::GetItemById(id)->other))
            << id;
    }
    // The menu's choice asks for a review after 2002, 2012, 2022, 2032 and 2042 only.
    const std::pair<int32_t, int32_t> choices[] = {{802, 2012}, {802, 2013}, {803, 2022}, {804, 2032},
                                                   {805, 2042}, {805, 2043}, {810, 2072}, {811, 2082},
                                                   {301, 3001}, {821, 3101}};
    for (auto [slot, id] : choices) {
        // Clears the review dialog and the success box of the round before, or of the bridges in
        // the first round; otherwise Dialog() could still give the old question.
        UIAlertPanel::Instance->OnDlgClose();
        if (!Box().empty()) UIAlertPanel::Instance->OnTbBtn();
        Town().OnItemClick(slot);
        h.RunFrames(1);
        ASSERT_TRUE(h.Find(kMenu + "bg")) << id;
        ASSERT_TRUE(h.Tap(kRows + std::to_string(id) + "/btn")) << id << ": " << h.TapMiss();
        // 2002 is missing here because this list never chooses it; the downgrade test covers it.
        const bool asked = id == 2012 || id == 2022 || id == 2032 || id == 2042;
        EXPECT_EQ(Dialog(),
                  asked ? "抵制诱导好评，拒绝情绪发泄。在 TapTap 留下你客观真实的评价，将帮助我们改善玩家的"
                          "游戏体验。|请对我们的游戏做出评价吧|去评价"
                        : "")
            << id;
        EXPECT_EQ(Slot(slot)->jzid, id);
        EXPECT_EQ(h.Find("Canvas/UIJianzhuPanel"), nullptr) << id;  // the choice closes the menu
    }
    // The pavilion slot went through 2012 and 2013, so its progress is 2, as is that of 2042 and
    // 2043 below; the kinds built once stand at 1.
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::gdting), 2);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::gdpaifang), 1);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::gdbei), 1);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::gdcitang), 2);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::shuiche), 1);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::shuijin), 1);
}

TEST_F(Buildings, ADowngradeIsRefusedUnpaidAndTheReviewIsAskedAllTheSame) {
    SetMoney(50000, 10000);
    // Written straight into the row, so the slot holds the second bridge while its level is still
    // 0.
    Stand(801, 2003);
    Town().OnItemClick(801);
    h.RunFrames(1);
    EXPECT_TRUE(h.Find(kRows + "2003/fin")->activeSelf());  // the standing bridge is not offered
    EXPECT_FALSE(h.Find(kRows + "2003/btn")->activeSelf());
    // The lower bridge still has a live button; the refusal comes only after the choice.
    ASSERT_TRUE(h.Tap(kRows + "2002/btn")) << h.TapMiss();
    EXPECT_EQ(Box(), "请选择更高级的建筑进行升级|升级提示|知道了");
    EXPECT_NE(Dialog(), "");
    EXPECT_EQ(PlayerManage::Qian, 50000);
    EXPECT_EQ(Slot(801)->jzid, 2003);
    // A purchase would have set 1 or more, so 0 shows that the refusal left the row alone.
    EXPECT_EQ(Slot(801)->lv, 0);
    EXPECT_EQ(h.Find("Canvas/UIJianzhuPanel"), nullptr);
}

TEST_F(Buildings, ConstructionThenTheDailyReputationOncePerRealDay) {
    SetMoney(2000, 100);
    Build(801, 2002);  // built 60 seconds long
    UIAlertPanel::Instance->OnTbBtn();
    h.RunFrames(1);
    EXPECT_EQ(Bubbles(), std::vector<std::string>{"建造中"});
    EXPECT_TRUE(SlotObject(801)->Find("2002/ing")->activeSelf());
    // Checks both sides of the limit: at 59 seconds the bridge is still being built, and with one
    // more, at 60, it is finished.
    h.AdvanceDevice(59);
    Redraw();
    EXPECT_EQ(Bubbles(), std::vector<std::string>{"建造中"});
    h.AdvanceDevice(1);
    Redraw();
    EXPECT_EQ(Bubbles(), std::vector<std::string>{"801:3"});
    EXPECT_FALSE(SlotObject(801)->Find("2002/ing")->activeSelf());

    LookAt(-4.6f);
    Redraw();  // the bubbles follow the camera when the town is drawn again
    ASSERT_TRUE(h.Tap(kBubbles + "/801/bg")) << h.TapMiss();
    // 100 at the start, 10 for building and 3 from the bubble make 113.
    EXPECT_EQ(PlayerManage::Shengwang, 113);
    // For a landmark num holds the day of the last collection as a number; with today in it the
    // bubble stays away until the date changes.
    EXPECT_EQ(Slot(801)->num, GameManage::GetTodayTureInt());
    Redraw();
    EXPECT_TRUE(Bubbles().empty());  // once a real day
    // A full day always lands on the next date, whatever hour the test starts at.
    h.AdvanceDevice(86400);
    Redraw();
    EXPECT_EQ(Bubbles(), std::vector<std::string>{"801:3"});

    // A building time that is no number counts as built at 0: standing, nothing thrown.
    Slot(801)->jztime = "两天前";
    Slot(801)->SaveData();
    Redraw();
    // The reputation of this day has not been collected since the clock moved on, so the bubble is
    // due if the bridge counts as finished.
    EXPECT_EQ(Bubbles(), std::vector<std::string>{"801:3"});
}

TEST_F(Buildings, AnUpgradeWhileTheReputationWaitsReplacesTheSlotsBubble) {
    Stand(801, 2002);
    Stand(802, 2012);
    Redraw();
    // Makes sure both bubbles are there before the upgrade, or their replacement would prove
    // nothing.
    ASSERT_EQ(Bubbles(), (std::vector<std::string>{"802:3", "801:3"}));
    SetMoney(12000, 1500);
    Build(801, 2003);
    h.RunFrames(1);
    // Only the new building's construction over 801; the other slot keeps its bubble.
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"802:3", "建造中"}));
    // Bubbles() gives no slot for a construction, so the old reputation bubble is looked up by its
    // name here.
    EXPECT_EQ(h.Find(kBubbles + "/801"), nullptr);
}

TEST_F(Buildings, TheMoneyTreeAndThePagodaRowsKeepTheirValues) {
    Slot(808)->DeleteData();                 // the town made it with its first building only
    auto yao = JianzhuManage::GetJzDb(808);  // made as the money tree: 10 coins today
    EXPECT_EQ(yao->jzid, 2051);
    // In this row num is a count of coins, not a collection day as for landmarks, so writing a
    // date into it would destroy the count.
    EXPECT_EQ(yao->num, 10);
    // The time is a date text here, unlike the seconds that Stand writes.
    EXPECT_EQ(std::string(yao->jztime), GameManage::GetTodayTure());
    Stand(809, 2062);
    SetMoney(0, 100);
    // Asking for the daily reputation of these two must change nothing: num stays 10 and 0, and
    // the reputation stays 100.
    Town().JiangliAdd(808);
    Town().JiangliAdd(809);
    EXPECT_EQ(Slot(808)->num, 10);
    EXPECT_EQ(Slot(809)->num, 0);
    EXPECT_EQ(PlayerManage::Shengwang, 100);
    // Their tiles are fixed buildings, not slots: no bubble over them.
    Redraw();
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_EQ(JianzhuManage::Jianzhu_Other(809), 10);
    // A family is the building's id without its last digit: 2062 belongs to 206, as 3001 does to
    // 300 and 3101 to 310.
    EXPECT_EQ(JianzhuManage::JianzhuNum(206), 1);
}

TEST_F(Buildings, ATreeStrikesTheBoarThatRunsIntoItAndFalls) {
    SetMoney(10000, 1000);
    Build(304, 3004);  // a pine: 80
    auto* item = SlotObject(304)->GetComponent<JianzhuItem>();
    ASSERT_EQ(item->hanghu, 80);
    GameObject* boar = engine::Object::Instantiate(engine::LoadPrefab("Anim/other/drop_yezhu"), nullptr);
    boar->SetActive(true);
    auto* monster = boar->GetComponent<DropMonster>();
    // The boar spends a frame far from the tree first, so that the next move brings it into
    // contact instead of having it appear there.
    boar->transform()->SetPosition({0, -10, 0});
    h.RunFrames(1);
    boar->transform()->SetPosition(SlotObject(304)->transform()->position());
    h.RunFrames(1);
    // The pine's 80 is taken from the boar's 100, leaving 20.
    EXPECT_EQ(monster->hpNow, 20);
    EXPECT_EQ(Slot(304)->jzid, 0);
    // The fallen tree gives way to 3000, the model of an empty tree slot, and its strength drops
    // to 0 with it.
    EXPECT_EQ(Model(SlotObject(304)), "3000");
    EXPECT_EQ(item->hanghu, 0);
    // The empty slot does nothing to the next one.
    boar->transform()->SetPosition({0, -10, 0});
    // The frame away ends the first contact; without it, going back would be no new one and the
    // check below would prove nothing.
    h.RunFrames(1);
    boar->transform()->SetPosition(SlotObject(304)->transform()->position());
    h.RunFrames(1);
    EXPECT_EQ(monster->hpNow, 20);
}

TEST_F(Buildings, WarehouseStagesShowAt100150And200AndStay) {
    const std::pair<int32_t, std::string> steps[] = {{99, "off off off"}, {100, "on off off"},
                                                     {150, "on on off"},  {199, "on on off"},
                                                     {200, "on on on"},   {40, "on on on"}};
    // The three states are joined into one string, so a single comparison covers all stages.
    auto on = [](const engine::Ref<GameObject>& go) { return std::string(go->activeSelf() ? "on" : "off"); };
    EXPECT_EQ(on(Town().ckObj1) + " " + on(Town().ckObj2) + " " + on(Town().ckObj3), "off off off");
    // The order matters: each step builds on the objects as the last one left them. After 200 the
    // capacity falls to 40, and all three still stay on.
    for (const auto& [cap, shown] : steps) {
        PlayerManage::Cangku = cap;
        Town().LoadCangkuMode();
        EXPECT_EQ(on(Town().ckObj1) + " " + on(Town().ckObj2) + " " + on(Town().ckObj3), shown) << cap;
    }
}

TEST_F(Buildings, TipBubblesShowForThreeSecondsAndTheMarkersFollowTheDayTick) {
    Town().ShowMadui(true);
    EXPECT_TRUE(Town().maduiObj->activeSelf());
    Town().ShowJzTip(BuildType::madui);
    Town().ShowJzTip(BuildType::jishi);
    Town().ShowJzTip(BuildType::cangku);  // no bubble of its own
    EXPECT_TRUE(Town().tipmd->activeSelf());
    EXPECT_TRUE(Town().tipjs->activeSelf());
    // The caravan's bubble runs from 0 to 3 seconds. The market's is started again at 2, so at 3.1
    // the first is gone while the second has used only 1.1; at 5.1 it has had its 3 seconds too.
    h.RunSeconds(2);
    Town().ShowJzTip(BuildType::jishi);  // shown again: its full 3 seconds again
    h.RunSeconds(1.1);
    EXPECT_FALSE(Town().tipmd->activeSelf());
    EXPECT_TRUE(Town().tipjs->activeSelf());
    h.RunSeconds(2);
    EXPECT_FALSE(Town().tipjs->activeSelf());
    Town().ShowMadui(false);
    EXPECT_FALSE(Town().maduiObj->activeSelf());
    // The flag shows or hides the dock's sign, and the text is what its label reads.
    Town().ShowMatouTime("6分 20秒", true);
    EXPECT_TRUE(Town().tipmtCav->activeSelf());
    EXPECT_EQ(h.LabelText(kJz + "matou/Canvas/timeMode/timeLab"), "6分 20秒");
    Town().ShowMatouTime("", false);
    EXPECT_FALSE(Town().tipmtCav->activeSelf());
}

TEST_F(Buildings, TheHouseAndTheLoadedModelsFollowTheirRows) {
    GameObject* home = h.Find(kJz + "home");
    GameObject* ta = h.Find(kJz + "LoadMode/ta");
    GameObject* yao = h.Find(kJz + "LoadMode/yaoqianshu");
    // The models arrive through coroutines, so they need frames before they can be looked at.
    h.RunFrames(2);
    EXPECT_EQ(Model(home), "home_1");
    EXPECT_EQ(Model(ta), "2061");  // the pagoda's row is made as not yet built
    EXPECT_EQ(Slot(809)->jzid, 2061);
    EXPECT_EQ(Model(yao), "2051");
    // Two loads of the house one after the other leave one model, the latest.
    PlayerManage::Fangzi = 4;
    // No frame runs between the two starts, so both loads are under way together; house 4 must not
    // be left beside or instead of 5.
    Town().StartCoroutine(Town().LoadHome());
    PlayerManage::Fangzi = 5;
    Town().StartCoroutine(Town().LoadHome());
    h.RunFrames(3);
    EXPECT_EQ(Model(home), "home_5");
    // There is no model home_42; the load has to end with a logged line naming it.
    PlayerManage::Fangzi = 42;
    Town().StartCoroutine(Town().LoadHome());
    h.RunFrames(3);
    EXPECT_TRUE(h.ConsoleContains("加载房子失败:homeName=home_42"));
    // A row with no building gets its first level; an unknown building is logged and leaves nothing.
    Slot(809)->jzid = 0;
    Stand(808, 2052);
    Town().LoadJianzhuUI();
    h.RunFrames(3);
    EXPECT_EQ(Slot(809)->jzid, 2061);
    EXPECT_EQ(Model(yao), "2052");
    Stand(808, 2059);
    Town().LoadJianzhuUI();
    h.RunFrames(3);
    EXPECT_TRUE(h.ConsoleContains("加载失败"));
    // The 2052 shown before is removed although nothing could replace it.
    EXPECT_EQ(Model(yao), "");
}

TEST_F(Buildings, RoutinesEndWithTheirBuilding) {
    // Starts a 3 second bubble, the model loads and the house load, so that all are still pending
    // when their objects are destroyed below.
    Town().ShowMadui(true);
    Town().ShowJzTip(BuildType::madui);
    Town().LoadJianzhuUI();
    Town().StartCoroutine(Town().LoadHome());
    engine::Object::Destroy(h.Find(kJz + "LoadMode/ta"));
    engine::Object::Destroy(h.Find(kJz + "madui"));
    // Longer than the bubble's 3 seconds, so its routine would come due after the caravan is gone.
    h.RunSeconds(4);
    EXPECT_EQ(h.Find(kJz + "LoadMode/ta"), nullptr);
    engine::Object::Destroy(h.Find("SceneManage/JianzhuMode"));
    h.RunFrames(3);
    // Destroying the town's object also clears Instance, so code that outlives the scene can test
    // for it.
    EXPECT_FALSE(JianzhuManage::Instance);
}

TEST_F(Buildings, SlotRowsAreMadeWhenMissingAndClearedAll) {
    // The question itself makes the row, so it has to come before Slot(830) is read.
    EXPECT_EQ(JianzhuManage::JianzhuId(830), 0);
    ASSERT_TRUE(Slot(830));
    EXPECT_EQ(std::string(Slot(830)->jztime), "0");
    Stand(301, 3001);
    Stand(302, 3002);
    Stand(821, 3101);
    EXPECT_EQ(JianzhuManage::JianzhuNum(300), 2);
    EXPECT_EQ(JianzhuManage::JianzhuNum(310), 1);
    EXPECT_EQ(JianzhuManage::FanghuVal(302), 50);
    // A slot without a tree defends with 0; 302 above has the 50 of its 3002.
    EXPECT_EQ(JianzhuManage::FanghuVal(303), 0);
    // Felling a tree empties its row but keeps it; ClearData below removes the rows themselves.
    JianzhuManage::TreeDestory(301);
    EXPECT_EQ(Slot(301)->jzid, 0);
    JianzhuManage::ClearData();
    EXPECT_TRUE(TableJianzhuList::GetAllItems().empty());
}

// ---- played by taps ----

TEST_F(Buildings, TapATreeSlotAndBuildAWillow) {
    SetMoney(10000, 100);
    GameObject* slot = SlotObject(301);
    // The slot must be in the camera's view before it can be tapped.
    LookAt(slot->transform()->position().x);
    ASSERT_TRUE(h.Tap(kJz + "TreeMode/301")) << h.TapMiss();
    ASSERT_TRUE(h.Find(kMenu + "bg"));
    EXPECT_EQ(h.LabelText(kRows + "3001/nameLab"), "柳树");
    ASSERT_TRUE(h.Tap(kRows + "3001/btn")) << h.TapMiss();
    EXPECT_EQ(Box(), "成功建造柳树\n获得 +1声望||确定");
    // The box has to be closed before the slot can be tapped again.
    ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    // The willow's 200 is taken once: 10000 - 200 = 9800.
    EXPECT_EQ(PlayerManage::Qian, 9800);
    EXPECT_EQ(Slot(301)->jzid, 3001);
    EXPECT_EQ(Model(slot), "3001");
    // The slot opens the menu again, with the willow marked as standing.
    ASSERT_TRUE(h.Tap(kJz + "TreeMode/301")) << h.TapMiss();
    EXPECT_TRUE(h.Find(kRows + "3001/fin")->activeSelf());
    ASSERT_TRUE(h.Tap(kMenu + "bg/closeBtn")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_EQ(h.Find("Canvas/UIJianzhuPanel"), nullptr);
}

TEST_F(Buildings, TapTheMarketAndSell) {
    StartGameAtDay(2);  // the 3rd of the month: a market day
    SetMoney(1000);
    Stock(1111, 5);
    LookAt(h.Find(kJz + "jishi")->transform()->position().x);
    ASSERT_TRUE(h.Tap(kJz + "jishi")) << h.TapMiss();
    h.RunFrames(1);
    const std::string row = "Canvas/UIJishiPanel/Scroll View/Viewport/Content/item1111/";
    ASSERT_TRUE(h.Find(row + "gobtn"));
    ASSERT_TRUE(h.Tap(row + "gobtn")) << h.TapMiss();
    h.RunFrames(1);
    // One tap sells the whole stock: the 5 pieces bring 17 altogether.
    EXPECT_EQ(PlayerManage::Qian, 1017);
    EXPECT_EQ(UICangkuManage::GoodNum(1111), 0);
}

TEST_F(Buildings, TheFixedBuildingsTakeTheirTaps) {
    // The warehouse, the house, the pagoda, the money tree and the caravan open their windows, the dock
    // refuses a town of too few industries.
    const std::vector<std::pair<std::string, std::string>> taps = {
        {"home", "Canvas/UIHomePanel"},
        {"matou", ""},
        {"LoadMode/ta", "Canvas/UIJianzhuInfoPanel"},
        {"LoadMode/yaoqianshu", "Canvas/UIJianzhuInfoPanel"},
        {"cangku", ""}};
    // The warehouse comes last because its window stays open past the loop; it is checked and
    // closed afterwards. The entries with no path are those the loop checks for no window.
    for (const auto& [name, window] : taps) {
        LookAt(h.Find(kJz + name)->transform()->position().x);
        h.RunFrames(1);
        EXPECT_TRUE(h.Tap(kJz + name)) << name << ": " << h.TapMiss();
        h.RunFrames(1);
        if (!window.empty()) {
            ASSERT_TRUE(h.Find(window) && h.Find(window)->activeInHierarchy()) << name;
            EXPECT_TRUE(h.Tap(window + "/bg/closeBtn")) << h.TapMiss();
            h.RunFrames(1);
        }
        if (name != "matou") continue;
        // The dock answers with a box, which is closed so that it does not stand in the way of the
        // next taps.
        EXPECT_EQ(Box(), "当前商品种类太过单一，无法满足订货商的需求。||确定");
        EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
        h.RunFrames(1);
    }
    ASSERT_TRUE(UICangkuPanel::Instance);
    EXPECT_TRUE(UICangkuPanel::Instance->gameObject()->activeSelf());
    // Closed before the caravan's tap, and so that it is missing from the list of open windows
    // below.
    UICangkuPanel::Instance->OnCloseBtn();
    // The caravan on a caravan day.
    Town().ShowMadui(true);
    LookAt(h.Find(kJz + "madui")->transform()->position().x);
    EXPECT_TRUE(h.Tap(kJz + "madui")) << h.TapMiss();
    h.RunFrames(1);
    std::vector<std::string> windows;
    for (const char* canvas : {"Canvas", "CanvasTop"}) {
        for (int i = 0; i < h.Find(canvas)->childCount(); ++i)
            if (h.Find(canvas)->GetChild(i)->activeSelf())
                windows.push_back(h.Find(canvas)->GetChild(i)->name());
    }
    // The full list, in child order, Canvas before CanvasTop: a window left open by an earlier tap
    // would show up as an extra name.
    EXPECT_EQ(windows, (std::vector<std::string>{"UIMainPanel", "UIShengchanPanel", "UIMaduiPanel",
                                                 "AlertPanel", "UIGuidePanel"}));
    EXPECT_EQ(Box(), "");
}

// ---- the assets ----

TEST_F(Buildings, EverySlotOfTheSceneHasTheModelsAndIconsOfWhatItMayHold) {
    int slots = 0;
    for (const char* mode : {"OtherMode", "TreeMode"}) {
        GameObject* holder = h.Find(kJz + mode);
        ASSERT_NE(holder, nullptr);
        for (int i = 0; i < holder->childCount(); ++i) {
            auto* item = holder->GetChild(i)->GetComponent<JianzhuItem>();
            ASSERT_NE(item, nullptr);
            // The tests find slots by object name while the code works with jianzhuId, so the two
            // must agree.
            EXPECT_EQ(std::to_string(item->jianzhuId), holder->GetChild(i)->name());
            // Without a collider the slot could not be hit by a tap.
            EXPECT_NE(holder->GetChild(i)->GetComponent<engine::Collider2D>(), nullptr);
            // A bare panel outside the scene, used only to ask which buildings it would offer for
            // this slot.
            UIJianzhuPanel menu;
            menu.jzId = item->jianzhuId;
            int offered = 0;
            for (const auto& cfg : BaseJianzhuList::GetAllItems()) {
                if (!menu.IsIntRang(cfg->id)) continue;
                ++offered;
                GameObject* m = engine::LoadPrefab("Scene/Jianzhu/" + std::to_string(cfg->id));
                ASSERT_NE(m, nullptr) << cfg->id;
                if (cfg->id > 3000) {
                    // Trees and dikes carry their sprite on the first child, where the build sets
                    // the sorting order.
                    EXPECT_NE(m->GetChild(0)->GetComponent<engine::SpriteRenderer>(), nullptr) << cfg->id;
                }
                EXPECT_NE(engine::LoadSprite("AtlasUI/Jianzhu/" + std::to_string(cfg->id)), nullptr)
                    << cfg->id;
            }
            // Keeps the checks above from passing only because nothing was offered.
            EXPECT_GT(offered, 0) << item->jianzhuId;
            ++slots;
        }
    }
    // 43 in all: 35 landmarks and dikes under OtherMode, 8 trees under TreeMode. Adding a slot to
    // the scene means changing this sum.
    EXPECT_EQ(slots, 16 + 19 + 8);  // landmarks, river dikes, trees
    for (int level = 1; level <= 9; ++level)
        EXPECT_NE(engine::LoadPrefab("Scene/Jianzhu/home_" + std::to_string(level)), nullptr) << level;
    // Models outside the slots' menus: the empty tree slot, the money tree's two and the pagoda's
    // four.
    for (int id : {3000, 2051, 2052, 2061, 2062, 2063, 2064})
        EXPECT_NE(engine::LoadPrefab("Scene/Jianzhu/" + std::to_string(id)), nullptr) << id;
}

}  // namespace
}  // namespace town_test
