#pragma once
// The buildings of the town, drawn from table_jianzhu: the house, the landmark, tree and river-dike
// slots, the fixed buildings with their models, the warehouse's extension stages, and the markers of
// the caravan, the market and the dock. It builds and upgrades what the build menu chooses, hands out
// the landmarks' daily reputation and empties a tree slot whose tree fell. One object of the scene.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "GameScript/SceneScript/Shengchan/BuildClick.h"

class JianzhuItem;
class TableJianzhuData;

class JianzhuManage : public engine::Component {
  public:
    JianzhuManage() = default;
    ENGINE_CLONE(JianzhuManage)

    // Set when the object is created.
    static inline engine::Ref<JianzhuManage> Instance;

    engine::Ref<engine::GameObject> homePos;
    engine::Ref<engine::GameObject> otherMode, treeMode, loadMode;
    engine::Ref<engine::GameObject> maduiObj, tipmd;
    engine::Ref<engine::GameObject> jishiObj, tipjs;
    engine::Ref<engine::GameObject> matouObj, tipmtCav;
    engine::Ref<engine::Text> tipMtLab;
    engine::Ref<engine::GameObject> ckObj, ckObj1, ckObj2, ckObj3;
    // The slot last tapped: the one the build menu builds into.
    int32_t jzidSel = 0;

    void Awake() override;
    void OnDestroy() override;

    // After every load of the save.
    void InitStar();
    engine::Routine LoadHome();
    void LoadJianzhuInfo();
    void LoadCangkuMode();
    void LoadJianzhuUI();
    void LoadJianzhu(engine::GameObject* par, int32_t jzid, JianzhuItem* jzitem);
    void OnItemClick(int32_t id);
    void ReLoadJianzhu(int32_t jzid);
    void JianzhuFix(int32_t dbid);
    // Collects the slot's daily reputation; false when that could not be saved.
    bool JiangliAdd(int32_t id);

    // The slot row, made (and saved) when missing.
    static std::shared_ptr<TableJianzhuData> GetJzDb(int32_t valid);
    // The `other` of the building in the slot (a tree's strike, a landmark's bonus), 0 when none.
    static int32_t FanghuVal(int32_t jzid);
    static int32_t Jianzhu_Other(int32_t jzid);
    // The building in the slot (the row is made when missing).
    static int32_t JianzhuId(int32_t jzid);
    // The slots holding a building of the family `type` (building id / 10).
    static int32_t JianzhuNum(int32_t type);
    static void TreeDestory(int32_t id);
    // Deletes every slot row (the save reset).
    static void ClearData();

    // The caravan's or the market's tip bubble, for 3 seconds.
    void ShowJzTip(BuildType bty);
    engine::Routine IETipCloseAuto(engine::Ref<engine::GameObject> tip);
    // The dock marker's text, shown or hidden.
    void ShowMatouTime(const std::string& val, bool show);
    // The caravan in the town.
    void ShowMadui(bool val);

  protected:
    JianzhuManage(const JianzhuManage& o) : Component(o) {}

  private:
    void Bind();
    // The model of a building under `par`, or nullptr (logged) when its asset is missing.
    static engine::GameObject* CopyModel(engine::GameObject* par, const std::string& asset);
    void BookProgress(int32_t dbid);

    engine::Coroutine tipMd_, tipJs_;
};
