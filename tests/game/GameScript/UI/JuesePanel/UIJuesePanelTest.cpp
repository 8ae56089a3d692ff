// The character window, played by taps in the town: the slot board, equipping from the bag of a slot
// (and the figure dressed with it), the backpack room, the styles bought for silver or money, and the
// stale views the rulings name.
#include "GameScript/UI/JuesePanel/UIJuesePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
#include "Common/DataBase/GameDBManager.h"
#include "GameEngine/ChangeNotes.h"
#include "GameScript/SceneScript/Juese/JueseAnim.h"
#include "GameScript/SceneScript/Juese/JueseControl.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace town_test {
namespace {

const std::string kBag = "cangkuMode/Scroll View/Viewport/Content";
const std::string kStyles = "faceMode/Scroll View/Viewport/Content";

std::string Entry(const std::string& child) {
    return "zbMode/" + child + "/";
}

class CharacterWindow : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
        UIRenwuZhuManage::StarRwz(1108);  // the clothes task drawn once: it counts from now
    }
    void TearDown() override { TownFixture::TearDown(); }
    // The clothes task's progress.
    static int32_t Clothes() { return UIRenwuZhuManage::CreatData(1108)->ing; }

    // The row of a good put into the backpack.
    int32_t Put(int32_t goodid) {
        UICangkuManage::GoodAdd(goodid, 1, false);
        for (const auto& row : TableCangkuList::GetAllItems())
            if (row->goodid == goodid) return row->id;
        return 0;
    }
    static int32_t Silver() { return PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval; }
    static void SetSilver(int32_t n) { PlayerManage::YinziAdd(n - Silver()); }
    static int32_t Slot(int32_t slot) {
        auto js = TableJueseList::GetItemById(slot);
        return js ? static_cast<int32_t>(js->goodid) : -1;
    }
    static JueseAnim& Figure() { return *JueseControl::Instance->Anim(); }
    static std::string SpriteOf(engine::SpriteRenderer* r) {
        return r && r->gameObject()->activeSelf() && r->sprite() ? r->sprite()->name : "";
    }
    std::string IconOf(const window_test::Driver& w, const std::string& path) {
        auto* img = w.Find(path) ? w.Find(path)->GetComponent<engine::Image>() : nullptr;
        return img && img->sprite() ? img->sprite()->name : "";
    }
};

TEST_F(CharacterWindow, ANewSaveShowsEverySlotByNameAndTheBuiltWindowHidden) {
    window_test::Window<UIJuesePanel> w(h);
    // Built at the start and hidden until the portrait is tapped.
    ASSERT_TRUE(w.Get());
    EXPECT_FALSE(w.Shown());
    ASSERT_TRUE(w.Open([&] { h.Tap("Canvas/UIMainPanel/topMode/touxiang"); }));
    for (auto [child, name] : {std::pair{"zbMaozi", "maozi"},
                               {"zbHead", "head"},
                               {"zbHuzi", "huzi"},
                               {"zbYifu", "yifu"},
                               {"zbXianglian", "xianglian"},
                               {"zbWuqi", "wuqi"},
                               {"zbJiezhi", "jiezhi"},
                               {"zbYaodai", "yaodai"},
                               {"zbYupei", "yupei"}}) {
        EXPECT_EQ(w.Label(Entry(child) + "nameLab"), name);
        EXPECT_EQ(IconOf(w, Entry(child) + "icon"), "slot_empty") << child;
    }
    EXPECT_EQ(TableJueseList::GetAllItems().size(), 9u);
    EXPECT_FALSE(w.Shown("cangkuMode"));
    EXPECT_FALSE(w.Shown("faceMode"));
    // Closing hides it; it is the same window afterwards.
    UIJuesePanel* before = w.Get();
    w.Tap("bg/closeBtn");
    EXPECT_FALSE(w.Shown());
    EXPECT_EQ(w.Get(), before);
}

