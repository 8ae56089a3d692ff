/*
 * Shows the house level by level and buys the next one. Two levels must be kept apart: lvTemp is
 * the one being viewed and moves with the arrows, while PlayerManage::Fangzi is the one owned and
 * is what an upgrade raises. Every change ends in ShowLvinfo, which redraws the whole view from
 * the configuration row and the player's current figures. Closing only hides the window, so the
 * change subscriptions made in Awake live on and the three action buttons are wired again at each
 * opening.
 */
#include "GameScript/UI/HomePanel/UIHomePanel.h"

#include <string>

#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/HomePanel/HomeRules.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "logger/Format.h"

// clang-format off
const UIWindow UIHomePanel::Window = UIWindow::Declare<UIHomePanel>("UIHomePanel", {
    .asset = "UIHomePanel", .layer = UILayer::Main, .close = UIClose::Hides,
    .paths = {{"allLab", &UIHomePanel::allLab}, {"desc", &UIHomePanel::desc}, {"needLab", &UIHomePanel::needLab},
              {"fzIcon", &UIHomePanel::fzIcon}, {"houseLv", &UIHomePanel::houseLv},
              {"bg/closeBtn", &UIHomePanel::okBtn}, {"lvupBtn", &UIHomePanel::lvUpBtn},
              {"lvupBtn/Text", &UIHomePanel::lvUpLab}, {"lvLBtn", &UIHomePanel::lvLbtn},
              {"lvRBtn", &UIHomePanel::lvRbtn}, {"renObj", &UIHomePanel::renObj},
              {"renObj/nongfu", &UIHomePanel::rNonfuLab}, {"renObj/yahuan", &UIHomePanel::rYahuanLab},
              {"renObj/guanjia", &UIHomePanel::rGuanjiaLab}, {"renObj/huofu", &UIHomePanel::rHuofuLab}},
    .operations = {UIWindow::Op("PanelOpen", &UIHomePanel::PanelOpen), UIWindow::Op("ShowLvinfo", &UIHomePanel::ShowLvinfo),
                   UIWindow::Op("OnlvLBtn", &UIHomePanel::OnlvLBtn), UIWindow::Op("OnlvRBtn", &UIHomePanel::OnlvRBtn),
                   UIWindow::Op("OnUpOkBtn", &UIHomePanel::OnUpOkBtn)}});
// clang-format on

namespace {

// Colours tint the sprite: white leaves it as drawn, black turns it into a flat shape.
const engine::Color kFull = engine::Color::white();
const engine::Color kSilhouette = engine::Color(0, 0, 0);

}  // namespace

void UIHomePanel::Awake() {
    Window.Bind(this);
    Instance = this;
    // The close button lives as long as the window object: wired once.
    okBtn->onClick.AddListener([this] { HidePanel(); });
    // The needs of the level viewed follow the money and the reputation while the window is shown.
    auto redraw = [this] {
        // A hidden window still receives the notes; it can ignore them because opening redraws
        // everything.
        if (gameObject()->activeInHierarchy()) ShowLvinfo(lvTemp);
    };
    // Each handler takes its own copy of the lambda, since the local one ends with Awake.
    ChangeNotes::Subscribe<MoneyChanged>(this, [redraw](const MoneyChanged&) { redraw(); });
    ChangeNotes::Subscribe<ReputationChanged>(this, [redraw](const ReputationChanged&) { redraw(); });
}

void UIHomePanel::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void UIHomePanel::PanelOpen() {
    // Filled before it is shown, so the level left from the last visit does not appear first.
    Init();
    gameObject()->SetActive(true);
}

void UIHomePanel::Init() {
    // Bound at every opening and dropped when hidden; cleared first, so a press acts once even when the
    // window is opened while it is shown.
    lvUpBtn->onClick.RemoveAllListeners();
    lvLbtn->onClick.RemoveAllListeners();
    lvRbtn->onClick.RemoveAllListeners();
    lvUpBtn->onClick.AddListener([this] { OnUpOkBtn(); });
    lvLbtn->onClick.AddListener([this] { OnlvLBtn(); });
    lvRbtn->onClick.AddListener([this] { OnlvRBtn(); });
    // Each opening starts at the owned level, wherever the arrows stood before.
    lvTemp = PlayerManage::Fangzi;
    ShowLvinfo(lvTemp);
}

