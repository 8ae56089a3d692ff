/*
 * Keeps the ledger and loan tables: books and settles lines, pays out a loan and takes its monthly
 * instalments. A new row gets the largest key plus one, which is why the largest loan key is taken
 * as the current loan. An instalment either takes money and books a settled line, or raises the
 * debt total and books an open one. Steps that belong together run inside PlayerAction::Apply or a
 * GameDBTransaction.
 */
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"

#include <limits>

#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameDBTransaction.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"

namespace {
// Paid and missed instalments are booked under the same text; the line's state tells them apart.
const std::string kInstalmentText = "借贷还款:";
}  // namespace

// ---- ledger ----

void UIZhangmuManage::ZhangmuAdd(const std::string& text, int32_t inout, int32_t qian, int32_t state,
                                 ZhangmuType type) {
    ZhangmuAddGetId(text, inout, qian, state, type);
}

int32_t UIZhangmuManage::ZhangmuAddGetId(const std::string& text, int32_t inout, int32_t qian, int32_t state,
                                         ZhangmuType type) {
    const int32_t key = GetZhangmuLastId() + 1;
    // A new line reaches the save once, whole: never as an empty row that a kill could leave behind.
    TableZhangmuList::GetOrCreate(key, [&](TableZhangmuData& line) {
        line.id = key;
        line.timeset = GameManage::TimeShicheng();
        line.cont = text;
        line.type = static_cast<int32_t>(type);
        line.qian = qian;
        line.inout = inout;
        line.state = state;
    });
    return key;
}

void UIZhangmuManage::ZhangmuAddFz(const std::string& text, int32_t qian, ZhangmuType type) {
    ZhangmuAdd(text, 0, qian, 0, type);
}

void UIZhangmuManage::ZhangmuPay(int32_t key) {
    auto line = TableZhangmuList::GetItemById(key);
    if (!line) return;
    line->state = 1;
    line->SaveData();
}

int32_t UIZhangmuManage::GetZhangmuLastId() {
    // An empty table counts as 0, so the first line gets key 1.
    return TableZhangmuList::MaxKey().value_or(0);
}

std::shared_ptr<TableZhangmuData> UIZhangmuManage::GetZmDb(int32_t key) {
    // Creates the row when the key is absent, so this cannot be used to test whether a line
    // exists; ZhangmuPay looks up with GetItemById for that reason.
    return TableZhangmuList::GetOrCreate(key, [key](TableZhangmuData& line) { line.id = key; });
}

// ---- loans ----

void UIZhangmuManage::DaikuanAdd(int32_t face, int32_t interest, int32_t months) {
    // The interest is held back at payout: 6000 at 10 percent gives 90 * 6000 / 100 = 5400. The
    // product is taken in 64 bits because a large face value times 100 would not fit in 32.
    const int64_t payout = (100 - static_cast<int64_t>(interest)) * face / 100;
    // Money that could not take the payout would leave a loan that was never paid out.
    if (payout < 0 || PlayerManage::GetPlayDb()->qian + payout > std::numeric_limits<int32_t>::max()) return;
    const auto paid = static_cast<int32_t>(payout);
    PlayerAction::Apply([&] {  // the loan, its payout and its line commit together
        auto loan = GetDkDb(LastDBid() + 1);
        // The row keeps the full face value, 6000 in the example, while the player receives 5400
        // and the ledger line shows 5400.
        loan->qian = face;
        loan->lixi = interest;
        loan->mnum = months;
        loan->SaveData();
        PlayerManage::QianAdd(paid);
        UIChengjiuManage::IngAdd(ChengjiuId::daikuan, 1);
        ZhangmuAdd("小额借贷:", 1, paid, 1, ZhangmuType::daikuan);
        // Held with the loan: a loan the save refused is not announced.
        ChangeNotes::Publish(TipAsked{"成功获得 " + UITools::FontColor(paid, "r") + "铜钱的贷款"});
    });
}

int32_t UIZhangmuManage::LastDBid() {
    return TableDaikuanList::MaxKey().value_or(0);
}

std::shared_ptr<TableDaikuanData> UIZhangmuManage::GetDkDb(int32_t key) {
    return TableDaikuanList::GetOrCreate(key, [key](TableDaikuanData& loan) {
        loan.id = key;
        loan.mqian = 0;
        loan.paystate = 0;
        loan.finish = 0;
    });
}

void UIZhangmuManage::DaikuanMonjs() {
    // Without a loan there is nothing to charge, so no transaction is opened.
    if (TableDaikuanList::_dataDic.empty()) return;
    GameDBTransaction tx;
    for (const auto& loan : TableDaikuanList::GetAllItems()) {
        if (loan->finish != 0) continue;
        // The money is read again for each loan, because an instalment taken for the one before
        // has lowered it.
        if (PlayerManage::GetPlayDb()->qian < dkMonQian) {
            // A missed instalment is a debt line; the loan runs a month longer.
            ZhangmuAddFz(kInstalmentText, dkMonQian, ZhangmuType::daikuan);
            // ZhangmuAddFz books the line but leaves the debt total alone, so the total is raised
            // here by the same amount.
            PlayerManage::QianFzAdd(dkMonQian);
            PlayerManage::ShengwangAdd(-2);
            continue;
        }
        PlayerManage::QianAdd(-dkMonQian);
        loan->mqian = loan->mqian + dkMonQian;
        loan->paystate = loan->paystate + 1;
        loan->SaveData();
        ZhangmuAdd(kInstalmentText, 0, dkMonQian, 1, ZhangmuType::daikuan);
        // paystate counts instalments paid, not months passed. With mnum 60, the sixtieth payment
        // brings mqian to 6000 and closes the loan.
        if (loan->paystate >= loan->mnum) {
            loan->finish = 1;
            loan->SaveData();
        }
    }
}

bool UIZhangmuManage::IsDaikuaning() {
    // Looks at all loans, not just the newest: one open row is enough.
    for (const auto& [key, loan] : TableDaikuanList::_dataDic)
        if (loan->finish == 0) return true;
    return false;
}

int32_t UIZhangmuManage::DaikuanHuanNum() {
    auto loan = GetDkingDb();
    // Worked out from the money repaid: an mqian of 500 gives 500 / 100 = 5.
    return loan ? loan->mqian / dkMonQian : 0;
}

std::shared_ptr<TableDaikuanData> UIZhangmuManage::GetDkingDb() {
    auto key = TableDaikuanList::MaxKey();
    // The newest loan is returned whether it is finished or not, so a caller that needs an open
    // one must also test finish.
    return key ? TableDaikuanList::GetItemById(*key) : nullptr;
}

void UIZhangmuManage::DaikuanHuan() {
    auto loan = GetDkingDb();
    if (!loan) return;
    // Marks the row and moves no money. The payment and its ledger line are the caller's part,
    // done in the same Apply as this call.
    loan->finish = 1;
    loan->qian = dkQian;
    loan->SaveData();
}

void UIZhangmuManage::ClearDataAll() {
    // One transaction spans both tables, so the ledger and the loans are cleared together.
    GameDBTransaction tx;
    for (const auto& line : TableZhangmuList::GetAllItems()) line->DeleteData();
    for (const auto& loan : TableDaikuanList::GetAllItems()) loan->DeleteData();
}
