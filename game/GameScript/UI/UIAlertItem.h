#pragma once
// A floating text that rises and is gone after a second: the alert layer's toasts and the tips that the
// plot overlay places over the town.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

class UIAlertItem : public engine::Component {
  public:
    ENGINE_CLONE(UIAlertItem)
    UIAlertItem() = default;

    engine::Ref<engine::Text> tipLab;
    bool isDel = false;        // set when it is about to be removed
    float ymove = 0;           // the height reached
    float ymoveSpeed = 0.05f;  // the rise per frame
    bool pos = false;          // true: rises from where it was placed; false: from the layer's centre

    // Writes the text into the child label "Text" and starts the removal.
    void ShowMag(const std::string& text, float speed, bool relative);
    // The same with the framed label "tipbg/Text".
    void ShowMagKuang(const std::string& text, float speed, bool relative);
    void Update() override;

  private:
    UIAlertItem(const UIAlertItem&) = default;
    void Show(const char* label, const std::string& text, float speed, bool relative);
    engine::Routine DelayDel();
};
