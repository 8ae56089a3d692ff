/*
 * Works the labour window through taps and direct handler calls, then compares its rows, labels
 * and buttons with the stored labourers, the money, the debt total and the ledger. The place given
 * on opening (0 for the main screen, a plot number, or the warehouse code) decides which labourers
 * are listed and whether they can be put to work there. Hiring goes from a row's button through
 * the contract box to a stored labourer; working, paying and dismissing start from the rows of the
 * hired tab. Handlers are called directly where a button is disabled or where the row was drawn
 * before the state changed.
 */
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
#include "GameScript/UI/TYDlgPanel.h"
#include "tests/support/game/LabourFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace shell_test {
namespace {

using window_test::MessageBox;

// Path prefixes inside their windows: the contract box belongs to the labour window, the confirm
// box to the separate dialog window, so the first goes with w and the second with dlg.
const std::string kBox = "qiyueMode/";
const std::string kDlg = "DlgMode/";

// A labourer's row of the list.
std::string Item(int32_t id) {
    // The trailing slash lets a child's name be appended directly, as in Item(901) + "zhaoBtn".
    return "Scroll View/Viewport/Content/item_" + std::to_string(id) + "/";
}

class LabourWindow : public LabourFixture {
  protected:
    // The guide is marked done so that the window behaves as in ordinary play; the guide's own
    // test switches it back on before opening anything.
    void SetUp() override {
        LabourFixture::SetUp();
        StartGameAtDay(10);
        GuideDone(true);
    }
    // A failed ASSERT in a helper returns from the helper only, so the test body goes on even when
    // the window did not open.
    void Open(int32_t place) { ASSERT_TRUE(w.Open(&UIManager::OnLaoliPanel, place)); }
    std::vector<std::string> Rows() const { return w.Rows("Scroll View/Viewport/Content"); }
    // Ledger lines as "text|amount|settled", in stored order. Direction and kind are left out
    // here.
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& z : TableZhangmuList::GetAllItems())
            out.push_back(std::string(z->cont) + "|" + std::to_string(z->qian) + "|" +
                          std::to_string(z->state));
        return out;
    }
    // A debt lives in two places, the labourer's row and the player's total, and both are raised
    // so that a later settlement can bring both back to 0. The labourer must be hired first, since
    // an unhired id yields a fresh record that is not in the store. No ledger line is written.
    static void Owe(int32_t renid, int32_t fuzhai) {
        auto row = LaoliManage::GetDbFromRenId(renid);
        row->fuzhai = fuzhai;
        row->SaveData();
        PlayerManage::QianFzAdd(fuzhai);
    }

    // The order of these two matters: members are initialised as declared, and dlg is built from
    // w.
    window_test::Window<UILaoliPanel> w{h};
    window_test::Window<TYDlgPanel> dlg{h, w};  // the window's confirm dialog
};

TEST_F(LabourWindow, HireListsThePlacesKindNotYetHired) {
    LaoliManage::RenAdd(902);
    // 700 lies between the fees of 901 (500) and 903 (1200), so one list shows both an enabled and
    // a disabled hire button.
    SetMoney(700);
    Open(1);  // nobody on plot 1: the hire tab
    EXPECT_TRUE(w.Find("tabObj/tab_zhao")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"item_901", "item_903", "item_904", "item_905", "item_906",
                                                "item_907", "item_908", "item_909", "item_910"}));
    EXPECT_EQ(w.Label(Item(901) + "title"), "阿福");
    EXPECT_EQ(w.Label(Item(901) + "desc"), "雇佣金：500\n工钱：40/月\n效率：50%");
    EXPECT_TRUE(w.Enabled(Item(901) + "zhaoBtn"));
    EXPECT_FALSE(w.Enabled(Item(903) + "zhaoBtn"));  // 1200 is more than the money
    EXPECT_FALSE(w.Shown(Item(901) + "workBtn"));
    EXPECT_EQ(w.Label("tipdown"), "提示：修建凉亭可以降低雇员签约费用");
    w.Tap("bg/closeBtn");
    EXPECT_FALSE(UILaoliPanel::Instance);

    Open(CostData::JIANZHU_Cangku);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"item_951", "item_952", "item_953", "item_954", "item_955"}));
    EXPECT_EQ(w.Label(Item(951) + "desc"), "雇佣金：600\n工钱：30/月\n脚力：10");
}

