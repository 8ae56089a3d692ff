/*
 * Runs one production plot from purchase to harvest. InitState derives everything from the saved
 * row: isOpenState is 0 or 1 for a plot not yet bought, 2 for a bought plot without a product and
 * 3 for one with a product, and isState is then 0 idle, 1 producing or 2 finished. OnShenchan
 * starts the clock, TimeUpdate watches it, ShengchanFinish marks the end and FinishAndGood stores
 * the harvest. With a worker assigned, IEGetGood harvests and starts the next round by itself,
 * while a monster that leaves alive resets the round.
 */
#include "GameScript/SceneScript/Shengchan/Shengchan.h"

#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/TimerTypeManager.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/ShengchanPanel/UIShengchanPanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/UIManager.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/Input.h"
#include "engine/core/Parse.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "logger/Format.h"

namespace {

// The product that needs no starting by hand: it begins when the plot is loaded idle, after a
// harvest and after a monster has ruined it.
constexpr int32_t kGrass = 101;

UIAlertPanel* Alert() {
    return UIAlertPanel::Instance;
}
UIShengchanPanel* Overlay() {
    return UIShengchanPanel::Instance;
}
// Gives nullptr while no guide is running, so callers test the pointer instead of asking about the
// guide themselves.
GuidePanel* Guide() {
    return PlayerManage::GuideIs ? static_cast<GuidePanel*>(GuidePanel::Instance) : nullptr;
}

// Unreadable text gives 0, which makes a running production count as long finished.
int64_t Stamp(const std::string& text) {
    return engine::ParseIntOr<int64_t>(text, 0);
}

}  // namespace

void Shengchan::MonsterKilled(engine::GameObject* boar) {
    if (!boar) return;
    // The new tag has to be set before the object goes. OnTriggerExit2D then sees a killed monster
    // and spares the production, where the old tag would read as one that walked off alive.
    boar->SetTag(MonsterKilledTag);
    engine::Object::Destroy(boar);
}

// The row is looked up anew at each call and created on first use, so callers can rely on having
// one.
std::shared_ptr<TableShengchanData> Shengchan::Row() const {
    if (auto row = TableShengchanList::GetItemById(buildId)) return row;
    return ShengchanManage::CreatShengchanDataOne(buildId);
}

// Level 0 uses gotime, level 1 gotime2, and level 2 or higher gotime3. Without a configuration row
// the answer is 0, so the methods that start a production check for one first.
int32_t Shengchan::LevelTime() const {
    if (!bJianzhudb) return 0;
    if (chanyeLv >= 2) return bJianzhudb->gotime3;
    if (chanyeLv == 1) return bJianzhudb->gotime2;
    return bJianzhudb->gotime;
}

void Shengchan::SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

engine::Vector3 Shengchan::Position() const {
    return transform()->position();
}

void Shengchan::PlayTapSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlaySceneSound(sountType);
}

void Shengchan::RemoveTick() {
    // Built from the same object and method as the tick that was registered, since that pair is
    // what identifies it. It is also called when no tick is running.
    if (TimerTypeManager::Instance != nullptr)
        TimerTypeManager::Instance->Remove(TimerAction(this, &Shengchan::TimeUpdate));
}

void Shengchan::StopAll() {
    RemoveTick();
    StopAllCoroutines();
}