TEST_F(CharacterWindow, ASlotsBagOffersTheAddCellUpToFourItems) {
    for (int32_t hat : {11001, 11002, 11003, 11004}) Put(hat);
    Put(31001);  // a belt is not in the hat's bag
    window_test::Window<UIJuesePanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnJuesePanelShow));
    w.Tap(Entry("zbMaozi") + "bg");
    EXPECT_TRUE(w.Shown("cangkuMode"));
    EXPECT_EQ(w.Rows(kBag), (std::vector<std::string>{"ck1", "ck2", "ck3", "ck4", "tempadd"}));
    EXPECT_EQ(w.Label(kBag + "/ck2/nameLab"), "1");
    EXPECT_EQ(IconOf(w, kBag + "/ck2/icon"), "11002");
    EXPECT_EQ(IconOf(w, kBag + "/ck2"), "item_iconbg_g");
    EXPECT_EQ(w.Label("cangkuMode/numLab"), "背包容量：5/5");
    // The add cell leads to the store (still to come) and closes the bag.
    w.Tap(kBag + "/tempadd");
    EXPECT_FALSE(w.Shown("cangkuMode"));

    Put(11005);
    w.Tap(Entry("zbMaozi") + "bg");
    EXPECT_EQ(w.Rows(kBag), (std::vector<std::string>{"ck1", "ck2", "ck3", "ck4", "ck6"}));
    // The backpack overview shows every item, belt included, and equips nothing.
    w.Tap("cangkuMode/bg/closeBtn");
    w.Tap("beibaoBtn");
    EXPECT_EQ(w.Rows(kBag), (std::vector<std::string>{"ck1", "ck2", "ck3", "ck4", "ck5", "ck6"}));
    w.Tap(kBag + "/ck5");
    EXPECT_TRUE(h.ConsoleContains("> 装备信息"));
    EXPECT_EQ(Slot(3), 0);
}

TEST_F(CharacterWindow, ManyShowingsThenAClothesEquipCountOnceAndDressTheFigure) {
    const int32_t robe = Put(81003);
    const int32_t hat = Put(11006);
    int notes = 0;
    auto* listener = engine::GameObject::Create("listener")->AddComponent<engine::Component>();
    ChangeNotes::Subscribe<EquipmentChanged>(listener, [&](const EquipmentChanged&) { ++notes; });
    window_test::Window<UIJuesePanel> w(h);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(w.Open(&UIManager::OnJuesePanelShow));
        w.Tap("bg/closeBtn");
    }
    ASSERT_TRUE(w.Open(&UIManager::OnJuesePanelShow));
    EXPECT_EQ(w.Find(Entry("zbYifu") + "bg")->GetComponent<engine::Button>()->onClick.listenerCount(), 1);
    w.Tap(Entry("zbYifu") + "bg");
    w.Tap(kBag + "/ck" + std::to_string(robe));
    EXPECT_EQ(Clothes(), 1);
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(Slot(8), robe);
    EXPECT_FALSE(w.Shown("cangkuMode"));
    EXPECT_EQ(w.Label(Entry("zbYifu") + "nameLab"), "青布长衫");
    EXPECT_EQ(IconOf(w, Entry("zbYifu") + "icon"), "81003");
    EXPECT_EQ(JueseControl::Instance->srBody->GetLabel(), "81003");
    EXPECT_EQ(UIJueseManage::ZbGetValue(ZbType::yifu), 3);

    // A hat: the figure wears it on its layer; no task for a hat.
    w.Tap(Entry("zbMaozi") + "bg");
    w.Tap(kBag + "/ck" + std::to_string(hat));
    EXPECT_EQ(Slot(1), hat);
    EXPECT_EQ(SpriteOf(Figure().zbMaozi), "11006");
    EXPECT_EQ(Figure().zbMaozi->sortingOrder, 5);
    EXPECT_EQ(Clothes(), 1);
    // The same clothes put on again count again.
    w.Tap(Entry("zbYifu") + "bg");
    w.Tap(kBag + "/ck" + std::to_string(robe));
    EXPECT_EQ(Clothes(), 2);
}

