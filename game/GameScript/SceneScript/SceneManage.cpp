/*
 * Gathers the town scene's managers and holders once, then passes each loaded save on to them. It
 * also places the ranking figure: LoadPaihangInfo starts a coroutine that empties the holder,
 * waits for the prefab, and dresses the new copy from the record. Several such loads may overlap,
 * and a shared counter lets only the latest one place its figure.
 */
#include "GameScript/SceneScript/SceneManage.h"

#include "ConstSystem/UITools.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/Transform.h"
#include "logger/Logger.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanWakuang.h"

void SceneManage::Awake() {
    Instance = this;
}

void SceneManage::Start() {
    Bind();
}

void SceneManage::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// The flag is set before the search, so a child not found now stays unbound for good; the children
// must exist by the first call.
void SceneManage::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::GameObject* go = gameObject();
    if (engine::GameObject* sc = UITools::GetGameObject("ShengChan", go))
        shengchanMode = sc->GetComponent<ShengchanManage>();
    jianzhuMode = UITools::GetGameObject("JianzhuMode", go);
    wakuangMode = UITools::GetGameObject("ShenChan_Kuang", go);
    if (engine::GameObject* my = UITools::GetGameObject("JueseMode", go))
        jueseMy = my->GetComponent<JueseControl>();
    jueseModePh = UITools::GetGameObject("JueseModePh", go);
}

void SceneManage::LoadData() {
    // A load may come before the scene's first frame (a test, a resume right after start).
    Bind();
    if (shengchanMode) shengchanMode->InitStar();
    if (JianzhuManage::Instance != nullptr) JianzhuManage::Instance->InitStar();
    if (ShengchanWakuang::Instance != nullptr) ShengchanWakuang::Instance->Init();
}

// The record is moved into the coroutine, which takes it by value and so still owns it after the
// wait, when the caller's copy may be gone.
void SceneManage::LoadPaihangInfo(zbData data) {
    StartCoroutine(LoadPaihangMode(std::move(data)));
}

namespace {

// The index climbs while children are destroyed, so the loop relies on Destroy leaving them in the
// child list for now. A null holder ends it at once.
void ClearHolder(engine::GameObject* holder) {
    for (int i = 0; holder && i < holder->childCount(); ++i) engine::Object::Destroy(holder->GetChild(i));
}

}  // namespace

engine::Routine SceneManage::LoadPaihangMode(zbData data) {
    Bind();
    // Each load remembers its own number: if load 2 starts while load 1 waits, load 1 resumes with
    // 1 against 2 and stops.
    const int load = ++paihangLoads_;
    ClearHolder(jueseModePh);
    juesePh.reset();
    auto req = engine::LoadPrefabAsync("Scene/JueseModePh");
    co_await req;
    if (load != paihangLoads_) co_return;  // a newer record is on its way
    engine::GameObject* prefab = req->prefab();
    if (!prefab || !jueseModePh) {
        Logger::LogError("加载角色装备场景失败!");
        co_return;
    }
    // Emptied a second time because the holder may have gained a child during the wait.
    ClearHolder(jueseModePh);
    engine::GameObject* fig = engine::Object::Instantiate(prefab, jueseModePh.get());
    fig->SetName("JueseModePaihang");
    fig->transform()->SetLocalPosition({-30, 0, 0});
    fig->transform()->SetLocalScale(engine::Vector3::one());
    fig->SetActive(true);
    juesePh = fig->GetComponent<JueseControl>();
    if (juesePh) juesePh->LoadModePaihang(data);
}
