#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "Common/DataBase/GameData/TableGuide/TableGuideList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "ConstSystem/CostData.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/LaoliPanel/UILaoliItem.h"
#include "GameScript/UI/LaoliPanel/UILaoliPanel.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "tests/support/game/LabourFixture.h"

namespace shell_test {
namespace {

using window_test::MessageBox;

const std::string kWin = "Canvas/UILaoliPanel/";
const std::string kRows = kWin + "Scroll View/Viewport/Content/";
const std::string kBox = kWin + "qiyueMode/";
const std::string kDlg = kWin + "TYDlgPanel/DlgMode/";

class LabourWindow : public LabourFixture {
  protected:
    void SetUp() override {
        LabourFixture::SetUp();
        StartGameAtDay(10);
        GuideDone(true);
    }
    void Open(int32_t place) {
        UIManager::Instance->OnLaoliPanel(place);
        h.RunFrames(1);
    }
    // Paths may end in "/".
    engine::GameObject* Find(std::string path) const {
        if (!path.empty() && path.back() == '/') path.pop_back();
        return h.Find(path);
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy() && !go->IsBeingDestroyed();
    }
    // The rows of the list, by object name.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        engine::GameObject* content = Find(kRows);
        for (int i = 0; content && i < content->childCount(); ++i)
            if (!content->GetChild(i)->IsBeingDestroyed()) out.push_back(content->GetChild(i)->name());
        return out;
    }
    std::string Row(int32_t id, const std::string& child) const {
        return h.LabelText(kRows + "item_" + std::to_string(id) + "/" + child);
    }
    bool Enabled(int32_t id, const std::string& button) const {
        engine::GameObject* go = h.Find(kRows + "item_" + std::to_string(id) + "/" + button);
        return go && go->activeInHierarchy() && go->GetComponent<engine::Button>()->interactable();
    }
    bool TapRow(int32_t id, const std::string& button) {
        return h.Tap(kRows + "item_" + std::to_string(id) + "/" + button);
    }
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& z : TableZhangmuList::GetAllItems())
            out.push_back(std::string(z->cont) + "|" + std::to_string(z->qian) + "|" +
                          std::to_string(z->state));
        return out;
    }
    static void Owe(int32_t renid, int32_t fuzhai) {
        auto row = LaoliManage::GetDbFromRenId(renid);
        row->fuzhai = fuzhai;
        row->SaveData();
        PlayerManage::QianFzAdd(fuzhai);
    }
};

TEST_F(LabourWindow, HireListsThePlacesKindNotYetHired) {
    LaoliManage::RenAdd(902);
    SetMoney(700);
    Open(1);  // nobody on plot 1: the hire tab
    EXPECT_TRUE(h.Find(kWin + "tabObj/tab_zhao")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"item_901", "item_903", "item_904", "item_905", "item_906",
                                                "item_907", "item_908", "item_909", "item_910"}));
    EXPECT_EQ(Row(901, "title"), "阿福");
    EXPECT_EQ(Row(901, "desc"), "雇佣金：500\n工钱：40/月\n效率：50%");
    EXPECT_TRUE(Enabled(901, "zhaoBtn"));
    EXPECT_FALSE(Enabled(903, "zhaoBtn"));  // 1200 is more than the money
    EXPECT_FALSE(Shown(kRows + "item_901/workBtn"));
    EXPECT_EQ(h.LabelText(kWin + "tipdown"), "提示：修建凉亭可以降低雇员签约费用");
    EXPECT_TRUE(h.Tap(kWin + "bg/closeBtn")) << h.TapMiss();
    EXPECT_FALSE(UILaoliPanel::Instance);

    Open(CostData::JIANZHU_Cangku);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"item_951", "item_952", "item_953", "item_954", "item_955"}));
    EXPECT_EQ(Row(951, "desc"), "雇佣金：600\n工钱：30/月\n脚力：10");
}

