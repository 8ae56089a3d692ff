/*
 * Runs the caravan window: one tab loads carts from the warehouse and sells them, the other buys
 * levels and further carts. PanelOpen reads the stored level and cart count into Dblv and Dbnum
 * and builds the cart rows from them. Pressing a cart remembers its index and opens the warehouse,
 * and AddGoodFromCangku puts the chosen good on that cart. Both sell buttons lead to IEGoodSell,
 * where SettleSale saves the whole sale before anything is shown as sold. From then on selling_
 * blocks loading, buying, a second sale and the close button.
 */
#include "GameScript/UI/MaduiPanel/UIMaduiPanel.h"

#include <limits>
#include <string>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuData.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "engine/core/Transform.h"
#include "logger/Format.h"
#include "logger/Logger.h"

// Paths paired with a member belong to the panel itself. Those given as plain text lie inside the
// two row templates and have no panel member, because UIMaduiItem::Init and ShowMdList look them
// up on each copy; renaming one means changing it there too.
const UIWindow UIMaduiPanel::Window = UIWindow::Declare<UIMaduiPanel>(
    "UIMaduiPanel",
    {.asset = "UIMaduiPanel",
     .layer = UILayer::Main,
     .close = UIClose::Destroys,
     .paths = {{"bg/closeBtn", &UIMaduiPanel::closeBtn},
               {"tabObj", &UIMaduiPanel::tabGroup_},
               {"tabObj/tab_jy", &UIMaduiPanel::tabjy},
               {"tabObj/tab_sz", &UIMaduiPanel::tabsz},
               {"JiaoyiMode", &UIMaduiPanel::jiaoyiMode},
               {"JiaoyiMode/sellBtn", &UIMaduiPanel::sellBtn},
               {"JiaoyiMode/sellAds", &UIMaduiPanel::sellAds},
               {"JiaoyiMode/temp", &UIMaduiPanel::temp},
               {"JiaoyiMode/list", &UIMaduiPanel::listObj},
               {"JiaoyiMode/tipIscan", &UIMaduiPanel::tipIscan},
               {"JiaoyiMode/desc", &UIMaduiPanel::desc},
               "JiaoyiMode/temp/iconbg",
               "JiaoyiMode/temp/icon",
               "JiaoyiMode/temp/iconAdd",
               "JiaoyiMode/temp/icon_fin",
               "JiaoyiMode/temp/count",
               "JiaoyiMode/temp/qian",
               "JiaoyiMode/temp/qian/qianLab",
               "JiaoyiMode/temp/qianVal",
               "JiaoyiMode/temp/qianVal/qianValLab",
               "JiaoyiMode/temp/sw",
               "JiaoyiMode/temp/sw/swLab",
               "JiaoyiMode/temp/jianBtn",
               "JiaoyiMode/temp/addBtn",
               {"ShezhiMode", &UIMaduiPanel::shezhiMode},
               {"ShezhiMode/lvDesc", &UIMaduiPanel::lvDesc},
               {"ShezhiMode/lvInfo", &UIMaduiPanel::lvInfo},
               {"ShezhiMode/nedQian", &UIMaduiPanel::nedQian},
               {"ShezhiMode/nedSw", &UIMaduiPanel::nedSw},
               {"ShezhiMode/nedQianmd", &UIMaduiPanel::nedQianmd},
               {"ShezhiMode/nedSwmd", &UIMaduiPanel::nedSwmd},
               {"ShezhiMode/lvupBtn", &UIMaduiPanel::lvupBtn},
               {"ShezhiMode/mdTemp", &UIMaduiPanel::mdTemp},
               "ShezhiMode/mdTemp/num",
               {"ShezhiMode/mdList", &UIMaduiPanel::mdList},
               {"ShezhiMode/addBtn", &UIMaduiPanel::mdAddBtn}},
     .operations = {
         UIWindow::Op("PanelOpen", &UIMaduiPanel::PanelOpen), UIWindow::Op("OnTabjy", &UIMaduiPanel::OnTabjy),
         UIWindow::Op("OnTabsz", &UIMaduiPanel::OnTabsz),
         UIWindow::Op("ShowLvInfo", &UIMaduiPanel::ShowLvInfo),
         UIWindow::Op("ShowMdList", &UIMaduiPanel::ShowMdList), UIWindow::Op("OnItem", &UIMaduiPanel::OnItem),
         UIWindow::Op("OnSellBtn", &UIMaduiPanel::OnSellBtn),
         UIWindow::Op("OnLvupBtn", &UIMaduiPanel::OnLvupBtn),
         UIWindow::Op("OnMdAddBtn", &UIMaduiPanel::OnMdAddBtn)}});

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

