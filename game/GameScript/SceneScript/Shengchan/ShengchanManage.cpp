/*
 * Keeps the plots' save rows and scene objects in step: a command checks the row, writes it, then
 * has the plot objects follow. InitStar rebuilds every object and is needed when a plot's type
 * changes, since the model is chosen from it; Init and TiandiUpdate only call InitState on
 * existing objects. Plot ids start at 1, while the list and the anchors count from 0. A purchase,
 * a build or a production start makes its changes inside one PlayerAction::Apply, and the steps
 * after it are skipped when that returns false. The tax and the counts work from the rows, not the
 * scene.
 */
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"

#include <set>

#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "ConstSystem/CostData.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/Shengchan.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/GuidePanel/GuideType.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "GameScript/UserinfoManage.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Parse.h"
#include "logger/Format.h"
#include "logger/Logger.h"

namespace {

// The industry plot 1 starts with. Its model "sc_101" also stands in for unlocked land without an
// industry and for a model that cannot be loaded.
constexpr int32_t kGrass = 101;

// A guide step done, told only while the guide runs.
void GuideDone(GuideType step, int32_t successorOf) {
    if (PlayerManage::GuideIs) ChangeNotes::Publish(GuideStepDone{static_cast<int32_t>(step), successorOf});
}

// The row is saved before it is returned, so a caller that changes it afterwards has to save it
// again, as TiandiBuy does.
std::shared_ptr<TableShengchanData> NewRow(int32_t id, int32_t tdlock, int32_t type,
                                           const std::string& timestar) {
    auto row = std::make_shared<TableShengchanData>();
    row->id = id;
    row->tdlock = tdlock;
    row->type = type;
    row->timestar = timestar;
    row->state = 0;
    row->timejian = 0;
    row->level = 0;
    row->SaveData();
    return row;
}

}  // namespace

void ShengchanManage::Awake() {
    Instance = this;
}

void ShengchanManage::OnDestroy() {
    // Cleared only by its current holder: if another manager has already taken Instance over in
    // Awake, the late end of this one leaves it alone.
    if (Instance.get() == this) Instance.reset();
}

// Also null for a valid id whose slot stayed empty because InitStar found no anchor or no model,
// so callers test the result.
Shengchan* ShengchanManage::Plot(int32_t id) const {
    if (id < 1 || id > TIANDINUM) return nullptr;
    return shengchanList[static_cast<size_t>(id - 1)].get();
}

// The outputs are written only after both numbers have parsed; on false the caller's values are
// untouched.
bool ShengchanManage::ParseGoodneed(const std::string& goodneed, int32_t& goodid, int32_t& count) {
    const size_t comma = goodneed.find(',');
    if (goodneed.empty() || goodneed == "0" || comma == std::string::npos) return false;
    auto id = engine::TryParseInt<int32_t>(std::string_view(goodneed).substr(0, comma));
    std::string_view rest = std::string_view(goodneed).substr(comma + 1);
    // Text after a second comma is ignored: "12,3,7" gives goods 12 and count 3. Without a second
    // comma find returns npos and the whole rest is taken.
    auto num = engine::TryParseInt<int32_t>(rest.substr(0, rest.find(',')));
    if (!id || !num) {
        Logger::LogWarn("> 产业原料有误：" + goodneed);
        return false;
    }
    goodid = *id;
    count = *num;
    return true;
}

// ---- the plot objects ----

