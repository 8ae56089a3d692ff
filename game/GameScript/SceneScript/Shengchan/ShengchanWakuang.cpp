/*
 * Runs the mine as a loop between taps and a heat value. OnMouseUp counts a tap and clears isOn;
 * Update sets isOn again after a short delay, adds heat at that moment, drains it steadily and
 * derives from it whether taps are allowed. When the heat is back at 0, Settle turns the counted
 * taps into copper, and a successful payout clears the gold effects and completes the guide step.
 * The effect items time their own removal.
 */
#include "GameScript/SceneScript/Shengchan/ShengchanWakuang.h"

#include "Common/DataBase/GameData/TableGuide/TableGuideData.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "logger/Logger.h"

namespace {
// Init asks for this step and FinishGuide completes it, so both must use the same number.
constexpr int32_t kGuideStep = static_cast<int32_t>(GuideType::wakuang);
}

// ---- the gold effect ----

void ShengchanWakuangItem::LoadProperties(const engine::Props& props) {
    isDel = props.Bool("isDel", isDel);
    ymoveSpeed = props.Float("ymoveSpeed", ymoveSpeed);
}

void ShengchanWakuangItem::Awake() {
    if (engine::GameObject* label = gameObject()->Find("Text")) tipLab = label->GetComponent<engine::Text>();
}

void ShengchanWakuangItem::Update() {
    if (isDel) return;
    // Sets the whole local position, so x and z are held at 0 whatever the object was given
    // before.
    transform()->SetLocalPosition({0, ymove, 0});
    ymove += ymoveSpeed * 0.1f;
}

engine::Routine ShengchanWakuangItem::IEDel(float /*seconds*/) {
    co_await engine::WaitForSeconds(1);
    // Stops the rise in Update for the time until the object is really gone.
    isDel = true;
    engine::Object::Destroy(gameObject());
}

void ShengchanWakuangItem::DelTime() {
    isDel = true;
    StartCoroutine(IEDel(1));
}

void ShengchanWakuangItem::ShowMag(std::string text, float speed) {
    ymoveSpeed = speed;
    if (tipLab) tipLab->SetText(text);
    StartCoroutine(IEDel(1));
}

// ---- the mine ----

void ShengchanWakuang::Awake() {
    Instance = this;
    engine::GameObject* go = gameObject();
    canvasObj = go->Find("Canvas");
    if (canvasObj) {
        temp = canvasObj->Find("temp");
        showlist = canvasObj->Find("showlist");
        if (engine::GameObject* gauge = canvasObj->Find("timeside"))
            timeSide = gauge->GetComponent<engine::Image>();
    }
    fxtemp = go->Find("fx_gold");
    fxlist = go->Find("Fxlist");
    if (!canvasObj || !timeSide || !fxtemp || !fxlist) Logger::LogWarn("> 矿点缺少部件");
}

void ShengchanWakuang::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ShengchanWakuang::Init() {
    if (PlayerManage::GuideIs) ChangeNotes::Publish(GuideStepAsked{kGuideStep});
}

void ShengchanWakuang::OnMouseDown() {
    posSt = engine::Input::mousePosition();
}

void ShengchanWakuang::OnMouseUp() {
    // Both flags are needed: isOn is the short pause after each tap, isClick the block by heat. A
    // tap that fails either one is not counted and shows no effect.
    if (!isOn || !isClick) return;
    if (UIManager::IsPointerOverUIObject(engine::Input::mousePosition(), posSt) != 1) return;
    FxobjAdd();
    if (SoundManager::Instance) SoundManager::Instance->PlaySceneSound("sc_wakuang");
    // Starts the pause that Update times; without it one readiness would accept several taps.
    isOn = false;
    ++qianTemp;
}

