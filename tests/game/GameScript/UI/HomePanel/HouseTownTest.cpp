// The house, the money tree and the pagoda in the running town, played by taps on the buildings: the
// house raised and its model changed, the tree built and a coin taken, the pagoda built, and the town
// showing the new models.
#include <gtest/gtest.h>

#include <string>

#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "GameScript/UI/HomePanel/UIHomePanel.h"
#include "GameScript/UI/JianzhuInfoPanel/UIJianzhuInfoPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "engine/scene/Scene.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace town_test {
namespace {

using engine::GameObject;

const std::string kJz = "SceneManage/JianzhuMode/";

class HouseTown : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
    }
    // The camera over the building, so that it lies clear of the main screen's icons, then the tap.
    void TapBuilding(const std::string& name) {
        engine::Camera::main()->transform()->SetPosition(
            {h.Find(kJz + name)->transform()->position().x, 0, -10});
        h.RunFrames(1);
        ASSERT_TRUE(h.Tap(kJz + name)) << name << ": " << h.TapMiss();
        h.RunFrames(1);
    }
    void CloseBox() {
        ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
        h.RunFrames(1);
    }
    // The live model under a building, by its name.
    std::string Model(const std::string& name) const {
        GameObject* at = h.Find(kJz + name);
        std::string names;
        for (int i = 0; at && i < at->childCount(); ++i)
            if (!at->GetChild(i)->IsBeingDestroyed())
                names += (names.empty() ? "" : ",") + at->GetChild(i)->name();
        return names;
    }
};

TEST_F(HouseTown, RaiseTheHouseBuildTheTreeAndThePagoda) {
    SetMoney(100000, 3000);
    h.RunFrames(2);
    EXPECT_EQ(Model("home"), "home_1");
    EXPECT_EQ(Model("LoadMode/yaoqianshu"), "2051");
    EXPECT_EQ(Model("LoadMode/ta"), "2061");

    TapBuilding("home");
    window_test::Window<UIHomePanel> house(h);
    ASSERT_TRUE(house.Get() && house.Shown());
    EXPECT_EQ(house.Label("houseLv"), "茅草屋 1级");
    house.Tap("lvRBtn");
    house.Tap("lvupBtn");
    EXPECT_EQ(PlayerManage::Fangzi, 2);
    h.RunFrames(3);  // the model loads in the background
    EXPECT_EQ(Model("home"), "home_2");
    house.Tap("bg/closeBtn");
    EXPECT_FALSE(house.Shown());

    // The tree's row as the town made it: no coins and no date until it is built.
    ASSERT_TRUE(TableJianzhuList::GetItemById(808));
    TapBuilding("LoadMode/yaoqianshu");
    window_test::Window<UIJianzhuInfoPanel> info(h);
    ASSERT_TRUE(info.Get());
    EXPECT_EQ(info.Label("bg/title"), "摇钱树");
    info.Tap("YaoqianMode/lvupBtn");
    CloseBox();
    EXPECT_EQ(PlayerManage::Qian, 100000 - 3000 - 20000);
    EXPECT_EQ(info.Rows("YaoqianMode/listObj/Content").size(), 10u);
    info.Tap("YaoqianMode/listObj/Content/coin4");
    EXPECT_EQ(PlayerManage::Qian, 77050);
    info.Tap("bg/closeBtn");
    h.RunFrames(1);
    EXPECT_FALSE(info.Get());

    TapBuilding("LoadMode/ta");
    ASSERT_TRUE(info.Get());
    EXPECT_EQ(info.Label("bg/title"), "报恩塔");
    info.Tap("taMode/lvupBtn");
    CloseBox();
    EXPECT_EQ(PlayerManage::Qian, 57050);
    info.Tap("bg/closeBtn");
    h.RunFrames(3);
    EXPECT_EQ(Model("LoadMode/yaoqianshu"), "2052");
    EXPECT_EQ(Model("LoadMode/ta"), "2062");

    // A new load of the town keeps them.
    Reload();
    h.RunFrames(3);
    EXPECT_EQ(Model("home"), "home_2");
    EXPECT_EQ(Model("LoadMode/yaoqianshu"), "2052");
    EXPECT_EQ(Model("LoadMode/ta"), "2062");
}

}  // namespace
}  // namespace town_test
