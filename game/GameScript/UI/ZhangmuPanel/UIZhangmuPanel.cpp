/*
 * Draws the ledger window and carries its buttons through to the save. Awake binds the fields and
 * wires the buttons and tabs; each tab handler picks its page with ShowMode and refills it from
 * the tables. Early repayment and debt payment check the player's money, make their changes inside
 * one PlayerAction::Apply and report success only when it returns true. Taking a loan is left to
 * UIZhangmuManage::DaikuanAdd, after which the loan page is drawn again.
 */
#include "GameScript/UI/ZhangmuPanel/UIZhangmuPanel.h"

#include <string>

#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuItem.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "engine/core/Transform.h"
#include "logger/Format.h"

// Ties node paths in the window's asset to the fields of this class. Paths listed without a field
// sit inside the row templates and are looked up by name in each copied row, by UIZhangmuItem or
// by DaikuanInfo for desc. A node renamed in the asset must be renamed here and in those lookups.
const UIWindow UIZhangmuPanel::Window = UIWindow::Declare<UIZhangmuPanel>(
    "UIZhangmuPanel", {.asset = "UIZhangmuPanel",
                       .layer = UILayer::Main,
                       .close = UIClose::Destroys,
                       .paths = {{"bg/closeBtn", &UIZhangmuPanel::closeBtn},
                                 {"jiesuanMode", &UIZhangmuPanel::jiesuanMode},
                                 {"jiesuanMode/Scroll View/Viewport/Content", &UIZhangmuPanel::content},
                                 {"jiesuanMode/temp", &UIZhangmuPanel::temp},
                                 "jiesuanMode/temp/nameLab",
                                 "jiesuanMode/temp/qianLab",
                                 "jiesuanMode/temp/timeLab",
                                 "jiesuanMode/temp/state",
                                 {"jiesuanMode/jiesuanObj/countLab", &UIZhangmuPanel::jsCount},
                                 {"jiesuanMode/jiesuanObj/qianLab", &UIZhangmuPanel::jsQian},
                                 {"jiesuanMode/jiesuanObj/zichanLab", &UIZhangmuPanel::jsZichan},
                                 {"tabObj", &UIZhangmuPanel::tabGroup_},
                                 {"tabObj/tab_zhang", &UIZhangmuPanel::tabZhang},
                                 {"tabObj/tab_dai", &UIZhangmuPanel::tabDai},
                                 {"tabObj/tab_fuzhai", &UIZhangmuPanel::tabFu},
                                 {"daikuanMode", &UIZhangmuPanel::daikuanObj},
                                 {"daikuanMode/dkdesc", &UIZhangmuPanel::dkDesc},
                                 {"daikuanMode/dkingLab", &UIZhangmuPanel::dkingLab},
                                 {"daikuanMode/dkBtn", &UIZhangmuPanel::dkBtn},
                                 {"daikuanMode/dkBtn/Text", &UIZhangmuPanel::dkBtnLab},
                                 {"daikuanMode/dkhdBtn", &UIZhangmuPanel::dkhdBtn},
                                 {"daikuanMode/dktemp", &UIZhangmuPanel::dktemp},
                                 "daikuanMode/dktemp/desc",
                                 {"daikuanMode/dklist/Viewport/Content", &UIZhangmuPanel::dkcontent},
                                 {"fuzhaiMode", &UIZhangmuPanel::fzMode},
                                 {"fuzhaiMode/desc", &UIZhangmuPanel::fzDesc},
                                 {"fuzhaiMode/fztemp", &UIZhangmuPanel::fztemp},
                                 "fuzhaiMode/fztemp/nameLab",
                                 "fuzhaiMode/fztemp/qianLab",
                                 "fuzhaiMode/fztemp/timeLab",
                                 "fuzhaiMode/fztemp/fzBtn",
                                 {"fuzhaiMode/fzList/Viewport/Content", &UIZhangmuPanel::fzList},
                                 {"fuzhaiMode/fzHuanBtn", &UIZhangmuPanel::fzHuanBtn},
                                 {"dkTipObj", &UIZhangmuPanel::tipObj},
                                 {"dkTipObj/tipLab", &UIZhangmuPanel::tipLab},
                                 {"dkTipObj/tipBtn", &UIZhangmuPanel::tipBtn},
                                 {"dkTipObj/tipClose", &UIZhangmuPanel::tipClose}},
                       .operations = {UIWindow::Op("PanelOpen", &UIZhangmuPanel::PanelOpen),
                                      UIWindow::Op("OnDkBtn", &UIZhangmuPanel::OnDkBtn),
                                      UIWindow::Op("OnTipBtn", &UIZhangmuPanel::OnTipBtn)}});

