#pragma once
// The wild-boar raids of the town. Every few game days the main screen's day tick starts a raid: two
// or three boars, two real seconds apart, each walking one of the raid paths from its start to the
// "del" area at its end.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ConstSystem/TimerAction.h"
#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class AnimPathEditor;

class DropManage : public engine::Component, public engine::SerializedComponent {
  public:
    DropManage() = default;
    ENGINE_CLONE(DropManage)

    static inline engine::Ref<DropManage> Instance;

    // The raid paths, set in the scene.
    std::vector<engine::Ref<AnimPathEditor>> path;
    engine::Ref<engine::GameObject> animList;
    std::array<std::string, 2> monlist{"drop_yezhu", "drop_tuzi"};
    std::string monran = "drop_yezhu";
    // Game days between raids, drawn once per run.
    int32_t dayran = 1;

    // The day tick: starts a raid when one is due (never while the guide runs).
    void NewDrop();
    // The raid timer: one boar.
    void CreatDrop(const TimerArgs& args);
    // Loads one boar onto a raid path picked at random.
    engine::Routine LoadAnim(std::string asset);

    void Awake() override;
    void OnDestroy() override;
    void LoadProperties(const engine::Props& props) override;

  protected:
    DropManage(const DropManage& o) : Component(o), SerializedComponent(o), path(o.path) {}
};