template <class W>
void Show(const engine::Ref<W>& w, bool on) {
    if (w) w->gameObject()->SetActive(on);
}

void Enable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->SetInteractable(on);
}

// "need/have", the player's value in red when it falls short.
std::string Need(int32_t need, int32_t have) {
    return std::to_string(need) + "/" + (have < need ? UITools::FontColor(have, "r") : std::to_string(have));
}

void Box(const std::string& text, const std::string& title, const std::string& button) {
    if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTipsBtn(text, title, button);
}

int32_t Silver() {
    return PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval;
}

}  // namespace

void UIMaduiPanel::Awake() {
    Instance = this;
    // The controls used below are the members paired with paths in Window, so the binding comes
    // before the first listener is added.
    Window.Bind(this);
    // The two tabs take turns: one group for both.
    if (tabGroup_) {
        tabjy->SetGroup(tabGroup_);
        tabsz->SetGroup(tabGroup_);
    }
    closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    tabjy->onValueChanged.AddListener([this](bool on) { OnTabjy(on); });
    tabsz->onValueChanged.AddListener([this](bool on) { OnTabsz(on); });
    sellBtn->onClick.AddListener([this] { OnSellBtn(); });
    sellAds->onClick.AddListener([this] { OnSellAds(); });
    lvupBtn->onClick.AddListener([this] { OnLvupBtn(); });
    mdAddBtn->onClick.AddListener([this] { OnMdAddBtn(); });
    // The upgrade tab's needs follow the player's money, reputation and silver.
    ChangeNotes::Subscribe<MoneyChanged>(this, [this](const MoneyChanged&) { ShowNeeds(); });
    ChangeNotes::Subscribe<ReputationChanged>(this, [this](const ReputationChanged&) { ShowNeeds(); });
    ChangeNotes::Subscribe<SilverChanged>(this, [this](const SilverChanged&) { ShowNeeds(); });
}

void UIMaduiPanel::OnDestroy() {
    // Compared first, so that a panel destroyed late does not clear the entry of a newer one that
    // has registered itself in Awake.
    if (Instance.get() == this) Instance.reset();
}

void UIMaduiPanel::PanelOpen() {
    gameObject()->SetActive(true);
    // Init goes before ShowList, which needs Dbnum for the number of rows.
    Init();
    ShowList();
}

void UIMaduiPanel::Init() {
    // The templates stay hidden; only their copies are meant to be seen.
    Show(temp, false);
    Show(mdTemp, false);
    Show(tipIscan, false);
    Enable(sellBtn, false);
    Enable(sellAds, false);
    LoadData();
    tabjy->SetIsOnWithoutNotify(true);
    tabsz->SetIsOnWithoutNotify(false);
    // The toggles were set without notifying, so the tab's handler is called by hand to switch the
    // two modes.
    OnTabjy(true);
    // The bonus percentage is the sum of two equipment values. It is read on opening and again by
    // JueseVal, and is handed to a cart when a good is loaded.
    jsbuf = UIJueseManage::ZbGetValue(ZbType::maozi) + UIJueseManage::ZbGetValue(ZbType::wuqi);
    desc->SetText("每逢双数日可进行交易，每辆车满载可获得声望奖励。\n角色装备加成：交易价格上涨" +
                  UITools::FontColor("↑" + std::to_string(jsbuf) + "%", "r"));
}

