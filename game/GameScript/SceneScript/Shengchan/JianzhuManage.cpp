/*
 * Draws the town's buildings from their saved slot rows and writes those rows when something is
 * built, collected or felled. InitStar draws the whole town; afterwards a tap stores the slot in
 * jzidSel, the menu's choice arrives in JianzhuFix, and ReLoadJianzhu redraws that one slot. Rows
 * are changed first and models second, because LoadJianzhu reads the row again to decide on
 * scaffolding and markers. The static functions work on the rows alone and need no instance in the
 * scene.
 */
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"

#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuItem.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/Parse.h"
#include "engine/scene/Scene.h"
#include "logger/Format.h"
#include "logger/Logger.h"

namespace {

using engine::GameObject;

void DestroyChildren(GameObject* par) {
    if (!par) return;
    for (int i = 0; i < par->childCount(); ++i) engine::Object::Destroy(par->GetChild(i));
}

void Show(const engine::Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

GameObject* Child(GameObject* root, const char* path) {
    return root ? root->Find(path) : nullptr;
}

// Landmark slots whose daily reputation is collected; the money tree and the pagoda keep other values
// in their rows.
bool CollectsReputation(int32_t slot) {
    return slot >= 801 && slot <= 899 && slot != CostData::TKEY_Yao && slot != CostData::TKEY_Ta;
}

// Trees and river dikes stand in front of what lies behind them by the row of their slot.
int32_t SortingOfSlot(int32_t slot) {
    // The hundreds of the slot id pick the row: slot 412 gives 4 and order 7, slot 215 gives 2 and
    // order 30, in front of the rest. Hundreds not listed, such as 1 or 8, get 1.
    switch (slot / 100) {
        case 2:
            return 30;
        case 3:
            return 5;
        case 4:
            return 7;
        case 5:
            return 9;
        case 6:
            return 11;
        case 7:
            return 13;
        default:
            return 1;
    }
}

}  // namespace

void JianzhuManage::Awake() {
    Instance = this;
    Bind();
}

void JianzhuManage::OnDestroy() {
    // A newer manager may already have put itself into Instance; its reference must survive the
    // end of this one.
    if (Instance.get() == this) Instance.reset();
}

void JianzhuManage::Bind() {
    GameObject* go = gameObject();
    homePos = Child(go, "home");
    otherMode = Child(go, "OtherMode");
    treeMode = Child(go, "TreeMode");
    loadMode = Child(go, "LoadMode");
    maduiObj = Child(go, "madui");
    tipmd = Child(go, "madui/Canvas/tipbg");
    jishiObj = Child(go, "jishi");
    tipjs = Child(go, "jishi/Canvas/tipbg");
    matouObj = Child(go, "matou");
    tipmtCav = Child(go, "matou/Canvas");
    if (GameObject* lab = Child(go, "matou/Canvas/timeMode/timeLab"))
        tipMtLab = lab->GetComponent<engine::Text>();
    ckObj = Child(go, "cangku");
    ckObj1 = Child(go, "cangku/ck_01");
    ckObj2 = Child(go, "cangku/ck_02");
    ckObj3 = Child(go, "cangku/ck_03");
    // The warehouse stages start hidden because LoadCangkuMode can show a stage but not hide one.
    Show(ckObj1, false);
    Show(ckObj2, false);
    Show(ckObj3, false);
}

// ---- drawing ----

void JianzhuManage::InitStar() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(LoadHome());
    LoadJianzhuInfo();
    LoadCangkuMode();
    LoadJianzhuUI();
}

GameObject* JianzhuManage::CopyModel(GameObject* par, const std::string& asset) {
    GameObject* prefab = engine::LoadPrefab(asset);
    if (!prefab || !par) {
        Logger::LogError("加载失败:" + asset);
        return nullptr;
    }
    GameObject* model = engine::Object::Instantiate(prefab, par);
    model->transform()->SetLocalPosition(engine::Vector3::zero());
    model->transform()->SetLocalScale(engine::Vector3::one());
    model->SetActive(true);
    return model;
}

engine::Routine JianzhuManage::LoadHome() {
    DestroyChildren(homePos);
    const std::string name = "home_" + std::to_string(PlayerManage::Fangzi);
    auto req = engine::LoadPrefabAsync("Scene/Jianzhu/" + name);
    co_await req;
    GameObject* prefab = req->prefab();
    if (!prefab) {
        Logger::LogError("加载房子失败:homeName=" + name);
        co_return;
    }
    // The house's parent can disappear while the prefab loads, so it is checked again after the
    // wait.
    if (!homePos) co_return;
    // Another load that ended meanwhile leaves its model: the latest one stays alone.
    DestroyChildren(homePos);
    GameObject* model = engine::Object::Instantiate(prefab, homePos.get());
    model->transform()->SetLocalPosition(engine::Vector3::zero());
    model->transform()->SetLocalScale(engine::Vector3::one());
    model->SetName(name);
    model->SetActive(true);
}