void ShengchanManage::InitStar() {
    // Comes before the slots are emptied, so the old plots' ticks and routines have stopped when
    // their replacements are built.
    ClearTiandi();
    engine::GameObject* go = gameObject();
    for (int32_t i = 0; i < TIANDINUM; ++i) {
        // Emptied first, so that a plot skipped by a continue below leaves a null slot and not a
        // reference to the object being destroyed.
        shengchanList[static_cast<size_t>(i)].reset();
        engine::GameObject* anchor = go->Find("pos/td_" + std::to_string(i));
        if (!anchor) {
            Logger::LogError("> 农田锚点不存在：pos/td_" + std::to_string(i));
            continue;
        }
        auto row = TableShengchanList::GetItemById(i + 1);
        if (!row) row = CreatShengchanDataOne(i + 1);
        const int32_t type = row->type;
        // The lock wins over the type: tdlock 0 gives "sc_lock" whatever the type. Otherwise type
        // 103 would give "sc_103", and type 0, land for sale or still unused, gives "sc_101".
        std::string model = row->tdlock == 0 ? "sc_lock"
                            : type != 0      ? "sc_" + std::to_string(type)
                                             : "sc_101";
        engine::GameObject* prefab = engine::LoadPrefab("Scene/Shengchan/" + model);
        if (!prefab) {
            Logger::LogError("> 农田模型不存在：Scene/Shengchan/" + model);
            model = "sc_101";
            prefab = engine::LoadPrefab("Scene/Shengchan/" + model);
            if (!prefab) continue;
        }
        engine::GameObject* obj = engine::Object::Instantiate(prefab, go);
        obj->transform()->SetLocalPosition(anchor->transform()->localPosition());
        obj->transform()->SetLocalScale(engine::Vector3::one());
        obj->SetName(std::to_string(i) + "_" + model);
        Shengchan* sc = obj->GetComponent<Shengchan>();
        if (!sc) sc = obj->AddComponent<Shengchan>();
        // Stored before Init runs, so that a lookup by id made during Init already finds this
        // plot.
        shengchanList[static_cast<size_t>(i)] = sc;
        sc->Init(i + 1, type);
    }
    if (engine::GameObject* pos = go->Find("pos")) pos->SetActive(false);
    // Each plot's Init has derived its state already: a second pass would say twice what a plot lacks.
}

void ShengchanManage::Init() {
    for (const auto& sc : shengchanList)
        if (sc) sc->InitState();
}

void ShengchanManage::TiandiUpdate(int32_t id) {
    if (Shengchan* sc = Plot(id)) sc->InitState();
}

void ShengchanManage::ClearTiandi() {
    engine::GameObject* go = gameObject();
    if (!go) return;
    // Destroyed children stay in the list until the frame ends, so the index can simply advance.
    // "pos" is kept because InitStar reads the anchors under it on each rebuild.
    for (int i = 0; i < go->childCount(); ++i) {
        engine::GameObject* child = go->GetChild(i);
        if (child->name() == "pos") continue;
        // Gone only at the end of the frame: its tick and routines stop now.
        for (Shengchan* sc : child->GetComponentsInChildren<Shengchan>(true)) sc->StopAll();
        engine::Object::Destroy(child);
    }
}

// ---- land, industries, production ----

void ShengchanManage::TiandiBuy() {
    // Taken from the land count before the purchase; the count is refreshed further down, and the
    // amount checked, paid and booked must be this same one.
    const int32_t price = CostData::TiandiCose(PlayerManage::Tiandi);
    if (TiandiBuyid == 0) {
        ChangeNotes::Publish(BoxAsked{"请选择需要购买的田地", "", "确定"});
        return;
    }
    const int32_t id = TiandiBuyid;
    if (id < 1 || id > TIANDINUM) return;
    auto row = TableShengchanList::GetItemById(id);
    if (row && row->tdlock == 2) return;  // already owned: a second press of an old dialog
    if (!PlayerManage::CanPay(price)) {
        ChangeNotes::Publish(TipAsked{logfmt::Format("抱歉，开荒需要铜钱 {0}", price)});
        return;
    }
    if (!PlayerAction::Apply([&] {
            PlayerManage::QianAdd(-price);
            // The lambda captures row by reference, so a row created here is the one changed and
            // saved below.
            if (!row) row = CreatShengchanDataOne(id);
            row->tdlock = 2;
            row->SaveData();
            // Has to follow the saved row and precede the ledger entry, whose text reads
            // PlayerManage::Tiandi for the number of the new plot.
            PlayerManage::TiandiUpdate();
            UIRenwuManage::RenwuIngAdd(RenwuId::tiandi, 1);
            UIZhangmuManage::ZhangmuAdd("土地购买:第" + std::to_string(PlayerManage::Tiandi) + "亩田 ", 0,
                                        price, 1, ZhangmuType::tiandi);
            UIChengjiuManage::IngAdd(ChengjiuId::tiandinum, 1);
        }))
        return;
    ChangeNotes::Publish(TipAsked{"恭喜您，又购买了一块农田"});
    GuideDone(GuideType::buytiandi, 4);
    Init();
}

