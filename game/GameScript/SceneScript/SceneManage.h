#pragma once
// The root of the town scene: finds the scene's managers under its children and reloads them after
// every load of the save.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ShengchanManage;

class SceneManage : public engine::Component {
  public:
    static inline engine::Ref<SceneManage> Instance;

    engine::Ref<ShengchanManage> shengchanMode;
    // Holders of the buildings, the mine and the figures; their managers come with their features.
    engine::Ref<engine::GameObject> jianzhuMode;
    engine::Ref<engine::GameObject> wakuangMode;
    engine::Ref<engine::GameObject> jueseMy;
    engine::Ref<engine::GameObject> juesePh;
    engine::Ref<engine::GameObject> jueseModePh;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The plots, then the buildings and the mine, from the save as loaded.
    void LoadData();

  private:
    void Bind();
    bool bound_ = false;
};