void ShengchanWakuang::Update() {
    const float dt = engine::Time::deltaTime();
    // Ready again a moment after a tap; each readiness heats the mine.
    if (isClick && !isOn) {
        coltemp += dt;
        if (coltemp > coltime) {
            coltemp = 0;
            coltime = engine::Random::Range(0.05f, 0.1f);
            isOn = true;
            // Heat is added on readiness, not on the tap itself, and faster near the top: 76
            // becomes 80, then 85.
            coolnum += coolnum >= 80 ? 5 : 4;
        }
    }
    // The heat drains a step every 0.05 seconds, at most one step a frame.
    nextemp += dt;
    if (nextemp > 0.05f) {
        // The surplus is dropped, not carried over: with frames of 0.02 seconds the sum reaches
        // 0.06 on the third, so a step then takes 0.06 seconds.
        nextemp = 0;
        --coolnum;
    }
    if (coolnum <= 0) {
        coolnum = 0;
        // Only a burst that was under way is settled: a tap made on a cold mine still counts.
        if (qianFin) {
            // Must come before the reset, since Settle reads qianTemp. The count is cleared
            // whether or not anything was paid.
            Settle();
            qianTemp = 0;
            qianFin = false;
        }
    } else if (coolnum >= 131) {
        coolnum = 130;
        isClick = false;
    } else if (coolnum >= 100) {
        // Blocking also stops the readiness timer above, so the heat can only fall until it is
        // down to 99.
        isClick = false;
    } else {
        isClick = true;
        qianFin = true;
    }
    // The gauge is full at 100, the same heat at which taps are blocked.
    if (timeSide) timeSide->SetFillAmount(static_cast<float>(coolnum) / 100.0f);
}

void ShengchanWakuang::Settle() {
    if (qianTemp < 1) return;
    // Whole fives only: 23 taps pay 4 copper and the other 3 are lost when the burst is reset.
    // Fewer than 5 pay nothing.
    qianfix = qianTemp / 5;
    bool paid = false;
    if (qianTemp >= 5) {
        if (!PlayerManage::CanTake(qianfix)) {
            Logger::LogWarnFormat("> 挖矿：铜钱已到上限，{0} 铜钱未能入账", qianfix);
        } else {
            const int32_t pay = qianfix;
            paid = PlayerAction::Apply([pay] {
                PlayerManage::QianAdd(pay);
                UIZhangmuManage::ZhangmuAdd("挖矿", 1, pay, 1, ZhangmuType::other);
                // The task advances by the copper paid, not by the number of taps.
                UIRenwuManage::RenwuIngAdd(RenwuId::wakuang, pay);
            });
        }
    }
    qianfix = 0;
    // Without a payout the guide step stays open and the effects are left to their own timers.
    if (!paid) return;
    ClearFxList();
    FinishGuide();
}

void ShengchanWakuang::FinishGuide() {
    GuidePanel* guide = GuidePanel::Instance.get();
    if (!PlayerManage::GuideIs || !guide || GuidePanel::IsFinishId(kGuideStep)) return;
    if (guide->ShownStep() == kGuideStep) {
        guide->FinshGuide(kGuideStep, kGuideStep);
        return;
    }
    // Another step's frame is up: step 1 is done, and that frame stays.
    auto row = GuidePanel::GetGuideDb(kGuideStep);
    row->state = 1;
    row->SaveData();
}

void ShengchanWakuang::FxobjAdd() {
    if (!fxtemp || !fxlist) return;
    engine::GameObject* fx = engine::Object::Instantiate(fxtemp.get(), fxlist.get());
    fx->transform()->SetLocalPosition(engine::Vector3::zero());
    fx->transform()->SetLocalScale(engine::Vector3::one());
    fx->SetActive(true);
    auto* item = fx->GetComponent<ShengchanWakuangItem>();
    if (!item) item = fx->AddComponent<ShengchanWakuangItem>();
    // Holds the effect at the position set above; the one second removal is started separately and
    // does not depend on this flag.
    item->isDel = true;
    item->StartCoroutine(item->IEDel(1));
}

void ShengchanWakuang::ClearFxList() {
    if (!fxlist) return;
    for (int i = 0; i < fxlist->childCount(); ++i) engine::Object::Destroy(fxlist->GetChild(i));
}