void JianzhuManage::LoadJianzhuInfo() {
    ChangeNotes::Publish(BuildingMarkCleared{-1});
    // The slots keep the callback, so it holds a reference it can test instead of a bare this. A
    // tap after the manager has gone then does nothing.
    const engine::Ref<JianzhuManage> self(this);
    for (GameObject* mode : {otherMode.get(), treeMode.get()}) {
        if (!mode) continue;
        for (int i = 0; i < mode->childCount(); ++i) {
            GameObject* slot = mode->GetChild(i);
            auto* item = slot->GetComponent<JianzhuItem>();
            if (!item || slot->IsBeingDestroyed()) continue;
            // This creates the row of a slot that has none yet. A row with building 0 leaves the
            // slot's children as they are.
            auto row = GetJzDb(item->jianzhuId);
            if (row->jzid != 0) LoadJianzhu(slot, row->jzid, item);
            item->SetEventJz([self](int32_t id) {
                if (self) self->OnItemClick(id);
            });
        }
    }
}

// Replaces what stands in the slot with the model of building jzid. A missing model does not end
// the method: the markers and the strike are still brought up to date, which is why later uses of
// the model test it.
void JianzhuManage::LoadJianzhu(GameObject* par, int32_t jzid, JianzhuItem* jzitem) {
    if (!par || !jzitem) return;
    DestroyChildren(par);
    GameObject* model = CopyModel(par, "Scene/Jianzhu/" + std::to_string(jzid));
    const int32_t slot = jzitem->jianzhuId;
    // A bubble of what stood here before (an upgrade while its reputation waited) goes with it.
    ChangeNotes::Publish(BuildingMarkCleared{slot});
    if (jzitem->isIngJz) {
        // The building is taken from the row here, not from jzid, so the row has to be saved
        // before this method is called.
        auto row = GetJzDb(slot);
        auto cfg = BaseJianzhuList::GetItemById(row->jzid);
        if (!cfg) return;
        // The start time is stored as text. The "0" of a fresh row, or text that is no number,
        // gives 0 and so counts as built long ago.
        const int64_t built = engine::ParseIntOr<int64_t>(std::string(row->jztime), 0);
        GameObject* ing = model ? model->Find("ing") : nullptr;
        const engine::Vector3 at = jzitem->transform()->position();
        // With butime 60 and a start at 1000, the site is still under construction at 1059 and
        // finished at 1060. This is judged once, when the slot is drawn.
        if (GameManage::GetTimeNow() - built < cfg->butime) {
            if (ing) ing->SetActive(true);
            ChangeNotes::Publish(BuildingMarkShown{at, slot, true, 0});
        } else {
            if (ing) ing->SetActive(false);
            // For these slots num holds the day of the last collection, so a slot already
            // collected today gets no reputation marker.
            if (CollectsReputation(slot) && row->num < GameManage::GetTodayTureInt())
                ChangeNotes::Publish(BuildingMarkShown{at, slot, false, cfg->daysw});
        }
    }
    // Needed after each change of building, since the slot keeps its own copy of the tree's
    // strike.
    jzitem->Init();
    if (jzid > 3000 && model && model->childCount() > 0)
        if (auto* sr = model->GetChild(0)->GetComponent<engine::SpriteRenderer>())
            sr->sortingOrder = SortingOfSlot(slot);
}

void JianzhuManage::LoadCangkuMode() {
    // Stages are only ever added: a smaller capacity later does not take one down.
    const int32_t cap = PlayerManage::Cangku;
    // A capacity of 90 shows no stage, 160 shows the first two and 200 shows all three.
    if (cap < 100) return;
    Show(ckObj1, true);
    if (cap >= 150) Show(ckObj2, true);
    if (cap >= 200) Show(ckObj3, true);
}

void JianzhuManage::LoadJianzhuUI() {
    if (!loadMode) return;
    for (int i = 0; i < loadMode->childCount(); ++i)
        if (auto* building = loadMode->GetChild(i)->GetComponent<BuildClick>()) building->LoadJzMode();
}

// ---- building ----

