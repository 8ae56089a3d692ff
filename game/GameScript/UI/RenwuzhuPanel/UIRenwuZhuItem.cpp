/*
 * Fills one row of the main-line window from a task's configuration and its saved progress row.
 * ShowItem starts the task, looks up the row's widgets, polls the progress and picks one of three
 * looks: done, in progress, or in progress with the claim button. Drawing also changes saved data,
 * because a reached count is stored here as state 2, the state FinRwz asks for. A press on the
 * claim button only hands the task id to the handler set by the window.
 */
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuItem.h"

#include "Common/DataBase/ConfigData/BaseRenwuzhu/BaseRenwuzhuData.h"
#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuData.h"
#include "ConstSystem/UITools.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "engine/core/Transform.h"
#include "logger/Format.h"

void UIRenwuZhuItem::ShowItem(const BaseRenwuzhuData& task, bool lineFlag) {
    rwid = task.id;
    UIRenwuZhuManage::StarRwz(rwid);
    const engine::GameObject* root = gameObject();
    tempZxjl = UITools::GetGameObject("tempZxjl", root);
    jlls = UITools::GetGameObject("jlls", root);
    line = UITools::GetGameObject("line", root);
    tit = UITools::GetUIComponent<engine::Text>("tit", root);
    desc = UITools::GetUIComponent<engine::Text>("desc", root);
    ing = UITools::GetGameObject("ing", root);
    ingLab = UITools::GetUIComponent<engine::Text>("ing/ingLab", root);
    fin = UITools::GetGameObject("fin", root);
    lingquBtn = UITools::GetUIComponent<engine::Button>("lingquBtn", root);
    // Each call adds a listener, so ShowItem is meant to run once per row copy.
    lingquBtn->onClick.AddListener([this] { OnLingquBtn(); });

    tit->SetText(task.tit);
    desc->SetText("　" + UITools::StringReplace(std::string(task.desc)));
    // The poll comes before the row is read, so that the count and state below are current.
    UIRenwuZhuManage::IsFinRenwu(rwid);
    auto row = UIRenwuZhuManage::CreatData(rwid);
    if (row->state == 3) {
        ShowState(false, false, true);
    } else {
        // The count is not capped: with a target of 10 and 12 in stock the row becomes state 2 and
        // reads "12/10".
        const int32_t have = row->ing;
        const bool reached = have >= task.num;
        if (reached) {
            row->state = 2;
            row->SaveData();
        }
        ShowState(true, reached, false);
        ingLab->SetText(logfmt::Format("{0}/{1}", have, static_cast<int32_t>(task.num)));
    }
    line->SetActive(lineFlag);
    Loadtemp(task.jl);
}

void UIRenwuZhuItem::ShowState(bool ingShow, bool lingqu, bool finShow) {
    ing->SetActive(ingShow);
    lingquBtn->gameObject()->SetActive(lingqu);
    fin->SetActive(finShow);
}

void UIRenwuZhuItem::Loadtemp(const std::string& jl) {
    // The template stays hidden as the source of the copies, and each copy is switched on by
    // itself.
    tempZxjl->SetActive(false);
    for (const RwzReward& r : UIRenwuZhuManage::Rewards(jl)) {
        engine::GameObject* go = engine::Object::Instantiate(tempZxjl.get(), jlls.get());
        go->transform()->SetLocalPosition(engine::Vector3::zero());
        go->transform()->SetLocalScale(engine::Vector3::one());
        go->SetActive(true);
        go->SetName("jl" + std::to_string(r.goodid));
        if (auto* icon = UITools::GetUIComponent<engine::Image>("icon", go))
            icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(r.goodid)));
        if (auto* text = UITools::GetUIComponent<engine::Text>("Text", go))
            text->SetText(std::to_string(r.count));
    }
}

void UIRenwuZhuItem::OnLingquBtn() {
    // Without a handler a press does nothing.
    if (eventRwzhuItem) eventRwzhuItem(rwid);
}
