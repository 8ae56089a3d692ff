// The player's figure in the town and the ranking figure: dressed from the save after a load, piece by
// piece on its layers, an emptied slot showing the scene's own look, and ranking records of every shape.
#include "GameScript/SceneScript/Juese/JueseControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "engine/assets/MediaAssets.h"
#include "engine/assets/Resources.h"
#include "GameScript/SceneScript/Juese/JueseAnim.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/PaihangPanel/UIPaihangPanel.h"
#include "GameScript/UI/PaihangPanel/zbData.h"
#include "tests/support/game/TownFixture.h"

namespace town_test {
namespace {

class Figure : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
        ASSERT_TRUE(JueseControl::Instance);
        ASSERT_EQ(SceneManage::Instance->jueseMy.get(), JueseControl::Instance.get());
    }
    void TearDown() override {
        engine::Resources::SetAssetFolder("");
        TownFixture::TearDown();
    }

    static JueseControl& My() { return *JueseControl::Instance; }
    static JueseAnim& Anim(JueseControl& c) { return *c.Anim(); }
    // The worn item of a slot, put into the backpack and saved on the slot.
    static void Wear(int32_t slot, int32_t goodid) {
        if (UIJueseManage::IsStyleSlot(slot)) {
            UIJueseManage::ZbSave(slot, goodid);
            return;
        }
        UICangkuManage::GoodAdd(goodid, 1, false);
        for (const auto& row : TableCangkuList::GetAllItems())
            if (row->goodid == goodid) UIJueseManage::ZbSave(slot, row->id);
    }
    // What a slot renderer shows: "" when hidden, else its sprite's name and layer.
    static std::string Look(engine::SpriteRenderer* r) {
        if (!r || !r->gameObject()->activeSelf()) return "";
        return (r->sprite() ? r->sprite()->name : "none") + "@" + std::to_string(r->sortingOrder);
    }
    static std::vector<std::string> Clothes(JueseControl& c) {
        return {c.srBody->GetLabel(), c.srWaitao->GetLabel(), c.srHandL->GetLabel(), c.srHandR->GetLabel()};
    }
    static std::vector<std::string> Looks(JueseControl& c) {
        JueseAnim& a = Anim(c);
        std::vector<std::string> out;
        for (int32_t slot : {1, 2, 3, 4, 5, 6, 7, 9}) out.push_back(Look(a.Renderer(slot)));
        out.push_back(Look(a.Back()));
        return out;
    }
    // The ranking figures standing under the holder.
    std::vector<JueseControl*> Ranking() const {
        std::vector<JueseControl*> out;
        engine::GameObject* holder = h.Find("SceneManage/JueseModePh");
        for (int i = 0; holder && i < holder->childCount(); ++i)
            if (!holder->GetChild(i)->IsBeingDestroyed())
                out.push_back(holder->GetChild(i)->GetComponent<JueseControl>());
        return out;
    }

    const std::vector<std::string> kUndressed = {"", "", "", "", "", "", "", "face_def@4", ""};
};

