/*
 * Runs the task window with its two tabs, daily tasks and achievements. Awake binds the widgets,
 * PanelOpen starts on the daily tab, and each tab rebuilds its list from the tables. Drawing is
 * part of the claim path: a reached row is set to state 1 while it is drawn, and the claim
 * handlers accept no other state. A claim checks what could refuse the reward, changes the data
 * inside PlayerAction::Apply, and then redraws the list. TipUpdate keeps the dots on the tabs and
 * on the main screen in step.
 */
#include "GameScript/UI/RenwuPanel/UIRenwuPanel.h"

#include <vector>

#include "Common/DataBase/ConfigData/BaseChengjiu/BaseChengjiuList.h"
#include "Common/DataBase/ConfigData/BaseRenwu/BaseRenwuList.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/RenwuRules.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuItem.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "engine/core/Transform.h"
#include "logger/Format.h"
#include "logger/Logger.h"

// clang-format off
const UIWindow UIRenwuPanel::Window = UIWindow::Declare<UIRenwuPanel>("UIRenwuPanel", {
    .asset = "UIRenwuPanel", .layer = UILayer::Main, .close = UIClose::Destroys,
    .paths = {{"bg/closeBtn", &UIRenwuPanel::closeBtn}, {"bg/title", &UIRenwuPanel::title},
              {"tipLab", &UIRenwuPanel::tipLab}, {"tabObj/tab_cj", &UIRenwuPanel::tabCj},
              {"tabObj/tab_rw", &UIRenwuPanel::tabRw}, {"tabObj/tab_cj/tip", &UIRenwuPanel::tipCj},
              {"tabObj/tab_rw/tip", &UIRenwuPanel::tipRw}, {"ListRw", &UIRenwuPanel::listRw},
              {"ListRw/Viewport/Content", &UIRenwuPanel::contentRw}, {"ListCj", &UIRenwuPanel::listCj},
              {"ListCj/Viewport/Content", &UIRenwuPanel::contentCj}, {"ListRw/finishAll", &UIRenwuPanel::finishAll},
              {"ListRw/finishAll/fin", &UIRenwuPanel::finObj}, {"ListRw/finishAll/ing", &UIRenwuPanel::ingObj},
              {"ListRw/finishAll/linquBtn", &UIRenwuPanel::linquBtn},
              {"temp", &UIRenwuPanel::temp}, "temp/title", "temp/iconbg/icon", "temp/iconbg/jlnum", "temp/slingbg/sling",
              "temp/slingbg/numLab", "temp/ing", "temp/have", "temp/lingquBtn",
              {"tempcj", &UIRenwuPanel::tempcj}, "tempcj/cjtit", "tempcj/desc", "tempcj/iconbg/icon", "tempcj/iconbg/jlnum",
              "tempcj/slingbg/sling", "tempcj/slingbg/numLab", "tempcj/ing", "tempcj/fin", "tempcj/lingquBtn"},
    .operations = {UIWindow::Op("PanelOpen", &UIRenwuPanel::PanelOpen), UIWindow::Op("OnTabRw", &UIRenwuPanel::OnTabRw),
                   UIWindow::Op("OnTabCj", &UIRenwuPanel::OnTabCj)}});
// clang-format on

namespace {

// Above this many stored units the warehouse takes no more goods.
constexpr int32_t kStoreLimit = 500;

void PlayUI(const char* clip) {
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound(clip);
}

// The bonus row is skipped because its rwid of 0 is no task. Null means the task is not in today's
// set.
std::shared_ptr<TableRenwuData> RowOfTask(int32_t task) {
    for (const auto& row : TableRenwuList::GetAllItems())
        if (row->id != UIRenwuManage::FINISH_ALL_ID && row->rwid == task) return row;
    return nullptr;
}

}  // namespace

void UIRenwuPanel::Awake() {
    // Bind comes first: it fills the fields named in the window's paths, and the lines below use
    // them without a check.
    Window.Bind(this);
    // In a shared group, switching one tab on switches the other off, which is why the tab
    // handlers can ignore the off event.
    if (auto* group = tabRw->gameObject()->parent()->GetComponent<engine::ToggleGroup>()) {
        tabRw->SetGroup(group);
        tabCj->SetGroup(group);
    }
    closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    linquBtn->onClick.AddListener([this] { OnLingquBtn(); });
    tabRw->onValueChanged.AddListener([this](bool on) { OnTabRw(on); });
    tabCj->onValueChanged.AddListener([this](bool on) { OnTabCj(on); });
    // The templates stay hidden and serve as the source for CopyRow.
    temp->SetActive(false);
    tempcj->SetActive(false);
    // Progress made while the window is open moves the dots.
    ChangeNotes::Subscribe<TasksChanged>(this, [this](const TasksChanged&) { TipUpdate(); });
    ChangeNotes::Subscribe<AchievementReached>(this, [this](const AchievementReached&) { TipUpdate(); });
}