// The fee is 500 and the pavilion takes off 20 %, so 400 is paid. The contract text and the ledger
// line both keep 500.
TEST_F(LabourWindow, ContractSignedAtThePavilionsDiscountIsBookedAtTheFullPrice) {
    auto pavilion = std::make_shared<TableChengjiuData>();
    pavilion->id = static_cast<int32_t>(ChengjiuId::gdting);
    pavilion->ing = 2;  // the second pavilion: 20 %
    pavilion->SaveData();
    // 450 covers the reduced 400 but not the full 500, which tells the two prices apart: the row's
    // button stays disabled, yet signing succeeds and leaves 50.
    SetMoney(450);
    Open(0);
    EXPECT_EQ(w.Label("tipdown"), "提示：当前雇员签约费用已降低<color=#aa0000>20</color>%");
    EXPECT_FALSE(w.Enabled(Item(901) + "zhaoBtn"));  // the button asks for the full price
    // Called directly because the disabled button would not lead to the contract box.
    UILaoliPanel::Instance->OnItemZhaoBtn(901);
    ASSERT_TRUE(w.Shown(kBox));
    EXPECT_EQ(w.Label(kBox + "infoName"), "阿福");
    EXPECT_EQ(w.Label(kBox + "infoName2"), "阿福");
    EXPECT_EQ(w.Label(kBox + "infoTime"), GameManage::TimeShichengZh());
    EXPECT_EQ(w.Label(kBox + "infoYongjin"), "500\n金钱");
    EXPECT_EQ(w.Label(kBox + "infoGongqian"), "40\n金钱");
    EXPECT_EQ(w.Label(kBox + "desc"), "概要 \n老实本分的庄稼汉，干活不偷懒。");
    EXPECT_FALSE(w.Shown(kBox + "yingzhang"));

    w.Tap(kBox + "qyBtn");
    EXPECT_EQ(PlayerManage::Qian, 50);
    EXPECT_TRUE(LaoliManage::IsZhao(901));
    EXPECT_EQ(PlayerManage::Nongfu, 1);
    EXPECT_EQ(w.Label(kBox + "qyBtn/qyBtnLab"), "已签约");
    EXPECT_FALSE(w.Shown(kBox + "qyBtn"));
    EXPECT_TRUE(w.Shown(kBox + "yingzhang"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"雇佣劳力:阿福|500|1"}));

    w.Tap(kBox + "qyClose");
    EXPECT_FALSE(w.Shown(kBox));
    // With the guide done, closing a signed contract moves on to the hired tab. During the guide
    // the same close leaves the hire tab on.
    EXPECT_TRUE(w.Find("tabObj/tab_hav")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(Rows(), std::vector<std::string>{"item_901"});
    EXPECT_EQ(w.Label(Item(901) + "workBtn/wbLab"), "空闲");

    // Short of the fee, signing does nothing.
    UILaoliPanel::Instance->OnItemZhaoBtn(902);
    UILaoliPanel::Instance->OnQyBtn();
    EXPECT_FALSE(LaoliManage::IsZhao(902));
    EXPECT_EQ(PlayerManage::Qian, 50);
}

TEST_F(LabourWindow, AFullHouseTakesNoMoreHands) {
    for (int32_t id : {901, 902, 903}) LaoliManage::RenAdd(id);  // a level-1 house holds 3
    // The labourers were added behind the window's back, so the player's count of them is brought
    // up to date before the window checks for room.
    PlayerManage::LaoliUpdate();
    Open(5);
    w.Tap(Item(904) + "zhaoBtn");
    // An alert reads as "text|title|button"; this one has no title, hence the two bars together.
    EXPECT_EQ(MessageBox(h), "已达到最大容纳人数，请升级房屋等级||确定");
    EXPECT_FALSE(w.Shown(kBox));
}

