#pragma once
// The figures walking in the town: the warehouse's porters, one figure per labourer working there,
// rebuilt from the labour rows after every save load and whenever a porter is set or released.
#include <cstdint>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class AnimPathEditor;

class AnimManage : public engine::Component, public engine::SerializedComponent {
  public:
    AnimManage() = default;
    ENGINE_CLONE(AnimManage)

    enum class pathType { cangku = 1 };

    static inline engine::Ref<AnimManage> Instance;

    // The warehouse path, set in the scene.
    engine::Ref<AnimPathEditor> pCangku;
    engine::Ref<engine::GameObject> lsCangku;

    // After every save load.
    void LoadAnimData();
    // The porters again, from the labour rows.
    void LoadDataCangku();
    void AnimAdd(pathType type, int32_t renid);
    engine::Routine LoadAnimMode(engine::Vector3 pos, int32_t renid);

    void Awake() override;
    void OnDestroy() override;
    void LoadProperties(const engine::Props& props) override;

  protected:
    AnimManage(const AnimManage& o) : Component(o), SerializedComponent(o), pCangku(o.pCangku) {}

  private:
    // Counts the rebuilds: a figure still loading for an older one is not placed.
    int64_t rebuild_ = 0;
};