namespace {

using engine::Button;
using engine::GameObject;
using engine::Text;
using engine::Toggle;

// The money as stored, which is what QianAdd checks.
int32_t Money() {
    return PlayerManage::GetPlayDb()->qian;
}
int32_t Debt() {
    return PlayerManage::GetPlayDb()->qianfz;
}

// Without an alert panel the message is dropped and the caller carries on, so no step may depend
// on the player having seen it. Box behaves the same way.
void Toast(const std::string& text) {
    if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTips(text);
}
void Box(const std::string& text, const std::string& title, const std::string& button) {
    if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTipsBtn(text, title, button);
}
void BtnSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlayBtnSound();
}

}  // namespace

void UIZhangmuPanel::PanelOpen() {
    gameObject()->SetActive(true);
    Init();
}

void UIZhangmuPanel::Awake() {
    // Binding comes first because it fills the fields that the lines below use.
    Window.Bind(this);
    closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    dkBtn->onClick.AddListener([this] { OnDkBtn(); });
    dkhdBtn->onClick.AddListener([this] { OnDkhdBtn(); });
    fzHuanBtn->onClick.AddListener([this] { OnFzhuanBtn(); });
    tipBtn->onClick.AddListener([this] { OnTipBtn(); });
    tipClose->onClick.AddListener([this] { OnTipClose(); });
    // The three tabs switch one another off.
    if (tabGroup_) {
        for (Toggle* t : {tabZhang.get(), tabDai.get(), tabFu.get()}) t->SetGroup(tabGroup_);
    }
    tabZhang->onValueChanged.AddListener([this](bool on) { OnTabZhang(on); });
    tabDai->onValueChanged.AddListener([this](bool on) { OnTabDai(on); });
    tabFu->onValueChanged.AddListener([this](bool on) { OnTabFu(on); });
}

void UIZhangmuPanel::Init() {
    daikuanObj->SetActive(false);
    // The window opens on the ledger, so its rows and totals are filled here without waiting for a
    // tab press.
    ShowList();
    ShowZichan();
}

void UIZhangmuPanel::ShowZichan() {
    // The cash shown comes from PlayerManage::Qian, while the repay buttons are enabled by
    // Money(), the stored value.
    jsZichan->SetText(
        logfmt::Format("固有资产：{0} 现金：{1}", GameManage::ZichangAll(), PlayerManage::Qian));
}

void UIZhangmuPanel::ShowMode(int32_t js, int32_t dai, int32_t fu) {
    // The caller passes 1 for the page to show and 0 for the others, in the order ledger, loan,
    // debts: 0, 1, 0 shows the loan.
    jiesuanMode->SetActive(js == 1);
    daikuanObj->SetActive(dai == 1);
    fzMode->SetActive(fu == 1);
}

void UIZhangmuPanel::ShowList() {
    // Rows from the last fill are removed first, or each return to the tab would add the list
    // again.
    ClearRows(content.get());
    // The totals are 64-bit because many 32-bit amounts added together can pass the 32-bit range.
    int64_t dkCount = 0, dkIn = 0, dkOut = 0, count = 0, in = 0, out = 0;
    const auto lines = TableZhangmuList::GetAllItems();
    int32_t shown = 0;
    // Walking from the back puts the newest first, which relies on GetAllItems giving the lines in
    // rising key order.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const TableZhangmuData& line = **it;
        // The cap limits the rows drawn, not the totals: with 200 lines, 81 rows are built and all
        // 200 are counted.
        if (shown < kListMax) {
            ++shown;
            GameObject* row = CopyRow(temp.get(), content.get(), "item_" + std::to_string(line.id));
            row->AddComponent<UIZhangmuItem>()->Init(line);
        }
        // The type picks the group and inout the side: a payout of 5400 adds to loan income, an
        // instalment of 100 to loan expense. The state is not looked at, so an open debt counts as
        // an expense before it is paid.
        const bool loan = line.type == static_cast<int32_t>(ZhangmuType::daikuan);
        (loan ? dkCount : count) += 1;
        if (line.inout == 1) {
            (loan ? dkIn : in) += line.qian;
        } else {
            (loan ? dkOut : out) += line.qian;
        }
    }
    jsCount->SetText(logfmt::Format("贷款条目：{0}\n收入：{1}      支出：{2}", dkCount, dkIn, dkOut));
    jsQian->SetText(logfmt::Format("非贷款条目：{0}\n收入：{1}      支出：{2}", count, in, out));
}

// ---- tabs ----

void UIZhangmuPanel::OnTabZhang(bool on) {
    // Switching tabs also reports the tab that goes off; that call ends here, so the page is
    // filled once, by the tab that came on.
    if (!on) return;
    ShowMode(1, 0, 0);
    ShowList();
    ShowZichan();
    BtnSound();
}

void UIZhangmuPanel::OnTabDai(bool on) {
    if (!on) return;
    ShowMode(0, 1, 0);
    DaikuanInfo();
    BtnSound();
}