void Shengchan::Init(int32_t id, int32_t type) {
    // Set before InitState, which finds the row through it.
    buildId = id;
    sountType = "sc_" + std::to_string(type);
    engine::GameObject* go = gameObject();
    lockObj = UITools::GetGameObject("lock", go);
    needbuyObj = UITools::GetGameObject("needbuy", go);
    finObj = UITools::GetGameObject("fin", go);
    ingObj = UITools::GetGameObject("ing", go);
    renpos = UITools::GetGameObject("renpos", go);
    fxObj = UITools::GetGameObject("Fx", go);
    UIobj = UITools::GetGameObject("Canvas", go);
    timeLab = UITools::GetUIComponent<engine::Text>("Canvas/timeLab", go);
    for (const auto& mark : {lockObj, needbuyObj})
        if (mark)
            if (auto* sr = mark->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = 1;
    SetActive(UIobj, false);
    InitState();
}

void Shengchan::ShowScState(bool ing, bool fin) {
    SetActive(ingObj, ing);
    SetActive(finObj, fin);
}

void Shengchan::InitState() {
    auto row = Row();
    // Re-derived from the row: a tick of an earlier production must not outlive it.
    RemoveTick();
    SetActive(lockObj, false);
    SetActive(needbuyObj, false);
    SetActive(UIobj, false);
    SetActive(fxObj, false);
    ShowScState(false, false);
    chanyeLv = row->level;
    isState = 0;
    bJianzhudb.reset();
    const int32_t type = row->type;
    // The lock is tested before the product, so a plot not yet bought stays closed whatever its
    // type holds. An owned plot with type 0 waits for the player to choose what to produce.
    if (row->tdlock == 0) {
        SetActive(lockObj, true);
        isOpenState = 0;
    } else if (row->tdlock == 1) {
        SetActive(needbuyObj, true);
        isOpenState = 1;
    } else if (type == 0) {
        isOpenState = 2;
    } else {
        isOpenState = 3;
        bJianzhudb = BaseTiandiList::GetItemById(type);
        // Without its configuration row the plot stays idle, without a timer.
        if (bJianzhudb) {
            const int32_t state = row->state;
            if (state == 2) {
                startime = Stamp(row->timestar);
                ShengchanFinish();
            } else if (state == 1) {
                const int32_t need = LevelTime();
                const int64_t start = Stamp(row->timestar);
                // Production goes on while the plot is not loaded. With a start at 1000 and a need
                // of 300, loading at 1300 gives 0 and the plot is finished; at 1299 it gives -1
                // and the plot resumes with one second left.
                if (GameManage::GetTimeNow() - need - start >= 0) {
                    isState = 2;
                    row->state = 2;
                    row->SaveData();
                    ShengchanFinish();
                } else {
                    isState = 1;
                    startime = start;
                    // The saved start is kept rather than the present time, so a reload does not
                    // lengthen the production.
                    timeNeed = need;
                    if (TimerTypeManager::Instance != nullptr)
                        TimerTypeManager::Instance->setInterval(1, TimerAction(this, &Shengchan::TimeUpdate));
                    ShowScState(true, false);
                }
            } else if (type == kGrass) {
                OnShenchan();
            } else if (LaoliManage::WorkStateFromTiandi(buildId) > 0) {
                // An idle plot with a worker tries to start at once, and stays idle if the inputs
                // are short.
                ShengchanNed();
            } else {
                SetActive(fxObj, true);
            }
        }
    }
    if (LaoliManage::WorkStateFromTiandi(buildId) > 0 && gameObject()->activeInHierarchy())
        StartCoroutine(LoadJueseAnim(LaoliManage::WorkLaoliFromTiandi(buildId)));
}

// Starts a round without asking for inputs, so anything that costs goods has to come through
// ShengchanNed.
void Shengchan::OnShenchan() {
    if (!bJianzhudb) return;
    timeNeed = LevelTime();
    startime = GameManage::GetTimeNow();
    isState = 1;
    // ShengchanNed has already written this state together with its payment, but the other callers
    // arrive without it, so it is written here too.
    ShengchanManage::FinishShengchanData(buildId, 1);
    if (TimerTypeManager::Instance != nullptr)
        TimerTypeManager::Instance->setInterval(1, TimerAction(this, &Shengchan::TimeUpdate));
    SetActive(UIobj, false);
    ShowScState(true, false);
    if (SoundManager::Instance) SoundManager::Instance->PlaySceneSound("sc_zhongzhi");
}

void Shengchan::ShengchanNed() {
    if (!bJianzhudb) return;
    int32_t goodid = 0, count = 0;
    // A product whose needs cannot be parsed into a good and a count is started free of charge.
    if (!ShengchanManage::ParseGoodneed(bJianzhudb->goodneed, goodid, count)) {
        OnShenchan();
        return;
    }
    if (UICangkuManage::GoodNum(goodid) >= count) {
        // The inputs and the started production are saved together.
        if (!PlayerAction::Apply([&] {
                UICangkuManage::GoodAdd(goodid, -count, true);
                ShengchanManage::FinishShengchanData(buildId, 1);
            }))
            return;
        OnShenchan();
        // Set after OnShenchan, which hides the label; the next tick reads the flag and brings the
        // countdown back.
        uiobjShow = true;
        SetActive(fxObj, false);
    } else {
        if (UIShengchanPanel* o = Overlay())
            o->ShowTip(logfmt::Format("缺少{0}个{1}", count, UICangkuManage::GoodName(goodid)), Position(),
                       1);
        // Nothing was taken and isState is unchanged, so the plot stays idle and can be tried
        // again.
        uiobjShow = false;
        SetActive(fxObj, true);
    }
}

void Shengchan::TimeUpdate() {
    // A tick that outlived its production (or its plot) ends itself.
    if (IsBeingDestroyed() || isState != 1) {
        RemoveTick();
        return;
    }
    const int64_t now = GameManage::GetTimeNow();
    if (now - startime < timeNeed) {
        SetActive(finObj, false);
        // With a start at 1000, a need of 300 and the time at 1240, the label shows the remaining
        // 60.
        if (timeLab) timeLab->SetText(GameManage::TimeShijian(timeNeed + startime - now));
        SetActive(fxObj, false);
        SetActive(UIobj, uiobjShow);
        return;
    }
    SetActive(UIobj, false);
    RemoveTick();
    startime = 0;
    // The row is marked finished before the display changes, so a reload from here on finds the
    // harvest waiting.
    ShengchanManage::FinishShengchanData(buildId, 2);
    ShengchanFinish();
}

// Reached from the tick and from InitState, so it sets isState itself and does not depend on what
// the caller left there.
void Shengchan::ShengchanFinish() {
    RemoveTick();
    uiobjShow = true;
    ShowScState(false, true);
    isState = 2;
    if (timeLab) timeLab->SetText("完成");
    if (LaoliManage::WorkStateFromTiandi(buildId) > 0 && gameObject()->activeInHierarchy()) {
        // An earlier harvest routine may still be in its pause; stopping it keeps a single worker
        // cycle per plot.
        StopCoroutine(getGood_);
        getGood_ = StartCoroutine(IEGetGood(LaoliManage::WorkXiaolvFromTiandi(buildId)));
    }
    if (GuidePanel* g = Guide()) g->ShowGuide(GuideType::shoucheng);
}

void Shengchan::FinishAndGood(bool isLaoli) {
    if (!bJianzhudb || isState != 2) return;
    const int32_t good = bJianzhudb->good;
    // Irrigation doubles the yield for products with an id below 120: 101 gives 2 on watered
    // ground and 1 elsewhere, while 120 gives 1 in both cases.
    const int32_t yield = IsShuili && bJianzhudb->id < 120 ? 2 : 1;
    // Checked before anything is written. With a capacity of 100 and a yield of 2, a stock of 97
    // accepts the harvest and 98 refuses it.
    if (UICangkuManage::CangkuNum() >= PlayerManage::Cangku - yield) {
        if (UIAlertPanel* a = Alert()) a->ShowTips("仓库已满，请增加仓库容量！");
        // Both a full warehouse and a failed save leave isState at 2. This flag is how OnMouseUp
        // tells them apart, and it also ends the worker's cycle.
        isCangkuFull = true;
        return;
    }
    isCangkuFull = false;
    // The plot row, the goods, the task and achievement counters and the day's production: all or none.
    if (!PlayerAction::Apply([&] {
            ShengchanManage::FinishShengchanData(buildId, 0);
            UICangkuManage::GoodAdd(good, yield, false);
            // Harvests brought in by a worker do not advance the tasks, though they do count for
            // achievements and the day's production.
            if (!isLaoli) RenwuData(good);
            Chengjiu(good);
            BasedataManage::EveryDayGoodNum(good, yield);
        }))
        return;  // the plot stays finished
    RemoveTick();
    startime = GameManage::GetTimeNow();
    if (UIShengchanPanel* o = Overlay()) {
        std::string tip = "+";  // appended piece by piece: g++ 12 misreads "+" + std::string as overlapping
        tip += std::to_string(yield);
        tip += " ";
        tip += UICangkuManage::GoodName(good);
        o->ShowTip(tip, Position(), 1);
    }
    if (SoundManager::Instance) SoundManager::Instance->PlaySceneSound("sc_fin_cao");
    SetActive(fxObj, true);
    isState = 0;
    uiobjShow = false;
    SetActive(UIobj, false);
    ShowScState(false, false);
    if (GuidePanel* g = Guide()) g->FinshGuide(static_cast<int32_t>(GuideType::shoucheng), 2);
    if (bJianzhudb->id == kGrass) OnShenchan();
}

void Shengchan::ShowInfo() {
    uiobjShow = true;
    SetActive(UIobj, true);
}

void Shengchan::HideInfo() {
    // Cleared too, so the next tick does not show the label again.
    uiobjShow = false;
    SetActive(UIobj, false);
}

// Counts one per harvest, whatever the yield. The general production task always advances, and a
// good listed in the table advances its own task as well: 1112 adds one to 214.
void Shengchan::RenwuData(int32_t goodid) {
    UIRenwuManage::RenwuIngAdd(RenwuId::shengchan, 1);
    static constexpr std::pair<int32_t, int32_t> kTasks[] = {
        {1111, 201}, {1112, 214}, {1121, 202}, {1131, 203}, {1141, 204}, {1151, 205}, {1161, 206},
        {1211, 207}, {1221, 208}, {1231, 209}, {1241, 210}, {1311, 212}, {1312, 215}, {1321, 213}};
    for (const auto& [good, task] : kTasks)
        if (good == goodid) UIRenwuManage::RenwuIngAdd(task, 1);
}

// The two ranges do not overlap, so a harvest adds to one achievement at most; goods outside both
// add to none.
void Shengchan::Chengjiu(int32_t goodid) {
    if (goodid >= 1111 && goodid <= 1199) UIChengjiuManage::IngAdd(ChengjiuId::wugu, 1);
    if (goodid >= 1201 && goodid <= 1299) UIChengjiuManage::IngAdd(ChengjiuId::liuchu, 1);
}

engine::Routine Shengchan::IEGetGood(int32_t xiaolv) {
    // One frame first: a plot rebuilt this frame has not yet heard of the irrigated area it lies in.
    co_await engine::NextFrame();
    // The player may have harvested, or a monster ruined the crop, during that frame.
    if (isState != 2) co_return;
    FinishAndGood(true);
    // The worker's value is counted in half seconds: 6 means a pause of 3 seconds.
    co_await engine::WaitForSeconds(static_cast<float>(xiaolv) * 0.5f);
    // Much can change during the pause. A full warehouse, a refused save, or a round already
    // running, such as one the player or the self-starting product began, ends the cycle here.
    if (isCangkuFull || isState != 0 || isOpenState != 3) co_return;
    if (LaoliManage::WorkStateFromTiandi(buildId) <= 0) co_return;
    ShengchanNed();
}

engine::Routine Shengchan::LoadJueseAnim(int32_t laoliId) {
    auto req = engine::LoadPrefabAsync("Scene/ren/" + std::to_string(laoliId));
    co_await req;
    engine::GameObject* prefab = req->prefab();
    // jsLaoli is tested after the wait, so when two loads overlap the first to finish places the
    // figure and the other drops out.
    if (!prefab || jsLaoli || !renpos) co_return;
    engine::GameObject* fig = engine::Object::Instantiate(prefab, renpos.get());
    fig->transform()->SetLocalPosition(engine::Vector3::zero());
    fig->transform()->SetLocalScale(engine::Vector3::one());
    fig->SetActive(true);
    jsLaoli = fig;
}

void Shengchan::OnMouseDown() {
    posSt = engine::Input::mousePosition();
    // A press on a window's button (one that closes the window, say) is no tap on the plot under it.
    pressOnUI_ = UIManager::IsPointerOverUIObject(posSt, posSt) == 0;
}

void Shengchan::OnMouseUp() {
    // A plot with a monster on it takes no taps, which keeps the player from harvesting before the
    // monster is dealt with.
    if (isMonsterState || pressOnUI_) return;
    if (UIManager::IsPointerOverUIObject(engine::Input::mousePosition(), posSt) != 1) return;
    if (isOpenState == 0 || isOpenState == 1) {
        // The dialog is not told which plot it concerns, so the id is left here before it opens.
        ShengchanManage::TiandiBuyid = buildId;
        if (UIAlertPanel* a = Alert())
            a->ShowDlg(logfmt::Format("是否花<color=#cc0000>{0}</color>铜钱购买此地",
                                      CostData::TiandiCose(PlayerManage::Tiandi)),
                       AlertDlgType::TiandiAdd, "", "确定");
        if (GuidePanel* g = Guide()) g->ShowGuide(4);
    } else if (isOpenState == 2) {
        if (UIShengchanPanel* o = Overlay()) o->OnBuildSel(buildId);
        if (GuidePanel* g = Guide()) g->ShowGuide(6);
    } else if (isState == 1) {
        ShowScState(true, false);
        // A second tap on a producing plot hides the countdown again.
        if (UIobj && UIobj->activeSelf()) {
            HideInfo();
        } else {
            uiobjShow = true;
            SetActive(UIobj, true);
            // Filled now, not only at the next tick.
            if (timeLab)
                timeLab->SetText(GameManage::TimeShijian(timeNeed + startime - GameManage::GetTimeNow()));
            if (UIShengchanPanel* o = Overlay()) o->ShowShengchaning(buildId, Position(), false);
        }
        PlayTapSound();
    } else if (isState == 2) {
        FinishAndGood(false);
        if (isState == 2 && !isCangkuFull) return;  // the harvest was not saved: nothing to show
        if (UICangkuManage::CangkuNum() >= PlayerManage::Cangku)
            if (UIShengchanPanel* o = Overlay()) o->ShowShengchaning(buildId, Position(), true);
        PlayTapSound();
    } else {
        if (UIShengchanPanel* o = Overlay()) o->ShowBuildClick(buildId, Position());
        if (GuidePanel* g = Guide()) g->ShowGuide(9);
        PlayTapSound();
    }
}

void Shengchan::OnTriggerEnter2D(const std::string& tag) {
    if (tag == "monster") {
        // Set whatever the plot is doing, since it also blocks taps; the warning below is kept for
        // plots with something to lose.
        isMonsterState = true;
        if (isOpenState == 3 && (isState == 1 || isState == 2))
            if (UIShengchanPanel* o = Overlay()) o->ShowTip("快来打野猪啊！", Position(), 1);
    } else if (tag == "shuili") {
        // Leaving the irrigated area does not clear this, so it holds for as long as the plot
        // object exists.
        IsShuili = true;
    }
}

void Shengchan::OnTriggerExit2D(const std::string& tag) {
    // The plot's own teardown (a rebuild) must not spoil the production its row holds.
    if (IsBeingDestroyed()) return;
    // The monster was killed on the plot: taps work again and the production carries on.
    if (tag == MonsterKilledTag) {
        isMonsterState = false;
        return;
    }
    if (tag != "monster") return;
    isMonsterState = false;
    // A monster that leaves alive costs the round, whether still growing or already finished. An
    // idle plot has nothing to lose.
    if (isOpenState != 3 || (isState != 1 && isState != 2)) return;
    RemoveTick();
    // A worker's waiting harvest belongs to the crop that was just lost.
    StopCoroutine(getGood_);
    // The row returns to idle, and the inputs paid for this round are not given back.
    ShengchanManage::FinishShengchanData(buildId, 0);
    ShowScState(false, false);
    SetActive(fxObj, true);
    isState = 0;
    if (UIShengchanPanel* o = Overlay())
        o->ShowTip(tipls[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tipls.size())))],
                   Position(), 1);
    if (bJianzhudb && bJianzhudb->id == kGrass) OnShenchan();
}

void Shengchan::OnDestroy() {
    // The timer was handed a pointer to this plot, so a tick left behind would call into a
    // destroyed object.
    RemoveTick();
}
