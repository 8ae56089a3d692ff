/*
 * Lists the buildings that may stand in one slot and passes the chosen one on to be built.
 * PanelOpen stores the slot and JzList makes one row for each configuration entry that IsIntRang
 * admits. A press on a row comes back to OnItemClick, which calls JianzhuManage and closes the
 * window.
 */
#include "GameScript/UI/JianzhuPanel/UIJianzhuPanel.h"

#include <string>

#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "ConstSystem/UITools.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/JianzhuPanel/UIJianzhuItem.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "engine/core/Transform.h"

const UIWindow UIJianzhuPanel::Window = UIWindow::Declare<UIJianzhuPanel>(
    "UIJianzhuPanel", {.asset = "UIJianzhuPanel",
                       .layer = UILayer::Main,
                       .close = UIClose::Destroys,
                       .paths = {{"bg/closeBtn", &UIJianzhuPanel::closeBtn},
                                 {"Scroll View/Viewport/Content", &UIJianzhuPanel::jzConstent},
                                 {"temp", &UIJianzhuPanel::jzTemp},
                                 "temp/btn",
                                 "temp/btn/Text",
                                 "temp/icon",
                                 "temp/nameLab",
                                 "temp/desc",
                                 "temp/qianLab",
                                 "temp/swLab",
                                 "temp/fin"}});

namespace {

// Both ends belong to the range.
bool Between(int32_t v, int32_t low, int32_t high) {
    return v >= low && v <= high;
}

}  // namespace

void UIJianzhuPanel::PanelOpen(int32_t id) {
    // Must be set before Init, because the filter and the rows read the slot from this field.
    jzId = id;
    gameObject()->SetActive(true);
    Init();
}

void UIJianzhuPanel::Awake() {
    Window.Bind(this);
    if (closeBtn) closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    if (jzTemp) jzTemp->SetActive(false);
}

void UIJianzhuPanel::Init() {
    JzList();
}

void UIJianzhuPanel::JzList() {
    if (!jzTemp || !jzConstent) return;
    // Removes the rows of an earlier filling, so opening again for another slot does not mix two
    // lists.
    ClearRows(jzConstent);
    for (const auto& cfg : BaseJianzhuList::GetAllItems()) {
        const int32_t id = cfg->id;
        if (!IsIntRang(id)) continue;
        auto* item = CopyRow(jzTemp, jzConstent, std::to_string(id))->AddComponent<UIJianzhuItem>();
        item->ItemInit(id, cfg->itemname, cfg->cost, jzId);
        item->EventJz([this](int32_t sc) { OnItemClick(sc); });
    }
}

// Maps the slot to the building ids it accepts: slot 803 takes 2022 to 2029, slot 810 takes 2072
// or 2073. The first test catches every slot below 800, and a slot with no rule gets an empty
// list.
bool UIJianzhuPanel::IsIntRang(int32_t iid) const {
    const int32_t slot = jzId;
    if (slot < 800) return Between(iid, 3001, 3099);
    if (slot == 801) return Between(iid, 2002, 2009);
    if (slot == 802) return Between(iid, 2012, 2019);
    if (slot == 803 || slot == 806 || slot == 807) return Between(iid, 2022, 2029);
    if (slot == 804) return Between(iid, 2032, 2039);
    if (slot == 805) return Between(iid, 2042, 2049);
    if (slot == 808) return iid == 2051;
    // One entry is enough for the pagoda: 2062 is its first level, and the later ones are bought
    // in UIJianzhuInfoPanel.
    if (slot == 809) return iid == 2062;
    if (slot == 810) return iid == 2072 || iid == 2073;
    if (Between(slot, 811, 818)) return iid == 2082 || iid == 2083;
    if (slot == 821 || slot == 822 || Between(slot, 824, 830)) return iid == 3101;
    if (slot == 823) return iid == 3102;
    if (Between(slot, 831, 839)) return iid == 3103;
    return false;
}

void UIJianzhuPanel::OnItemClick(int32_t id) {
    // Passes the building id alone; the slot in jzId is not handed over here.
    if (JianzhuManage::Instance) JianzhuManage::Instance->JianzhuFix(id);
    // The review is asked for after the first level of a landmark, whatever the building did.
    if ((id == 2002 || id == 2012 || id == 2022 || id == 2032 || id == 2042) && UIAlertPanel::Instance)
        UIAlertPanel::Instance->ShowDlg(
            "抵制诱导好评，拒绝情绪发泄。在 TapTap 留下你客观真实的评价，将帮助我们改善玩家的游戏体验。",
            AlertDlgType::haopingnul, "请对我们的游戏做出评价吧", "去评价");
    // Closes in every case, even when no JianzhuManage was there to build.
    OnCloseBtn();
}

void UIJianzhuPanel::OnCloseBtn() {
    Window.Close(gameObject());
}
