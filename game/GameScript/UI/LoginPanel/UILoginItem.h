#pragma once
// One zone button of the login screen's zone list.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UILoginItem : public engine::Component {
  public:
    ENGINE_CLONE(UILoginItem)

    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> lab;
    engine::Ref<engine::GameObject> hot;
    int32_t sid = 1001;

    // Stores the zone, wires the button and writes the zone; a new zone shows its "hot" label, an old
    // one is drawn at half opacity.
    void Init(int32_t zone, bool isNew);
    void OnBtn();
};