bool ShengchanManage::CreatBuildType(int32_t id, int32_t type, const std::function<void()>& alsoWrites) {
    auto cfg = BaseTiandiList::GetItemById(type);
    if (!cfg) {
        ChangeNotes::Publish(TipAsked{"没有该建筑"});
        return false;
    }
    // An id outside 1 to 52 is treated like a missing row and ends in a silent false; the caller
    // gets a message only for an unknown type, low reputation or too little money.
    auto row = id >= 1 && id <= TIANDINUM ? TableShengchanList::GetItemById(id) : nullptr;
    if (!row || row->tdlock != 2) return false;  // industries stand on owned land only
    const std::string name = cfg->itemname;
    const int32_t cost = cfg->cost;
    // Reputation is a threshold and is not spent: having exactly the required amount is enough,
    // and only the copper is deducted below.
    if (PlayerManage::Shengwang < cfg->shengwang) {
        ChangeNotes::Publish(
            BoxAsked{logfmt::Format("需要 {0} 声望才能创建 {1}", static_cast<int32_t>(cfg->shengwang), name),
                     "提示", "知道了"});
        return false;
    }
    if (!PlayerManage::CanPay(cost)) {
        ChangeNotes::Publish(BoxAsked{logfmt::Format("需要{0}铜钱才能建造{1}", cost, name), "", "确定"});
        return false;
    }
    if (!PlayerAction::Apply([&] {
            PlayerManage::QianAdd(-cost);
            // The plot may already hold an industry. Its production is dropped and its level
            // starts again at 0 along with the new type.
            row->state = 0;
            row->type = type;
            row->level = 0;
            row->SaveData();
            UIRenwuManage::RenwuIngAdd(RenwuId::changye, 1);
            UIZhangmuManage::ZhangmuAdd("建造产业:" + name, 0, cost, 1, ZhangmuType::jianzhu);
            UIChengjiuManage::IngAdd(ChengjiuId::chanye, 1);
            // Runs inside the same Apply, so a refund for the replaced industry is not made when
            // the build itself is refused earlier.
            if (alsoWrites) alsoWrites();
        }))
        return false;
    // A state refresh would not do here: the new type needs another model, and only InitStar picks
    // models.
    InitStar();
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_renwufin");
    ChangeNotes::Publish(BoxAsked{logfmt::Format("建造{0}成功!", name), "", "确定"});
    if (PlayerManage::GuideIs) ChangeNotes::Publish(GuideStepAsked{7});
    return true;
}

void ShengchanManage::CreatShengchan(int32_t id) {
    auto row = TableShengchanList::GetItemById(id);
    Shengchan* sc = Plot(id);
    // A stale press (the plot already producing, or not ready for it) takes nothing.
    if (!row || !sc || row->tdlock != 2 || row->type == 0 || row->state != 0) return;
    auto cfg = BaseTiandiList::GetItemById(row->type);
    if (!cfg) return;
    int32_t goodid = 0, count = 0;
    const bool inputs = ParseGoodneed(cfg->goodneed, goodid, count);
    // Checked before anything is written. Holding exactly the needed count passes and leaves none
    // in stock.
    if (inputs && UICangkuManage::GoodNum(goodid) < count) {
        ChangeNotes::Publish(
            TipAsked{logfmt::Format("需要{0}个{1}", count, UICangkuManage::GoodName(goodid))});
        return;
    }
    // The inputs and the started production are saved together.
    if (!PlayerAction::Apply([&] {
            if (inputs) UICangkuManage::GoodAdd(goodid, -count, true);
            row->timestar = std::to_string(GameManage::GetTimeNow());
            row->state = 1;
            row->SaveData();
        }))
        return;
    // The object is told last, when its row already holds state 1 and the start time.
    sc->OnShenchan();
    GuideDone(GuideType::creatgood, 10);
}

