/*
 * Fills one row of the industry list from its config entry and the player's current money and
 * reputation, then passes a tap on to the registered callback. ItemInit takes a snapshot, so a row
 * does not follow later changes of money; the list has to be built again for that. EventSc may be
 * set after ItemInit, because OnBtn looks at the callback when the tap comes.
 */
#include "GameScript/UI/ShengchanPanel/UIShengchanItem.h"

#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "logger/Format.h"

void UIShengchanItem::ItemInit(int32_t id, const std::string& name) {
    engine::GameObject* go = gameObject();
    icon = UITools::GetUIComponent<engine::Image>("icon", go);
    nameLab = UITools::GetUIComponent<engine::Text>("nameLab", go);
    swLab = UITools::GetUIComponent<engine::Text>("swLab", go);
    desc = UITools::GetUIComponent<engine::Text>("desc", go);
    qianLab = UITools::GetUIComponent<engine::Text>("qianLab", go);
    btn = UITools::GetUIComponent<engine::Button>("btn", go);
    btnLab = UITools::GetUIComponent<engine::Text>("btn/Text", go);
    itemid = id;
    if (btn) {
        // A repeated ItemInit would otherwise stack listeners and report one tap twice.
        btn->onClick.RemoveAllListeners();
        btn->onClick.AddListener([this] { OnBtn(); });
    }
    if (icon) icon->SetSprite(UITools::IconLoad(IconPath::Jianzhu, std::to_string(id)));
    if (nameLab) nameLab->SetText(name);
    auto cfg = BaseTiandiList::GetItemById(id);
    if (!cfg) return;
    // A shortfall is coloured on its own label, while the button needs both. With a cost of 500
    // and a reputation of 200, a player holding 600 and 150 sees a plain cost, a red reputation
    // and a disabled button.
    const int32_t cost = cfg->cost, sw = cfg->shengwang;
    const bool money = PlayerManage::Qian >= cost, rep = PlayerManage::Shengwang >= sw;
    if (swLab) swLab->SetText(rep ? std::to_string(sw) : UITools::FontColor(sw, "r"));
    if (qianLab) qianLab->SetText(money ? std::to_string(cost) : UITools::FontColor(cost, "r"));
    if (btnLab) btnLab->SetText(money && rep ? "建造" : "选择");
    if (btn) btn->SetInteractable(money && rep);
    if (!desc) return;
    const std::string time = GameManage::TimeShijianZh(cfg->gotime);
    int32_t goodid = 0, count = 0;
    if (ShengchanManage::ParseGoodneed(cfg->goodneed, goodid, count)) {
        desc->SetText(
            logfmt::Format("时间：{0}\n原料：{1} {2}", time, UICangkuManage::GoodName(goodid), count));
    } else {
        desc->SetText(logfmt::Format("时间：{0}", time));
    }
}

void UIShengchanItem::OnBtn() {
    if (eventSc) eventSc(itemid);
}
