#include "GameScript/SceneScript/Drop/DropMonster.h"

#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/AnimPath/AnimPathFollow.h"
#include "GameScript/SceneScript/Shengchan/Shengchan.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/UIManager.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "logger/Logger.h"

void DropMonster::LoadProperties(const engine::Props& props) {
    hpMax = props.Int("hpMax", hpMax);
    hpNow = props.Int("hpNow", hpNow);
    speed = props.Float("speed", speed);
    attack = props.Int("attack", attack);
    goodId = props.Int("goodId", goodId);
    if (props.Has("picLayer")) picLayer = props.ChildComponent<engine::SpriteRenderer>("picLayer");
}

void DropMonster::RemapReferences(const engine::CloneMap& map) {
    map.Remap(picLayer);
}

void DropMonster::Start() {
    _pathFollow = GetComponent<AnimPathFollow>();
    canvasObj = gameObject()->Find("Canvas");
    if (canvasObj) {
        canvasObj->SetActive(false);
        if (engine::GameObject* bar = canvasObj->Find("hp")) hp = bar->GetComponent<engine::Image>();
        pos = canvasObj->transform()->localScale();
    }
    // Boars of one raid walk at slightly different paces.
    if (_pathFollow) _pathFollow->Speed = speed + engine::Random::Range(0.0f, 0.3f) * speed;
    hpNow = hpMax;
    if (picLayer) picLayer->sortingLayerName = "drop";
}

void DropMonster::Update() {
    if (dead_) {
        // Out of the trigger pass that may have killed it, so the plots it leaves see the killed tag.
        if (!IsBeingDestroyed()) Shengchan::MonsterKilled(gameObject());
        return;
    }
    if (!canvasObj) return;
    // The bar is under the boar, whose x scale turns it to face its way: never show it mirrored.
    engine::Transform* bar = canvasObj->transform();
    engine::Vector3 s = bar->localScale();
    s.x = transform()->localScale().x > 0 ? pos.x : -pos.x;
    bar->SetLocalScale(s);
}

void DropMonster::OnMouseDown() {
    posSt = engine::Input::mousePosition();
}

void DropMonster::OnMouseUp() {
    if (dead_ || UIManager::IsPointerOverUIObject(engine::Input::mousePosition(), posSt) != 1) return;
    MonsterHpAdd(attack);
    if (SoundManager::Instance) SoundManager::Instance->PlaySceneSound("sc_drop_attack");
}

void DropMonster::MonsterHpAdd(int32_t damage) {
    if (dead_) return;  // a second tree or tap in the frame of the kill
    if (canvasObj) canvasObj->SetActive(true);
    hpNow -= damage;
    if (hp && hpMax > 0) hp->SetFillAmount(static_cast<float>(hpNow) / static_cast<float>(hpMax));
    if (hpNow <= 0) DropToGood();
}

void DropMonster::DropToGood() {
    if (dead_) return;
    dead_ = true;
    if (_pathFollow) _pathFollow->StartFollow = false;
    // At once, so trees and plots that meet it later in this frame take it for dead.
    gameObject()->SetTag(Shengchan::MonsterKilledTag);
    // A full warehouse refuses the good with its own box; the tip waits for the save.
    PlayerAction::Apply([this] {
        UICangkuManage::GoodAdd(goodId, 1, true);
        UIChengjiuManage::IngAdd(ChengjiuId::drop, 1);
    });
}

void DropMonster::OnTriggerEnter2D(const std::string& tag) {
    // A dead boar goes by its own Update, with the killed tag the plots must see.
    if (tag == "del" && !dead_) engine::Object::Destroy(gameObject());
}