void UIMaduiPanel::LoadData() {
    auto row = GetTableJzdb();
    // Only these copies are clamped and the stored row stays as it is. A stored level of 0 is used
    // as 1, and the next upgrade then writes 2.
    Dblv = MaduiRules::ClampLevel(row->lv);
    Dbnum = MaduiRules::ClampCarts(row->num);
    DbVal = Lvval[Dblv - 1];
}

void UIMaduiPanel::ShowList() {
    ClearRows(listObj);
    // The old items go together with their rows, so itemls holds just the new ones, each at the
    // index that was given to its Init.
    itemls.clear();
    for (int32_t i = 0; i < Dbnum; ++i) {
        auto* item = CopyRow(temp, listObj, "item" + std::to_string(i))->AddComponent<UIMaduiItem>();
        item->Init(i);
        item->SetEventItem(UIMaduiItem::eventItem([this](int32_t id) { OnItem(id); }));
        itemls.emplace_back(item);
    }
    // Rebuilt carts are empty: nothing to sell until one is loaded.
    Enable(sellBtn, false);
    Enable(sellAds, false);
}

void UIMaduiPanel::OnTabjy(bool val) {
    // The toggle also reports being switched off; only the tab switched on changes the view, so
    // the pair does not undo each other.
    if (!val) return;
    Show(jiaoyiMode, true);
    Show(shezhiMode, false);
}

void UIMaduiPanel::OnTabsz(bool val) {
    if (!val) return;
    Show(shezhiMode, true);
    Show(jiaoyiMode, false);
    // Built anew each time the tab is shown, because ShowNeeds skips its updates while this tab is
    // hidden.
    ShowLvInfo();
    ShowMdList();
}

void UIMaduiPanel::ShowLvInfo() {
    if (Dblv > MaduiRules::kMaxLv) return;
    lvDesc->SetText(logfmt::Format("    当前马队等级为 {0} 级,可装载 {1} 辆，每车满载货物奖励 +{2} 声望。",
                                   UITools::FontColor(Dblv, "r"), UITools::FontColor(Dbnum, "r"),
                                   UITools::FontColor(LvjlSw[Dblv - 1], "r")));
    // The level tables are read at Dblv - 1 for what the current level gives and at Dblv for the
    // next one. The cost tables are read at Dblv directly.
    DbVal = Lvval[Dblv - 1];
    std::string addVal, addSw;
    // At the top level there is no next entry to compare with: the gains stay empty and the needs
    // and the button are hidden.
    const bool more = Dblv < MaduiRules::kMaxLv;
    if (more) {
        nedSw->SetText(Need(LvnedSw[Dblv], PlayerManage::ShengwangGet()));
        nedQian->SetText(Need(LvnedQian[Dblv], PlayerManage::GetPlayDb()->qian));
        addVal = UITools::FontColor("+" + std::to_string(Lvval[Dblv] - Lvval[Dblv - 1]), "g");
        addSw = UITools::FontColor("+" + std::to_string(LvjlSw[Dblv] - LvjlSw[Dblv - 1]), "g");
    }
    Show(nedSw, more);
    Show(nedQian, more);
    Show(lvupBtn, more);
    lvInfo->SetText(
        logfmt::Format("满载容量：{0}  {1}\n奖励声望：{2}  {3}", DbVal, addVal, LvjlSw[Dblv - 1], addSw));
}

void UIMaduiPanel::ShowMdList() {
    ClearRows(mdList);
    for (int32_t i = 0; i < Dbnum; ++i) {
        engine::GameObject* md = CopyRow(mdTemp, mdList, "md" + std::to_string(i));
        if (auto* num = UITools::GetUIComponent<engine::Text>("num", md))
            num->SetText("载量：" + std::to_string(DbVal));
    }
    ShowMdNeeds();
}

void UIMaduiPanel::ShowMdNeeds() {
    // The window allows four carts, so the button and its needs disappear once Dbnum reaches 4.
    const bool canAdd = Dbnum <= 3;
    Show(mdAddBtn, canAdd);
    Show(nedSwmd, canAdd);
    Show(nedQianmd, canAdd);
    if (!canAdd) return;
    nedSwmd->SetText(Need(LvnedSw[Dblv], PlayerManage::ShengwangGet()));
    // Indexed by the carts already owned, so the entry at Dbnum is the price of the next one.
    nedQianmd->SetText(Need(MdAddQian[Dbnum], Silver()));
}

