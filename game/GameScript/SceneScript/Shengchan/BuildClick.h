#pragma once
// A fixed building of the town (warehouse, house, dock, market, caravan, merchant trips, pagoda, money
// tree): a tap opens its window. The pagoda and the money tree show the model of their save row.
#include <cstdint>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

// The fixed buildings that open a window when tapped.
enum class BuildType {
    cangku = 1,
    home = 2,
    matou = 3,
    jishi = 4,
    madui = 5,
    jingshang = 6,
    ta = 7,
    yaoqianshu = 8
};
// What the landmark window shows.
enum class JzinfoId { nul = 0, ta = 1, yaoqianshu = 2 };

class BuildClick : public engine::Component, public engine::SerializedComponent {
  public:
    BuildClick() = default;
    ENGINE_CLONE(BuildClick)

    // Set in the scene.
    BuildType buildSel = BuildType::cangku;
    int32_t loadId = 0;
    engine::Vector3 posSt;

    // Starts the model routine.
    void LoadJzMode();
    engine::Routine IELoadJzMode();

    void OnMouseDown() override;
    void OnMouseUp() override;
    void LoadProperties(const engine::Props& props) override;

  protected:
    BuildClick(const BuildClick& o)
        : Component(o), SerializedComponent(o), buildSel(o.buildSel), loadId(o.loadId) {}

  private:
    void Open() const;

    bool pressOnUI_ = false;
};