void JianzhuManage::OnItemClick(int32_t id) {
    // Must be set before the menu opens, because JianzhuFix and ReLoadJianzhu take their slot from
    // here and not from a parameter.
    jzidSel = id;
    if (UIManager::Instance) UIManager::Instance->OnJianzhuPanel(id);
}

// The parameter is the building to show; the slot is jzidSel. The search ends at the first slot
// with that id, and without a match nothing is redrawn.
void JianzhuManage::ReLoadJianzhu(int32_t jzid) {
    for (GameObject* mode : {otherMode.get(), treeMode.get()}) {
        if (!mode) continue;
        for (int i = 0; i < mode->childCount(); ++i) {
            GameObject* slot = mode->GetChild(i);
            auto* item = slot->GetComponent<JianzhuItem>();
            if (item && item->jianzhuId == jzidSel) {
                LoadJianzhu(slot, jzid, item);
                return;
            }
        }
    }
}

void JianzhuManage::JianzhuFix(int32_t dbid) {
    auto cfg = BaseJianzhuList::GetItemById(dbid);
    if (!cfg) {
        Logger::LogError("没有这个建筑:" + std::to_string(dbid));
        return;
    }
    const int32_t cost = cfg->cost;
    // The money as stored, which is what the payment checks; the menu may show an older amount.
    if (!PlayerManage::CanPay(cost)) return;
    auto row = GetJzDb(jzidSel);
    // Refuses a building with a lower id than the one standing: with 2003 in place, 2002 is turned
    // down while 2004 goes through. An equal id is let through too.
    if (row->jzid > dbid) {
        ChangeNotes::Publish(BoxAsked{"请选择更高级的建筑进行升级", "升级提示", "知道了"});
        return;
    }
    const std::string name = cfg->itemname;
    // Copied out beforehand because the message after the save needs it as well.
    const int32_t jlsw = cfg->jlsw;
    // The payment, the building and its ledger line are saved together or not at all.
    if (!PlayerAction::Apply([&] {
            PlayerManage::QianAdd(-cost);
            PlayerManage::ShengwangAdd(jlsw);
            // The last digit carries the level: 2003 ends in 3 and stores level 2. Digits outside
            // 2 to 5, as in 3001, leave the stored level alone.
            const int32_t digit = dbid % 10;
            if (digit >= 2 && digit <= 5) row->lv = digit - 1;
            row->jzid = dbid;
            // Starts the construction clock that LoadJianzhu compares with butime.
            row->jztime = std::to_string(GameManage::GetTimeNow());
            row->SaveData();
            UIZhangmuManage::ZhangmuAdd("建造:" + name, 0, cost, 1, ZhangmuType::jianzhu);
            BookProgress(dbid);
        }))
        return;
    // Reached only after a successful save, so a failed one changes neither the model nor shows
    // the success message.
    ReLoadJianzhu(dbid);
    ChangeNotes::Publish(BoxAsked{logfmt::Format("成功建造{0}\n获得 +{1}声望", name, jlsw), "", "确定"});
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_homelv");
}

// Runs inside the save of JianzhuFix, so the counters succeed or fail together with the building.
// Trees and dikes count one more per building, while most other families report the level reached:
// 2003 gives 3 - 1 = 2.
void JianzhuManage::BookProgress(int32_t dbid) {
    const int32_t level = dbid % 10 - 1;
    if (dbid >= 3001 && dbid <= 3099) {
        UIRenwuManage::RenwuIngAdd(RenwuId::tree, 1);
        UIChengjiuManage::IngAdd(ChengjiuId::tree, 1);
        BasedataManage::TJAdd(Tongji::tree, 1);
    } else if (dbid >= 3101 && dbid <= 3109) {
        UIChengjiuManage::IngAdd(ChengjiuId::hedi, 1);
        // The division gives the building family, 310 for 3101 to 3109.
        UIRenwuZhuManage::IngRwz(1107, 1, dbid / 10);
    } else if (dbid >= 2002 && dbid <= 2004) {
        UIChengjiuManage::IngUpdate(ChengjiuId::gdqiao, level);
        UIRenwuZhuManage::IngRwz(1101, 1);
    } else if (dbid >= 2012 && dbid <= 2014) {
        UIChengjiuManage::IngUpdate(ChengjiuId::gdting, level);
    } else if (dbid == 2022 || dbid == 2023) {
        UIChengjiuManage::IngUpdate(ChengjiuId::gdpaifang, level);
    } else if (dbid == 2032 || dbid == 2033) {
        UIChengjiuManage::IngUpdate(ChengjiuId::gdbei, level);
    } else if (dbid == 2042 || dbid == 2043) {
        UIChengjiuManage::IngUpdate(ChengjiuId::gdcitang, level);
    } else if (dbid == 2072 || dbid == 2073) {
        UIChengjiuManage::IngUpdate(ChengjiuId::shuiche, level);
    } else if (dbid == 2082 || dbid == 2083) {
        UIChengjiuManage::IngAdd(ChengjiuId::shuijin, 1);
    }
}

