#pragma once
// A layered figure of the character: four sprite sets of the body that the clothes change (through a
// sprite library, by category and clothes id), and the slot renderers of "SZbase" (JueseAnim). The
// player's figure in the town is dressed from the save; a ranking copy from another player's record.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

class JueseAnim;
struct zbData;

class JueseControl : public engine::Component, public engine::SerializedComponent {
  public:
    JueseControl() = default;
    ENGINE_CLONE(JueseControl)

    // The player's figure (never a ranking copy); empty once it is gone.
    static inline engine::Ref<JueseControl> Instance;

    // The figure's animation, set in the scene; nothing drives it.
    engine::Ref<engine::Component> _anim;
    engine::Ref<JueseAnim> _jueseAnim;
    engine::Ref<engine::SpriteResolver> srBody, srWaitao, srHandL, srHandR;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LoadProperties(const engine::Props& props) override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Dresses the figure from the saved equipment (after every save load).
    void LoadMode();
    void LoadZbBase();
    // Puts on clothes (0: the default ones).
    void ChangeYifuType(int32_t goodid);
    // Shows one good on its slot.
    void ChangeZhuangbei(int32_t slot, int32_t goodid);
    // Dresses a ranking figure from another player's record.
    void LoadModePaihang(const zbData& data);
    // The goods id and the level of a record text (nothing on the live path reads the level).
    static int32_t ChangeZbid(std::string_view text);
    static int32_t ChangeZblv(std::string_view text);

    // Whether this is the player's own figure (set in the scene).
    bool IsPlayer() const { return player_; }
    // The slot renderers, bound from "SZbase" on first need.
    JueseAnim* Anim();

  protected:
    JueseControl(const JueseControl&) = default;

  private:
    // A slot that was emptied (a worn row deleted, a pendant taken) shows the scene's own look again.
    void OnSlotChanged(int32_t slot);
    // The slot's saved good, or its own look when nothing is worn.
    void DressSlot(int32_t slot, int32_t goodid);

    bool player_ = false;
};
