/*
 * Shows one guide step at a time and records the finished ones. Steps arrive as change notes or
 * direct calls: ShowGuide raises the frame when the step's own row and its prerequisite allow it,
 * and FinshGuide lowers it, saves the step as done and may pass on to the following one. Progress
 * lives in the table rows, while shownStep_ only tells which frame is up and is reset by Hide.
 */
#include "GameScript/UI/GuidePanel/GuidePanel.h"

#include <algorithm>

#include "Common/DataBase/ConfigData/BaseGuide/BaseGuideList.h"
#include "Common/DataBase/GameData/TableGuide/TableGuideList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/PlayerManage.h"
#include "logger/Logger.h"

// ShowGuide is overloaded, so the cast picks the version that takes an integer.
const UIWindow GuidePanel::Window = UIWindow::Declare<GuidePanel>(
    "GuidePanel",
    {.asset = "UIGuidePanel",
     .layer = UILayer::Top,
     .sibling = 2,
     .close = UIClose::Never,
     .paths = {{"maskbig", &GuidePanel::maskImg},
               {"maskbig/tipLab", &GuidePanel::tipLab},
               {"maskbig/tipbg", &GuidePanel::tipBg},
               {"skipBtn", &GuidePanel::skipBtn}},
     .operations = {
         UIWindow::Op("ShowGuide", static_cast<void (GuidePanel::*)(int32_t)>(&GuidePanel::ShowGuide)),
         UIWindow::Op("FinshGuide", &GuidePanel::FinshGuide)}});

void GuidePanel::Awake() {
    Instance = this;
    // Bound on waking, so a step offered before the guide's first frame is shown.
    Window.Bind(this);
    // Needs the references bound just above.
    Hide();
    // Added once and never removed, as this window is declared never to close.
    skipBtn->onClick.AddListener([this] { OnSkipBtn(); });
    // The steps the managers finish or offer (they ask only while the guide runs).
    ChangeNotes::Subscribe<GuideStepDone>(
        this, [this](const GuideStepDone& n) { FinshGuide(n.step, n.successorOf); });
    ChangeNotes::Subscribe<GuideStepAsked>(this, [this](const GuideStepAsked& n) { ShowGuide(n.step); });
}

void GuidePanel::PanelOpen() {
    gameObject()->SetActive(true);
}

void GuidePanel::Hide() {
    maskImg->gameObject()->SetActive(false);
    skipBtn->gameObject()->SetActive(false);
    shownStep_ = 0;
}

void GuidePanel::ShowGuide(GuideType step) {
    ShowGuide(static_cast<int32_t>(step));
}

void GuidePanel::ShowGuide(int32_t step) {
    auto base = GetGuideBase(step);
    if (!base) {
        Logger::LogWarnFormat("> 新手引导没有这一步：{0}", step);
        return;
    }
    if (GetGuideDb(step)->state == 1) return;
    if (IsNeedFin(step)) {
        maskImg->gameObject()->SetActive(true);
        tipLab->SetText(base->desc);
        // The columns width and height hold the frame's x and y position, not its size.
        maskImg->SetLocalPosition({static_cast<float>(base->width), static_cast<float>(base->height), 0});
        PlaceTip(static_cast<float>(base->width));
        skipBtn->gameObject()->SetActive(true);
        shownStep_ = step;
    }
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_lock");
}

void GuidePanel::FinshGuide(int32_t step, int32_t successorOf) {
    // Lowers whatever frame is up, even one of another step, and must come before the next step is
    // shown or it would hide that one.
    Hide();
    auto row = GetGuideDb(step);
    row->state = 1;
    // Saved before the next step is offered, so a next step that needs this one finds it done.
    row->SaveData();
    if (successorOf == 0) return;
    auto base = GetGuideBase(successorOf);
    // Tests the prerequisite of the step named by successorOf; ShowGuide then tests the one of the
    // next step itself.
    if (base && base->next != 0 && (base->nedfin == 0 || IsFinishId(base->nedfin))) ShowGuide(base->next);
}

void GuidePanel::PlaceTip(float frameX) {
    // Under the frame, moved sideways as far as it takes to stay on the 720 wide screen.
    const float room = 360 - tipBg->rect().width / 2 - 10;
    // The tip hangs under the frame, so its shift is relative to frameX. A tip 400 wide has room
    // 150: a frame at 250 gives a shift of -100, putting the tip at 150, and a frame at 0 gives no
    // shift. The tip may be at most 700 wide, or the two bounds would cross.
    const float x = std::clamp(0.0f, -room - frameX, room - frameX);
    for (engine::Transform* t : {static_cast<engine::Transform*>(tipBg.get()), tipLab->transform()}) {
        engine::Vector3 p = t->localPosition();
        t->SetLocalPosition({x, p.y, p.z});
    }
}

bool GuidePanel::IsNeedFin(int32_t step) {
    auto base = GetGuideBase(step);
    if (!base) return false;
    const int32_t need = base->nedfin;
    const bool done = GetGuideDb(need)->state == 1;
    return need == 0 || done;
}

// Despite the name, true means the step is still open and may be offered now.
bool GuidePanel::IsFinshGuide(int32_t step) {
    return !IsFinsh(step) && IsNeedFin(step);
}

bool GuidePanel::IsFinsh(int32_t step) {
    return GetGuideDb(step)->state == 1;
}

bool GuidePanel::IsFinishId(int32_t step) {
    auto row = TableGuideList::GetItemById(step);
    return row && row->state == 1;
}

std::shared_ptr<TableGuideData> GuidePanel::GetGuideDb(int32_t step) {
    return TableGuideList::GetOrCreate(step, [step](TableGuideData& row) {
        row.id = step;
        row.state = 0;
    });
}

std::shared_ptr<BaseGuideData> GuidePanel::GetGuideBase(int32_t step) {
    return BaseGuideList::GetItemById(step);
}

int32_t GuidePanel::GetNextId(int32_t step) {
    auto base = GetGuideBase(step);
    // 0 stands both for an unknown step and for one with no successor.
    return base ? static_cast<int32_t>(base->next) : 0;
}

void GuidePanel::ReGuideData() {
    PlayerManage::GuideClear();
}

void GuidePanel::OnSkipBtn() {
    PlayerManage::GuideFinshAll();
    Hide();
}