TEST_F(LabourWindow, WorkToggleAtAPlotTheWarehouseAndTheMainScreen) {
    LaoliManage::RenAdd(901);
    LaoliManage::RenAdd(902);
    LaoliManage::RenAdd(951);
    Open(1);  // idle hands count at no plot: the hire tab
    w.Find("tabObj/tab_hav")->GetComponent<engine::Toggle>()->SetIsOn(true);
    // The hired tab at a plot lists field hands only: 951 is hired too but is left out, and shows
    // up at the warehouse below.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"item_901", "item_902"}));
    w.Tap(Item(901) + "workBtn");
    EXPECT_EQ(LaoliManage::WorkPos(901), 1);
    EXPECT_EQ(w.Label(Item(901) + "workBtn/wbLab"), "已上工");
    EXPECT_EQ(w.Label(Item(901) + "desc"), "工钱：40/月\n效率：50%\n在一号田地干活");
    EXPECT_FALSE(w.Shown(Item(901) + "jieguBtn"));
    // The plot is worked already.
    w.Tap(Item(902) + "workBtn");
    // One plot takes one hand, so 902 stays idle and 901 keeps his place.
    EXPECT_EQ(LaoliManage::WorkPos(902), 0);
    EXPECT_EQ(MessageBox(h), "请从 产业->雇农 中选择劳力分派工作|提示|确定");
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    // The same button works both ways: tapped on a hand at work here, it takes him off again.
    w.Tap(Item(901) + "workBtn");
    EXPECT_EQ(LaoliManage::WorkPos(901), 0);
    EXPECT_EQ(w.Label(Item(901) + "workBtn/wbLab"), "空闲");
    w.Tap("bg/closeBtn");
    h.RunFrames(1);

    Open(CostData::JIANZHU_Cangku);
    w.Find("tabObj/tab_hav")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_EQ(Rows(), std::vector<std::string>{"item_951"});
    w.Tap(Item(951) + "workBtn");
    EXPECT_EQ(LaoliManage::WorkPos(951), 301);
    EXPECT_EQ(w.Label(Item(951) + "desc"), "工钱：30/月\n脚力：10\n在仓库当运输工作");
    w.Tap("bg/closeBtn");
    h.RunFrames(1);

    // On the main screen everyone shows; those at work cannot be taken off there, the idle not placed.
    Open(0);
    // With someone hired, place 0 starts on the hired tab. The contract test opens place 0 with
    // nobody hired and finds the hire rows instead.
    EXPECT_TRUE(w.Find("tabObj/tab_hav")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"item_901", "item_902", "item_951"}));
    EXPECT_FALSE(w.Enabled(Item(951) + "workBtn"));
    w.TryTap(Item(951) + "workBtn");
    EXPECT_EQ(LaoliManage::WorkPos(951), 301);
    w.Tap(Item(902) + "workBtn");
    EXPECT_EQ(LaoliManage::WorkPos(902), 0);
    EXPECT_EQ(MessageBox(h), "请从 产业->雇农 中选择劳力分派工作|提示|确定");
}