void UIHomePanel::ShowLvinfo(int32_t val) {
    auto row = GetBjzDb(val);
    // A level without a row leaves the previous view standing.
    if (!row) return;
    fzIcon->SetSprite(UITools::IconLoad(IconPath::Jianzhu, std::to_string(row->id)));
    // Follows the sprite change, because the size is taken from the sprite just set.
    fzIcon->SetNativeSize();
    houseLv->SetText(logfmt::Format("{0} {1}级", std::string(row->itemname), val));

    const int32_t renMax = PlayerManage::RenMax();
    // The gain over the present capacity: a row for 20 people against a capacity of 15 shows a
    // green "+5". A level that holds no more than now shows no gain.
    const int32_t more = row->ren - renMax;
    const int32_t guaji = row->guaji;
    std::string plus;
    if (more > 0) plus = UITools::FontColor(std::string("+").append(std::to_string(more)), "g");
    const std::string jlsw = row->jlsw != 0 ? UITools::FontColor(row->jlsw, "r") : "";
    allLab->SetText(logfmt::Format("容纳人数：{0} {1}\n奖励声望：{2}\n挂机时间：{3}",
                                   UITools::FontColor(renMax, "r"), plus, jlsw,
                                   UITools::FontColor(GameManage::TimeShijianZh(guaji), "r")));
    // Both figures are the player's present ones, whichever level is viewed.
    desc->SetText(logfmt::Format("当前人数：{0}/{1}", PlayerManage::RenNow(), renMax));
    rNonfuLab->SetText("雇农：" + std::to_string(PlayerManage::Nongfu));
    rYahuanLab->SetText("丫鬟：" + std::to_string(PlayerManage::Yahuan));
    rGuanjiaLab->SetText("管家：" + std::to_string(PlayerManage::Guanjia));
    rHuofuLab->SetText("");
    needLab->SetText("");

    const int32_t current = PlayerManage::Fangzi;
    // With level 3 owned, 2 is Old, 3 is Current, 4 is Next, and 5 and above are Ahead.
    switch (HomeRules::ViewOf(current, val)) {
        case HomeRules::View::Old:
        case HomeRules::View::Current:
            lvUpLab->SetText(val == current ? "现有" : "旧宅");
            fzIcon->SetColor(kFull);
            lvUpBtn->SetInteractable(false);
            needLab->gameObject()->SetActive(false);
            break;
        case HomeRules::View::Next: {
            const int32_t qian = PlayerManage::GetPlayDb()->qian;
            const int32_t shengwang = PlayerManage::ShengwangGet();
            const int32_t cost = row->cost, nedsw = row->nedsw;
            needLab->gameObject()->SetActive(true);
            // The first line reads price/money and the second reputation/need, with the player's
            // own figure in red when it falls short. Money 400 against a price of 500 and
            // reputation 35 against a need of 30 give "500/400" and "35/30", and the button stays
            // off.
            needLab->SetText(logfmt::Format(
                "{0}/{1}\n{2}/{3}", cost, qian < cost ? UITools::FontColor(qian, "r") : std::to_string(qian),
                shengwang < nedsw ? UITools::FontColor(shengwang, "r") : std::to_string(shengwang), nedsw));
            // The same two conditions are tested again in OnUpOkBtn, so a change to one belongs in
            // the other as well.
            lvUpBtn->SetInteractable(HomeRules::CanUpgrade(qian, shengwang, cost, nedsw));
            fzIcon->SetColor(kFull);
            lvUpLab->SetText("升级");
            break;
        }
        case HomeRules::View::Ahead:
            // The button keeps what the next level's view left: the press raises to that level.
            fzIcon->SetColor(kSilhouette);
            needLab->gameObject()->SetActive(false);
            lvUpLab->SetText("升级");
            break;
    }
}

void UIHomePanel::OnlvLBtn() {
    // Stops at level 1, so pressing there redraws the same view.
    lvTemp = HomeRules::ViewLeft(lvTemp);
    ShowLvinfo(lvTemp);
}

void UIHomePanel::OnlvRBtn() {
    // Stops at kTopLevel: 8 goes to 9, and 9 stays at 9.
    lvTemp = HomeRules::ViewRight(lvTemp);
    ShowLvinfo(lvTemp);
}

void UIHomePanel::OnUpOkBtn() {
    // Goes by the owned level, not by lvTemp, so a press never skips a level.
    auto next = GetBjzDb(PlayerManage::Fangzi + 1);
    if (!next) return;  // the top level: nothing above it
    const int32_t cost = next->cost;
    if (!PlayerManage::CanPay(cost)) {
        if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTips("所需金钱不足");
        return;
    }
    // A view two levels ahead keeps the next level's button: the need is checked here too.
    if (PlayerManage::ShengwangGet() < next->nedsw) return;
    const int32_t jlsw = next->jlsw;
    // The payment, the new level, its reputation reward and the achievement count belong to one
    // action. When Apply returns false the press ends here, without redraw, sound or dialog.
    if (!PlayerAction::Apply([&] {
            PlayerManage::QianAdd(-cost);
            PlayerManage::FangziUp();
            if (jlsw != 0) PlayerManage::ShengwangAdd(jlsw);
            UIChengjiuManage::IngAdd(ChengjiuId::home, 1);
        }))
        return;
    // The view stays where it was, but its standing changes: after going from 3 to 4 while viewing
    // 4, that level is now Current and the button is switched off.
    ShowLvinfo(lvTemp);
    if (JianzhuManage::Instance && JianzhuManage::Instance->gameObject()->activeInHierarchy())
        JianzhuManage::Instance->StartCoroutine(JianzhuManage::Instance->LoadHome());
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_homelv");
    // Fangzi is read after the raise, so this is the new level: going from 2 to 3 or from 4 to 5
    // brings the dialog.
    if (HomeRules::OffersReview(PlayerManage::Fangzi) && UIAlertPanel::Instance)
        UIAlertPanel::Instance->ShowDlg("请对我们的游戏5星好评，还可免费领取50声望哦！",
                                        AlertDlgType::haoping, "奖励", "前往");
}

void UIHomePanel::HidePanel() {
    Window.Close(gameObject());
    // The close button keeps its listener, because Awake wires it only once.
    if (lvUpBtn) lvUpBtn->onClick.RemoveAllListeners();
    if (lvLbtn) lvLbtn->onClick.RemoveAllListeners();
    if (lvRbtn) lvRbtn->onClick.RemoveAllListeners();
}

std::shared_ptr<BaseJianzhuData> UIHomePanel::GetBjzDb(int32_t val) {
    // Level 3 reads row 1003. A level outside the configuration gives null, which both callers
    // test.
    return BaseJianzhuList::GetItemById(HomeRules::kRowBase + val);
}
