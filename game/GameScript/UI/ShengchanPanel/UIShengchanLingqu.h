#pragma once
// A bubble over a landmark building: its daily reputation to collect, or "under construction".
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class UIShengchanLingqu : public engine::Component {
  public:
    engine::Ref<engine::Button> lqBtn;
    engine::Ref<engine::Text> lqLab;
    engine::Ref<engine::Image> lqIcon;
    int32_t lqid = 0;
    int32_t lvv = 0;
    engine::Vector3 pos;

    void Init(int32_t id, int32_t reputation, engine::Vector3 worldPos);
    void ShowJianzaoIng();
    void OnLqbtn();

  private:
    void Bind();
};
