/*
 * Fills one row of the labour window and handles its buttons. Init binds the parts; then InfoZhao
 * draws a labourer for hire, or InfoHave draws a hired one with buttons chosen by his work and his
 * debt. Hire and work presses go out through the callbacks the panel set, while paying and
 * dismissing are done here, both through SettleDebt when money is owed. After such a change the
 * panel rebuilds its list, so a row shows a new state by being replaced.
 */
#include "GameScript/UI/LaoliPanel/UILaoliItem.h"

#include <string>

#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/LaoliPanel/UILaoliPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "logger/Format.h"

namespace {
using engine::Button;
using engine::Text;

void Show(const engine::Ref<Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
// Earlier listeners are dropped first, so wiring a button again leaves one handler and a press
// acts once.
void Wire(const engine::Ref<Button>& b, std::function<void()> fn) {
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(fn));
}
// The rebuild clears all rows, the calling one included, so callers copy what they still need
// beforehand.
void RefillOwned() {
    if (UILaoliPanel::Instance) UILaoliPanel::Instance->ShowHaveList();
}
void Alert(const std::string& text, const std::string& title, const std::string& button) {
    if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTipsBtn(text, title, button);
}
}  // namespace

// Must run before InfoZhao or InfoHave, which draw through the references found here. Only the
// hire button is wired now; what the other two do depends on the state InfoHave finds.
void UILaoliItem::Init(std::shared_ptr<BaseLaoliData> db, bool sel) {
    blldb = std::move(db);
    isSel = sel;
    engine::GameObject* root = gameObject();
    icon = UITools::GetUIComponent<engine::Image>("icon", root);
    zhaoBtn = UITools::GetUIComponent<Button>("zhaoBtn", root);
    title = UITools::GetUIComponent<Text>("title", root);
    desc = UITools::GetUIComponent<Text>("desc", root);
    workBtn = UITools::GetUIComponent<Button>("workBtn", root);
    workbtnLab = UITools::GetUIComponent<Text>("workBtn/wbLab", root);
    jieguBtn = UITools::GetUIComponent<Button>("jieguBtn", root);
    // The debt label is a child of the row, not of jieguBtn, so it can be shown or hidden apart
    // from that button.
    jgQianLab = UITools::GetUIComponent<Text>("fuzhaiLab", root);
    Wire(zhaoBtn, [this] { OnZhaoBtn(); });
}

void UILaoliItem::InitIcon(std::shared_ptr<BaseLaoliData> db, bool sel) {
    blldb = std::move(db);
    isSel = sel;
    engine::GameObject* root = gameObject();
    icon = UITools::GetUIComponent<engine::Image>("icon", root);
    title = UITools::GetUIComponent<Text>("title", root);
    qianLab = UITools::GetUIComponent<Text>("qianLab", root);
    typeLab = UITools::GetUIComponent<Text>("typeLab", root);
}

// Needs blldb to be set; both callers return early without it.
void UILaoliItem::ShowPortrait() {
    if (title) title->SetText(blldb->mingzi);
    if (icon) {
        icon->SetSprite(UITools::IconLoad(IconPath::Juese, std::string(blldb->mode)));
        icon->SetNativeSize();
    }
}

void UILaoliItem::InfoZhao() {
    if (!blldb) return;
    Show(zhaoBtn, true);
    Show(workBtn, false);
    ShowPortrait();
    const int32_t id = blldb->id;
    const std::string xiaolv =
        id >= 950 ? "脚力：" + std::to_string(blldb->xiaolv) : "效率：" + std::to_string(blldb->xiaolv) + "%";
    if (desc)
        desc->SetText(logfmt::Format("雇佣金：{0}\n工钱：{1}/月\n{2}", int32_t{blldb->cost},
                                     int32_t{blldb->gongqian}, xiaolv));
    if (zhaoBtn) zhaoBtn->SetInteractable(PlayerManage::Qian >= blldb->cost);
}

