/*
 * Keeps counters, production figures and stamps in numbered rows, each with an integer and a text.
 * Access by id goes through GetBdData, which creates and saves a missing row, so callers need no
 * null check. EveryDayGoodNum raises a good's daily and total rows together. On a later day
 * EveryDayBonusList turns the daily count into a bonus, zeroes it and dates the row again, and
 * EveryDayRest publishes the resulting list. The recharge flag is kept apart, in PlayerPrefs.
 */
#include "GameScript/UI/BasedataManage.h"

#include <algorithm>
#include <limits>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UserinfoManage.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Parse.h"
#include "logger/Logger.h"

namespace {
// Both ends are excluded: good 12 has daily row 10012 and total row 20012. A good id must stay
// between 1 and 9999, or its daily row would leave this range.
bool IsDailyRow(int32_t id) {
    return id > BasedataManage::BKEY_shenchan && id < BasedataManage::BKEY_shenchanAll;
}
bool IsTotalRow(int32_t id) {
    return id > BasedataManage::BKEY_shenchanAll && id < 30000;
}
std::string CzdanKey() {
    // The UserquGet value is part of the key, so each such value has its own flag.
    return BasedataManage::UKEY_CZDAN + std::to_string(UserinfoManage::UserquGet());
}
}  // namespace

std::shared_ptr<TableBasedataData> BasedataManage::GetBdData(int32_t id) {
    if (auto row = TableBasedataList::GetItemById(id)) return row;
    auto row = std::make_shared<TableBasedataData>();
    row->ID = id;
    row->intval = 0;
    row->strval = "";
    if (id == BKEY_Timesave) {
        row->intval = static_cast<int32_t>(GameManage::GetTimeNow());
    } else if (id == PlayerManage::BKEY_beibao) {
        row->intval = 5;
    } else if (id == PlayerManage::BKEY_yinzi) {
        row->intval = 10;
    } else if (IsDailyRow(id) || IsTotalRow(id)) {
        // A new production row starts with today's date. An empty text would make
        // EveryDayBonusList skip the row on later days and never reset it.
        row->strval = GameManage::GetTodayTure();
    }
    // Saved at once, so even a plain read such as TJNum can write a row.
    row->SaveData();
    return row;
}

void BasedataManage::TJAdd(Tongji _tj, int32_t add) {
    auto row = GetBdData(static_cast<int32_t>(_tj));
    // Saturates at the 32-bit range, as progress does: a counter never wraps.
    const int64_t sum = int64_t{row->intval} + add;
    row->intval = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    row->SaveData();
}

int32_t BasedataManage::TJNum(Tongji _tj) {
    return GetBdData(static_cast<int32_t>(_tj))->intval;
}

void BasedataManage::TjRest(Tongji tid) {
    auto row = GetBdData(static_cast<int32_t>(tid));
    row->intval = 0;
    row->SaveData();
}

std::string BasedataManage::TJstrAll() {
    // Reported as 0 while no ShengchanManage exists.
    const int32_t changye =
        ShengchanManage::Instance != nullptr ? ShengchanManage::Instance->GetChangyeNum() : 0;
    // Values are 64-bit so that the sum of the two czsum counters cannot overflow. Play time is
    // divided by 60 and rounded down: 150 gives 2.
    const std::pair<const char*, int64_t> pairs[] = {
        {"v", 101},
        {"dl", TJNum(Tongji::loginnum)},
        {"czsum", static_cast<int64_t>(TJNum(Tongji::czsum)) + TJNum(Tongji::czShouchong)},
        {"cznum", TJNum(Tongji::cznum)},
        {"pt", TJNum(Tongji::playtime) / 60},
        {"fz", PlayerManage::Fangzi},
        {"td", PlayerManage::Tiandi},
        {"ck", PlayerManage::Cangku},
        {"cy", changye},
        {"js", TJNum(Tongji::jishi)},
        {"md", TJNum(Tongji::madui)},
        {"mt", TJNum(Tongji::matou)},
        {"mtf", TJNum(Tongji::matoufin)},
        {"rw", TJNum(Tongji::renwufin)},
        {"tre", TJNum(Tongji::tree)},
    };
    std::string out;
    // The text looks like "v,101;dl,3;", with a semicolon after the last pair too.
    for (const auto& [key, value] : pairs) out += std::string(key) + "," + std::to_string(value) + ";";
    return out;
}

void BasedataManage::EveryDayGoodNum(int32_t godid, int32_t num) {
    for (int32_t base : {BKEY_shenchan, BKEY_shenchanAll}) {
        auto row = GetBdData(base + godid);
        row->intval = row->intval + num;
        row->SaveData();
    }
}

