#pragma once
// The mine of the town: taps dig copper against a heat gauge. Each tap that the mine is ready for
// counts and raises the heat; while the heat stays above 99 taps are blocked; when it has drained back
// to 0 the burst is settled at one copper for every 5 taps.
#include <cstdint>
#include <string>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One gold effect of the mine; it rises (unless held still) and goes after a second.
class ShengchanWakuangItem : public engine::Component, public engine::SerializedComponent {
  public:
    ShengchanWakuangItem() = default;
    ENGINE_CLONE(ShengchanWakuangItem)

    engine::Ref<engine::Text> tipLab;
    bool isDel = false;  // holds the object still
    float ymove = 0;
    float ymoveSpeed = 1;

    // Waits a second (whatever it is given), then removes the object.
    engine::Routine IEDel(float seconds);
    void DelTime();
    // The label rises with the text for a second.
    void ShowMag(std::string text, float speed);

    void Awake() override;
    void Update() override;
    void LoadProperties(const engine::Props& props) override;

  protected:
    ShengchanWakuangItem(const ShengchanWakuangItem& o)
        : Component(o), SerializedComponent(o), isDel(o.isDel), ymoveSpeed(o.ymoveSpeed) {}
};

class ShengchanWakuang : public engine::Component {
  public:
    ShengchanWakuang() = default;
    ENGINE_CLONE(ShengchanWakuang)

    static inline engine::Ref<ShengchanWakuang> Instance;

    engine::Ref<engine::GameObject> canvasObj;
    engine::Ref<engine::GameObject> temp;
    engine::Ref<engine::GameObject> showlist;
    engine::Ref<engine::GameObject> fxlist;
    engine::Ref<engine::GameObject> fxtemp;
    engine::Ref<engine::Image> timeSide;
    int32_t qianTemp = 0;   // taps counted in this burst
    bool qianFin = false;   // a burst waits to be settled
    engine::Vector3 posSt;  // press position
    bool isOn = false;      // ready for a tap
    float nextemp = 0;      // drain accumulator
    bool isClick = true;    // taps allowed by the heat
    float coltime = 0.3f;   // delay before the mine is ready again
    float coltemp = 0;
    int32_t coolnum = 0;  // heat
    int32_t qianfix = 0;  // the payout being made

    // After every save load: the guide's first step points at the mine.
    void Init();
    void FxobjAdd();
    void ClearFxList();

    void Awake() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDestroy() override;

  protected:
    ShengchanWakuang(const ShengchanWakuang& o) : Component(o) {}

  private:
    // The burst is over: pays a copper for every 5 taps.
    void Settle();
    void FinishGuide();
};