void UIRenwuPanel::PanelOpen() {
    gameObject()->SetActive(true);
    // The toggles are set silently and OnTabRw is called by hand, so the list is drawn once, and
    // also when the tab was already on.
    tabRw->SetIsOnWithoutNotify(true);
    tabCj->SetIsOnWithoutNotify(false);
    OnTabRw(true);
    TipUpdate();
}

// Redraws the daily list and the dots but leaves the toggles as they are, unlike PanelOpen.
void UIRenwuPanel::Init() {
    OnTabRw(true);
    TipUpdate();
}

void UIRenwuPanel::OnTabRw(bool on) {
    // The tab being left reports off; acting on that would bring back the list that is being
    // hidden.
    if (!on) return;
    ShowListRw();
    title->SetText("任务");
}

void UIRenwuPanel::OnTabCj(bool on) {
    if (!on) return;
    ShowListCj();
    title->SetText("成就");
}

void UIRenwuPanel::TipUpdate() {
    const bool cj = UIChengjiuManage::IsItemFinsh();
    const bool rw = UIRenwuManage::IsItemFinish();
    tipCj->SetActive(cj);
    tipRw->SetActive(rw);
    // The main screen has a single mark for both tabs, so either one lights it.
    if (UIMainPanel::Instance) UIMainPanel::Instance->TipRenwu(cj || rw);
}

void UIRenwuPanel::RwjlShow(bool finShow, bool lingqu, bool ingShow) {
    finObj->SetActive(finShow);
    linquBtn->gameObject()->SetActive(lingqu);
    ingObj->SetActive(ingShow);
}

void UIRenwuPanel::ShowListRw() {
    listRw->SetActive(true);
    listCj->SetActive(false);
    ClearRows(contentRw.get());
    tipLab->SetText("暂无任务，下次再来");
    if (TableRenwuList::GetAllItems().empty()) UIRenwuManage::CreatData();
    // Read again after the possible draw, so a fresh set is shown at once.
    const auto rows = TableRenwuList::GetAllItems();
    tipLab->SetText(logfmt::Format("有{0}条任务等待完成", rows.size()));
    for (const auto& row : rows) {
        if (row->id == UIRenwuManage::FINISH_ALL_ID) continue;
        auto task = BaseRenwuList::GetItemById(row->rwid);
        if (!task) {
            // The rows drawn so far stay; the hint and the bonus strip keep what they showed.
            Logger::LogErrorFormat("> 每日任务：任务不存在 {0}", static_cast<int32_t>(row->rwid));
            return;
        }
        // Only state 0 moves to 1, so a claimed row is not reopened although its progress still
        // meets the target. It is saved because OnItemLingqu checks the state in the table, not on
        // the drawn row.
        if (row->state == 0 && RenwuRules::Reached(row->ing, task->nednum)) {
            row->state = 1;
            row->SaveData();
        }
        engine::GameObject* go =
            CopyRow(temp.get(), contentRw.get(), "rw_" + std::to_string(static_cast<int32_t>(row->rwid)));
        auto* item = go->AddComponent<UIRenwuItem>();
        item->ShowItem(*row, *task);
        item->SetEventRwItem([this](int32_t id) { OnItemLingqu(id); });
    }
    tipLab->SetText("");
    // State 0 shows the progress mark, 1 the claim button, and 2 or more the finished mark.
    const int32_t s = UIRenwuManage::JiangliState();
    RwjlShow(s >= 2, s == 1, s == 0);
}

void UIRenwuPanel::ShowListCj() {
    listCj->SetActive(true);
    listRw->SetActive(false);
    ClearRows(contentCj.get());
    // Stays visible only if drawing breaks off; the last line of the method clears it.
    tipLab->SetText("提示：列表加载异常");
    std::vector<std::shared_ptr<TableChengjiuData>> later;
    auto draw = [this](TableChengjiuData& row) {
        engine::GameObject* go =
            CopyRow(tempcj.get(), contentCj.get(), "cj_" + std::to_string(static_cast<int32_t>(row.cjid)));
        auto* item = go->AddComponent<UIRenwuItem>();
        item->ShowCjItem(row);
        item->SetEventCjItem([this](int32_t id, const std::string& meg) { OnCjEventItem(id, meg); });
    };
    // Tiers to claim first, then the rest, each in kind order.
    for (const auto& row : UIChengjiuManage::GetChengjiuData()) {
        auto tier = BaseChengjiuList::GetItemById(row->cjid);
        if (!tier) continue;
        // With kinds 2 and 5 ready out of 1 to 6, the rows come out as 2, 5, 1, 3, 4, 6. Finished
        // kinds go to the later group even though their count meets the target.
        if (row->ing >= tier->count && row->state != 2) {
            draw(*row);
        } else {
            later.push_back(row);
        }
    }
    for (const auto& row : later) draw(*row);
    tipLab->SetText("");
}