void UIZhangmuPanel::OnTabFu(bool on) {
    if (!on) return;
    ShowMode(0, 0, 1);
    FuzhaiInfo();
    BtnSound();
}

// ---- the loan ----

void UIZhangmuPanel::DaikuanInfo() {
    dkDesc->SetText(logfmt::Format("总金额：{0}铜钱\n利息：百分之{1}\n借贷时间：{2}个月\n月还款额：{3}/月",
                                   UIZhangmuManage::dkQian, UIZhangmuManage::dkLixi, UIZhangmuManage::dkMnum,
                                   UIZhangmuManage::dkMonQian));
    auto loan = UIZhangmuManage::GetDkingDb();
    // Both tests are needed: the newest loan may be finished already, and with no loans at all
    // there is no row to read.
    if (UIZhangmuManage::IsDaikuaning() && loan) {
        // Counted from the fixed offer, not from the loan row: after 7 instalments mqian is 700
        // and 5300 remain.
        const int32_t remaining = UIZhangmuManage::dkQian - loan->mqian;
        dkhdBtn->gameObject()->SetActive(true);
        dkBtn->SetInteractable(false);
        dkBtnLab->SetText("借贷中");
        dkingLab->SetText(logfmt::Format("还贷状态：\n剩余还款金额：{0}\n已还次数：{1}", remaining,
                                         static_cast<int32_t>(loan->paystate)));
        // This tests the money alone. The rule of at least five instalments is checked on the
        // press, in OnDkhdBtn, which can then tell the player why.
        dkhdBtn->SetInteractable(Money() >= remaining);
    } else {
        dkBtn->SetInteractable(true);
        dkBtnLab->SetText("贷款");
        dkhdBtn->gameObject()->SetActive(false);
    }
    ClearRows(dkcontent.get());
    // The list shows finished loans as well as the open one, in the order the table gives them.
    for (const auto& row : TableDaikuanList::GetAllItems()) {
        GameObject* go = CopyRow(dktemp.get(), dkcontent.get());
        if (auto* desc = UITools::GetUIComponent<Text>("desc", go)) {
            desc->SetText(
                logfmt::Format("第{0}笔  |次数 {1} |已还金额 {2}  |{3}", static_cast<int32_t>(row->id),
                               static_cast<int32_t>(row->paystate), static_cast<int32_t>(row->mqian),
                               row->finish == 1 ? std::string("已还清") : UITools::FontColor("未还清", "r")));
        }
    }
}

void UIZhangmuPanel::OnDkBtn() {
    // Nothing is borrowed yet: this fills and shows the question, and OnTipBtn takes the loan.
    // Both use the same constants, so the terms shown are the terms booked.
    tipObj->SetActive(true);
    tipLab->SetText(
        logfmt::Format("是否确定要借贷这笔款项：\n总金额 {0}铜钱 利息 {1}\n分{2}个月还清，每月还款{3}铜钱。",
                       UITools::FontColor(UIZhangmuManage::dkQian, "r"),
                       UITools::FontColor(std::to_string(UIZhangmuManage::dkLixi) + "%", "r"),
                       UITools::FontColor(UIZhangmuManage::dkMnum, "r"),
                       UITools::FontColor(UIZhangmuManage::dkMonQian, "r")));
}

void UIZhangmuPanel::OnTipBtn() {
    // Disabling dkBtn closes just one way in, as OnTipBtn is also listed among the window's
    // operations, so an open loan is looked for again here. On refusal the question stays on
    // screen.
    if (UIZhangmuManage::IsDaikuaning()) {
        Toast("还清贷款才能再次贷款");
        return;
    }
    UIZhangmuManage::DaikuanAdd(UIZhangmuManage::dkQian, UIZhangmuManage::dkLixi, UIZhangmuManage::dkMnum);
    tipObj->SetActive(false);
    // DaikuanAdd returns no result, so the page is drawn from what the tables now hold. If the
    // payout was refused, the loan is still on offer.
    DaikuanInfo();
}

void UIZhangmuPanel::OnTipClose() {
    tipObj->SetActive(false);
}

