/*
 * Drives one window with two modes, the pagoda and the money tree. PanelOpen passes the landmark
 * to Init, which hides both modes, shows the chosen one and fills it from its stored building row.
 * GetJzdbTa and GetJzdbYao hand out those rows and put them in order first. The button handlers
 * check the stored values again and change purse and row inside one PlayerAction::Apply; the two
 * upgrades then redraw from the row. Changes of money, reputation or silver arrive in ShowNeeds,
 * which picks the mode by shown_. LoadTaInfo must run before LoadTaList, because it sets the bonus
 * percent that the list uses.
 */
#include "GameScript/UI/JianzhuInfoPanel/UIJianzhuInfoPanel.h"

#include <string>

#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/JianzhuInfoPanel/UIJianzhuInfoItemYqs.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "engine/core/Transform.h"
#include "logger/Format.h"

// clang-format off
const UIWindow UIJianzhuInfoPanel::Window = UIWindow::Declare<UIJianzhuInfoPanel>("UIJianzhuInfoPanel", {
    .asset = "UIJianzhuInfoPanel", .layer = UILayer::Main, .close = UIClose::Destroys,
    .paths = {{"bg/title", &UIJianzhuInfoPanel::title}, {"bg/bgTip", &UIJianzhuInfoPanel::bgTip},
              {"bg/closeBtn", &UIJianzhuInfoPanel::close},
              {"taMode", &UIJianzhuInfoPanel::taMode}, {"taMode/icon", &UIJianzhuInfoPanel::taIcon},
              {"taMode/desc", &UIJianzhuInfoPanel::taDesc}, {"taMode/nameLab", &UIJianzhuInfoPanel::taNameLab},
              {"taMode/swLab", &UIJianzhuInfoPanel::taSw}, {"taMode/qianLab", &UIJianzhuInfoPanel::taQian},
              {"taMode/lvupBtn", &UIJianzhuInfoPanel::taLvup}, {"taMode/lvupBtn/Text", &UIJianzhuInfoPanel::taLvupLab},
              {"taMode/TipLab", &UIJianzhuInfoPanel::taTipLab}, {"taMode/temp", &UIJianzhuInfoPanel::taTemp},
              "taMode/temp/icon", "taMode/temp/numLab",
              {"taMode/Scroll View/Viewport/Content", &UIJianzhuInfoPanel::taContent},
              {"YaoqianMode", &UIJianzhuInfoPanel::yaoqianMode}, {"YaoqianMode/desc", &UIJianzhuInfoPanel::yqDesc},
              {"YaoqianMode/lvLab", &UIJianzhuInfoPanel::yqLvLab}, {"YaoqianMode/swLab", &UIJianzhuInfoPanel::yqSwLab},
              {"YaoqianMode/qianLab", &UIJianzhuInfoPanel::yqQianLab},
              {"YaoqianMode/yinziLab", &UIJianzhuInfoPanel::yqYinziLab},
              {"YaoqianMode/listObj", &UIJianzhuInfoPanel::yqList},
              {"YaoqianMode/listObj/temp01", &UIJianzhuInfoPanel::yqTemp01},
              {"YaoqianMode/listObj/temp02", &UIJianzhuInfoPanel::yqTemp02},
              {"YaoqianMode/listObj/temp03", &UIJianzhuInfoPanel::yqTemp03},
              {"YaoqianMode/listObj/Content", &UIJianzhuInfoPanel::yqContent}, "YaoqianMode/listObj/pos/pos_0",
              "YaoqianMode/listObj/pos/pos_1", "YaoqianMode/listObj/pos/pos_2", "YaoqianMode/listObj/pos/pos_3",
              "YaoqianMode/listObj/pos/pos_4", "YaoqianMode/listObj/pos/pos_5", "YaoqianMode/listObj/pos/pos_6",
              "YaoqianMode/listObj/pos/pos_7", "YaoqianMode/listObj/pos/pos_8", "YaoqianMode/listObj/pos/pos_9",
              {"YaoqianMode/lvupBtn", &UIJianzhuInfoPanel::yqLvupBtn},
              {"YaoqianMode/lvupBtn/Text", &UIJianzhuInfoPanel::yqLvBtnLab}},
    // JzinfoId: 1 the pagoda, 2 the money tree.
    .operations = {UIWindow::Op("PanelOpen", &UIJianzhuInfoPanel::PanelOpen),
                   UIWindow::Op("OnTaLvup", &UIJianzhuInfoPanel::OnTaLvup),
                   UIWindow::Op("OnYqsLvup", &UIJianzhuInfoPanel::OnYqsLvup),
                   UIWindow::Op("OnEventYqs", &UIJianzhuInfoPanel::OnEventYqs)}});