TEST_F(CharacterWindow, AWornItemDeletedElsewhereLeavesTheBoardAndTheFigureAndAStaleCellWritesNothing) {
    const int32_t hat = Put(11003);
    window_test::Window<UIJuesePanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnJuesePanelShow));
    w.Tap(Entry("zbMaozi") + "bg");
    w.Tap(kBag + "/ck" + std::to_string(hat));
    ASSERT_EQ(SpriteOf(Figure().zbMaozi), "11003");
    // The warehouse deletes the worn hat: the slot, the board and the figure are empty again.
    UICangkuManage::GoodDel(11003);
    h.RunFrames(1);
    EXPECT_EQ(Slot(1), 0);
    EXPECT_EQ(w.Label(Entry("zbMaozi") + "nameLab"), "maozi");
    EXPECT_EQ(IconOf(w, Entry("zbMaozi") + "icon"), "slot_empty");
    EXPECT_FALSE(Figure().zbMaozi->gameObject()->activeSelf());

    // A bag drawn before a deletion: its cell names a row that is gone, then a row of another slot.
    const int32_t hat2 = Put(11004);
    w.Tap(Entry("zbMaozi") + "bg");
    ASSERT_EQ(w.Rows(kBag), (std::vector<std::string>{"ck" + std::to_string(hat2), "tempadd"}));
    UICangkuManage::GoodDel(11004);
    w.Tap(kBag + "/ck" + std::to_string(hat2));
    EXPECT_EQ(Slot(1), 0);
    EXPECT_EQ(Put(41002), hat2);  // a weapon takes the freed row id
    w.Tap(kBag + "/ck" + std::to_string(hat2));
    EXPECT_EQ(Slot(1), 0);
    EXPECT_EQ(Slot(4), 0);
    EXPECT_FALSE(Figure().zbMaozi->gameObject()->activeSelf());
}

TEST_F(CharacterWindow, BackpackRoomCostsFiveSilver) {
    window_test::Window<UIJuesePanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnJuesePanelShow));
    w.Tap("beibaoBtn");
    const int32_t room = PlayerManage::Beibao;
    SetSilver(4);
    w.Tap("cangkuMode/numLab/beibaoAdd");
    EXPECT_EQ(Box(), "扩展背包需要<color=#aa0000>5</color>个银子！\n请到【商铺】中获取银子||确定");
    EXPECT_EQ(Silver(), 4);
    EXPECT_EQ(PlayerManage::GetBasedataData(PlayerManage::BKEY_beibao)->intval, room);
    h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn");
    h.RunFrames(1);
    SetSilver(5);
    w.Tap("cangkuMode/numLab/beibaoAdd");
    EXPECT_EQ(Box(), "成功扩展一个背包容量||确定");
    EXPECT_EQ(Silver(), 0);
    EXPECT_EQ(PlayerManage::GetBasedataData(PlayerManage::BKEY_beibao)->intval, room + 1);
    EXPECT_EQ(w.Label("cangkuMode/numLab"), "背包容量：0/" + std::to_string(room + 1));
}