TEST_F(LabourWindow, ContractSignedAtThePavilionsDiscountIsBookedAtTheFullPrice) {
    auto pavilion = std::make_shared<TableChengjiuData>();
    pavilion->id = static_cast<int32_t>(ChengjiuId::gdting);
    pavilion->ing = 2;  // the second pavilion: 20 %
    pavilion->SaveData();
    SetMoney(450);
    Open(0);
    EXPECT_EQ(h.LabelText(kWin + "tipdown"), "提示：当前雇员签约费用已降低<color=#aa0000>20</color>%");
    EXPECT_FALSE(Enabled(901, "zhaoBtn"));  // the button asks for the full price
    UILaoliPanel::Instance->OnItemZhaoBtn(901);
    ASSERT_TRUE(Shown(kBox));
    EXPECT_EQ(h.LabelText(kBox + "infoName"), "阿福");
    EXPECT_EQ(h.LabelText(kBox + "infoName2"), "阿福");
    EXPECT_EQ(h.LabelText(kBox + "infoTime"), GameManage::TimeShichengZh());
    EXPECT_EQ(h.LabelText(kBox + "infoYongjin"), "500\n金钱");
    EXPECT_EQ(h.LabelText(kBox + "infoGongqian"), "40\n金钱");
    EXPECT_EQ(h.LabelText(kBox + "desc"), "概要 \n老实本分的庄稼汉，干活不偷懒。");
    EXPECT_FALSE(Shown(kBox + "yingzhang"));

    EXPECT_TRUE(h.Tap(kBox + "qyBtn")) << h.TapMiss();
    EXPECT_EQ(PlayerManage::Qian, 50);
    EXPECT_TRUE(LaoliManage::IsZhao(901));
    EXPECT_EQ(PlayerManage::Nongfu, 1);
    EXPECT_EQ(h.LabelText(kBox + "qyBtn/qyBtnLab"), "已签约");
    EXPECT_FALSE(Shown(kBox + "qyBtn"));
    EXPECT_TRUE(Shown(kBox + "yingzhang"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"雇佣劳力:阿福|500|1"}));

    EXPECT_TRUE(h.Tap(kBox + "qyClose")) << h.TapMiss();
    EXPECT_FALSE(Shown(kBox));
    EXPECT_TRUE(h.Find(kWin + "tabObj/tab_hav")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(Rows(), std::vector<std::string>{"item_901"});
    EXPECT_EQ(Row(901, "workBtn/wbLab"), "空闲");

    // Short of the fee, signing does nothing.
    UILaoliPanel::Instance->OnItemZhaoBtn(902);
    UILaoliPanel::Instance->OnQyBtn();
    EXPECT_FALSE(LaoliManage::IsZhao(902));
    EXPECT_EQ(PlayerManage::Qian, 50);
}

TEST_F(LabourWindow, AFullHouseTakesNoMoreHands) {
    for (int32_t id : {901, 902, 903}) LaoliManage::RenAdd(id);  // a level-1 house holds 3
    PlayerManage::LaoliUpdate();
    Open(5);
    EXPECT_TRUE(TapRow(904, "zhaoBtn")) << h.TapMiss();
    EXPECT_EQ(MessageBox(h), "已达到最大容纳人数，请升级房屋等级||确定");
    EXPECT_FALSE(Shown(kBox));
}

TEST_F(LabourWindow, WorkToggleAtAPlotTheWarehouseAndTheMainScreen) {
    LaoliManage::RenAdd(901);
    LaoliManage::RenAdd(902);
    LaoliManage::RenAdd(951);
    Open(1);  // idle hands count at no plot: the hire tab
    h.Find(kWin + "tabObj/tab_hav")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"item_901", "item_902"}));
    EXPECT_TRUE(TapRow(901, "workBtn")) << h.TapMiss();
    EXPECT_EQ(LaoliManage::WorkPos(901), 1);
    EXPECT_EQ(Row(901, "workBtn/wbLab"), "已上工");
    EXPECT_EQ(Row(901, "desc"), "工钱：40/月\n效率：50%\n在一号田地干活");
    EXPECT_FALSE(Shown(kRows + "item_901/jieguBtn"));
    // The plot is worked already.
    EXPECT_TRUE(TapRow(902, "workBtn")) << h.TapMiss();
    EXPECT_EQ(LaoliManage::WorkPos(902), 0);
    EXPECT_EQ(MessageBox(h), "请从 产业->雇农 中选择劳力分派工作|提示|确定");
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    EXPECT_TRUE(TapRow(901, "workBtn")) << h.TapMiss();
    EXPECT_EQ(LaoliManage::WorkPos(901), 0);
    EXPECT_EQ(Row(901, "workBtn/wbLab"), "空闲");
    EXPECT_TRUE(h.Tap(kWin + "bg/closeBtn")) << h.TapMiss();
    h.RunFrames(1);

    Open(CostData::JIANZHU_Cangku);
    h.Find(kWin + "tabObj/tab_hav")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_EQ(Rows(), std::vector<std::string>{"item_951"});
    EXPECT_TRUE(TapRow(951, "workBtn")) << h.TapMiss();
    EXPECT_EQ(LaoliManage::WorkPos(951), 301);
    EXPECT_EQ(Row(951, "desc"), "工钱：30/月\n脚力：10\n在仓库当运输工作");
    EXPECT_TRUE(h.Tap(kWin + "bg/closeBtn")) << h.TapMiss();
    h.RunFrames(1);

    // On the main screen everyone shows; those at work cannot be taken off there, the idle not placed.
    Open(0);
    EXPECT_TRUE(h.Find(kWin + "tabObj/tab_hav")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"item_901", "item_902", "item_951"}));
    EXPECT_FALSE(Enabled(951, "workBtn"));
    TapRow(951, "workBtn");
    EXPECT_EQ(LaoliManage::WorkPos(951), 301);
    EXPECT_TRUE(TapRow(902, "workBtn")) << h.TapMiss();
    EXPECT_EQ(LaoliManage::WorkPos(902), 0);
    EXPECT_EQ(MessageBox(h), "请从 产业->雇农 中选择劳力分派工作|提示|确定");
}

