#include "GameScript/UI/GonggaoPanel/GonggaoRows.h"

#include <string>

#include "ConstSystem/UITools.h"
#include "GameScript/UI/GonggaoPanel/GonggaoRules.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace gonggao {

void ClearRows(engine::GameObject* content) {
    if (!content) return;
    for (int i = 0; i < content->childCount(); ++i) engine::Object::Destroy(content->GetChild(i));
}

engine::GameObject* AddRow(engine::GameObject* temp, engine::GameObject* content, int32_t pm,
                           const std::string& tit, const std::string& desc, int32_t hg) {
    if (!temp || !content) return nullptr;
    engine::GameObject* row = engine::Object::Instantiate(temp, content);
    row->SetName("row" + std::to_string(pm));
    row->SetActive(true);
    row->transform()->SetLocalPosition(engine::Vector3::zero());
    row->transform()->SetLocalScale(engine::Vector3::one());
    if (auto* rt = dynamic_cast<engine::RectTransform*>(row->transform())) {
        auto* trt = dynamic_cast<engine::RectTransform*>(temp->transform());
        float templ = trt ? trt->size().y : 100.0f;
        rt->SetSize({kRowWidth, RowHeight(hg, templ)});
    }
    // Notices and mail are the game's own texts: their colour tags stay.
    if (auto* t = UITools::GetUIComponent<engine::Text>("tit", row)) t->SetText(tit);
    if (auto* d = UITools::GetUIComponent<engine::Text>("desc", row)) d->SetText(DescText(desc));
    return row;
}

}  // namespace gonggao
