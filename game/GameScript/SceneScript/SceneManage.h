#pragma once
// The root of the town scene: finds the scene's managers under its children and reloads them after
// every load of the save.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "GameScript/SceneScript/Juese/JueseControl.h"
#include "GameScript/UI/PaihangPanel/zbData.h"

class ShengchanManage;

class SceneManage : public engine::Component {
  public:
    static inline engine::Ref<SceneManage> Instance;

    engine::Ref<ShengchanManage> shengchanMode;
    // Holders of the buildings and the mine.
    engine::Ref<engine::GameObject> jianzhuMode;
    engine::Ref<engine::GameObject> wakuangMode;
    // The player's figure ("JueseMode"), the ranking figure and the holder it stands in ("JueseModePh").
    engine::Ref<JueseControl> jueseMy;
    engine::Ref<JueseControl> juesePh;
    engine::Ref<engine::GameObject> jueseModePh;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The plots, then the buildings and the mine, from the save as loaded.
    void LoadData();
    // Replaces the ranking figure with one dressed from another player's record; the latest call wins.
    void LoadPaihangInfo(zbData data);
    engine::Routine LoadPaihangMode(zbData data);

  private:
    void Bind();
    bool bound_ = false;
    // Counts the ranking loads: one that completes after a newer one began places nothing.
    int paihangLoads_ = 0;
};