void UIMaduiPanel::ShowNeeds() {
    // Money, reputation and silver can change while the other tab is open; OnTabsz catches up when
    // this one is shown.
    if (!shezhiMode || !shezhiMode->activeSelf()) return;
    ShowLvInfo();
    // Only the needs are redrawn here. The cart rows depend on the level and the cart count, which
    // these notices do not concern, so they are not rebuilt.
    ShowMdNeeds();
}

void UIMaduiPanel::OnItem(int32_t goid) {
    if (selling_) return;
    // Kept until the warehouse answers through AddGoodFromCangku, which has no other way to know
    // which cart was pressed.
    tempItemid = goid;
    if (UIManager::Instance) UIManager::Instance->OnCangkuPanel(cangkuType::madui);
}

void UIMaduiPanel::AddGoodFromCangku(std::shared_ptr<TableCangkuData> tck) {
    if (!tck || selling_) return;
    for (const auto& item : itemls) {
        // A good may ride on one cart only, since PlanSale compares each cart with the full stock
        // separately. The target cart is tested as well, so loading it again with the good it
        // already carries is refused too.
        if (item && item->tempGoodid == tck->goodid) {
            if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTips("该商品已经装载");
            return;
        }
    }
    // tempItemid dates from an earlier press, so it is checked against the present rows before
    // use.
    if (tempItemid < 0 || tempItemid >= static_cast<int32_t>(itemls.size()) || !itemls[tempItemid]) return;
    // The load and the reward are copied into the cart here, which is why a level upgrade has to
    // rebuild the carts.
    if (!itemls[tempItemid]->UpdateItem(tck, DbVal, LvjlSw[Dblv - 1], jsbuf)) return;
    // The video sale opens as soon as something is loaded; only the plain sale depends on the day
    // check below.
    Enable(sellAds, true);
    // An empty stamp row is stamped today and counts as today's sale.
    const bool open = PlayerManage::IsDayCanRun(CostData::KEY_Madui, 1);
    Enable(sellBtn, open);
    Show(tipIscan, !open);
}

void UIMaduiPanel::OnSellBtn() {
    StartCoroutine(IEGoodSell(1));
}

void UIMaduiPanel::OnSellAds() {
    // No sale starts here: the video is only requested, and OnSellAdsReturn begins the doubled
    // sale.
    if (selling_) return;
    // Asking locks nothing: a video closed early leaves the window as it was.
    if (AdsTaptap::Instance) AdsTaptap::Instance->ShowAds(AdsType::madui);
}

void UIMaduiPanel::OnSellAdsReturn() {
    StartCoroutine(IEGoodSell(2));
}

