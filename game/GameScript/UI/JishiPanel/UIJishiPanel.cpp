/*
 * Lists the goods that can be sold, one row each, and books the sale when a row reports a press.
 * Opening runs Init, which reads the equipment bonus, builds the rows and then loads the tax cut
 * with the tip text. A press arrives in OnItemClick, which checks stock and money, applies the
 * whole sale in one PlayerAction and then shows the result and refreshes the rows. The rows were
 * priced with jsbuf, while jzxl matters only when a sale is booked.
 */
#include "GameScript/UI/JishiPanel/UIJishiPanel.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/JishiPanel/UIJishiItem.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "engine/core/Transform.h"
#include "logger/Format.h"

// The bare "temp/..." paths are the children that UIJishiItem::Init looks up in each copied row,
// so a rename in the template has to be made in both places.
const UIWindow UIJishiPanel::Window = UIWindow::Declare<UIJishiPanel>(
    "UIJishiPanel", {.asset = "UIJishiPanel",
                     .layer = UILayer::Main,
                     .close = UIClose::Destroys,
                     .paths = {{"bg/closeBtn", &UIJishiPanel::closeBtn},
                               {"tips", &UIJishiPanel::tips},
                               {"Scroll View/Viewport/Content", &UIJishiPanel::Content},
                               {"temp", &UIJishiPanel::temp},
                               "temp/icon",
                               "temp/title",
                               "temp/desc",
                               "temp/numLab",
                               "temp/gobtn",
                               "temp/gobtn/Text",
                               "temp/btnadd",
                               "temp/btnjian"},
                     .operations = {UIWindow::Op("PanelOpen", &UIJishiPanel::PanelOpen)}});

namespace {

// Below this many goods a row cannot trade, and the amount moves in steps of it.
constexpr int32_t kStep = 5;

// Fodder and equipment are not for sale here, nor what the warehouse does not hold.
bool OnSale(int32_t id) {
    // Equipment ids carry their slot in front of the last four digits and so start at 10000, hence
    // the upper bound.
    return id != 1100 && id <= 9999 && UICangkuManage::GoodNum(id) > 0;
}

}  // namespace

void UIJishiPanel::PanelOpen() {
    gameObject()->SetActive(true);
    Init();
}

void UIJishiPanel::Awake() {
    Window.Bind(this);
    if (closeBtn) closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
}

// The order matters: jsbuf has to be set before ShowList prices the rows with it and before
// LoadTip prints it.
void UIJishiPanel::Init() {
    temp->SetActive(false);
    jsbuf = UIJueseManage::ZbGetValue(ZbType::yifu) + UIJueseManage::ZbGetValue(ZbType::yupei);
    ShowList();
    if (SoundManager::Instance) SoundManager::Instance->PlaySceneSound("jz_jishi");
    LoadTip();
}

void UIJishiPanel::ShowList() {
    ClearRows(Content);
    for (const auto& good : BaseGoodsList::GetAllItems()) {
        const int32_t id = good->id;
        if (!OnSale(id)) continue;
        auto* item = CopyRow(temp, Content, "item" + std::to_string(id))->AddComponent<UIJishiItem>();
        item->Init(*good, jsbuf);
        item->SetEventItem([this](int32_t gid, int32_t num, int32_t pre) { OnItemClick(gid, num, pre); });
    }
}

// Works in two passes: the first drops sold-out rows and collects the rest, the second walks the
// configured goods in the order ShowList uses and refills the rows. Any mismatch falls back to
// ShowList.
void UIJishiPanel::RefreshList() {
    // A sale changes one count; rebuilding every row for it made and threw away whole objects.
    std::vector<UIJishiItem*> rows;
    for (int i = 0; i < Content->childCount(); ++i) {
        engine::GameObject* go = Content->GetChild(i);
        // A row destroyed earlier can still be among the children, and counting it would upset the
        // comparison below.
        if (go->IsBeingDestroyed()) continue;
        auto* item = go->GetComponent<UIJishiItem>();
        if (!item) return ShowList();
        if (UICangkuManage::GoodNum(item->setid) <= 0) {
            engine::Object::Destroy(go);
            continue;
        }
        rows.push_back(item);
    }
    size_t next = 0;
    for (const auto& good : BaseGoodsList::GetAllItems()) {
        if (!OnSale(good->id)) continue;
        // Rows and goods must pair up one to one: with rows 1111 and 1131 and goods 1111, 1121 and
        // 1131 on sale, the second row does not match 1121 and the list is rebuilt.
        if (next == rows.size() || rows[next]->setid != good->id) return ShowList();
        rows[next++]->Refresh(*good, jsbuf);
    }
    // Rows left over belong to goods that are no longer on sale.
    if (next != rows.size()) ShowList();
}

