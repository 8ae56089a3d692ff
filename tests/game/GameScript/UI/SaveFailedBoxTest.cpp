// A save that cannot be written is told by the alert layer's box, once per run of failures.
#include <gtest/gtest.h>

#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/PlayerAction.h"
#include "tests/support/game/WindowDriver.h"
#include "tests/support/game/WindowFixture.h"

namespace window_test {
namespace {

class SaveFailedBox : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        PlayerManage::InitData();
        ASSERT_TRUE(PlayerAction::Apply([] {}));  // no run of failures left from before
    }
    void TearDown() override {
        GameDBManager::Instance().StepFault = nullptr;
        WindowFixture::TearDown();
    }
    // A payment whose COMMIT fails or goes through.
    bool Pay(bool fails) {
        GameDBManager::Instance().StepFault = [fails](std::string_view sql) {
            return fails && sql == "COMMIT";
        };
        return PlayerAction::Apply([] { PlayerManage::QianAdd(-1); });
    }
    std::string Box() const { return MessageBox(h); }
    void CloseBox() { ASSERT_TRUE(h.Tap(kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss(); }

    const std::string failed = UIAlertPanel::SaveFailedText + "||确定";
};

TEST_F(SaveFailedBox, ShownOncePerRunOfFailures) {
    SetMoney(100);
    EXPECT_FALSE(Pay(true));
    EXPECT_EQ(Box(), failed);
    CloseBox();
    EXPECT_FALSE(Pay(true));  // the same run: retried, not told again
    EXPECT_EQ(Box(), "");
    EXPECT_TRUE(Pay(false));
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(Money(), 99);
    EXPECT_FALSE(Pay(true));  // a new run
    EXPECT_EQ(Box(), failed);
}

TEST_F(SaveFailedBox, ALayerMadeAgainTellsAtOnceAndTheGoneOneNot) {
    engine::Object::Destroy(UIAlertPanel::Instance->gameObject());
    h.RunFrames(1);
    UIManager::Instance->OnAlertPanel();  // woken, no frame yet
    EXPECT_FALSE(Pay(true));
    EXPECT_EQ(Box(), failed);
    EXPECT_EQ(ChangeNotes::Subscribers<SaveWriteFailed>(), 1);
}

}  // namespace
}  // namespace window_test
