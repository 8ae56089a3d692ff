#include "GameScript/UI/JianzhuInfoPanel/UIJianzhuInfoItemYqs.h"

#include "engine/core/GameObject.h"

void UIJianzhuInfoItemYqs::Init(int32_t sid) {
    id = sid;
    btn = gameObject()->GetComponent<engine::Button>();
    if (btn) btn->onClick.AddListener([this] { OnBtn(); });
}

void UIJianzhuInfoItemYqs::OnBtn() {
    // The coin is destroyed at the end of the frame: a second press before then must not pay again.
    if (!btn || !btn->interactable()) return;
    btn->SetInteractable(false);
    eventYqs(id);
    engine::Object::Destroy(gameObject());
}
