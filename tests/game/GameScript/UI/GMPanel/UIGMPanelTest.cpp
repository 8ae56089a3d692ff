#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "GameEngine/GameComponents.h"
#include "GameScript/UI/GMPanel/UIGMPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/UIWindow.h"
#include "engine/ui/Widgets.h"
#include "tests/support/game/WindowDriver.h"
#include "tests/support/game/WindowFixture.h"

#ifdef RIVERTOWN_DEVELOPER_BUILD

namespace {

class GMPanel : public window_test::WindowFixture {};

struct Case {
    const char* name;
    const char* field;
    const char* typed;
    const char* button;
    int32_t money, reputationGain;  // money afterwards from 1000, and the reputation gained
};

// Typed into the panel and tapped; anything but a decimal integer changes nothing.
TEST_F(GMPanel, ValuesChangeOnlyForDecimalIntegers) {
    const Case cases[] = {
        {"money", "szInput", "500", "szQianAddBtn", 1500, 0},
        {"reputation", "szInput", "7", "szShengwangAdd", 1000, 7},
        {"not a number", "szInput", "5a", "szQianAddBtn", 1000, 0},
        {"blank", "szInput", "", "szShengwangAdd", 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_test::SetMoney(1000);
        const int32_t reputation = PlayerManage::Shengwang;
        window_test::Window<UIGMPanel> w(h);
        ASSERT_TRUE(w.Open(&UIManager::OnGMPanel));
        // The panel keeps its fields when it hides: each case starts from an empty one.
        w.Find(c.field)->GetComponent<engine::InputField>()->SetText("");
        ASSERT_TRUE(h.Type(w.Root() + "/" + c.field, c.typed));
        w.Tap(c.button);
        EXPECT_EQ(window_test::Money(), c.money);
        EXPECT_EQ(PlayerManage::Shengwang - reputation, c.reputationGain);
    }
}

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

}  // namespace

#else

namespace {

// Release builds carry no developer panel: no window, no button call, no asset.
TEST(GMPanelAbsent, NoWindowNoCallsNoAsset) {
    RegisterGameComponents();
    for (const UIWindow::Entry& e : UIWindow::All()) EXPECT_NE(e.type, "UIGMPanel");
    EXPECT_FALSE(engine::UIMethods::Has("UIGMPanel.PanelOpen"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(RIVERTOWN_ASSET_DIR) / "GUI/UIGMPanel.json"));
}

}  // namespace

#endif