TEST_F(CharacterWindow, AFaceBoughtForSilverIsChargedEachTimeAndAMoneyStyleTakesMoney) {
    window_test::Window<UIJuesePanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnJuesePanelShow));
    SetSilver(30);
    w.Tap(Entry("zbHead") + "bg");
    EXPECT_EQ(w.Label("faceMode/bg/title"), "脸型");
    EXPECT_FALSE(w.Shown("faceMode/buyDlg"));
    EXPECT_EQ(w.Rows(kStyles), (std::vector<std::string>{"fe91001", "fe91002", "fe91003", "fe91004",
                                                         "fe91005", "fe91006", "fe91007"}));
    EXPECT_EQ(IconOf(w, kStyles + "/fe91004/icon"), "91004");
    // 91005 costs 50 silver: short.
    w.Tap(kStyles + "/fe91005");
    EXPECT_EQ(w.Label("faceMode/buyDlg/feDesc"), "是否花 50两 银子更换造型");
    w.Tap("faceMode/buyDlg/febuyBtn");
    EXPECT_EQ(Box(), "更换需要花费<color=#aa0000>50</color>银子||确定");
    EXPECT_EQ(Silver(), 30);
    EXPECT_EQ(Slot(9), 0);
    h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn");
    h.RunFrames(1);
    w.Tap("faceMode/buyDlg/febuyClose");
    // 91003 costs 20: bought, worn, the views closed.
    w.Tap(kStyles + "/fe91003");
    w.Tap("faceMode/buyDlg/febuyBtn");
    EXPECT_EQ(Silver(), 10);
    EXPECT_EQ(Slot(9), 91003);
    EXPECT_FALSE(w.Shown("faceMode"));
    EXPECT_EQ(SpriteOf(Figure().zbHead), "91003");
    EXPECT_EQ(Figure().zbHead->sortingOrder, 4);
    // The board keeps its entry until the next showing, which names the style.
    EXPECT_EQ(w.Label(Entry("zbHead") + "nameLab"), "head");
    w.Tap("bg/closeBtn");
    ASSERT_TRUE(w.Open(&UIManager::OnJuesePanelShow));
    EXPECT_EQ(w.Label(Entry("zbHead") + "nameLab"), "精明掌柜");
    EXPECT_EQ(IconOf(w, Entry("zbHead") + "icon"), "91003");
    // The same face again is charged again.
    SetSilver(25);
    w.Tap(Entry("zbHead") + "bg");
    w.Tap(kStyles + "/fe91003");
    w.Tap("faceMode/buyDlg/febuyBtn");
    EXPECT_EQ(Silver(), 5);
    EXPECT_EQ(Slot(9), 91003);
    // A face priced in money: short, then paid; the silver stays.
    SetMoney(1999);
    w.Tap(Entry("zbHead") + "bg");
    w.Tap(kStyles + "/fe91007");
    EXPECT_EQ(w.Label("faceMode/buyDlg/feDesc"), "是否花 2000 金钱更换造型");
    w.Tap("faceMode/buyDlg/febuyBtn");
    EXPECT_EQ(Box(), "更换需要花费<color=#aa0000>2000</color>金钱||确定");
    h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn");
    h.RunFrames(1);
    SetMoney(2500);
    w.Tap("faceMode/buyDlg/febuyBtn");
    EXPECT_EQ(window_test::Money(), 500);
    EXPECT_EQ(Silver(), 5);
    EXPECT_EQ(Slot(9), 91007);
}