std::vector<std::shared_ptr<TableBasedataData>> BasedataManage::GetEverydayList() {
    std::vector<std::shared_ptr<TableBasedataData>> out;
    if (ShengchanManage::Instance == nullptr) return out;
    for (const auto& row : TableBasedataList::GetAllItems()) {
        const int32_t id = row->ID;
        // Subtracting the base gives back the good id, so row 10012 asks about good 12. The row is
        // listed from a count of ChanyeNum, 5, upwards.
        if (IsDailyRow(id) && ShengchanManage::Instance->SctypeNumFromGoodid(id - BKEY_shenchan) >= ChanyeNum)
            out.push_back(row);
    }
    return out;
}

std::string BasedataManage::EveryDayBonusList() {
    // The pagoda's row is read from the save, so the bonus does not wait for the town to be drawn.
    int32_t factor = JianzhuManage::Jianzhu_Other(CostData::TKEY_Ta);
    // The factor is a percentage. With 0 replaced by 1, a count of 1000 still earns 10.
    if (factor == 0) factor = 1;
    // Free storage plus 100 of slack: a capacity of 500 with 450 stored gives 150.
    int64_t room = static_cast<int64_t>(PlayerManage::Cangku) - UICangkuManage::CangkuNum() + 100;
    const std::string todayText = GameManage::GetTodayTure();
    const int32_t today = GameManage::GetTodayTureInt();
    std::string list;
    for (const auto& row : TableBasedataList::GetAllItems()) {
        const int32_t id = row->ID;
        const std::string date = row->strval;
        if (!IsDailyRow(id) || date.empty()) continue;
        const auto parsed = engine::TryParseInt<int64_t>(date);
        if (!parsed) {
            // A damaged date counts as stale: the day's count is reset and the date written again below.
            Logger::LogWarn(logfmt::Format("> {0} key {1}: damaged date \"{2}\" counts as stale",
                                           TableBasedataData::_tableName, id, date));
        }
        const int64_t day = parsed.value_or(0);
        // Rows dated today or later are left alone, so a second call on the same day adds nothing
        // for a row already reset.
        if (day >= today) continue;
        const int32_t count = row->intval;
        if (count >= 10) {
            // Multiplied in 64 bits before the division, which rounds down. A count of 250 at
            // factor 20 gives 50, while 30 at factor 3 gives 0 and is not listed.
            const int64_t bonus = static_cast<int64_t>(count) * factor / 100;
            // A bonus that does not fit is dropped whole, not cut. With room for 150, a bonus of
            // 100 leaves 50; a following 60 is skipped, but a later 20 still fits.
            if (bonus > 0 && bonus < room) {
                list += std::to_string(id - BKEY_shenchan) + "," + std::to_string(bonus) + ";";
                room -= bonus;
            }
        }
        // The reset happens for every stale row that gets here, whether or not it earned a bonus.
        row->intval = 0;
        row->strval = todayText;
        row->SaveData();
    }
    return list;
}

void BasedataManage::EveryDayRest() {
    const std::string list = EveryDayBonusList();
    // By now the stale rows are reset and saved, so calling again would not rebuild the same list.
    // It has to be handed on here.
    if (list.empty()) return;
    ChangeNotes::Publish(IconDlgAsked{"报恩塔额外增加产量列表\n升级报恩塔等级，可以获得更高的产量增收！",
                                      list, UITools::FontColor("产量增收", "r"), "收下"});
}

void BasedataManage::SysTimesave() {
    auto row = GetBdData(BKEY_Timesave);
    row->intval = static_cast<int32_t>(GameManage::GetTimeNow());
    row->SaveData();
}

bool BasedataManage::IsTimeZb() {
    // True when the saved stamp is more than 100 ahead of the current time, as after the clock was
    // set back. A stamp of 1000 is true at 850 and false at 900. A missing row is created with the
    // current time and gives false.
    return GetBdData(BKEY_Timesave)->intval - GameManage::GetTimeNow() > 100;
}

bool BasedataManage::ShoucState() {
    // True until something has been counted under czShouchong.
    return TJNum(Tongji::czShouchong) <= 0;
}

void BasedataManage::CzdanStateSave(int32_t val) {
    engine::PlayerPrefs::SetInt(CzdanKey(), val);
}

bool BasedataManage::CzdanIs() {
    // Only the value 1 counts as set. A key that was never saved reads as 0 and gives false.
    return engine::PlayerPrefs::GetInt(CzdanKey(), 0) == 1;
}