void ShengchanManage::ShengchangSpeed(int32_t id) {
    auto row = TableShengchanList::GetItemById(id);
    // The reward of a video watched to its end: only a plot still producing is sped up.
    if (!row || row->state != 1) return;
    auto cfg = BaseTiandiList::GetItemById(row->type);
    if (!cfg) return;
    row->state = 2;
    // The start is moved back by the full duration, so the elapsed time agrees with state 2: with
    // a gotime of 60 at time 1000, the stored start is 940.
    row->timestar = std::to_string(GameManage::GetTimeNow() - cfg->gotime);
    row->SaveData();
    TiandiUpdate(id);
}

// Writes the row only; the plot object is not refreshed from here, so a caller that needs the
// scene to follow must do that itself.
void ShengchanManage::FinishShengchanData(int32_t id, int32_t state) {
    auto row = TableShengchanList::GetItemById(id);
    if (!row) return;
    row->state = state;
    row->timestar = std::to_string(GameManage::GetTimeNow());
    row->SaveData();
}

void ShengchanManage::HideShengchanInfo(int32_t id) {
    if (Shengchan* sc = Plot(id)) sc->HideInfo();
}

void ShengchanManage::ShuiMonjs(int32_t year) {
    const int32_t nandu = UserinfoManage::NanduGet();
    const int32_t months = PlayerManage::TimeMonInt();
    // Difficulties 1 and 2 each have their own tax-free period, and its last month is still free.
    // Any other difficulty is taxed from the start.
    if ((nandu == 2 && months <= CostData::MIANSHUI_TIANDI2) ||
        (nandu == 1 && months <= CostData::MIANSHUI_TIANDI1))
        return;
    // Summed in 64 bits, so that the factors 12 and up to 100 below are applied without overflow
    // before the result is narrowed.
    int64_t sum = 0;
    for (const auto& row : TableShengchanList::GetAllItems()) {
        if (row->type == 0) continue;
        if (auto cfg = BaseTiandiList::GetItemById(row->type)) sum += cfg->shui;
    }
    sum *= 12;
    // The bonus is a percentage off, rounded down: plots with shui 10 and 15 give 25 * 12 = 300,
    // and a bonus of 10 leaves 300 * 90 / 100 = 270.
    if (const int32_t bonus = PlayerManage::GdCitang(); bonus > 0) sum = sum * (100 - bonus) / 100;
    const int32_t tax = static_cast<int32_t>(sum);
    const std::string text = UserinfoManage::NianhaoGet() + GameManage::NumChange(year) + "年";
    // There is no part payment: with too little copper the whole tax goes to QianFzAdd and the
    // purse stays as it is. Copper equal to the tax still pays, and paying earns 1 reputation.
    if (PlayerManage::Qian < tax) {
        PlayerManage::QianFzAdd(tax);
        UIZhangmuManage::ZhangmuAddFz("田地赋税:" + text, tax, ZhangmuType::fushui);
    } else {
        PlayerManage::QianAdd(-tax);
        PlayerManage::ShengwangAdd(1);
        UIZhangmuManage::ZhangmuAdd("田地赋税:" + text, 0, tax, 1, ZhangmuType::fushui);
    }
}

// ---- rows ----

