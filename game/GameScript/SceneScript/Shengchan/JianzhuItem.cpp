/*
 * Forwards a tap on a building slot to a callback and settles what happens when a monster runs
 * into a tree. The callback is set from outside with SetEventJz and receives the slot id. The
 * strike value comes from the slot's saved row through JianzhuManage, so the row must be changed
 * before Init reads it again. An empty tree slot has strike 0 and lets monsters pass.
 */
#include "GameScript/SceneScript/Shengchan/JianzhuItem.h"

#include "GameScript/SceneScript/Drop/DropMonster.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/UIManager.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/scene/Scene.h"
#include "logger/Logger.h"

namespace {
constexpr int32_t kTreeSlotsBelow = 800;
}

void JianzhuItem::LoadProperties(const engine::Props& props) {
    jianzhuId = props.Int("jianzhuId", jianzhuId);
    isIngJz = props.Bool("isIngJz", isIngJz);
    isYao = props.Bool("isYao", isYao);
}

void JianzhuItem::Init() {
    if (jianzhuId < kTreeSlotsBelow) hanghu = JianzhuManage::FanghuVal(jianzhuId);
}

void JianzhuItem::ReLoadTree() {
    engine::GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) engine::Object::Destroy(go->GetChild(i));
    if (engine::GameObject* prefab = engine::LoadPrefab("Scene/Jianzhu/3000")) {
        engine::GameObject* model = engine::Object::Instantiate(prefab, go);
        model->transform()->SetLocalPosition(engine::Vector3::zero());
        model->transform()->SetLocalScale(engine::Vector3::one());
        model->SetActive(true);
    } else {
        Logger::LogError("加载失败:Scene/Jianzhu/3000");
    }
    // Read after TreeDestory has emptied the row, so the strike drops to 0 and the next monster to
    // enter finds no tree.
    Init();
}

void JianzhuItem::OnMouseDown() {
    posSt = engine::Input::mousePosition();
    // A press on a window's button is no tap on the slot under it.
    pressOnUI_ = UIManager::IsPointerOverUIObject(posSt, posSt) == 0;
}

void JianzhuItem::OnMouseUp() {
    if (isYao || pressOnUI_) return;
    if (UIManager::IsPointerOverUIObject(engine::Input::mousePosition(), posSt) != 1) return;
    if (eventjz) eventjz(jianzhuId);
}

// The trigger reports just a tag, so the monster itself is searched for under the scene roots. The
// first one with an enabled, overlapping collider is taken, and nullptr is a normal answer.
DropMonster* JianzhuItem::TouchingBoar() const {
    auto* mine = GetComponent<engine::Collider2D>();
    engine::Engine* e = engine::Engine::TryInstance();
    if (!mine || !e) return nullptr;
    for (int r = 0; r < e->rootCount(); ++r) {
        engine::GameObject* root = e->GetRoot(r);
        if (!root) continue;
        for (DropMonster* boar : root->GetComponentsInChildren<DropMonster>()) {
            if (!boar->CompareTag("monster") || boar->IsBeingDestroyed()) continue;
            for (engine::Collider2D* c : boar->gameObject()->GetComponents<engine::Collider2D>())
                if (c->enabled() && c->Overlaps(*mine)) return boar;
        }
    }
    return nullptr;
}

void JianzhuItem::OnTriggerEnter2D(const std::string& tag) {
    if (tag != "monster" || hanghu <= 0) return;
    if (DropMonster* boar = TouchingBoar()) boar->MonsterHpAdd(hanghu);
    // The tree falls even when no overlapping monster was found.
    JianzhuManage::TreeDestory(jianzhuId);
    ReLoadTree();
}