// clang-format on

namespace {

using JianzhuInfoRules::ClampLevel;

// Skips an empty reference, so callers can switch a part on or off without testing it first; the
// overload below does the same for plain objects.
template <class W>
void Show(const engine::Ref<W>& w, bool on) {
    if (w) w->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void DestroyChildren(engine::GameObject* parent) {
    // Destroy leaves the child in place until the frame ends, so the count does not shrink under
    // the loop and a forward index reaches each child. A null parent ends the loop at once.
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i);
        child->SetActive(false);  // off the screen now, destroyed at the end of the frame
        engine::Object::Destroy(child);
    }
}

// "need/have", the player's value in red when it falls short.
std::string Need(int32_t need, int32_t have) {
    // Having exactly the need counts as enough: Need(3000, 1200) gives "3000/" with 1200 in red,
    // Need(3000, 3000) gives a plain "3000/3000".
    return std::to_string(need) + "/" + (have < need ? UITools::FontColor(have, "r") : std::to_string(have));
}

int32_t Silver() {
    return PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval;
}

void Box(const std::string& text, const std::string& title, const std::string& button) {
    if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTipsBtn(text, title, button);
}

void RedrawFixedBuildings() {
    if (JianzhuManage::Instance) JianzhuManage::Instance->LoadJianzhuUI();
}

}  // namespace

// Bind comes first, since the lines below use the fields named in the paths table. The four
// templates are hidden here, which is why each copy has to be activated after it is made.
void UIJianzhuInfoPanel::Awake() {
    Window.Bind(this);
    Instance = this;
    close->onClick.AddListener([this] { OnClose(); });
    taLvup->onClick.AddListener([this] { OnTaLvup(); });
    yqLvupBtn->onClick.AddListener([this] { OnYqsLvup(); });
    taTemp->SetActive(false);
    for (const auto& t : {yqTemp01, yqTemp02, yqTemp03}) Show(t, false);
    // The three notices share one handler, because a step may hang on reputation together with
    // either money or silver.
    ChangeNotes::Subscribe<MoneyChanged>(this, [this](const MoneyChanged&) { ShowNeeds(); });
    ChangeNotes::Subscribe<ReputationChanged>(this, [this](const ReputationChanged&) { ShowNeeds(); });
    ChangeNotes::Subscribe<SilverChanged>(this, [this](const SilverChanged&) { ShowNeeds(); });
}

void UIJianzhuInfoPanel::OnDestroy() {
    // Clears the shared reference only while it still points here, so that a newer window which
    // has already registered itself is not forgotten.
    if (Instance.get() == this) Instance.reset();
}

void UIJianzhuInfoPanel::PanelOpen(JzinfoId ji) {
    gameObject()->SetActive(true);
    Init(ji);
}

// Both modes go off before one goes on, so a window reused for the other landmark does not show
// the two together. An id that is neither landmark leaves both hidden.
void UIJianzhuInfoPanel::Init(JzinfoId ji) {
    Show(taMode, false);
    Show(yaoqianMode, false);
    // Set before the loading below, so ShowNeeds already answers for the new mode.
    shown_ = ji;
    if (ji == JzinfoId::yaoqianshu) {
        title->SetText("摇钱树");
        Show(yaoqianMode, true);
        bgTip->SetText("点击摇钱树上的金钱即可领取奖励！");
        LoadYaoqianMode();
    } else if (ji == JzinfoId::ta) {
        title->SetText("报恩塔");
        Show(taMode, true);
        bgTip->SetText("每日额外增产商品将自动加入仓库之中。");
        // The order matters: LoadTaInfo sets taOther, from which LoadTaList works out the extra
        // units.
        LoadTaInfo();
        LoadTaList();
    }
}