TEST_F(CharacterWindow, ABeardOnTheBoardAndStaleBoxesBuyNothing) {
    window_test::Window<UIJuesePanel> w(h);
    const int32_t row = Put(11002);
    UIJueseManage::ZbSave(2, row);  // a beard slot value that is also a warehouse row id
    ASSERT_TRUE(w.Open(&UIManager::OnJuesePanelShow));
    EXPECT_EQ(w.Label(Entry("zbHuzi") + "nameLab"), "huzi");
    EXPECT_EQ(IconOf(w, Entry("zbHuzi") + "icon"), "slot_empty");
    UIJueseManage::ZbSave(2, 21005);
    w.Tap("bg/closeBtn");
    ASSERT_TRUE(w.Open(&UIManager::OnJuesePanelShow));
    EXPECT_EQ(w.Label(Entry("zbHuzi") + "nameLab"), "络腮胡");
    EXPECT_EQ(IconOf(w, Entry("zbHuzi") + "icon"), "21005");

    // A face chosen and its box left open under a view that closed: the next showing has neither.
    SetSilver(100);
    w.Tap(Entry("zbHead") + "bg");
    w.Tap(kStyles + "/fe91001");
    ASSERT_TRUE(w.Shown("faceMode/buyDlg"));
    w.Get()->OnCloseBtn();
    ASSERT_TRUE(w.Open(&UIManager::OnJuesePanelShow));
    EXPECT_FALSE(w.Shown("faceMode"));
    EXPECT_FALSE(w.Find("faceMode/buyDlg")->activeSelf());
    // The beard's view opens with the box hidden; the face chosen before is not bought for the beard.
    w.Tap(Entry("zbHuzi") + "bg");
    EXPECT_EQ(w.Label("faceMode/bg/title"), "胡须");
    EXPECT_FALSE(w.Shown("faceMode/buyDlg"));
    w.Get()->OnFebuyBtn();
    EXPECT_EQ(Silver(), 100);
    EXPECT_EQ(Slot(2), 21005);
    EXPECT_EQ(Slot(9), 0);
    // A long beard, bought: its back part shows.
    w.Tap(kStyles + "/fe21012");
    w.Tap("faceMode/buyDlg/febuyBtn");
    EXPECT_EQ(Box(), "更换需要花费<color=#aa0000>120</color>银子||确定");
    EXPECT_EQ(Silver(), 100);
    h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn");
    h.RunFrames(1);
    SetSilver(200);
    w.Tap("faceMode/buyDlg/febuyBtn");
    EXPECT_EQ(Silver(), 80);
    EXPECT_EQ(Slot(2), 21012);
    EXPECT_EQ(SpriteOf(Figure().zbHuzi), "21012");
    EXPECT_EQ(SpriteOf(Figure().Back()), "21012a");
}

TEST_F(CharacterWindow, AnEquipOrAPurchaseWhoseSaveFailsChangesNothing) {
    const int32_t robe = Put(81002);
    SetSilver(100);
    window_test::Window<UIJuesePanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnJuesePanelShow));
    auto failAt = [](const char* table) {
        GameDBManager::Instance().StepFault = [table](std::string_view sql) {
            return sql.find(table) != std::string_view::npos;
        };
    };
    auto closeBox = [&] {
        if (!Box().empty()) h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn");
        h.RunFrames(1);
    };
    w.Tap(Entry("zbYifu") + "bg");
    failAt("table_juese");
    w.Tap(kBag + "/ck" + std::to_string(robe));
    GameDBManager::Instance().StepFault = nullptr;
    closeBox();
    EXPECT_EQ(Slot(8), 0);
    EXPECT_EQ(JueseControl::Instance->srBody->GetLabel(), "81001");
    EXPECT_EQ(w.Label(Entry("zbYifu") + "nameLab"), "yifu");
    EXPECT_EQ(Clothes(), 0);  // the task's count rolls back with the rest
    EXPECT_TRUE(w.Shown("cangkuMode"));
    w.Tap("cangkuMode/bg/closeBtn");
    for (const char* table : {"table_juese", "table_basedata"}) {
        w.Tap(Entry("zbHead") + "bg");
        w.Tap(kStyles + "/fe91002");
        failAt(table);
        w.Tap("faceMode/buyDlg/febuyBtn");
        GameDBManager::Instance().StepFault = nullptr;
        closeBox();
        EXPECT_EQ(Slot(9), 0) << table;
        EXPECT_EQ(Silver(), 100) << table;
        EXPECT_EQ(SpriteOf(Figure().zbHead), "face_def") << table;
        w.Tap("faceMode/buyDlg/febuyClose");
        w.Tap("faceMode/bg/closeBtn");
    }
    // Once the save works again, the same taps take.
    w.Tap(Entry("zbYifu") + "bg");
    w.Tap(kBag + "/ck" + std::to_string(robe));
    EXPECT_EQ(Slot(8), robe);
    EXPECT_EQ(JueseControl::Instance->srBody->GetLabel(), "81002");
}

}  // namespace
}  // namespace town_test
