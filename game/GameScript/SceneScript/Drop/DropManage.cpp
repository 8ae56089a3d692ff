/*
 * Starts boar raids and puts each boar on a path. NewDrop, called on the day tick, asks
 * PlayerManage whether a raid is due and hands CreatDrop to the timer manager as a repeating
 * action; each firing starts a LoadAnim coroutine that loads the prefab, places it at its path and
 * sets its walker going. The paths must have been read from the scene beforehand, since an empty
 * list ends LoadAnim before it loads anything.
 */
#include "GameScript/SceneScript/Drop/DropManage.h"

#include "ConstSystem/TimerTypeManager.h"
#include "GameScript/SceneScript/AnimPath/AnimPathEditor.h"
#include "GameScript/SceneScript/AnimPath/AnimPathFollow.h"
#include "GameScript/UI/PlayerManage.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/Random.h"
#include "logger/Logger.h"

namespace {
constexpr float kRaidGap = 2;  // real seconds between the boars of a raid
}

void DropManage::LoadProperties(const engine::Props& props) {
    const auto* paths = props.Raw("path");
    if (!paths) return;
    // A value that is no list leaves the paths already held in place, because the clear comes only
    // after this check.
    if (!paths->is_array()) {
        props.Problem("path is not a list of child paths");
        return;
    }
    path.clear();
    for (const auto& p : *paths) {
        engine::GameObject* go = p.is_string() ? props.self()->Find(p.get<std::string>()) : nullptr;
        auto* editor = go ? go->GetComponent<AnimPathEditor>() : nullptr;
        if (!editor) {
            props.Problem("path: no raid path \"" + (p.is_string() ? p.get<std::string>() : p.dump()) + "\"");
            // One bad entry costs only itself; the good ones around it still make up the list, so
            // indices in path may differ from those in the scene data.
            continue;
        }
        path.emplace_back(editor);
    }
}

void DropManage::Awake() {
    Instance = this;
    animList = gameObject()->Find("AnimList");
    dayran = engine::Random::Range(5, 10);  // 5 to 9 game days, for the whole run
}

void DropManage::OnDestroy() {
    if (TimerTypeManager::Instance != nullptr)
        TimerTypeManager::Instance->Remove(TimerAction(this, &DropManage::CreatDrop));
    // Cleared only while it still points here, so an instance that took over in its own Awake
    // stays registered.
    if (Instance.get() == this) Instance.reset();
}

void DropManage::NewDrop() {
    if (PlayerManage::GuideIs || !PlayerManage::IsDayDrop(dayran)) return;
    if (TimerTypeManager::Instance == nullptr) return;
    // 2 or 3 boars; the raid counts from now, whatever becomes of them.
    TimerTypeManager::Instance->setIntervalByRealTime(kRaidGap, TimerAction(this, &DropManage::CreatDrop),
                                                      engine::Random::Range(2, 4), {});
    PlayerManage::TimeDropSave();
}

void DropManage::CreatDrop(const TimerArgs& /*args*/) {
    StartCoroutine(LoadAnim(monran));
}

engine::Routine DropManage::LoadAnim(std::string asset) {
    if (path.empty()) {
        Logger::LogWarn("> 野猪：场景里没有路线");
        co_return;
    }
    // Range leaves out its upper end, as with the 5 to 9 days above: three paths give 0, 1 or 2,
    // so the index stays within the list.
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(path.size())));
    auto req = engine::LoadPrefabAsync("Anim/other/" + asset);
    co_await req;
    engine::GameObject* prefab = req->prefab();
    // Read after the wait, so that the check below judges the path as it is now and not as it was
    // when the load began.
    AnimPathEditor* road = path[pick].get();
    if (!prefab || !road || !animList) {
        Logger::LogWarn("> 野猪未能出场：" + asset);
        co_return;
    }
    engine::GameObject* boar = engine::Object::Instantiate(prefab, animList.get());
    boar->transform()->SetLocalScale(engine::Vector3::one());
    // The holder lies at the world origin: the path's world position serves as the local one.
    boar->transform()->SetLocalPosition(road->transform()->position());
    boar->SetActive(true);
    boar->SetName(asset);
    if (auto* walker = boar->GetComponent<AnimPathFollow>()) {
        walker->PathToFollow = road;
        walker->StartFollow = true;
    }
}