TEST_F(LabourWindow, OwedHandsArePaidOrDismissedOnlyWithTheMoney) {
    LaoliManage::RenAdd(905);
    LaoliManage::RenAdd(906);
    Owe(905, 300);
    Owe(906, 200);
    // 250 pays the 200 owed to 906 but not the 300 owed to 905, so only the first can be
    // dismissed.
    SetMoney(250);
    Open(0);
    EXPECT_EQ(w.Label(Item(905) + "workBtn/wbLab"), "还钱");
    EXPECT_EQ(w.Label(Item(905) + "fuzhaiLab"), "300");
    EXPECT_FALSE(w.Enabled(Item(905) + "workBtn"));
    EXPECT_FALSE(w.Enabled(Item(905) + "jieguBtn"));
    EXPECT_TRUE(w.Enabled(Item(906) + "jieguBtn"));
    // The money went since the row was drawn: the handlers pay nothing.
    SetMoney(100);
    // The buttons were drawn enabled at 250, so the handlers have to look at the money again
    // themselves. Neither the debt nor the hiring may change on refusal.
    w.Find(Item(906))->GetComponent<UILaoliItem>()->OnJieguBtn();
    w.Find(Item(906))->GetComponent<UILaoliItem>()->OnPayGongqian();
    EXPECT_TRUE(LaoliManage::IsZhao(906));
    EXPECT_EQ(LaoliManage::WorkFuzhai(906), 200);
    EXPECT_EQ(PlayerManage::QianFz, 500);

    SetMoney(1000);
    // Redraws the rows against the new money; until then the buttons keep the state drawn at 250.
    UILaoliPanel::Instance->ShowHaveList();
    h.RunFrames(1);
    // Taken before both settlements, so the later check covers the pair: paying 905 and keeping
    // him costs no reputation, dismissing 906 costs 5.
    const int32_t rep = PlayerManage::ShengwangGet();
    w.Tap(Item(905) + "workBtn");  // pays him and keeps him
    EXPECT_EQ(MessageBox(h), "孙大壮获得了300铜钱，还是很欣慰，又安心的去工作了！||确定");
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    EXPECT_EQ(LaoliManage::WorkFuzhai(905), 0);
    EXPECT_EQ(w.Label(Item(905) + "workBtn/wbLab"), "空闲");
    EXPECT_FALSE(w.Shown(Item(905) + "fuzhaiLab"));
    w.Tap(Item(906) + "jieguBtn");  // pays him off and lets him go
    EXPECT_EQ(MessageBox(h), "花了200铜钱解雇了他，并损失了5声望值！|结算工钱|知道了");
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    EXPECT_FALSE(LaoliManage::IsZhao(906));
    // 1000 less 300 for 905 and 200 for 906.
    EXPECT_EQ(PlayerManage::Qian, 500);
    EXPECT_EQ(PlayerManage::QianFz, 0);
    EXPECT_EQ(PlayerManage::ShengwangGet(), rep - 5);
    EXPECT_EQ(PlayerManage::Nongfu, 1);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"欠债结算：孙大壮工钱|300|1", "欠债结算：周老汉工钱|200|1"}));
    h.RunFrames(1);
    EXPECT_EQ(Rows(), std::vector<std::string>{"item_905"});
    w.Tap(Item(905) + "jieguBtn");  // no debt: simply dismissed
    EXPECT_FALSE(LaoliManage::IsZhao(905));
    h.RunFrames(1);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(LabourWindow, ARowDrawnBeforeTheDebtWasSettledElsewherePaysNothing) {
    LaoliManage::RenAdd(905);
    Owe(905, 300);
    SetMoney(1000);
    Open(0);
    ASSERT_EQ(w.Label(Item(905) + "workBtn/wbLab"), "还钱");
    // Settled while the row still shows "还钱" (the debt paid as a whole).
    LaoliManage::FuzhaiClear(905);
    // FuzhaiClear empties the labourer's own debt only, so the money and the total are lowered by
    // hand to complete the settlement: 1000 becomes 700 and 300 becomes 0.
    PlayerManage::QianAdd(-300);
    PlayerManage::QianFzAdd(-300);
    const size_t lines = Lines().size();
    // The handler must go by the stored debt, not by the label. Paying from the stale row would
    // leave 400 and push the total to -300.
    w.Find(Item(905))->GetComponent<UILaoliItem>()->OnPayGongqian();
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
    // Each unpaid month adds his wage of 100, and the third takes him off the plot: 300 owed and
    // no place of work.
    for (int32_t m = 1; m <= 3; ++m) LaoliManage::GongqianPay(m);
    ASSERT_EQ(LaoliManage::WorkPos(905), 0);
    // The row is still the one drawn while he worked, so the tap meets a labourer who is now idle
    // and in debt. The window asks for payment instead of placing him.
    w.Tap(Item(905) + "workBtn");
    ASSERT_TRUE(dlg.Shown(kDlg));
    EXPECT_EQ(dlg.Label(kDlg + "desc"), "东家，请先把欠下的 <color=#aa0000>300</color> 工钱结了!");
    EXPECT_EQ(dlg.Label(kDlg + "title"), "");
    EXPECT_EQ(dlg.Label(kDlg + "okBtn/okLab"), "确定");
    EXPECT_EQ(LaoliManage::WorkPos(905), 0);
    dlg.Tap(kDlg + "okBtn");  // no money: nothing paid
    EXPECT_EQ(LaoliManage::WorkFuzhai(905), 300);

    SetMoney(1000);
    // Brings the confirm dialog up again through the window's handler, now with enough money to
    // accept.
    UILaoliPanel::Instance->OnItemWork(905);
    // The three months left unpaid wage lines in the ledger; without clearing them the emptiness
    // check below could not speak for this payment alone.
    ClearLedger();
    dlg.Tap(kDlg + "okBtn");
    EXPECT_EQ(LaoliManage::WorkFuzhai(905), 0);
    EXPECT_EQ(PlayerManage::Qian, 700);
    EXPECT_EQ(PlayerManage::QianFz, 0);
    EXPECT_TRUE(Lines().empty());  // this payment books no line
    h.RunFrames(1);
    // With the debt gone the same button places him on plot 1 again.
    w.Tap(Item(905) + "workBtn");
    EXPECT_EQ(LaoliManage::WorkPos(905), 1);
}