// Returns true as well when the slot has nothing to collect, either because it is no reputation
// slot or because its building has no configuration. False therefore means a failed save and
// nothing else.
bool JianzhuManage::JiangliAdd(int32_t id) {
    if (!CollectsReputation(id)) return true;
    auto cfg = BaseJianzhuList::GetItemById(GetJzDb(id)->jzid);
    if (!cfg) return true;
    // The reputation and the day it was collected on go together.
    return PlayerAction::Apply([&] {
        PlayerManage::ShengwangAdd(cfg->daysw);
        auto row = GetJzDb(id);
        row->num = GameManage::GetTodayTureInt();
        row->SaveData();
    });
}

// ---- slot rows ----

std::shared_ptr<TableJianzhuData> JianzhuManage::GetJzDb(int32_t valid) {
    // The callback supplies the first values of a new row; an existing row comes back untouched.
    // The money tree starts with building 2051 already standing, while other slots get time "0",
    // which reads as no construction in progress.
    return TableJianzhuList::GetOrCreate(valid, [valid](TableJianzhuData& row) {
        row.id = valid;
        if (valid == CostData::TKEY_Yao) {
            row.jztime = GameManage::GetTodayTure();
            row.num = 10;
            row.lv = 0;
            row.jzid = 2051;
        } else {
            row.jztime = "0";
        }
    });
}

int32_t JianzhuManage::FanghuVal(int32_t jzid) {
    return Jianzhu_Other(jzid);
}

// The parameter is a slot id, not a building id. Unlike GetJzDb this only looks the row up and
// creates none, so asking about an unused slot leaves the save unchanged.
int32_t JianzhuManage::Jianzhu_Other(int32_t jzid) {
    auto row = TableJianzhuList::GetItemById(jzid);
    if (!row || row->jzid == 0) return 0;
    auto cfg = BaseJianzhuList::GetItemById(row->jzid);
    return cfg ? static_cast<int32_t>(cfg->other) : 0;
}

int32_t JianzhuManage::JianzhuId(int32_t jzid) {
    return GetJzDb(jzid)->jzid;
}

int32_t JianzhuManage::JianzhuNum(int32_t type) {
    // Integer division groups the ids: 3001 to 3009 all give 300. Empty slots hold 0 and so fall
    // into family 0.
    int32_t n = 0;
    for (const auto& row : TableJianzhuList::GetAllItems())
        if (row->jzid / 10 == type) ++n;
    return n;
}

// Empties the row only. The model is replaced by JianzhuItem::ReLoadTree, which has to run
// afterwards so that it reads the emptied row.
void JianzhuManage::TreeDestory(int32_t id) {
    auto row = GetJzDb(id);
    row->jzid = 0;
    row->SaveData();
}

void JianzhuManage::ClearData() {
    for (const auto& row : TableJianzhuList::GetAllItems()) row->DeleteData();
}

// ---- markers ----

void JianzhuManage::ShowJzTip(BuildType bty) {
    engine::Ref<GameObject> tip;
    engine::Coroutine* running = nullptr;
    if (bty == BuildType::madui) {
        tip = tipmd;
        running = &tipMd_;
    } else if (bty == BuildType::jishi) {
        tip = tipjs;
        running = &tipJs_;
    }
    // Also catches the building types without a bubble: their tip stays empty, so running is not
    // dereferenced while null.
    if (!tip || !gameObject()->activeInHierarchy()) return;
    // A bubble shown again stays its full 3 seconds.
    StopCoroutine(*running);
    *running = StartCoroutine(IETipCloseAuto(tip));
}

// The reference is passed by value because the routine outlives the call that started it. It is
// tested again after the wait, as the bubble may be gone by then.
engine::Routine JianzhuManage::IETipCloseAuto(engine::Ref<GameObject> tip) {
    if (tip) tip->SetActive(true);
    co_await engine::WaitForSeconds(3);
    if (tip) tip->SetActive(false);
}

void JianzhuManage::ShowMatouTime(const std::string& val, bool show) {
    if (tipMtLab) tipMtLab->SetText(val);
    Show(tipmtCav, show);
}

void JianzhuManage::ShowMadui(bool val) {
    Show(maduiObj, val);
}