TEST_F(LabourWindow, OwedHandsArePaidOrDismissedOnlyWithTheMoney) {
    LaoliManage::RenAdd(905);
    LaoliManage::RenAdd(906);
    Owe(905, 300);
    Owe(906, 200);
    SetMoney(250);
    Open(0);
    EXPECT_EQ(Row(905, "workBtn/wbLab"), "还钱");
    EXPECT_EQ(Row(905, "fuzhaiLab"), "300");
    EXPECT_FALSE(Enabled(905, "workBtn"));
    EXPECT_FALSE(Enabled(905, "jieguBtn"));
    EXPECT_TRUE(Enabled(906, "jieguBtn"));
    // The money went since the row was drawn: the handlers pay nothing.
    SetMoney(100);
    h.Find(kRows + "item_906")->GetComponent<UILaoliItem>()->OnJieguBtn();
    h.Find(kRows + "item_906")->GetComponent<UILaoliItem>()->OnPayGongqian();
    EXPECT_TRUE(LaoliManage::IsZhao(906));
    EXPECT_EQ(LaoliManage::WorkFuzhai(906), 200);
    EXPECT_EQ(PlayerManage::QianFz, 500);

    SetMoney(1000);
    UILaoliPanel::Instance->ShowHaveList();
    h.RunFrames(1);
    const int32_t rep = PlayerManage::ShengwangGet();
    EXPECT_TRUE(TapRow(905, "workBtn")) << h.TapMiss();  // pays him and keeps him
    EXPECT_EQ(MessageBox(h), "孙大壮获得了300铜钱，还是很欣慰，又安心的去工作了！||确定");
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    EXPECT_EQ(LaoliManage::WorkFuzhai(905), 0);
    EXPECT_EQ(Row(905, "workBtn/wbLab"), "空闲");
    EXPECT_FALSE(Shown(kRows + "item_905/fuzhaiLab"));
    EXPECT_TRUE(TapRow(906, "jieguBtn")) << h.TapMiss();  // pays him off and lets him go
    EXPECT_EQ(MessageBox(h), "花了200铜钱解雇了他，并损失了5声望值！|结算工钱|知道了");
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    EXPECT_FALSE(LaoliManage::IsZhao(906));
    EXPECT_EQ(PlayerManage::Qian, 500);
    EXPECT_EQ(PlayerManage::QianFz, 0);
    EXPECT_EQ(PlayerManage::ShengwangGet(), rep - 5);
    EXPECT_EQ(PlayerManage::Nongfu, 1);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"欠债结算：孙大壮工钱|300|1", "欠债结算：周老汉工钱|200|1"}));
    h.RunFrames(1);
    EXPECT_EQ(Rows(), std::vector<std::string>{"item_905"});
    EXPECT_TRUE(TapRow(905, "jieguBtn")) << h.TapMiss();  // no debt: simply dismissed
    EXPECT_FALSE(LaoliManage::IsZhao(905));
    h.RunFrames(1);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(LabourWindow, ARowDrawnBeforeTheDebtWasSettledElsewherePaysNothing) {
    LaoliManage::RenAdd(905);
    Owe(905, 300);
    SetMoney(1000);
    Open(0);
    ASSERT_EQ(Row(905, "workBtn/wbLab"), "还钱");
    // Settled while the row still shows "还钱" (the debt paid as a whole).
    LaoliManage::FuzhaiClear(905);
    PlayerManage::QianAdd(-300);
    PlayerManage::QianFzAdd(-300);
    const size_t lines = Lines().size();
    h.Find(kRows + "item_905")->GetComponent<UILaoliItem>()->OnPayGongqian();
    EXPECT_EQ(PlayerManage::Qian, 700);
    EXPECT_EQ(PlayerManage::QianFz, 0);
    EXPECT_EQ(Lines().size(), lines);
    EXPECT_EQ(MessageBox(h), "");
}

