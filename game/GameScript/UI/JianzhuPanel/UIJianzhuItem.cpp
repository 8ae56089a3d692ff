/*
 * Fills one row of the build menu and reports a press on its button. ItemInit looks up the row's
 * parts by path, compares the building with the one standing in the slot, and sets the figures,
 * the button and the mark from that. OnBtn then hands the stored building id to the callback given
 * through EventJz.
 */
#include "GameScript/UI/JianzhuPanel/UIJianzhuItem.h"

#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuData.h"
#include "ConstSystem/UITools.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "logger/Format.h"

void UIJianzhuItem::ItemInit(int32_t ids, const std::string& nameVal, int32_t qian, int32_t havid) {
    itemid = ids;
    const engine::GameObject* row = gameObject();
    btn = UITools::GetUIComponent<engine::Button>("btn", row);
    btnLab = UITools::GetUIComponent<engine::Text>("btn/Text", row);
    icon = UITools::GetUIComponent<engine::Image>("icon", row);
    nameLab = UITools::GetUIComponent<engine::Text>("nameLab", row);
    desc = UITools::GetUIComponent<engine::Text>("desc", row);
    qianLab = UITools::GetUIComponent<engine::Text>("qianLab", row);
    swLab = UITools::GetUIComponent<engine::Text>("swLab", row);
    fin = UITools::GetGameObject("fin", row);
    if (icon) icon->SetSprite(UITools::IconLoad(IconPath::Jianzhu, std::to_string(ids)));
    if (btn) {
        // Filling the same row twice would otherwise leave two listeners, and one press would
        // report the building twice.
        btn->onClick.RemoveAllListeners();
        btn->onClick.AddListener([this] { OnBtn(); });
    }
    auto cfg = BaseJianzhuList::GetItemById(ids);
    const int32_t nedsw = cfg ? static_cast<int32_t>(cfg->nedsw) : 0;
    if (nameLab) nameLab->SetText(nameVal);
    // The slot's row names the building it holds, so equal ids mean this one already stands there.
    const bool standing = JianzhuManage::GetJzDb(havid)->jzid == ids;
    // Only a row that can still be chosen shows what the purse lacks.
    const bool money = standing || PlayerManage::Qian >= qian;
    // The standing building counts as affordable, which keeps its figures uncoloured however
    // little the player has now.
    const bool reputation = standing || PlayerManage::Shengwang >= nedsw;
    if (qianLab) qianLab->SetText(money ? std::to_string(qian) : UITools::FontColor(qian, "r"));
    if (swLab) swLab->SetText(reputation ? std::to_string(nedsw) : UITools::FontColor(nedsw, "r"));
    if (btn) btn->gameObject()->SetActive(!standing);
    if (fin) fin->SetActive(standing);
    if (!standing && btn) {
        // Both needs must be met; if one falls short, the button stays visible with its other text
        // but cannot be pressed.
        const bool can = money && reputation;
        btn->SetInteractable(can);
        if (btnLab) btnLab->SetText(can ? "建造" : "选择");
    }
    if (desc && cfg) {
        std::string text = logfmt::Format(std::string(cfg->desc), UITools::FontColor(cfg->other, "r"));
        // Ids below 3000 also list their daily reputation from daysw; ids from 3000 up show the
        // effect alone.
        if (ids < 3000) {
            text += "\n每天可领取 ";
            std::string daily =
                "+";  // built piece by piece: g++ 12 misreads "+" + std::string as overlapping
            daily += std::to_string(cfg->daysw);
            daily += "声望";
            text += UITools::FontColor(daily, "g");
        }
        desc->SetText(text);
    }
}

// Without a callback a press does nothing.
void UIJianzhuItem::OnBtn() {
    if (eventJz) eventJz(itemid);
}