// Also loads jzxl, which OnItemClick later uses for the tax, so it has to run before the first
// sale.
void UIJishiPanel::LoadTip() {
    jzxl = PlayerManage::GdPaifang();
    std::string text = "提示：角色装备可以提高集市交易价格，当前涨幅为↑" + std::to_string(jsbuf) + "%\n";
    if (jzxl <= 0) {
        text += "多修建【牌坊】可以降低交易税收。";
    } else {
        text += logfmt::Format("当前交易税收已降低{0}%", UITools::FontColor(jzxl, "r"));
    }
    tips->SetText(text);
}

void UIJishiPanel::OnItemClick(int32_t id, int32_t num, int32_t pre) {
    // A row filled before the stock fell (a stale list) must not sell goods that are gone.
    if (num < kStep || UICangkuManage::GoodNum(id) < num) {
        Logger::LogFormat("> 集市：库存不足，列表已刷新 {0} {1}", id, num);
        ShowList();
        return;
    }
    const Sale sale = SaleOf(num, pre, jzxl);
    // The money could not take the profit: refuse before any goods leave.
    const int64_t money = static_cast<int64_t>(PlayerManage::GetPlayDb()->qian) + sale.profit;
    // The profit can be negative when tax and fee exceed the takings, so both ends are checked.
    // With a balance that is not negative, this also makes the narrowing to 32 bits below
    // lossless.
    if (money < 0 || money > std::numeric_limits<int32_t>::max()) {
        Logger::LogWarnFormat("> 集市：交易被拒绝，金钱无法计入 {0} {1} {2}", id, num, sale.profit);
        return;
    }
    const auto profit32 = static_cast<int32_t>(sale.profit);
    // Goods, money, task progress, ledger entry, achievement and statistics belong to one sale and
    // are changed inside one action. If it reports failure, the list is rebuilt from the stock and
    // no receipt is shown.
    if (!PlayerAction::Apply([&] {
            UICangkuManage::GoodAdd(id, -num, false);
            PlayerManage::QianAdd(profit32);
            UIRenwuManage::RenwuIngAdd(RenwuId::jishi, 1);
            UIZhangmuManage::ZhangmuAdd(
                "集市:" + UICangkuManage::GoodName(id) + " " + std::to_string(num) + "个", 1, profit32, 1,
                ZhangmuType::jishi);
            UIChengjiuManage::IngAdd(ChengjiuId::jishi, 1);
            BasedataManage::TJAdd(Tongji::jishi, 1);
        })) {
        Logger::LogError("> 集市：交易未能保存");
        ShowList();
        return;
    }
    if (UIAlertPanel::Instance)
        UIAlertPanel::Instance->ShowTipsBtn(
            logfmt::Format("交易金额：{0}\n税收：{1}\n消耗：{2}\n利润：{3}\n角色装备加成：{4}", sale.gross,
                           sale.tax, CostData::JISHI_xiaohao, profit32, "↑" + std::to_string(jsbuf) + "%"),
            "交易提示", "确定");
    RefreshList();
}

// The tax is a tenth of the takings, lowered by jzxl percent and rounded down. For 5 goods at 33
// with a cut of 10 the takings are 165, the tax is 0.09 * 33 * 5 = 14.85, so 14, and the profit is
// 151 less the fee.
UIJishiPanel::Sale UIJishiPanel::SaleOf(int32_t num, int32_t pre, int32_t jzxl) {
    Sale sale;
    sale.gross = static_cast<int64_t>(num) * pre;
    // Single precision, multiplied in this order: the game's own rounding of the tax.
    float taxf = static_cast<float>(100 - jzxl) * 0.001f;
    taxf *= static_cast<float>(pre);
    taxf *= static_cast<float>(num);
    sale.tax = static_cast<int64_t>(std::floor(taxf));
    sale.profit = sale.gross - sale.tax - CostData::JISHI_xiaohao;
    return sale;
}

void UIJishiPanel::OnCloseBtn() {
    Window.Close(gameObject());
}
