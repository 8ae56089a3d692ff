/*
 * Makes one list entry by copying a template under the content object, sizing the copy and filling
 * in its two texts.
 */
#include "GameScript/UI/GonggaoPanel/GonggaoRows.h"

#include <string>
#include <utility>
#include <vector>

#include "ConstSystem/UITools.h"
#include "GameScript/UI/GonggaoPanel/GonggaoRules.h"
#include "GameScript/UI/UIWindow.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace gonggao {

engine::GameObject* AddRow(engine::GameObject* temp, engine::GameObject* content, int32_t pm,
                           const std::string& tit, const std::string& desc, int32_t hg) {
    if (!temp || !content) return nullptr;
    engine::GameObject* row = CopyRow(temp, content, "row" + std::to_string(pm));
    if (auto* rt = dynamic_cast<engine::RectTransform*>(row->transform())) {
        auto* trt = dynamic_cast<engine::RectTransform*>(temp->transform());
        // A template without a RectTransform counts as 100 high. The value matters only when hg is
        // out of range: with hg 0 and a template 120 high, the row becomes 120.
        float templ = trt ? trt->size().y : 100.0f;
        // Children keep their place against their anchors (the title stays at the top).
        std::vector<std::pair<engine::RectTransform*, engine::Vector2>> kept;
        // The positions have to be read before SetSize and written back after it, as resizing the
        // parent can move children anchored to it.
        for (int i = 0; i < row->childCount(); ++i)
            if (auto* c = dynamic_cast<engine::RectTransform*>(row->GetChild(i)->transform()))
                kept.emplace_back(c, c->anchoredPosition());
        rt->SetSize({kRowWidth, RowHeight(hg, templ)});
        for (auto& [c, at] : kept) c->SetAnchoredPosition(at);
    }
    // Notices and mail are the game's own texts: their colour tags stay.
    if (auto* t = UITools::GetUIComponent<engine::Text>("tit", row)) t->SetText(tit);
    if (auto* d = UITools::GetUIComponent<engine::Text>("desc", row)) d->SetText(DescText(desc));
    return row;
}

}  // namespace gonggao