void UIJianzhuInfoPanel::OnClose() {
    Window.Close(gameObject());
}

// Redraws the part that depends on the purse, without rebuilding the goods list or the coins on
// the tree.
void UIJianzhuInfoPanel::ShowNeeds() {
    if (shown_ == JzinfoId::ta) LoadTaInfo();
    if (shown_ == JzinfoId::yaoqianshu) {
        // Reads the tree's row directly instead of through GetJzdbYao, so a mere change of money
        // neither creates a row nor saves a corrected date. A missing row counts as level 0.
        auto row = TableJianzhuList::GetItemById(CostData::TKEY_Yao);
        const int32_t lv = row ? ClampLevel(row->lv, JianzhuInfoRules::kTreeTop) : 0;
        // Skipped at the top level: ShowLvupNed switches a price label back on, and
        // LoadYaoqianMode has hidden both there.
        if (lv < JianzhuInfoRules::kTreeTop) ShowLvupNed(lv);
    }
}

// ---- the pagoda ----

void UIJianzhuInfoPanel::LoadTaInfo() {
    // The row is never null here and its jzid is not 0, so the icon and both configuration lookups
    // below can rely on it.
    auto row = GetJzdbTa();
    lvTa = ClampLevel(row->lv, JianzhuInfoRules::kPagodaTop);
    taIcon->SetSprite(UITools::IconLoad(IconPath::Jianzhu, std::to_string(row->jzid) + "_big"));
    taIcon->SetNativeSize();
    if (lvTa == 0) {
        taLvupLab->SetText("修建");
        taNameLab->SetText("");
    } else {
        taLvupLab->SetText("升级");
        taNameLab->SetText("当前等级：" + std::to_string(lvTa) + "级");
    }
    auto standing = BaseJianzhuList::GetItemById(row->jzid);
    // Kept in a field for LoadTaList; without a configuration row the bonus is 0 percent and the
    // description stays empty.
    taOther = standing ? standing->other : 0;
    taDesc->SetText(standing ? logfmt::Format(std::string(standing->desc), UITools::FontColor(taOther, "r"))
                             : "");

    // Building ids follow the levels, so the next level is one id higher: from 2061, not yet
    // built, to 2062, the first level. Its row holds the need and the price of the step.
    auto next = BaseJianzhuList::GetItemById(row->jzid + 1);
    const bool more = lvTa < JianzhuInfoRules::kPagodaTop && next;
    Show(taSw, more);
    Show(taQian, more);
    Show(taLvup, more);
    // At level 3, or with no row for the next level, the need, the price and the button are hidden
    // and next must not be read.
    if (!more) return;
    const int32_t shengwang = PlayerManage::ShengwangGet();
    const int32_t qian = PlayerManage::GetPlayDb()->qian;
    taSw->SetText(Need(next->nedsw, shengwang));
    taQian->SetText(Need(next->cost, qian));
    taLvup->SetInteractable(shengwang >= next->nedsw && qian >= next->cost);
}

// Shows one entry for each good of the day with its count and the pagoda's extra units. Old
// entries are removed first, so a second call after an upgrade does not double the list.
void UIJianzhuInfoPanel::LoadTaList() {
    DestroyChildren(taContent.get());
    const auto rows = BasedataManage::GetEverydayList();
    if (rows.empty()) {
        taTipLab->SetText("同类产业规模太小");
        return;
    }
    taTipLab->SetText("");
    for (const auto& row : rows) {
        // The last four digits of the row's ID are the good's id, which also names its icon: an ID
        // of 120035 would give 35.
        const int32_t goodid = row->ID % 10000;
        const int32_t count = row->intval;
        engine::GameObject* item = engine::Object::Instantiate(taTemp.get(), taContent.get());
        item->transform()->SetLocalPosition(engine::Vector3::zero());
        item->transform()->SetLocalScale(engine::Vector3::one());
        item->SetActive(true);
        item->SetName("item" + std::to_string(goodid));
        if (auto* icon = UITools::GetUIComponent<engine::Image>("icon", item))
            icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(goodid)));
        // The second line is the bonus, rounded down: 250 units at 10 percent give +25, 19 give
        // +1, and 9 give +0 because counts below 10 earn nothing.
        if (auto* num = UITools::GetUIComponent<engine::Text>("numLab", item))
            num->SetText(std::to_string(count) + "\n+" +
                         UITools::FontColor(std::to_string(JianzhuInfoRules::TaBonus(count, taOther)), "r"));
    }
}