TEST_F(Figure, NeverDressedItWearsTheDefaultClothesAndTheScenesOwnLook) {
    EXPECT_EQ(Clothes(My()), std::vector<std::string>(4, "81001"));
    EXPECT_NE(My().srBody->GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
    EXPECT_EQ(Looks(My()), kUndressed);
    // The figure takes no tap meant for the town.
    EXPECT_TRUE(h.Find("SceneManage/JueseMode")->GetComponentsInChildren<engine::Collider2D>(true).empty());
}

TEST_F(Figure, ASaveLoadDressesEverySlotOnItsLayerAndEmptySlotsGoBack) {
    Wear(1, 11006);
    Wear(3, 31002);
    Wear(4, 41008);
    Wear(5, 51003);
    Wear(6, 61004);
    Wear(7, 71002);
    Wear(8, 81003);
    Wear(9, 91005);
    Wear(2, 21007);
    My().LoadMode();
    EXPECT_EQ(Clothes(My()), std::vector<std::string>(4, "81003"));
    EXPECT_EQ(Looks(My()), (std::vector<std::string>{"11006@5", "21007@9", "31002@6", "41008@10", "51003@2",
                                                     "61004@8", "71002@5", "91005@4", "21007a@4"}));
    // A short beard hides the back part.
    UIJueseManage::ZbSave(2, 21001);
    My().LoadMode();
    EXPECT_EQ(Look(Anim(My()).zbHuzi), "21001@9");
    EXPECT_EQ(Look(Anim(My()).Back()), "");
    // Another save, with nothing worn: the figure is as the scene made it again.
    for (int32_t slot = 1; slot <= 9; ++slot) UIJueseManage::ZbSave(slot, 0);
    My().LoadMode();
    EXPECT_EQ(Clothes(My()), std::vector<std::string>(4, "81001"));
    EXPECT_EQ(Looks(My()), kUndressed);
}

TEST_F(Figure, PieceByPieceChangesAndWhatChangesNothing) {
    JueseAnim& a = Anim(My());
    My().ChangeZhuangbei(4, 41003);
    EXPECT_EQ(Look(a.zbWuqi), "41003@10");
    const auto before = Looks(My());
    const auto clothes = Clothes(My());
    My().ChangeZhuangbei(8, 81004);  // clothes go through ChangeYifuType
    My().ChangeZhuangbei(1, 0);
    My().ChangeZhuangbei(0, 11001);
    My().ChangeZhuangbei(10, 11001);
    EXPECT_EQ(Looks(My()), before);
    EXPECT_EQ(Clothes(My()), clothes);
    // A good without a scene sprite shows the transparent placeholder, never nothing.
    My().ChangeZhuangbei(1, 19999);
    ASSERT_TRUE(a.zbMaozi->gameObject()->activeSelf());
    ASSERT_NE(a.zbMaozi->sprite(), nullptr);
    EXPECT_EQ(a.zbMaozi->sprite()->tint.a, 0.0f);
    // Clothes the library has no sprites for dress the default ones.
    My().ChangeYifuType(81099);
    EXPECT_EQ(Clothes(My()), std::vector<std::string>(4, "81001"));
    EXPECT_NE(My().srWaitao->GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
}

TEST_F(Figure, AWornItemDeletedInTheWarehouseLeavesTheFigure) {
    Wear(7, 71003);
    Wear(8, 81005);
    My().LoadMode();
    ASSERT_EQ(Look(Anim(My()).zbYupei), "71003@5");
    UICangkuManage::GoodDel(71003);
    UICangkuManage::GoodDel(81005);
    EXPECT_EQ(Look(Anim(My()).zbYupei), "");
    EXPECT_EQ(Clothes(My()), std::vector<std::string>(4, "81001"));
}

TEST_F(Figure, EveryEquipmentAndStyleHasItsSceneSpriteAndEveryClothesItsLabels) {
    int clothes = 0;
    for (const auto& g : BaseGoodsList::GetAllItems()) {
        const int32_t slot = g->id / 10000;
        if (g->id < 10001 || slot < 1 || slot > 9) continue;
        const std::string id = std::to_string(g->id);
        if (slot == 8) {
            ++clothes;
            My().ChangeYifuType(g->id);
            EXPECT_EQ(Clothes(My()), std::vector<std::string>(4, id));
            for (auto* r : {My().srBody.get(), My().srWaitao.get(), My().srHandL.get(), My().srHandR.get()})
                EXPECT_NE(r->GetComponent<engine::SpriteRenderer>()->sprite(), nullptr) << id;
            continue;
        }
        EXPECT_NE(engine::LoadSprite("Scene/zhuangbei/" + id), nullptr) << id;
    }
    EXPECT_EQ(clothes, 6);
    for (const char* back : {"21007a", "21012a"})
        EXPECT_NE(engine::LoadSprite(std::string("Scene/zhuangbei/") + back), nullptr) << back;
}

TEST_F(Figure, ARankingFigureIsDressedFromItsRecordAndTheLatestWins) {
    auto* panel = engine::GameObject::Create("UIPaihangPanel")->AddComponent<UIPaihangPanel>();
    panel->jueseMode = engine::GameObject::Create("JueseMode");
    panel->jueseMode->SetActive(false);
    Wear(1, 11002);
    My().LoadMode();

    SceneManage::Instance->LoadPaihangInfo(zbData{});
    h.RunFrames(3);
    auto figs = Ranking();
    ASSERT_EQ(figs.size(), 1u);
    EXPECT_EQ(figs[0]->gameObject()->name(), "JueseModePaihang");
    EXPECT_EQ(figs[0]->transform()->localPosition().x, -30.0f);
    EXPECT_EQ(SceneManage::Instance->juesePh.get(), figs[0]);
    EXPECT_EQ(Clothes(*figs[0]), std::vector<std::string>(4, "81001"));
    EXPECT_EQ(Looks(*figs[0]), kUndressed);
    EXPECT_TRUE(panel->jueseMode->activeSelf());
    // The player's figure is still the one dressed after a load.
    EXPECT_EQ(JueseControl::Instance.get(), SceneManage::Instance->jueseMy.get());
    My().LoadMode();
    EXPECT_EQ(Look(Anim(My()).zbMaozi), "11002@5");
    EXPECT_EQ(Look(Anim(*figs[0]).zbMaozi), "");

    // Two records in one frame: one figure, dressed from the later; malformed texts are empty slots.
    zbData first;
    first.maozi = "11006,0";
    zbData second;
    second.wuqi = "41005,3";
    second.huzi = "21012,0";
    second.yifu = "81006,0";
    second.head = "abc";
    second.maozi = "-3,0";
    second.jiezhi = "";
    second.xianglian = "61002";  // no level: the id still reads
    second.yupei = "11001,0";    // a hat's id in the pendant's text shows that hat there
    panel->jueseMode->SetActive(false);
    SceneManage::Instance->LoadPaihangInfo(first);
    SceneManage::Instance->LoadPaihangInfo(second);
    h.RunFrames(3);
    figs = Ranking();
    ASSERT_EQ(figs.size(), 1u);
    EXPECT_EQ(Clothes(*figs[0]), std::vector<std::string>(4, "81006"));
    EXPECT_EQ(Looks(*figs[0]), (std::vector<std::string>{"", "21012@9", "", "41005@10", "", "61002@8",
                                                         "11001@5", "face_def@4", "21012a@4"}));
    EXPECT_TRUE(panel->jueseMode->activeSelf());
    EXPECT_EQ(Looks(My())[0], "11002@5");
}

TEST_F(Figure, AMissingRankingAssetIsLoggedAndPlacesNothing) {
    // What stood under the holder goes; an asset folder without the figure places nothing new.
    engine::GameObject::Create("old", h.Find("SceneManage/JueseModePh"));
    const std::filesystem::path empty = h.dataDir() / "no-assets";
    std::filesystem::create_directories(empty);
    engine::Resources::SetAssetFolder(empty.string());
    SceneManage::Instance->LoadPaihangInfo(zbData{});
    h.RunFrames(3);
    EXPECT_EQ(h.Find("SceneManage/JueseModePh")->childCount(), 0);
    EXPECT_FALSE(SceneManage::Instance->juesePh);
    EXPECT_TRUE(h.ConsoleContains("加载角色装备场景失败!"));
}

}  // namespace
}  // namespace town_test