void UIZhangmuPanel::OnDkhdBtn() {
    auto loan = UIZhangmuManage::GetDkingDb();
    if (!loan || loan->finish != 0) return;  // a stale press after the loan was repaid
    // Counts instalments paid, so a missed month does not bring early repayment nearer: 400 repaid
    // gives 4 and is refused, 500 gives 5 and passes.
    if (UIZhangmuManage::DaikuanHuanNum() < 5) {
        Box("贷款 5 个月后才能全额还款", "借贷提示", "知道了");
        return;
    }
    // The same sum DaikuanInfo shows; the two must stay alike, or the player would pay a figure
    // other than the one on screen. After five instalments it is 6000 - 500 = 5500.
    const int32_t remaining = UIZhangmuManage::dkQian - loan->mqian;
    // The button was enabled by the money at the last redraw, so this catches money spent since
    // then.
    if (!PlayerManage::CanPay(remaining)) return;
    // The bonus goes by the loan's length: the 60 instalments on offer are more than 10, so
    // repaying early adds 10 through ShengwangAdd.
    const bool bonus = loan->mnum > 10;
    // The payment, the closed loan, the bonus and the ledger line belong to one action. If Apply
    // returns false, no success is shown and the page stays as it was.
    if (!PlayerAction::Apply([&] {
            PlayerManage::QianAdd(-remaining);
            UIZhangmuManage::DaikuanHuan();
            if (bonus) PlayerManage::ShengwangAdd(10);
            UIZhangmuManage::ZhangmuAdd("借贷还款:", 0, remaining, 1, ZhangmuType::daikuan);
        }))
        return;
    Box("提前还款成功，并获得声望奖励", "", "确定");
    DaikuanInfo();
}

// ---- debts ----

void UIZhangmuPanel::FuzhaiInfo() {
    fzDesc->SetText(logfmt::Format("当前负债总额：{0} ", UITools::FontColor(PlayerManage::QianFz, "r")));
    ClearRows(fzList.get());
    const auto lines = TableZhangmuList::GetAllItems();
    int32_t listed = 0;
    // Here the cap counts rows listed, not lines walked, so an old debt is still found behind
    // hundreds of settled lines.
    for (auto it = lines.rbegin(); it != lines.rend() && listed < kListMax; ++it) {
        const TableZhangmuData& line = **it;
        // Wages owed are paid per labourer in the labour window.
        if (line.state != 0 || line.type == static_cast<int32_t>(ZhangmuType::laoli)) continue;
        ++listed;
        GameObject* row = CopyRow(fztemp.get(), fzList.get(), "fz_" + std::to_string(line.id));
        auto* item = row->AddComponent<UIZhangmuItem>();
        item->InitFz(line);
        // The row hands back the key and amount it took in InitFz. The handler holds a plain
        // pointer to this panel, so a row must not outlive it.
        item->SetEventFz([this](int32_t key, int32_t amount) { OnItemFz(key, amount); });
    }
    const int32_t debt = PlayerManage::QianFz;
    // Paying all at once is offered when there is a debt but no line of its own to pay, as with
    // wages. A total of 300 with one open loan line hides the button; 300 owed in wages alone
    // shows it.
    const bool payAll = debt > 0 && listed == 0;
    fzHuanBtn->gameObject()->SetActive(payAll);
    if (payAll) fzHuanBtn->SetInteractable(Money() >= debt);
}

void UIZhangmuPanel::OnItemFz(int32_t key, int32_t amount) {
    // A row left from before the line was paid must not charge it twice.
    auto line = TableZhangmuList::GetItemById(key);
    if (!line || line->state != 0) return;
    if (!PlayerManage::CanPay(amount)) {
        Toast("金额不足");
        return;
    }
    if (!PlayerAction::Apply([&] {
            PlayerManage::QianAdd(-amount);
            // ZhangmuPay settles the line but does not touch the debt total, so the total is
            // lowered here by the amount paid.
            PlayerManage::QianFzAdd(-amount);
            UIZhangmuManage::ZhangmuPay(key);
        }))
        return;
    Box("当前债务已还清，希望今后能够及时理清债务问题！", "债务", "知道了");
    // The refill drops the paid line. If it was the last one listed and some debt is left, the
    // pay-all button appears.
    FuzhaiInfo();
}

void UIZhangmuPanel::OnFzhuanBtn() {
    // The total is read once, so the money taken and the debt cleared are the same figure.
    const int32_t debt = Debt();
    if (debt <= 0 || !PlayerManage::CanPay(debt)) return;
    if (!PlayerAction::Apply([&] {
            PlayerManage::QianAdd(-debt);
            PlayerManage::QianFzAdd(-debt);
            // The wages owed were part of the total just paid: the labourers must not ask for them again.
            for (const auto& ren : TableLaoliList::GetAllItems())
                if (ren->fuzhai > 0) LaoliManage::FuzhaiClear(ren->renid);
        }))
        return;
    // The button is shown while no debts are listed, so there are no rows to remove and setting
    // the label and button is enough.
    fzHuanBtn->gameObject()->SetActive(false);
    fzDesc->SetText(logfmt::Format("当前负债总额：{0} ", UITools::FontColor("0", "r")));
    Box("无债一身轻，零负债有益于提高您的声望！", "清债", "知道了");
}

void UIZhangmuPanel::OnCloseBtn() {
    // The window is declared with UIClose::Destroys, so nothing kept in this object lasts until
    // the next opening.
    Window.Close(gameObject());
}