// Works from the row and not from lvTa, so what the window last drew does not decide the price. A
// top level, a missing configuration row or an unmet need ends it without a message.
void UIJianzhuInfoPanel::OnTaLvup() {
    auto row = GetJzdbTa();
    const int32_t lv = ClampLevel(row->lv, JianzhuInfoRules::kPagodaTop);
    if (lv >= JianzhuInfoRules::kPagodaTop) return;
    // Level 0 leads to 2061 + 1 + 0 = 2062, level 2 to 2064. The level check above keeps the
    // target within the three built levels.
    const int32_t target = JianzhuInfoRules::kPagodaBase + 1 + lv;
    auto cfg = BaseJianzhuList::GetItemById(target);
    if (!cfg) return;
    const int32_t cost = cfg->cost;
    if (PlayerManage::ShengwangGet() < cfg->nedsw || !PlayerManage::CanPay(cost)) return;
    // Price, building id and level belong to one action, so the payment and the new level go
    // together. When Apply returns false, the success box and the redraw are left out.
    if (!PlayerAction::Apply([&] {
            PlayerManage::QianAdd(-cost);
            row->jzid = target;
            row->lv = lv + 1;
            row->SaveData();
        }))
        return;
    Box("恭喜报恩塔升级成功，产业规模化将获得更多回报", "升级成功", "确定");
    RedrawFixedBuildings();
    lvTa = lv + 1;
    // Info before list again: the new level brings a new percent, and the list must be recomputed
    // with it.
    LoadTaInfo();
    LoadTaList();
}

// Callers use the result without a null test, so a row is returned in every case.
std::shared_ptr<TableJianzhuData> UIJianzhuInfoPanel::GetJzdbTa() {
    auto row = TableJianzhuList::GetItemById(CostData::TKEY_Ta);
    if (row && row->jzid != 0) return row;
    // Missing, or made as an empty slot: the pagoda not yet built.
    if (!row) {
        row = std::make_shared<TableJianzhuData>();
        row->id = CostData::TKEY_Ta;
        row->lv = 0;
    }
    // The id is rebuilt from the level, so an empty slot that already has level 2 becomes 2063 and
    // not the unbuilt 2061.
    row->jzid = JianzhuInfoRules::kPagodaBase + ClampLevel(row->lv, JianzhuInfoRules::kPagodaTop);
    row->SaveData();
    return row;
}

// ---- the money tree ----

