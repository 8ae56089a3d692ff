/*
 * Fills a labourer's row from its record and reports the record's id through EventItemLl when the
 * row itself is pressed; without a handler the press does nothing.
 */
#include "GameScript/UI/JingshangPanel/UIJiangshangItemLaoli.h"

#include <string>

#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliData.h"
#include "ConstSystem/UITools.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

void UIJiangshangItemLaoli::InitItem(const BaseLaoliData& db) {
    llid = db.id;
    const engine::GameObject* row = gameObject();
    if (auto* icon = UITools::GetUIComponent<engine::Image>("renIcon", row))
        icon->SetSprite(UITools::IconLoad(IconPath::Juese, std::string(db.mode)));
    if (auto* name = UITools::GetUIComponent<engine::Text>("nameLab", row)) name->SetText(db.mingzi);
    if (auto* jiaoli = UITools::GetUIComponent<engine::Text>("jiaoliLab", row))
        jiaoli->SetText("脚力：" + std::to_string(db.xiaolv));
    // The button sits on the row object, not on a child. InitItem adds a listener on each call, so
    // a row should be filled once.
    if (auto* btn = gameObject()->GetComponent<engine::Button>())
        btn->onClick.AddListener([this] { OnllBtn(); });
}

void UIJiangshangItemLaoli::OnllBtn() {
    if (EventItemLl) EventItemLl(llid);
}