bool UIMaduiPanel::SettleSale(int32_t duble, bool video, MaduiRules::Sale& sale) {
    // Both sell paths pass through here, so a second start is turned away before it can book
    // anything.
    if (selling_) {
        Logger::LogWarn("> 马队：本次交易已经开始");
        return false;
    }
    std::vector<MaduiRules::Cart> carts;
    for (const auto& item : itemls) {
        if (!item) {
            // A missing row still takes a place as an empty cart. PlanSale skips it, and the
            // indexes in the sale keep matching itemls.
            carts.push_back({});
            continue;
        }
        carts.push_back(
            {item->tempGoodid, item->tempCount, MaduiRules::CartUnit(item->qianRan, item->goodprice)});
    }
    // Stock is asked for again at this point, so goods that left the warehouse after loading are
    // not sold.
    sale = MaduiRules::PlanSale(carts, UICangkuManage::GoodNum, Dblv, jsbuf, duble);
    if (sale.carts.empty()) {
        if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTips("请选择出售的货物");
        return false;
    }
    // The money could not take the takings: refuse before any goods leave.
    const int64_t money = int64_t{PlayerManage::GetPlayDb()->qian} + sale.paid;
    // Both tests are needed: with a negative balance the sum could fit while the takings alone did
    // not, and the takings are narrowed to 32 bits for the ledger below.
    if (sale.paid > std::numeric_limits<int32_t>::max() || money > std::numeric_limits<int32_t>::max()) {
        Logger::LogWarnFormat("> 马队：交易被拒绝，金钱无法计入 {0}", sale.paid);
        return false;
    }
    // A cart sells what the warehouse still holds: its count and money follow the stock.
    for (const MaduiRules::CartSale& cs : sale.carts) {
        UIMaduiItem& item = *itemls[cs.index];
        // A cart loaded with 10 of which only 6 are left drops to 6 here; under a load of 10 it
        // also loses its reputation mark.
        if (item.tempCount != cs.count) {
            item.tempCount = cs.count;
            item.QianAndCount();
        }
        // Kept without the doubling, because GoodSell multiplies by duble itself: a cart worth
        // 1207 pays 2414 in a video sale.
        item.tempQian = static_cast<int32_t>(cs.qian);
    }
    // Goods, money, reputation, ledger, day stamp and counters are booked in one action, so the
    // sale counts as made only when Apply reports success.
    const bool saved = PlayerAction::Apply([&] {
        for (const MaduiRules::CartSale& cs : sale.carts) itemls[cs.index]->GoodSell(duble);
        // PlanSale has already counted the full carts and the doubling: at level 2, two full carts
        // in a video sale earn 2 x 2 x 2 = 8. It is therefore added once, not per cart.
        if (sale.shengwang > 0) PlayerManage::ShengwangAdd(sale.shengwang);
        UIZhangmuManage::ZhangmuAdd("收货订单:", 1, static_cast<int32_t>(sale.paid), 1, ZhangmuType::madui);
        if (video) UIRenwuManage::RenwuIngAdd(RenwuId::maduiads, 1);
        PlayerManage::MaduiTimesave();
        UIChengjiuManage::IngAdd(ChengjiuId::madui, 1);
        BasedataManage::TJAdd(Tongji::madui, 1);
    });
    selling_ = saved;  // unsaved, nothing was sold: the window stays as it was
    return saved;
}

engine::Routine UIMaduiPanel::IEGoodSell(int32_t duble) {
    // Lives in the coroutine, so the figures remain available across the waits below.
    MaduiRules::Sale sale;
    // A refused or unsaved sale ends here with the buttons untouched, so the player can try again.
    if (!SettleSale(duble, duble > 1, sale)) co_return;
    // Sold and saved: the window only shows it now, and cannot be closed or sold again meanwhile.
    Enable(sellBtn, false);
    Enable(sellAds, false);
    Enable(closeBtn, false);
    for (const auto& item : itemls) {
        if (!item) continue;
        Enable(item->iconBtn, false);
        Enable(item->jianBtn, false);
        Enable(item->addBtn, false);
    }
    for (const MaduiRules::CartSale& cs : sale.carts) {
        // The loop pauses after each cart, so the row is checked again before it is used.
        if (cs.index < itemls.size() && itemls[cs.index]) itemls[cs.index]->ShowSold();
        // The carts are marked one after another; four of them take about 1.2 seconds before the
        // result box appears.
        co_await engine::WaitForSeconds(0.3f);
    }
    Box(logfmt::Format("此次交易获得{0}:\n金钱 {1}\n声望 +{2}",
                       duble > 1 ? UITools::FontColor("双倍奖励", "r") : "", sale.paid, sale.shengwang),
        "交易收益", "知道了");
    if (JianzhuManage::Instance) JianzhuManage::Instance->ShowMadui(false);
    // Closing comes last. selling_ is left set after a successful sale, because the window ends
    // with it.
    Window.Close(gameObject());
}

