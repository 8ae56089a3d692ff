#include "GameScript/SceneScript/SceneManage.h"

#include "ConstSystem/UITools.h"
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

void SceneManage::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::GameObject* go = gameObject();
    if (engine::GameObject* sc = UITools::GetGameObject("ShengChan", go))
        shengchanMode = sc->GetComponent<ShengchanManage>();
    jianzhuMode = UITools::GetGameObject("JianzhuMode", go);
    wakuangMode = UITools::GetGameObject("ShenChan_Kuang", go);
    jueseMy = UITools::GetGameObject("JueseMode", go);
    jueseModePh = UITools::GetGameObject("JueseModePh", go);
}

void SceneManage::LoadData() {
    // A load may come before the scene's first frame (a test, a resume right after start).
    Bind();
    if (shengchanMode) shengchanMode->InitStar();
    if (JianzhuManage::Instance != nullptr) JianzhuManage::Instance->InitStar();
    if (ShengchanWakuang::Instance != nullptr) ShengchanWakuang::Instance->Init();
}