// Picks one of three states: at work, idle without debt, idle and owed. Work is tested first, so a
// working man owed 200 keeps the work button and just shows the 200 beside it.
void UILaoliItem::InfoHave(int32_t fuzhai) {
    if (!blldb) return;
    JieguFuzhai = fuzhai;
    Show(zhaoBtn, false);
    Show(workBtn, true);
    ShowPortrait();
    const int32_t id = blldb->id;
    const std::string xiaolv =
        id > 910 ? "脚力：" + std::to_string(blldb->xiaolv) : "效率：" + std::to_string(blldb->xiaolv) + "%";
    // 0 means idle and leaves the last line of the text empty; values from JIANZHU_Cangku up are
    // the warehouse, and those between are plot ids.
    const int32_t work = LaoliManage::WorkPos(id);
    std::string place;
    if (work >= CostData::JIANZHU_Cangku) {
        place = "在仓库当运输工作";
    } else if (work != 0) {
        place = logfmt::Format("在{0}号田地干活", GameManage::NumChange(work));
    }
    if (desc)
        desc->SetText(logfmt::Format("工钱：{0}/月\n{1}\n{2}", int32_t{blldb->gongqian}, xiaolv, place));
    if (!workBtn || !workbtnLab || !jieguBtn || !jgQianLab) return;
    engine::Image* btnImage = workBtn->GetComponent<engine::Image>();
    auto showDebt = [this](bool on) {
        jgQianLab->gameObject()->SetActive(on);
        if (on) jgQianLab->SetText(std::to_string(JieguFuzhai));
    };
    if (work != 0) {
        workbtnLab->SetText("已上工");
        if (btnImage) btnImage->SetSprite(UITools::IconLoad(IconPath::TongYong, "btn_g"));
        Wire(workBtn, [this] { OnWorkBtn(); });
        // Enabled only in the window of the place he works at, where the press takes him off his
        // work.
        workBtn->SetInteractable(isSel);
        showDebt(fuzhai > 0);
    } else if (fuzhai <= 0) {
        workbtnLab->SetText("空闲");
        if (btnImage) btnImage->SetSprite(UITools::IconLoad(IconPath::TongYong, "btn_r"));
        workBtn->SetInteractable(true);
        Wire(workBtn, [this] { OnWorkBtn(); });
        // Nothing is owed here, so dismissing him takes OnJieguNoFuzhai, which costs neither money
        // nor reputation.
        Show(jieguBtn, true);
        jieguBtn->SetInteractable(true);
        Wire(jieguBtn, [this] { OnJieguNoFuzhai(); });
        showDebt(false);
    } else {
        workbtnLab->SetText("还钱");
        if (btnImage) btnImage->SetSprite(UITools::IconLoad(IconPath::TongYong, "btn_r"));
        Wire(workBtn, [this] { OnPayGongqian(); });
        Show(jieguBtn, true);
        Wire(jieguBtn, [this] { OnJieguBtn(); });
        showDebt(true);
        // Both buttons settle the whole debt, so both need it covered: 200 in hand against a debt
        // of 200 enables them, 199 does not.
        const bool covered = PlayerManage::Qian >= fuzhai;
        workBtn->SetInteractable(covered);
        jieguBtn->SetInteractable(covered);
    }
}

void UILaoliItem::OnZhaoBtn() {
    // The panel sets one callback for each kind of row, so the other stays empty and has to be
    // tested before the call.
    if (eventbtn && blldb) eventbtn(blldb->id);
}

void UILaoliItem::OnWorkBtn() {
    if (eventwork && blldb) eventwork(blldb->id);
}

// Callers take 0 as the sign to stop: the list is not rebuilt and no message appears. It is also
// returned when the action was not saved.
int32_t UILaoliItem::SettleDebt(bool dismiss) {
    // Read at the press: a pay-all since the row was drawn has settled it already.
    const int32_t debt = blldb ? LaoliManage::WorkFuzhai(blldb->id) : 0;
    // The buttons are disabled without the money; checked again, as the money may have gone.
    if (!blldb || debt <= 0 || !PlayerManage::CanPay(debt)) return 0;
    const int32_t id = blldb->id;
    const std::string name = blldb->mingzi;
    // The payment, the lowered debt and the ledger line belong together, so they go through one
    // Apply, whose result tells whether they were saved.
    const bool saved = PlayerAction::Apply([&] {
        PlayerManage::QianAdd(-debt);
        PlayerManage::QianFzAdd(-debt);
        if (dismiss) {
            PlayerManage::ShengwangAdd(-5);
            LaoliManage::Jiegu(id);
            PlayerManage::LaoliUpdate();
        } else {
            LaoliManage::FuzhaiClear(id);
        }
        UIZhangmuManage::ZhangmuAdd("欠债结算：" + name + "工钱", 0, debt, 1, ZhangmuType::laoli);
    });
    return saved ? debt : 0;
}

void UILaoliItem::OnPayGongqian() {
    // Taken before the payment, since the message is written after the rebuild has cleared this
    // row.
    const std::string name = blldb ? std::string(blldb->mingzi) : std::string();
    const int32_t debt = SettleDebt(false);
    if (debt <= 0) return;
    RefillOwned();
    Alert(logfmt::Format("{0}获得了{1}铜钱，还是很欣慰，又安心的去工作了！", name, debt), "", "确定");
}

void UILaoliItem::OnJieguBtn() {
    const int32_t debt = SettleDebt(true);
    if (debt <= 0) return;
    RefillOwned();
    // The 5 shown here has to match the reputation SettleDebt takes when dismissing.
    Alert(logfmt::Format("花了{0}铜钱解雇了他，并损失了{1}声望值！", debt, 5), "结算工钱", "知道了");
}

void UILaoliItem::OnJieguNoFuzhai() {
    if (!blldb) return;
    // A month end since the row was drawn may have left him owed: then he is paid off first.
    if (LaoliManage::WorkFuzhai(blldb->id) <= 0) LaoliManage::Jiegu(blldb->id);
    // Runs in both cases: a dismissed man drops out of the list, and one who turned out to be owed
    // gets a fresh row with the paying buttons. No member of this row is read after it.
    RefillOwned();
    PlayerManage::LaoliUpdate();
}
