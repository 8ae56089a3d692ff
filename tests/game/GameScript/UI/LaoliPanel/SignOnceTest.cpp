// A contract signs once: the sign handler called again after a signing, or for a labourer hired
// meanwhile, takes no second fee.
#include <gtest/gtest.h>

#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "GameScript/UI/LaoliPanel/UILaoliPanel.h"
#include "tests/support/game/LabourFixture.h"

namespace shell_test {
namespace {

const std::string kWin = "Canvas/UILaoliPanel/";

class SignOnce : public LabourFixture {
  protected:
    void OpenContract(int32_t renid) {
        UIManager::Instance->OnLaoliPanel(1);
        h.RunFrames(1);
        ASSERT_TRUE(h.Tap(kWin + "Scroll View/Viewport/Content/item_" + std::to_string(renid) + "/zhaoBtn"))
            << h.TapMiss();
    }
};

TEST_F(SignOnce, ASecondCallAfterTheSigningOrForAHiredLabourerTakesNothing) {
    SetMoney(10000);
    OpenContract(901);
    const int32_t fee = PlayerManage::GetPlayDb()->qian;
    ASSERT_TRUE(h.Tap(kWin + "qiyueMode/qyBtn")) << h.TapMiss();
    const int32_t paid = fee - PlayerManage::GetPlayDb()->qian;
    EXPECT_GT(paid, 0);
    UILaoliPanel::Instance->OnQyBtn();  // the handler again, the box still showing its seal
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, fee - paid);
    EXPECT_EQ(TableLaoliList::GetAllItems().size(), 1u);
    EXPECT_EQ(TableZhangmuList::GetAllItems().size(), 1u);

    // A contract box opened before the same labourer was hired elsewhere.
    ASSERT_TRUE(h.Tap(kWin + "qiyueMode/qyClose")) << h.TapMiss();
    OpenContract(902);
    LaoliManage::RenAdd(902);
    const int32_t before = PlayerManage::GetPlayDb()->qian;
    UILaoliPanel::Instance->OnQyBtn();
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, before);
    EXPECT_EQ(TableLaoliList::GetAllItems().size(), 2u);
    EXPECT_EQ(TableZhangmuList::GetAllItems().size(), 1u);
}

}  // namespace
}  // namespace shell_test