TEST_F(LabourWindow, AHandOwedThreeWagesMustBePaidBeforeHeWorksAgain) {
    Plot(1, 102);
    Hire(905, 1);
    Open(1);
    // The month ends while the list shows him at work: three wages unpaid and he lays down his tools.
    SetMoney(0);
    for (int32_t m = 1; m <= 3; ++m) LaoliManage::GongqianPay(m);
    ASSERT_EQ(LaoliManage::WorkPos(905), 0);
    EXPECT_TRUE(TapRow(905, "workBtn")) << h.TapMiss();
    ASSERT_TRUE(Shown(kDlg));
    EXPECT_EQ(h.LabelText(kDlg + "desc"), "东家，请先把欠下的 <color=#aa0000>300</color> 工钱结了!");
    EXPECT_EQ(h.LabelText(kDlg + "title"), "");
    EXPECT_EQ(h.LabelText(kDlg + "okBtn/okLab"), "确定");
    EXPECT_EQ(LaoliManage::WorkPos(905), 0);
    EXPECT_TRUE(h.Tap(kDlg + "okBtn")) << h.TapMiss();  // no money: nothing paid
    EXPECT_EQ(LaoliManage::WorkFuzhai(905), 300);

    SetMoney(1000);
    UILaoliPanel::Instance->OnItemWork(905);
    ClearLedger();
    EXPECT_TRUE(h.Tap(kDlg + "okBtn")) << h.TapMiss();
    EXPECT_EQ(LaoliManage::WorkFuzhai(905), 0);
    EXPECT_EQ(PlayerManage::Qian, 700);
    EXPECT_EQ(PlayerManage::QianFz, 0);
    EXPECT_TRUE(Lines().empty());  // this payment books no line
    h.RunFrames(1);
    EXPECT_TRUE(TapRow(905, "workBtn")) << h.TapMiss();
    EXPECT_EQ(LaoliManage::WorkPos(905), 1);
}

TEST_F(LabourWindow, TheGuideLeadsThroughHiringAndEndsWhenTheHandWorks) {
    GuideDone(false);
    GuidePanel::GetGuideDb(8)->state = 1;  // production started: the labour steps are next
    GuidePanel::GetGuideDb(8)->SaveData();
    const std::string tip = window_test::kGuide + "maskbig/tipLab";
    Open(1);
    EXPECT_EQ(h.LabelText(tip), "选择第一位雇农，点击雇佣");
    EXPECT_TRUE(TapRow(901, "zhaoBtn")) << h.TapMiss();
    EXPECT_EQ(h.LabelText(tip), "点击签约，雇下这名雇农");
    EXPECT_TRUE(h.Tap(kBox + "qyBtn")) << h.TapMiss();
    EXPECT_EQ(h.LabelText(tip), "签约成功，点击关闭");
    EXPECT_TRUE(h.Tap(kBox + "qyClose")) << h.TapMiss();
    EXPECT_EQ(h.LabelText(tip), "切换到已雇佣的劳力");
    EXPECT_TRUE(
        h.Find(kWin + "tabObj/tab_zhao")->GetComponent<engine::Toggle>()->isOn());  // the guide's turn
    EXPECT_TRUE(h.Tap(kWin + "tabObj/tab_hav")) << h.TapMiss();
    EXPECT_EQ(h.LabelText(tip), "点击工作，让雇农下地干活");
    EXPECT_TRUE(TapRow(901, "workBtn")) << h.TapMiss();
    EXPECT_EQ(LaoliManage::WorkPos(901), 1);
    EXPECT_FALSE(PlayerManage::GuideIs);
    EXPECT_TRUE(GuidePanel::IsFinishId(10));
    EXPECT_EQ(PlayerManage::GuideCreat()->state, 1);
    EXPECT_EQ(window_test::Toasts(h), std::vector<std::string>{"完成新手引导"});
}

TEST_F(LabourWindow, UnusedHelpers) {
    EXPECT_EQ(UILaoliPanel::InidChange(301), 3);
    EXPECT_EQ(UILaoliPanel::InidChange(1), 1);
    EXPECT_EQ(UILaoliPanel::InidChange(0), 1);
    Open(0);
    auto* item = h.Find(kRows + "item_901")->GetComponent<UILaoliItem>();
    item->InitIcon(BaseLaoliList::GetItemById(951), true);
    EXPECT_TRUE(item->qianLab);
    EXPECT_TRUE(item->typeLab);
    EXPECT_EQ(item->blldb->id, 951);
    EXPECT_TRUE(item->isSel);
}

}  // namespace
}  // namespace shell_test
