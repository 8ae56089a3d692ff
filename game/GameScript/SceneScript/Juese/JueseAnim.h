#pragma once
// The slot renderers of a figure (on its child "SZbase"): every slot but the clothes shows one sprite on
// its own layer; the beard has a back part ("back") for the long beards.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

class JueseAnim : public engine::Component, public engine::SerializedComponent {
  public:
    JueseAnim() = default;
    ENGINE_CLONE(JueseAnim)

    engine::Ref<engine::SpriteRenderer> zbHuzi, zbMaozi, zbXianglian, zbWuqi, zbJiezhi, zbYaodai, zbYupei,
        zbHead;

    void Awake() override;
    void LoadProperties(const engine::Props& props) override;
    void RemapReferences(const engine::CloneMap& map) override;

    // One good on its slot; nothing for goods id 0, the clothes (slot 8) or a slot outside 1 to 9.
    void ChangeZhuangbei(int32_t slot, int32_t goodid);
    void ReloadZb(engine::SpriteRenderer* renderer, int32_t goodid, int32_t layer);
    void ReloadZbOther(engine::SpriteRenderer* renderer, int32_t goodid, int32_t layer, bool isBack);
    // The slot as the scene made it (its own sprite, shown or hidden): what an empty slot wears.
    void ResetZb(int32_t slot);

    // The renderer of a slot (1 to 7, 9); nullptr for the clothes and anything else.
    engine::SpriteRenderer* Renderer(int32_t slot) const;
    // The beard's back part, when the scene gave it one.
    engine::SpriteRenderer* Back() const;

  protected:
    JueseAnim(const JueseAnim&) = default;

  private:
    struct Look {
        std::shared_ptr<engine::Sprite> sprite;
        bool active = false;
        int order = 0;
    };
    static Look LookOf(const engine::SpriteRenderer* r);
    static void Put(engine::SpriteRenderer* r, const Look& look);
    void KeepLooks();

    // The scene's own look of each slot (index = slot) and of the beard's back part, kept at the start.
    std::array<Look, 10> looks_{};
    Look backLook_{};
    bool kept_ = false;
};
