/*
 * Fills one row of the task window, either from a daily task or from an achievement, and reports
 * presses on its claim button through a callback. Both fillers bind the shared widgets first, then
 * their own title and markers, and then choose what to show from progress and state. Filling an
 * achievement row can also change its data: a reached tier is marked and saved as ready to claim.
 */
#include "GameScript/UI/RenwuPanel/UIRenwuItem.h"

#include "Common/DataBase/ConfigData/BaseChengjiu/BaseChengjiuList.h"
#include "Common/DataBase/ConfigData/BaseRenwu/BaseRenwuData.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuData.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuData.h"
#include "ConstSystem/UITools.h"
#include "GameScript/UI/RenwuPanel/RenwuRules.h"
#include "logger/Format.h"

// Looks up the paths that both row templates have. The title has a different path in each, so the
// two fillers bind it themselves.
void UIRenwuItem::BindCommon() {
    const engine::GameObject* root = gameObject();
    iconbg = UITools::GetGameObject("iconbg", root);
    icon = UITools::GetUIComponent<engine::Image>("iconbg/icon", root);
    jlnum = UITools::GetUIComponent<engine::Text>("iconbg/jlnum", root);
    sling = UITools::GetUIComponent<engine::Image>("slingbg/sling", root);
    numLab = UITools::GetUIComponent<engine::Text>("slingbg/numLab", root);
    ing = UITools::GetGameObject("ing", root);
    lingquBtn = UITools::GetUIComponent<engine::Button>("lingquBtn", root);
}

void UIRenwuItem::ShowItem(const TableRenwuData& row, const BaseRenwuData& task) {
    // This is the task id, not the row's key in the table; the window looks the row up by it on a
    // claim.
    tableid = row.rwid;
    BindCommon();
    title = UITools::GetUIComponent<engine::Text>("title", gameObject());
    have = UITools::GetGameObject("have", gameObject());
    // Each call adds a listener, so a copy should be filled once; a second filling would report
    // one press twice.
    lingquBtn->onClick.AddListener([this] { OnLingquBtn(); });

    const int32_t progress = row.ing;
    const int32_t target = task.nednum;
    title->SetText(task.title);
    jlnum->SetText(std::to_string(static_cast<int32_t>(task.jlnum)));
    numLab->SetText(std::to_string(progress) + "/" + std::to_string(target));
    numLab->gameObject()->SetActive(!RenwuRules::Reached(progress, target));
    sling->SetFillAmount(RenwuRules::Fill(progress, target));
    // A reward the game cannot pay is not shown either.
    const bool known = RenwuRules::DailyReward(std::string(task.jlgood)).kind != RenwuRewardKind::none;
    iconbg->SetActive(known);
    if (known)
        icon->SetSprite(
            UITools::IconLoad(IconPath::ItemIcon, RenwuRules::RewardIcon(std::string(task.jlgood))));

    // All three markers go off first, so exactly one is on afterwards: the button for state 1, the
    // claimed mark for state 2, the progress mark otherwise.
    ing->SetActive(false);
    have->SetActive(false);
    lingquBtn->gameObject()->SetActive(false);
    if (row.state == 1) {
        lingquBtn->gameObject()->SetActive(true);
    } else if (row.state == 2) {
        have->SetActive(true);
    } else {
        ing->SetActive(true);
    }
}

void UIRenwuItem::ShowCjItem(TableChengjiuData& row) {
    cjid = row.id;
    BindCommon();
    title = UITools::GetUIComponent<engine::Text>("cjtit", gameObject());
    auto* descLab = UITools::GetUIComponent<engine::Text>("desc", gameObject());
    fin = UITools::GetGameObject("fin", gameObject());
    lingquBtn->onClick.AddListener([this] { OnCjLingquBtn(); });
    auto tier = BaseChengjiuList::GetItemById(row.cjid);
    if (!tier) return;

    const int32_t progress = row.ing;
    const int32_t target = tier->count;
    title->SetText(tier->typename_);
    // The tier's title serves as the format pattern, and the target is its argument.
    descLab->SetText(logfmt::Format(std::string(tier->title), target));
    if (row.state == 2) {
        lingquBtn->gameObject()->SetActive(false);
        ing->SetActive(false);
        fin->SetActive(true);
    } else if (!RenwuRules::Reached(progress, target)) {
        lingquBtn->gameObject()->SetActive(false);
        ing->SetActive(true);
        fin->SetActive(false);
    } else {
        lingquBtn->gameObject()->SetActive(true);
        ing->SetActive(false);
        fin->SetActive(false);
        // Finish accepts nothing but state 1, so without this mark the button just shown would
        // claim nothing.
        row.state = 1;
        row.SaveData();
        jlnum->SetText(std::to_string(static_cast<int32_t>(tier->jlnum)));
    }
    // The message is made now, while the row still points at this tier; a claim moves the row on
    // before the window shows the text. An unknown kind leaves the message empty and the icon
    // unchanged.
    const std::string kind = tier->jlgood;
    const std::string amount = std::to_string(static_cast<int32_t>(tier->jlnum));
    if (kind == "qian") {
        icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, "icon_qian"));
        cjmeg = logfmt::Format("获得 {0} 金钱的奖励", amount);
    } else if (kind == "sw") {
        icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, "icon_sw"));
        cjmeg = logfmt::Format("获得 {0} 声望的奖励", amount);
    } else if (kind == "yz") {
        icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, "icon_yz"));
        cjmeg = logfmt::Format("获得 {0} 银子 的奖励", amount);
    }
    numLab->SetText(logfmt::Format("{0}/{1}", progress, target));
    // A target of 0 or less is reached: a full bar without its count.
    numLab->gameObject()->SetActive(target > 0);
    sling->SetFillAmount(RenwuRules::Fill(progress, target));
}

void UIRenwuItem::OnLingquBtn() {
    // The window sets the handler after filling the row, and calling an empty std::function would
    // throw.
    if (eventRwItem) eventRwItem(tableid);
}

void UIRenwuItem::OnCjLingquBtn() {
    if (eventCjItem) eventCjItem(cjid, cjmeg);
}