void UIMaduiPanel::OnLvupBtn() {
    if (selling_) return;  // the carts being shown sold are not rebuilt
    // Reputation is only a threshold: the action below takes money and leaves reputation alone.
    if (PlayerManage::ShengwangGet() < LvnedSw[Dblv]) {
        Box("升级所需的声望不足！", "", "确定");
        return;
    }
    const int32_t price = LvnedQian[Dblv];
    if (!PlayerManage::CanPay(price)) {
        Box("升级所需的金钱不足！", "", "确定");
        return;
    }
    if (Dblv > maxLv) return;
    auto row = GetTableJzdb();
    if (!PlayerAction::Apply([&] {
            PlayerManage::QianAdd(-price);
            // jzid adds up what has been spent on the caravan; a level counts with its plain
            // price.
            row->jzid = row->jzid + price;
            row->lv = Dblv + 1;  // from the level shown, also when the stored one was out of range
            row->SaveData();
        }))
        return;
    // The shown level changes only after a successful save and is taken from the row read back, so
    // a failed action leaves the window as it was.
    row = GetTableJzdb();
    Dblv = row->lv;
    Logger::Log("> Madui Lv:" + row->ToString());
    ShowLvInfo();
    ShowMdList();
    // Loaded carts still hold the old load and reward, so they are replaced by empty ones; the
    // goods were never taken out of the warehouse.
    ShowList();
    Box("每车满载奖励声望 +" + std::to_string(LvjlSw[Dblv - 1]), "升级成功", "知道了");
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_chengjiu");
}

void UIMaduiPanel::OnMdAddBtn() {
    if (selling_) return;
    // The same reputation threshold as for the next level; it is not spent here either.
    if (PlayerManage::ShengwangGet() < LvnedSw[Dblv]) {
        Box("升级所需的声望不足！", "", "确定");
        return;
    }
    if (Dbnum > 3) return;  // before the price table is read
    const int32_t price = MdAddQian[Dbnum];
    if (Silver() < price) {
        Box("升级所需的银两不足！", "", "确定");
        return;
    }
    // The count from before the purchase is kept for the row and the log line, since Dbnum is
    // replaced afterwards.
    const int32_t before = Dbnum;
    auto row = GetTableJzdb();
    if (!PlayerAction::Apply([&] {
            PlayerManage::YinziAdd(-price);
            // Silver enters the same running sum as the level prices at 1000 to 1, so a price of
            // 20 adds 20000.
            row->jzid = row->jzid + 1000 * price;
            // Despite its name this field holds the previous cart count after a purchase; only a
            // newly made row carries a date in it.
            row->jztime = std::to_string(before);
            row->num = before + 1;
            row->SaveData();
        }))
        return;
    row = GetTableJzdb();
    Logger::Log("> Madui Num save:" + row->ToString() + ",num" + std::to_string(before) +
                ",yinzi=" + std::to_string(price));
    Dbnum = row->num;
    // The level text also names the number of carts, so it is redrawn although the level is
    // unchanged.
    ShowLvInfo();
    ShowMdList();
    ShowList();
    Box("成功新增一辆货运马车，运输队伍越来越强大了！", "", "确定");
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_renwufin");
}

void UIMaduiPanel::OnCloseBtn() {
    // Once a sale is saved the window closes by itself at the end of IEGoodSell, so the button
    // must not close it earlier.
    if (selling_) return;
    Window.Close(gameObject());
}

std::shared_ptr<TableJianzhuData> UIMaduiPanel::GetTableJzdb() {
    // The row is returned as stored, without clamping; LoadData clamps what it copies.
    if (auto row = TableJianzhuList::GetItemById(CostData::JIANZHU_MaduiId)) return row;
    auto row = std::make_shared<TableJianzhuData>();
    row->id = CostData::JIANZHU_MaduiId;
    row->jzid = 0;
    row->jztime = std::to_string(PlayerManage::TimeYMDInt());
    row->lv = 1;
    row->num = 1;
    // The starting row, level 1 with one cart, is saved at once, so later calls find it instead of
    // making another.
    row->SaveData();
    return row;
}

void UIMaduiPanel::JueseVal() {
    // Only the panel's bonus changes here. Carts loaded later receive it, and SettleSale prices
    // all carts with it.
    jsbuf = UIJueseManage::ZbGetValue(static_cast<int32_t>(ZbType::maozi)) +
            UIJueseManage::ZbGetValue(static_cast<int32_t>(ZbType::wuqi));
}
