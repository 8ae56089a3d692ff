/*
 * Sets up one zone button and hands its press to the login panel, which stores the zone and closes
 * the list. The panel calls Init right after copying the row, so the parts are looked up there.
 */
#include "GameScript/UI/LoginPanel/UILoginItem.h"

#include <string>

#include "ConstSystem/UITools.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

void UILoginItem::Init(int32_t zone, bool isNew) {
    sid = zone;
    btn = gameObject()->GetComponent<engine::Button>();
    lab = UITools::GetUIComponent<engine::Text>("Text", gameObject());
    hot = UITools::GetGameObject("hot", gameObject());
    if (btn) {
        btn->onClick.RemoveAllListeners();
        // The listener tests this reference first, so it does not call into a row that is gone.
        engine::Ref<UILoginItem> self(this);
        btn->onClick.AddListener([self] {
            if (self) self->OnBtn();
        });
    }
    if (lab) lab->SetText(std::to_string(zone) + "区");
    if (isNew) {
        if (hot) hot->SetActive(true);
        return;
    }
    if (btn) {
        if (engine::Graphic* image = btn->targetGraphic()) image->SetColor(engine::Color(1, 1, 1, 0.5f));
    }
    if (hot) hot->SetActive(false);
}

void UILoginItem::OnBtn() {
    if (UILoginPanel::Instance) UILoginPanel::Instance->OnQuSel(sid);
}
