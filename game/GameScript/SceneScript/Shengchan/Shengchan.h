#pragma once
// One land plot of the town: a scene object built from its save row by the plot manager. It runs the
// plot's states (locked, for sale, owned, producing, finished), its production tick, the harvest by a
// tap or by the labourer working it, and what wild boars do to it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BaseTiandiData;
class TableShengchanData;
namespace engine {
class Text;
}

class Shengchan : public engine::Component {
  public:
    Shengchan() = default;
    ENGINE_CLONE(Shengchan)

    int32_t buildId = 0;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> needbuyObj;
    engine::Ref<engine::GameObject> finObj;
    engine::Ref<engine::GameObject> ingObj;
    engine::Ref<engine::GameObject> renpos;
    engine::Ref<engine::GameObject> fxObj;
    engine::Ref<engine::GameObject> UIobj;
    engine::Ref<engine::Text> timeLab;
    bool uiobjShow = false;
    std::shared_ptr<BaseTiandiData> bJianzhudb;
    int32_t chanyeLv = 0;
    int64_t startime = 0;
    int32_t timeNeed = 20;
    int32_t isState = 0;
    int32_t isOpenState = 0;
    bool isCangkuFull = false;
    std::string sountType;
    engine::Ref<engine::GameObject> jsLaoli;
    engine::Vector3 posSt;
    bool isMonsterState = false;
    std::array<std::string, 2> tipls{"又白忙乎了！", "还是种些树吧"};
    bool IsShuili = false;

    // A boar that is killed leaves the plots it stands on with this tag, so they are not spoilt.
    static inline const std::string MonsterKilledTag = "monster_die";
    // How a killed boar is taken out of the scene.
    static void MonsterKilled(engine::GameObject* boar);

    void Init(int32_t id, int32_t type);
    void InitState();
    void ShowScState(bool ing, bool fin);
    void ShengchanFinish();
    void OnShenchan();
    void ShengchanNed();
    void FinishAndGood(bool isLaoli);
    void TimeUpdate();
    void ShowInfo();
    void HideInfo();
    void RenwuData(int32_t goodid);
    void Chengjiu(int32_t goodid);
    engine::Routine IEGetGood(int32_t xiaolv);
    engine::Routine LoadJueseAnim(int32_t laoliId);

    // Drops the production tick and the routines before the object goes (a rebuild).
    void StopAll();

    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(const std::string& tag) override;
    void OnTriggerExit2D(const std::string& tag) override;
    void OnDestroy() override;

  protected:
    Shengchan(const Shengchan& o) : Component(o) {}

  private:
    std::shared_ptr<TableShengchanData> Row() const;
    int32_t LevelTime() const;
    void RemoveTick();
    void SetActive(const engine::Ref<engine::GameObject>& go, bool on);
    void PlayTapSound();
    engine::Vector3 Position() const;

    engine::Coroutine getGood_;
    bool pressOnUI_ = false;
};
