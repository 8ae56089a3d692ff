/*
 * Keeps one figure in the scene for each labour row whose work is the warehouse. LoadDataCangku
 * clears the old figures and calls AnimAdd per matching row, which starts a LoadAnimMode
 * coroutine. That coroutine waits for the prefab, places the figure under lsCangku and starts its
 * AnimPathFollow on pCangku. The counter rebuild_ ties each load to the rebuild that was current
 * when it began.
 */
#include "GameScript/SceneScript/AnimPath/AnimManage.h"

#include <string>

#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "ConstSystem/CostData.h"
#include "GameScript/SceneScript/AnimPath/AnimPathEditor.h"
#include "GameScript/SceneScript/AnimPath/AnimPathFollow.h"
#include "engine/assets/InterfaceAsset.h"
#include "logger/Logger.h"

void AnimManage::LoadProperties(const engine::Props& props) {
    if (props.Has("pCangku")) pCangku = props.ChildComponent<AnimPathEditor>("pCangku");
}

void AnimManage::Awake() {
    Instance = this;
    lsCangku = gameObject()->Find("listCangku");
}

void AnimManage::OnDestroy() {
    // Another manager may have taken over Instance in its own Awake; that reference must survive
    // this one's end.
    if (Instance.get() == this) Instance.reset();
}

void AnimManage::LoadAnimData() {
    LoadDataCangku();
}

void AnimManage::LoadDataCangku() {
    // Raised first so that loads still waiting see a different number and stop. A load begun at 3
    // finds 4 here and adds no duplicate figure.
    ++rebuild_;
    if (lsCangku)
        for (int i = 0; i < lsCangku->childCount(); ++i) engine::Object::Destroy(lsCangku->GetChild(i));
    for (const auto& row : TableLaoliList::GetAllItems())
        if (row->work == CostData::JIANZHU_Cangku) AnimAdd(pathType::cangku, row->renid);
}

void AnimManage::AnimAdd(pathType type, int32_t renid) {
    engine::Vector3 at = engine::Vector3::zero();
    // Without a path the figure is still created, at the zero position.
    if (type == pathType::cangku && pCangku) at = pCangku->transform()->position();
    StartCoroutine(LoadAnimMode(at, renid));
}

engine::Routine AnimManage::LoadAnimMode(engine::Vector3 pos, int32_t renid) {
    // Taken before the wait, for comparison after it; read later, it would always match.
    const int64_t rebuild = rebuild_;
    auto req = engine::LoadPrefabAsync("Scene/ren/" + std::to_string(renid));
    co_await req;
    engine::GameObject* prefab = req->prefab();
    if (!prefab) {
        Logger::LogError(">>>加载角色失败:" + std::to_string(renid));
        co_return;
    }
    // During the wait a newer rebuild may have started or the list object may have gone.
    if (rebuild != rebuild_ || !lsCangku) co_return;
    engine::GameObject* fig = engine::Object::Instantiate(prefab, lsCangku.get());
    fig->transform()->SetLocalScale(engine::Vector3::one());
    fig->transform()->SetLocalPosition(pos);
    fig->SetActive(true);
    fig->SetName("ren_" + std::to_string(renid));
    auto* walker = fig->GetComponent<AnimPathFollow>();
    if (!walker) {
        Logger::LogWarn("> 搬运工没有行走路线，原地站立：" + std::to_string(renid));
        co_return;
    }
    // The path is set before walking is switched on, as AnimPathFollow does nothing while
    // StartFollow is false.
    walker->PathToFollow = pCangku;
    walker->StartFollow = true;
}