void UIJianzhuInfoPanel::LoadYaoqianMode() {
    auto row = GetJzdbYao();
    const int32_t lv = ClampLevel(row->lv, JianzhuInfoRules::kTreeTop);
    const bool more = lv < JianzhuInfoRules::kTreeTop;
    Show(yqSwLab, more);
    Show(yqLvupBtn, more);
    // Must come before the branches below: it writes the level label, which level 0 clears again,
    // and shows a price label, which the top level hides again.
    ShowLvupNed(lv);
    if (lv == 0) {
        yqDesc->SetText("修建后可每天领取奖励");
        yqLvBtnLab->SetText("修建");
        yqLvLab->SetText("");
    } else if (lv < JianzhuInfoRules::kTreeTop) {
        // The table is indexed by the level before, hence lv - 1: level 1 gives 10 * 50 = 500 a
        // day, level 2 gives 10 * 100 = 1000.
        yqDesc->SetText(logfmt::Format(
            "每天可领取+{0}的金钱", UITools::FontColor(JianzhuInfoRules::kCoinsADay * yqsLq[lv - 1], "r")));
        yqLvBtnLab->SetText("升级");
    } else {
        yqDesc->SetText(logfmt::Format("每天可领取+{0}的银子",
                                       UITools::FontColor(JianzhuInfoRules::kCoinsADay * yqsLq[2], "r")));
        Show(yqQianLab, false);
        Show(yqYinziLab, false);
    }

    // Cleared before the level test, so a tree of level 0 is left without coins and keeps its text
    // about building.
    DestroyChildren(yqContent.get());
    if (lv < 1) return;
    // A row from an earlier day with 3 coins left is refilled to ten; a row of today with 3 left
    // offers those 3.
    const JianzhuInfoRules::CoinDay day =
        JianzhuInfoRules::CoinsToday(lv, std::string(row->jztime), row->num, GameManage::GetTodayTureInt());
    int32_t offer = day.offer;
    // The refill keeps the earlier date; OnEventYqs stamps today with the first coin taken.
    // Opening the window again before that simply refills to ten once more.
    if (day.write && !PlayerAction::Apply([&] {
            row->jztime = day.jztime;
            row->num = day.num;
            row->SaveData();
        }))
        offer = 0;  // unsaved: no coins that the save does not know of
    // Replaces the daily amount written above, both when today's coins are used up and when the
    // refill could not be saved.
    if (offer <= 0) {
        yqDesc->SetText("今天的福利已经领完了！\n请明天再来");
        return;
    }
    const engine::Ref<engine::GameObject>& temp = lv == 1 ? yqTemp01 : lv == 2 ? yqTemp02 : yqTemp03;
    // The coins call back through a reference that is tested at the press, so a press after the
    // window has gone does nothing.
    const engine::Ref<UIJianzhuInfoPanel> self(this);
    for (int32_t i = 0; i < offer; ++i) {
        // CoinsToday caps the offer at ten, which matches the anchors pos_0 to pos_9. A missing
        // anchor puts its coin at the origin of the content.
        engine::GameObject* anchor = UITools::GetGameObject("pos/pos_" + std::to_string(i), yqList.get());
        engine::GameObject* coin = engine::Object::Instantiate(temp.get(), yqContent.get());
        coin->transform()->SetLocalPosition(anchor ? anchor->transform()->localPosition()
                                                   : engine::Vector3::zero());
        coin->transform()->SetLocalScale(engine::Vector3::one());
        coin->SetActive(true);
        coin->SetName("coin" + std::to_string(i));
        auto* item = coin->AddComponent<UIJianzhuInfoItemYqs>();
        item->Init(i);
        item->SetEventYqs(UIJianzhuInfoItemYqs::EventYqs([self](int32_t id) {
            if (self) self->OnEventYqs(id);
        }));
    }
}

// Takes the current level, not the next one: level 2 reads 5000 reputation and 80 silver, the step
// to level 3. The clamp keeps the index inside the four entries.
void UIJianzhuInfoPanel::ShowLvupNed(int32_t id) {
    id = ClampLevel(id, JianzhuInfoRules::kTreeTop);
    const int32_t shengwang = PlayerManage::ShengwangGet();
    yqSwLab->SetText(Need(yqsSw[id], shengwang));
    bool can = shengwang >= yqsSw[id];
    const bool money = yqType[id] == "qian";
    // The purse compared follows the currency of the step, and the label of the other currency is
    // hidden below.
    const int32_t have = money ? PlayerManage::GetPlayDb()->qian : Silver();
    (money ? yqQianLab : yqYinziLab)->SetText(Need(yqCost[id], have));
    can = can && have >= yqCost[id];
    Show(yqQianLab, money);
    Show(yqYinziLab, !money);
    yqLvupBtn->SetInteractable(can);
    yqLvLab->SetText(
        logfmt::Format("当前等级：{0}", UITools::FontColor(GameManage::NumChange(id) + "级", "r")));
}

