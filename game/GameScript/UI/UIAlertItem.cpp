/*
 * Runs one floating text: Show fills the label and starts the timer coroutine, Update lifts the
 * object each frame, and DelayDel destroys it a second later.
 */
#include "GameScript/UI/UIAlertItem.h"

#include "ConstSystem/UITools.h"
#include "engine/core/Transform.h"

void UIAlertItem::ShowMag(const std::string& text, float speed, bool relative) {
    Show("Text", text, speed, relative);
}

void UIAlertItem::ShowMagKuang(const std::string& text, float speed, bool relative) {
    Show("tipbg/Text", text, speed, relative);
}

void UIAlertItem::Show(const char* label, const std::string& text, float speed, bool relative) {
    ymoveSpeed = speed;
    pos = relative;
    tipLab = UITools::GetUIComponent<engine::Text>(label, gameObject());
    if (tipLab) tipLab->SetText(text);
    StartCoroutine(DelayDel());
}

void UIAlertItem::Update() {
    if (isDel) return;
    engine::Transform* t = transform();
    if (pos) {
        engine::Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x, p.y + ymoveSpeed, p.z});
    } else {
        // Written before ymove grows, so a speed of 1 gives heights 0, 1, 2 on successive frames.
        t->SetLocalPosition({0, ymove, 0});
        ymove += ymoveSpeed;
    }
}

engine::Routine UIAlertItem::DelayDel() {
    co_await engine::WaitForSeconds(1);
    // Stops Update from moving an item that is already marked for destruction.
    isDel = true;
    engine::Object::Destroy(gameObject());
}