// Whatever could refuse the reward is tested before the claim, because a row set to state 2 cannot
// be claimed again. A refusal leaves it at state 1 for another try.
void UIRenwuPanel::OnItemLingqu(int32_t id) {
    auto row = RowOfTask(id);
    auto task = BaseRenwuList::GetItemById(id);
    // Only a row marked reached pays: a second press or a stale row pays nothing.
    if (!row || !task || row->state != 1) {
        Logger::LogWarnFormat("> 每日任务：任务 {0} 不可领取", id);
        ShowListRw();
        return;
    }
    const RenwuReward reward = RenwuRules::DailyReward(std::string(task->jlgood));
    const int32_t amount = task->jlnum;
    // Exactly 500 stored units still let the reward in; 501 refuse it. The size of the reward
    // itself is not counted.
    if (reward.kind == RenwuRewardKind::goods && UICangkuManage::CangkuNum() > kStoreLimit) {
        ChangeNotes::Publish(BoxAsked{"仓库已经满！", "", "确定"});
        return;
    }
    // Only money is tested with CanTake; the other two currencies go straight to the claim.
    if (reward.kind == RenwuRewardKind::qian && !PlayerManage::CanTake(amount)) {
        Logger::LogWarnFormat("> 每日任务：奖励金钱无法计入 {0}", amount);
        return;
    }
    // The claim and its payment sit in one action, so neither is applied without the other being
    // attempted. A reward of kind none marks the task claimed and pays nothing.
    if (!PlayerAction::Apply([&] {
            UIRenwuManage::RenwuLingqu(id);
            switch (reward.kind) {
                case RenwuRewardKind::sw:
                    PlayerManage::ShengwangAdd(amount);
                    break;
                case RenwuRewardKind::qian:
                    PlayerManage::QianAdd(amount);
                    break;
                case RenwuRewardKind::yz:
                    PlayerManage::YinziAdd(amount);
                    break;
                case RenwuRewardKind::goods:
                    UICangkuManage::GoodAdd(reward.goodid, amount, false);
                    break;
                case RenwuRewardKind::none:
                    break;
            }
        })) {
        // After a failed action the list is drawn again from the table, so the rows show what is
        // really stored.
        ShowListRw();
        return;
    }
    // The toast is empty for a reward of kind none, and then nothing is published.
    if (const std::string toast = RenwuRules::DailyToast(reward, amount); !toast.empty())
        ChangeNotes::Publish(TipAsked{toast});
    PlayUI("ui_renwufin");
    ShowListRw();
    TipUpdate();
}

void UIRenwuPanel::OnLingquBtn() {
    // The bonus is taken once: only while it is ready.
    if (UIRenwuManage::JiangliState() != 1) {
        ShowListRw();
        return;
    }
    if (!PlayerAction::Apply([] {
            // State 2 closes the bonus until the table is cleared for a new set: RenwuLingqu
            // readies it from state 0 alone.
            UIRenwuManage::JiangliFinish(2);
            PlayerManage::YinziAdd(5);
            BasedataManage::TJAdd(Tongji::renwufin, 1);
        })) {
        ShowListRw();
        return;
    }
    ChangeNotes::Publish(BoxAsked{"完成每日任务的所有项目，获得奖励 +5 银子", "", "确定"});
    // The dots need no update here, as IsItemFinish leaves the bonus row out.
    ShowListRw();
    PlayUI("ui_renwufin");
}

void UIRenwuPanel::OnCjEventItem(int32_t id, const std::string& meg) {
    const auto kind = static_cast<ChengjiuId>(id);
    auto row = TableChengjiuList::GetItemById(id);
    // This is the tier that Finish is about to pay. A missing row or tier passes this check and is
    // left to Finish, which then reports no claim.
    auto tier = row ? BaseChengjiuList::GetItemById(row->cjid) : nullptr;
    if (row && tier && row->state == 1 && std::string(tier->jlgood) == "qian" &&
        !PlayerManage::CanTake(tier->jlnum)) {
        Logger::LogWarnFormat("> 成就：奖励金钱无法计入 {0}", static_cast<int32_t>(tier->jlnum));
        return;
    }
    bool claimed = false;
    const bool saved = PlayerAction::Apply([&] { claimed = UIChengjiuManage::Finish(kind); });
    // The two results differ: the action can succeed while Finish found no tier in state 1, for
    // example on a second press. Sound and message need both.
    if (!saved || !claimed) {
        ShowListCj();
        return;
    }
    PlayUI("ui_chengjiu");
    ShowListCj();
    TipUpdate();
    ChangeNotes::Publish(BoxAsked{meg, "成就奖励", "知道了"});
}

void UIRenwuPanel::OnCloseBtn() {
    Window.Close(gameObject());
}