// At level 3 the tables still have an entry to read, but met is false, so nothing is bought.
void UIJianzhuInfoPanel::OnYqsLvup() {
    auto row = GetJzdbYao();
    const int32_t lv = ClampLevel(row->lv, JianzhuInfoRules::kTreeTop);
    // The button's state is not the only guard: the need and the price are checked on the stored values.
    const bool money = yqType[lv] == "qian";
    const int32_t cost = yqCost[lv];
    const bool met = lv < JianzhuInfoRules::kTreeTop && PlayerManage::ShengwangGet() >= yqsSw[lv] &&
                     (money ? PlayerManage::CanPay(cost) : Silver() >= cost);
    // An unmet need skips Apply altogether. Either failure redraws the mode from the stored row,
    // which brings the labels and the button up to date.
    if (!met || !PlayerAction::Apply([&] {
            if (money)
                PlayerManage::QianAdd(-cost);
            else
                PlayerManage::YinziAdd(-cost);
            row->jzid = JianzhuInfoRules::kTree;
            row->lv = lv + 1;
            // A new level starts with ten coins even if today's were already taken, and they pay
            // at the new level's value.
            row->num = JianzhuInfoRules::kCoinsADay;
            row->SaveData();
        })) {
        LoadYaoqianMode();
        return;
    }
    static const char* const kDone[] = {"恭喜升级到一级\n每天可领取{0}铜钱",
                                        "恭喜升级到二级\n每天可领取{0}铜钱",
                                        "恭喜升级到三级\n每天可领取{0}银子"};
    // lv is still the level before the step, which fits both tables: from 0 the text names 10 * 50
    // = 500, from 2 it names 10 * 1 = 10 silver.
    Box(logfmt::Format(kDone[lv], JianzhuInfoRules::kCoinsADay * yqsLq[lv]), "升级成功", "知道了");
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_chengjiu");
    RedrawFixedBuildings();
    LoadYaoqianMode();
}

// The index is not needed, since the coins of a tree are worth the same; the row's count decides
// whether one is still owed.
void UIJianzhuInfoPanel::OnEventYqs(int32_t /*id*/) {
    auto row = GetJzdbYao();
    if (row->num <= 0) return;
    const JianzhuInfoRules::Coin coin =
        JianzhuInfoRules::CoinOf(ClampLevel(row->lv, JianzhuInfoRules::kTreeTop));
    if (coin.amount <= 0) return;  // a sapling grows no coins
    // Leaves before the count is touched, so a coin refused by CanTake is still in the row when
    // the tree is next drawn.
    if (!coin.silver && !PlayerManage::CanTake(coin.amount)) return;
    const bool paid = PlayerAction::Apply([&] {
        if (coin.silver)
            PlayerManage::YinziAdd(coin.amount);
        else
            PlayerManage::QianAdd(coin.amount);
        // Count and date are saved with the payment. Today's date is what stops CoinsToday from
        // refilling: after the first of ten coins, the next opening offers 9.
        row->num = row->num - 1;
        row->jztime = GameManage::GetTodayTure();
        row->SaveData();
    });
    // The tapped coin removes itself once this handler returns, so without a redraw the tree would
    // show one coin fewer than the row holds. After a payment no redraw is needed.
    if (!paid) {
        LoadYaoqianMode();  // the coins as the save still holds them
        return;
    }
    if (UIAlertPanel::Instance)
        UIAlertPanel::Instance->ShowTips("+" + std::to_string(coin.amount) + (coin.silver ? "银子" : "金钱"));
}

std::shared_ptr<TableJianzhuData> UIJianzhuInfoPanel::GetJzdbYao() {
    auto row = TableJianzhuList::GetItemById(CostData::TKEY_Yao);
    if (!row) return JianzhuManage::GetJzDb(CostData::TKEY_Yao);  // made with today's ten coins
    const int32_t today = GameManage::GetTodayTureInt();
    // A stored date ahead of today would hold back the refill until that day had passed. Setting
    // it to today lets tomorrow refill again, while num stays as it was.
    if (JianzhuInfoRules::DateAfterToday(std::string(row->jztime), today)) {
        row->jztime = GameManage::GetTodayTure();
        row->SaveData();
    }
    return row;
}