TEST_F(LabourWindow, TheGuideLeadsThroughHiringAndEndsWhenTheHandWorks) {
    GuideDone(false);
    GuidePanel::GetGuideDb(8)->state = 1;  // production started: the labour steps are next
    GuidePanel::GetGuideDb(8)->SaveData();
    // Used only to read the tip; the taps go to the labour window, and each one has to move the
    // guide to its next step.
    window_test::Window<GuidePanel> guide(h);
    const std::string tip = "maskbig/tipLab";
    Open(1);
    EXPECT_EQ(guide.Label(tip), "选择第一位雇农，点击雇佣");
    w.Tap(Item(901) + "zhaoBtn");
    EXPECT_EQ(guide.Label(tip), "点击签约，雇下这名雇农");
    w.Tap(kBox + "qyBtn");
    EXPECT_EQ(guide.Label(tip), "签约成功，点击关闭");
    w.Tap(kBox + "qyClose");
    EXPECT_EQ(guide.Label(tip), "切换到已雇佣的劳力");
    EXPECT_TRUE(w.Find("tabObj/tab_zhao")->GetComponent<engine::Toggle>()->isOn());  // the guide's turn
    w.Tap("tabObj/tab_hav");
    EXPECT_EQ(guide.Label(tip), "点击工作，让雇农下地干活");
    w.Tap(Item(901) + "workBtn");
    // One tap does both jobs: it puts the hand on the plot and closes the guide, which marks step
    // 10 finished and shows the toast.
    EXPECT_EQ(LaoliManage::WorkPos(901), 1);
    EXPECT_FALSE(PlayerManage::GuideIs);
    EXPECT_TRUE(GuidePanel::IsFinishId(10));
    EXPECT_EQ(PlayerManage::GuideCreat()->state, 1);
    EXPECT_EQ(window_test::Toasts(h), std::vector<std::string>{"完成新手引导"});
}

TEST_F(LabourWindow, UnusedHelpers) {
    // The warehouse code 301 gives 3, while 0 and plot 1 both give 1.
    EXPECT_EQ(UILaoliPanel::InidChange(301), 3);
    EXPECT_EQ(UILaoliPanel::InidChange(1), 1);
    EXPECT_EQ(UILaoliPanel::InidChange(0), 1);
    Open(0);
    auto* item = w.Find(Item(901))->GetComponent<UILaoliItem>();
    // The row was drawn for 901; handing it kind 951 shows that the item takes its data and
    // selection from the arguments.
    item->InitIcon(BaseLaoliList::GetItemById(951), true);
    EXPECT_TRUE(item->qianLab);
    EXPECT_TRUE(item->typeLab);
    EXPECT_EQ(item->blldb->id, 951);
    EXPECT_TRUE(item->isSel);
}

}  // namespace
}  // namespace shell_test