void ShengchanManage::CreatShengchanData() {
    Logger::Log("> 农田数据初始化");
    for (int32_t id = 1; id <= TIANDINUM; ++id) {
        // Existing rows are left as they are, so running this on a partly filled save only fills
        // the gaps.
        if (TableShengchanList::GetItemById(id)) continue;
        if (id == 1) {
            NewRow(id, 2, kGrass, "");
            Logger::Log("> 农田：草地生成");
        } else {
            // Plot 2 gets tdlock 1, the others 0; none of them has an industry yet.
            NewRow(id, id == 2 ? 1 : 0, 0, "");
        }
    }
}

std::shared_ptr<TableShengchanData> ShengchanManage::CreatShengchanDataOne(int32_t id) {
    if (auto row = TableShengchanList::GetItemById(id)) return row;
    // Plot 2 is offered for sale as in a new game: the first load of a new save rebuilds the town before
    // the new game's rows are made, and those are then only made where missing.
    if (id != 1) return NewRow(id, id == 2 ? 1 : 0, 0, "");
    auto grass = BaseTiandiList::GetItemById(kGrass);
    const int64_t gotime = grass ? static_cast<int64_t>(grass->gotime) : 0;
    // Unlike the new game's row, this one starts a full gotime in the past, so its production time
    // has already run out. If the industry is not configured, gotime is 0 and the start is now.
    auto row = NewRow(id, 2, kGrass, std::to_string(GameManage::GetTimeNow() - gotime));
    Logger::Log("> 农田：草地生成,更新时");
    return row;
}

void ShengchanManage::ClearTableShengchanData() {
    for (const auto& row : TableShengchanList::GetAllItems()) row->DeleteData();
}

// ---- queries ----

std::string ShengchanManage::GetScTypeName(int32_t type) {
    auto cfg = BaseTiandiList::GetItemById(type);
    return cfg ? std::string(cfg->itemname) : std::string();
}

// Returns 0 alike for a missing row, land without an industry and an unknown type.
int32_t ShengchanManage::GetScCost(int32_t id) {
    auto row = TableShengchanList::GetItemById(id);
    if (!row || row->type == 0) return 0;
    auto cfg = BaseTiandiList::GetItemById(row->type);
    return cfg ? static_cast<int32_t>(cfg->cost) : 0;
}

std::string ShengchanManage::GetScGoodName(int32_t id) {
    auto row = TableShengchanList::GetItemById(id);
    if (!row || row->type == 0) return "";
    auto cfg = BaseTiandiList::GetItemById(row->type);
    return cfg ? UICangkuManage::GoodName(cfg->good) : std::string();
}

int32_t ShengchanManage::GetScTypeNum() {
    // The set drops repeats: plots of types 101, 101 and 103 count as 2 here, but as 3 in
    // GetChangyeNum.
    std::set<int32_t> kinds;
    for (const auto& row : TableShengchanList::GetAllItems())
        if (row->type != 0) kinds.insert(row->type);
    return static_cast<int32_t>(kinds.size());
}

bool ShengchanManage::IsGoodHaveScType(int32_t goodid) {
    return SctypeNumFromGoodid(goodid) > 0;
}

// Counts plots, not kinds: two plots of the same type yielding this good count as 2.
int32_t ShengchanManage::SctypeNumFromGoodid(int32_t goodid) {
    int32_t n = 0;
    for (const auto& row : TableShengchanList::GetAllItems()) {
        if (row->type == 0) continue;
        auto cfg = BaseTiandiList::GetItemById(row->type);
        if (cfg && cfg->good == goodid) ++n;
    }
    return n;
}

int32_t ShengchanManage::GetTiandiNum() {
    int32_t n = 0;
    // Any tdlock but 0 counts, so 1 is included as well as 2.
    for (const auto& row : TableShengchanList::GetAllItems())
        if (row->tdlock != 0) ++n;
    return n;
}

int32_t ShengchanManage::GetChangyeNum() {
    int32_t n = 0;
    for (const auto& row : TableShengchanList::GetAllItems())
        if (row->type != 0) ++n;
    return n;
}

void ShengchanManage::LoadTiandiMode() {}
