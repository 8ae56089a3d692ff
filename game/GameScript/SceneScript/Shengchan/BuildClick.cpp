/*
 * Shows a building's model and opens its window on a tap. LoadJzMode looks up the saved row for
 * loadId, creates or completes it for the two special buildings, and replaces the children with
 * the prefab named after the row's jzid. A tap is judged over two events: the press stores its
 * position and whether it hit the interface, and the release checks both before Open picks the
 * window by buildSel.
 */
#include "GameScript/SceneScript/Shengchan/BuildClick.h"

#include <string>

#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "ConstSystem/CostData.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/UIManager.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/Input.h"
#include "logger/Logger.h"

void BuildClick::LoadProperties(const engine::Props& props) {
    // The position of the name in this list is cast straight to BuildType, so the list must keep
    // the order of that enum.
    buildSel = static_cast<BuildType>(props.Enum(
        "buildSel", {"nul", "cangku", "home", "matou", "jishi", "madui", "jingshang", "ta", "yaoqianshu"},
        static_cast<int>(buildSel)));
    loadId = props.Int("loadId", loadId);
}

void BuildClick::LoadJzMode() {
    // An inactive building is skipped and not remembered, so it needs another call once it is
    // active.
    if (gameObject()->activeInHierarchy()) StartCoroutine(IELoadJzMode());
}

engine::Routine BuildClick::IELoadJzMode() {
    const int32_t pagodaBase = 2061, moneyTreeBase = 2051;
    auto row = TableJianzhuList::GetItemById(loadId);
    if (!row) {
        // A building other than these two may have no row; it then ends here, before its present
        // children are touched.
        if (loadId != CostData::TKEY_Yao && loadId != CostData::TKEY_Ta) co_return;
        row = std::make_shared<TableJianzhuData>();
        row->id = loadId;
        // A new row starts at the base model, 2051 or 2061, and is saved at once, so the next call
        // finds it.
        row->jzid = loadId == CostData::TKEY_Yao ? moneyTreeBase : pagodaBase;
        row->SaveData();
    } else if (row->jzid == 0) {
        if (loadId == CostData::TKEY_Ta) row->jzid = pagodaBase;
        if (loadId == CostData::TKEY_Yao) row->jzid = moneyTreeBase;
        row->SaveData();
    }
    engine::GameObject* go = gameObject();
    // The old model goes before the wait, so the place stands empty until the prefab arrives, and
    // stays empty if the load fails.
    for (int i = 0; i < go->childCount(); ++i) engine::Object::Destroy(go->GetChild(i));
    auto req = engine::LoadPrefabAsync("Scene/Jianzhu/" + std::to_string(row->jzid));
    co_await req;
    engine::GameObject* prefab = req->prefab();
    if (!prefab) {
        Logger::LogError("加载失败");
        co_return;
    }
    // A model that another load put here meanwhile goes: the latest one stays alone.
    for (int i = 0; i < go->childCount(); ++i) engine::Object::Destroy(go->GetChild(i));
    engine::GameObject* model = engine::Object::Instantiate(prefab, go);
    model->transform()->SetLocalPosition(engine::Vector3::zero());
    model->transform()->SetLocalScale(engine::Vector3::one());
    model->SetActive(true);
}

void BuildClick::OnMouseDown() {
    posSt = engine::Input::mousePosition();
    // A press on a window's button is no tap on the building under it.
    pressOnUI_ = UIManager::IsPointerOverUIObject(posSt, posSt) == 0;
}

void BuildClick::OnMouseUp() {
    if (pressOnUI_) return;
    // Compares the release with the stored press position; only a result of 1 counts as a tap on
    // the scene.
    if (UIManager::IsPointerOverUIObject(engine::Input::mousePosition(), posSt) != 1) return;
    Open();
}

// Reads only buildSel, so two buildings of the same type open the same window whatever their
// loadId. A type without a case, such as nul, opens nothing.
void BuildClick::Open() const {
    UIManager* ui = UIManager::Instance;
    if (!ui) return;
    switch (buildSel) {
        case BuildType::cangku:
            ui->OnCangkuPanel(cangkuType::def);
            break;
        case BuildType::home:
            ui->OnHomePanel();
            break;
        case BuildType::matou:
            ui->OnJiaoyiPanel();
            break;
        case BuildType::jishi:
            ui->OnJishiPanel();
            break;
        case BuildType::madui:
            ui->OnMaduiPanel();
            break;
        case BuildType::jingshang:
            ui->OnJingshangPanel();
            break;
        case BuildType::ta:
            ui->OnJianzhuInfoPanel(JzinfoId::ta);
            break;
        case BuildType::yaoqianshu:
            ui->OnJianzhuInfoPanel(JzinfoId::yaoqianshu);
            break;
    }
}
