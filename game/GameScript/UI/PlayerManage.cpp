/*
 * Keeps the player's money, debt, reputation, silver, house and time stamps in save rows and
 * mirrors many of them in static fields for quick reading. InitData fills the fields from the
 * rows, so it has to run before code that relies on them. A money-like change reads the row, saves
 * the new value, copies it to the field and then publishes old and new value. Time stamps are text
 * rows picked by number: GetTimesave makes or repairs them, and the day, month and year checks
 * compare them with the game calendar or the real date.
 */
#include "GameScript/UI/PlayerManage.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "GameEngine/ChangeNotes.h"
#include "Common/DataBase/GameData/TableGuide/TableGuideList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "ConstSystem/CostData.h"
#include "GameEngine/GameDBTransaction.h"
#include "GameEngine/GameManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "GameScript/UserinfoManage.h"
#include "logger/Logger.h"
#include "engine/core/Parse.h"

namespace {

constexpr int32_t kGuideRow = 999;

// Stops at the ends of the range instead of wrapping: 3000000000 becomes 2147483647.
int32_t ClampInt(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The values of a new game. The start time is the moment of creation, and the game calendar counts
// from it. The reputation is text made of a sign and an amount, which ShengwangGet reads as 100.
void FillPlayDefaults(TablePlayData& row) {
    row.id = 1;
    row.shijian = static_cast<int32_t>(GameManage::GetTimeNow());
    row.qian = 10000;
    row.shengwang = "+,100";
    row.fangzi = 1;
    row.cangku = 40;
    row.nongtian = 1;
    row.nongfu = 0;
}

// An unknown building gives 0, so it adds nothing to a bonus.
int32_t BuildingOther(int32_t id) {
    auto b = BaseJianzhuList::GetItemById(id);
    return b ? static_cast<int32_t>(b->other) : 0;
}

// Writes a stamp. A damaged row is simply overwritten; a missing one is made first, as it always was.
void SetStamp(int32_t id, const std::string& value) {
    auto row = TableTimesaveList::GetItemById(id);
    // Making the row through GetTimesave also sets its number and state and, for the day and month
    // rows, creates the data that belongs to them.
    if (!row) row = PlayerManage::GetTimesave(id);
    row->timevalue = value;
    row->SaveData();
}

// The number in a stamp row; GetTimesave has replaced a damaged text, so only an empty one gives 0.
int64_t StampValue(int32_t id) {
    return engine::ParseIntOr<int64_t>(std::string(PlayerManage::GetTimesave(id)->timevalue), 0);
}

int32_t StampInt(int32_t id) {
    return ClampInt(StampValue(id));
}

}  // namespace

// ---- loading and creation ----

std::shared_ptr<TablePlayData> PlayerManage::GetPlayDb() {
    return TablePlayList::GetOrCreate(1, [](TablePlayData& row) { FillPlayDefaults(row); });
}

std::shared_ptr<TableBasedataData> PlayerManage::GetBasedataData(int32_t id) {
    return TableBasedataList::GetOrCreate(id, [id](TableBasedataData& row) {
        row.ID = id;
        // The backpack row starts at 5, the silver row at 10, any other row at 0.
        row.intval = id == BKEY_beibao ? 5 : id == BKEY_yinzi ? 10 : 0;
        row.strval = "";
    });
}

namespace {

// Rows 1 to 9 hold a number as text; rows 1, 6 and 8 may also be empty (nothing stamped yet).
bool IsNumberStamp(int32_t id) {
    return id >= CostData::KEY_Guaji && id <= CostData::KEY_PaihangUpTime;
}

bool StampTextIsSound(int32_t id, const std::string& text) {
    // Rows outside the number range count as sound whatever they hold.
    if (!IsNumberStamp(id)) return true;
    if (text.empty())
        return id == CostData::KEY_Guaji || id == CostData::KEY_Drop || id == CostData::KEY_Madui;
    // Unix seconds in rows 1 and 9; game dates, years and real dates in the others.
    if (id == CostData::KEY_Guaji || id == CostData::KEY_PaihangUpTime)
        return engine::TryParseInt<int64_t>(text).has_value();
    // A date such as 10010203 fits 32 bits; a number too large for that counts as damaged.
    return engine::TryParseInt<int32_t>(text).has_value();
}

// What a row holds when it is made; a damaged row is made again the same way.
void FillTimesaveDefault(TableTimesaveData& row, int32_t val, bool damaged) {
    switch (val) {
        case CostData::KEY_Guaji:
        case CostData::KEY_PaihangUpTime:
            row.timevalue = std::to_string(GameManage::GetTimeNow());
            break;
        case CostData::KEY_Yearjs:
            // A new game starts in year 1; a damaged year counts as this one, so that the years already
            // charged are not charged again.
            row.timevalue = damaged ? std::to_string(PlayerManage::TimeYearInt()) : "1";
            break;
        case CostData::KEY_DayTrue:
            // The data is made together with its stamp, so RenwuDayUpdate does not make it a
            // second time on the same day.
            UIRenwuManage::CreatData();
            row.timevalue = GameManage::GetTodayTure();
            break;
        case CostData::KEY_Qdmonth:
            UIQdmonthManage::CreaterData();
            row.timevalue = GameManage::GetTodayTure();
            break;
        // The remaining rows start with the current game date, so waits measured from them begin
        // when the row is made.
        default:
            row.timevalue = std::to_string(PlayerManage::TimeYMDInt());
            break;
    }
}

}  // namespace

// A sound row comes back as it is. A damaged one gets a new text but keeps its state, and a
// missing one is made with state 0. Merely asking for a stamp can therefore write to the save.
std::shared_ptr<TableTimesaveData> PlayerManage::GetTimesave(int32_t val) {
    if (auto row = TableTimesaveList::GetItemById(val)) {
        // Copied before the repair, so that the warning can still show the damaged text.
        const std::string text = row->timevalue;
        if (StampTextIsSound(val, text)) return row;
        // A row that failed to decode (or was damaged otherwise) would stop every reader of it for good;
        // it counts as a new row with its default and is written again at once.
        FillTimesaveDefault(*row, val, true);
        Logger::LogWarn(logfmt::Format("> {0} key {1}: damaged value \"{2}\" replaced by its default {3}",
                                       TableTimesaveData::_tableName, val, text,
                                       std::string(row->timevalue)));
        row->SaveData();
        return row;
    }
    return TableTimesaveList::GetOrCreate(val, [val](TableTimesaveData& row) {
        row.id = val;
        row.state = 0;
        FillTimesaveDefault(row, val, false);
    });
}

std::shared_ptr<TableGuideData> PlayerManage::GuideCreat() {
    return TableGuideList::GetOrCreate(kGuideRow, [](TableGuideData& row) {
        row.id = kGuideRow;
        row.state = 0;
    });
}

void PlayerManage::InitData() {
    auto play = GetPlayDb();
    // This must come first: stamp rows made or repaired further down take their default dates from
    // the calendar, which counts from this field.
    GametimeStar = play->shijian;
    Qian = play->qian;
    QianFz = play->qianfz;
    Fangzi = play->fangzi;
    // The row is lowered too, so that the save and the field agree.
    if (play->cangku > CostData::CANGKU_MAX) {
        play->cangku = CostData::CANGKU_MAX;
        play->SaveData();
    }
    Cangku = play->cangku;
    Nongfu = play->nongfu;
    ShengwangGet();
    Yinzi = GetBasedataData(BKEY_yinzi)->intval;
    Beibao = GetBasedataData(BKEY_beibao)->intval;
    TiandiUpdate();
    // Runs after Nongfu was taken from the play row, so the number of worker rows has the last
    // word.
    LaoliUpdate();
    MonjsYMD = StampInt(CostData::KEY_Monjs);
    YearJs = StampInt(CostData::KEY_Yearjs);
    QdmonNum = StampInt(CostData::KEY_Qdmonth);
    // An empty text means nothing has been stamped yet. The field then keeps its value, where
    // StampInt would turn it into 0.
    if (!std::string(GetTimesave(CostData::KEY_Madui)->timevalue).empty())
        TimeMadui = StampInt(CostData::KEY_Madui);
    if (!std::string(GetTimesave(CostData::KEY_Drop)->timevalue).empty())
        TimeDrop = StampInt(CostData::KEY_Drop);
    // House levels are buildings from 1000 upwards: fangzi 3 reads building 1003. Without such a
    // building GuajiTimeMax stays as it is.
    if (auto house = BaseJianzhuList::GetItemById(1000 + play->fangzi)) GuajiTimeMax = house->guaji;
    IsCangkuTimeLoad();
    // State 1 is what GuideFinshAll writes. A new row has 0, so a new game starts with the guide
    // on.
    GuideIs = GuideCreat()->state != 1;
    Logger::Log("> 初始化 PlayerManage 参数");
}

// An exception ends here with a log entry; the values that InitData had not reached by then keep
// their former contents.
void PlayerManage::OnSaveReloaded() {
    try {
        InitData();
    } catch (const std::exception& ex) {
        Logger::LogError("> player values not refreshed after the save was reloaded", ex);
    }
}

void PlayerManage::IsCangkuTimeLoad() {
    // Recomputed at every load, so porters sell at most once per market day.
    IsCangkuTime = false;
    if (!GameManage::IsTimeGanji()) return;
    // Both dates are numbers made of year, month and day. Within a month, a stamp of the 5th gives
    // false on the 7th and true on the 8th.
    IsCangkuTime = TimeYMDInt() - StampInt(CostData::KEY_Cangku) > 2;
}

void PlayerManage::StartGameDb() {
    GameDBTransaction tx;
    Logger::Log("> 初始化数据");
    UIChengjiuManage::CreatData();
    ShengchanManage::CreatShengchanData();
    UserinfoManage::NanduSet(2);
    // Repeats the 10000 that FillPlayDefaults puts into the play row; the two amounts have to be
    // changed together.
    UIZhangmuManage::ZhangmuAdd("启动资金", 1, 10000, 1, ZhangmuType::other);
}

void PlayerManage::RestPlayDb() {
    // Built from a fresh object, so fields that FillPlayDefaults does not set get the type's own
    // defaults and not the values of the ended game.
    auto row = std::make_shared<TablePlayData>();
    FillPlayDefaults(*row);
    row->SaveData();
    // Deleted stamps are made again with their defaults when GetTimesave is next asked for them.
    // The static fields are not touched here; that takes InitData.
    for (const auto& ts : TableTimesaveList::GetAllItems()) ts->DeleteData();
    GuideClear();
}

void PlayerManage::GuideClear() {
    for (const auto& g : TableGuideList::GetAllItems()) g->DeleteData();
}

void PlayerManage::GuideFinshAll() {
    auto row = GuideCreat();
    row->state = 1;
    // The row is saved and GuideIs cleared before GuideFinished goes out, so its listeners already
    // find the guide ended.
    row->SaveData();
    ChangeNotes::Publish(TipAsked{"完成新手引导"});
    GuideIs = false;
    ChangeNotes::Publish(GuideFinished{});
}

// ---- value changes ----

bool PlayerManage::CanPay(int64_t cost) {
    return cost >= 0 && cost <= std::numeric_limits<int32_t>::max() && GetPlayDb()->qian >= cost;
}

// The counterpart for gains: with 2147483000 in hand, 647 more fits and 648 does not.
bool PlayerManage::CanTake(int64_t amount) {
    return amount >= 0 && amount <= std::numeric_limits<int32_t>::max() &&
           static_cast<int64_t>(GetPlayDb()->qian) + amount <= std::numeric_limits<int32_t>::max();
}

void PlayerManage::QianAdd(int32_t val) {
    auto row = GetPlayDb();
    const int32_t oldVal = row->qian;
    const int64_t sum = static_cast<int64_t>(oldVal) + val;
    // The change is dropped as a whole: nothing is saved, counted or published, and the caller is
    // not told. CanPay and CanTake answer beforehand.
    if (sum < 0 || sum > std::numeric_limits<int32_t>::max()) return;  // an overflow would wrap below 0
    const int32_t newVal = static_cast<int32_t>(sum);
    row->qian = newVal;
    row->SaveData();
    Qian = newVal;
    // A gain raises qianNum by one and qianSum by the amount, while spending raises qianOut by
    // one, whatever the sum.
    if (val >= 1) {
        UIChengjiuManage::IngAdd(ChengjiuId::qianNum, 1);
        UIChengjiuManage::IngAdd(ChengjiuId::qianSum, val);
    } else {
        UIChengjiuManage::IngAdd(ChengjiuId::qianOut, 1);
    }
    // Published last, when the row, the field and the achievements already hold the new state.
    ChangeNotes::Publish(MoneyChanged{{oldVal, newVal}});
}

void PlayerManage::QianFzAdd(int32_t val) {
    auto row = GetPlayDb();
    const int32_t oldVal = row->qianfz;
    // Debt is limited where QianAdd would refuse: paying 500 on a debt of 300 leaves 0. The sum is
    // formed in 64 bits, so it cannot overflow before it is limited.
    const int32_t newVal = ClampInt(std::max<int64_t>(0, static_cast<int64_t>(oldVal) + val));
    row->qianfz = newVal;
    row->SaveData();
    QianFz = newVal;
    ChangeNotes::Publish(DebtChanged{{oldVal, newVal}});
}

void PlayerManage::ShengwangAdd(int32_t val) {
    // Read through ShengwangGet because the row may hold the reputation as a number or as text.
    // The result may be negative.
    const int32_t oldVal = ShengwangGet();
    const int32_t newVal = ClampInt(static_cast<int64_t>(oldVal) + val);
    auto row = GetPlayDb();
    row->SetReputation(newVal);
    row->SaveData();
    Shengwang = newVal;
    ChangeNotes::Publish(ReputationChanged{{oldVal, newVal}});
}

void PlayerManage::YinziAdd(int32_t val) {
    auto row = GetBasedataData(BKEY_yinzi);
    const int32_t oldVal = row->intval;
    int64_t sum = static_cast<int64_t>(oldVal) + val;
    bool capped = false;
    // Silver stays between 0 and 9999: 9990 plus 20 is stored as 9999 and counts as capped, while
    // reaching exactly 9999 does not.
    if (sum <= 0) {
        sum = 0;
    } else if (sum > 9999) {
        sum = 9999;
        capped = true;
    }
    row->intval = static_cast<int32_t>(sum);
    row->SaveData();
    Yinzi = static_cast<int32_t>(sum);
    if (capped) UserinfoManage::PlayNo(1);
    ChangeNotes::Publish(SilverChanged{{oldVal, Yinzi}});
}

void PlayerManage::FangziUp() {
    // The last step leads from 9 to 10. The next level is taken from the field, which InitData
    // must have filled.
    if (Fangzi > 9) return;
    auto row = GetPlayDb();
    row->fangzi = Fangzi + 1;
    row->SaveData();
    Fangzi = row->fangzi;
}

void PlayerManage::CangkuAdd() {
    auto row = GetPlayDb();
    row->cangku = row->cangku + 5;
    row->SaveData();
    Cangku = row->cangku;
}

void PlayerManage::BeibaoAdd() {
    auto row = GetBasedataData(BKEY_beibao);
    row->intval = row->intval + 1;
    row->SaveData();
    Beibao = row->intval;
}

void PlayerManage::TiandiSet(int32_t num) {
    // Numbers of 10 and above are ignored.
    if (num >= 10) return;
    auto row = GetPlayDb();
    row->nongtian = num;
    row->SaveData();
    Tiandi = num;
    // The production scene, when there is one, is set up again after the new number has been
    // saved.
    if (ShengchanManage::Instance != nullptr) ShengchanManage::Instance->Init();
}

void PlayerManage::TiandiUpdate() {
    int32_t n = 0;
    // Only plots whose tdlock is 2 are counted.
    for (const auto& plot : TableShengchanList::GetAllItems())
        if (plot->tdlock == 2) ++n;
    Tiandi = n;
}

void PlayerManage::LaoliUpdate() {
    Nongfu = static_cast<int32_t>(TableLaoliList::GetAllItems().size());
}

// ---- queries ----

std::string PlayerManage::Qianstr() {
    // The rest is cut off, not rounded: 1234567 gives "123万", while 1000000 itself is still
    // written in full.
    if (Qian > 1000000) return std::to_string(Qian / 10000) + "万";
    return std::to_string(Qian);
}

int32_t PlayerManage::ShengwangGet() {
    auto row = GetPlayDb();
    // A number in the row takes precedence; the text is read only without one. Both ways also
    // refresh the field.
    if (row->reputation) return Shengwang = *row->reputation;
    const std::string text = row->shengwang;
    int32_t value = 0;
    const size_t comma = text.find(',');
    // Without a comma this is the whole text, so a lone "+" would pass as a sign; the test for the
    // comma below rules that out. "-,30" gives -30, and a text with no sign or no number gives 0.
    const std::string sign = text.substr(0, comma);
    if ((sign == "+" || sign == "-") && comma != std::string::npos) {
        try {
            const int64_t mag = engine::ParseInt<int64_t>(text.substr(comma + 1));
            value = ClampInt(sign == "-" ? -mag : mag);
        } catch (const std::invalid_argument&) {
            value = 0;
        }
    }
    Shengwang = value;
    return value;
}

int32_t PlayerManage::RenNow() {
    return Guanjia + Nongfu + Yahuan;
}

// An unknown house has room for 0 people.
int32_t PlayerManage::RenMax() {
    auto house = BaseJianzhuList::GetItemById(1000 + Fangzi);
    return house ? static_cast<int32_t>(house->ren) : 0;
}

bool PlayerManage::IsRenZhao() {
    return RenNow() < RenMax();
}

int32_t PlayerManage::ShengwangFromFzlv(int32_t val) {
    auto b = BaseJianzhuList::GetItemById(val);
    return b ? static_cast<int32_t>(b->nedsw) : 0;
}

std::shared_ptr<TableChengjiuData> PlayerManage::GetChengjiuDb(int32_t cjenum) {
    return TableChengjiuList::GetItemById(cjenum);
}

// ---- calendar ----

int64_t PlayerManage::GameTimeSc() {
    return GameManage::GetTimeNow() - GametimeStar;
}

// Full days since the start, counted from 0, at 240 seconds each: 479 seconds are still day 1, 480
// are day 2.
int32_t PlayerManage::GametimeDay() {
    const int64_t sc = GameTimeSc();
    // A device clock set back before the game's start counts as the first day.
    return sc <= 0 ? 0 : static_cast<int32_t>(sc / 240);
}

// Packs a day into one number of year, month and day, so that a later date is always the larger
// number. Years have 360 days and begin at 1001: day 400 lies in 1002.
int32_t PlayerManage::YMDIntOfDay(int32_t d) {
    return (1001 + d / 360) * 10000 + MonthOfDay(d) * 100 + DayOfDay(d);
}

int32_t PlayerManage::TimeYMDInt() {
    return YMDIntOfDay(GametimeDay());
}
int32_t PlayerManage::TimeYearInt() {
    return YearOfDay(GametimeDay());
}
int32_t PlayerManage::TimeMonInt() {
    return MonIntOfDay(GametimeDay());
}

// ---- landmark bonuses ----

int32_t PlayerManage::LandmarkBonus(int32_t chengjiuKind, int32_t buildingBase) {
    auto row = TableChengjiuList::GetItemById(chengjiuKind);
    if (!row) return 0;
    const int32_t level = row->ing;
    if (level < 1 || level > 3) return 0;
    return BuildingOther(buildingBase + level);
}

int32_t PlayerManage::GdQiao() {
    return LandmarkBonus(static_cast<int32_t>(ChengjiuId::gdqiao), 2001);
}
int32_t PlayerManage::GdTingzi() {
    return LandmarkBonus(static_cast<int32_t>(ChengjiuId::gdting), 2011);
}
int32_t PlayerManage::GdCitang() {
    return LandmarkBonus(static_cast<int32_t>(ChengjiuId::gdcitang), 2041);
}
int32_t PlayerManage::GdBei() {
    return LandmarkBonus(static_cast<int32_t>(ChengjiuId::gdbei), 2031);
}

int32_t PlayerManage::GdPaifang() {
    int32_t sum = 0;
    // The bonuses of three fixed building slots add up; a slot that is missing or has nothing
    // built adds nothing.
    for (int32_t slot : {803, 806, 807}) {
        auto row = TableJianzhuList::GetItemById(slot);
        if (row && row->jzid > 0) sum += BuildingOther(row->jzid);
    }
    return sum;
}

// ---- time stamps ----

void PlayerManage::GuajiTimeSave() {
    SetStamp(CostData::KEY_Guaji, std::to_string(GameManage::GetTimeNow()));
}

// The empty text means that no time is running, and GuajiTimeNum then answers 0. This is one of
// the rows in which an empty text is not repaired.
void PlayerManage::GuajiTimeClear() {
    SetStamp(CostData::KEY_Guaji, "");
}

int64_t PlayerManage::GuajiTimeNum() {
    const std::string text = GetTimesave(CostData::KEY_Guaji)->timevalue;
    if (text.empty()) return 0;
    const int64_t stamp = StampValue(CostData::KEY_Guaji);
    const int64_t now = GameManage::GetTimeNow();
    if (stamp > now) GuajiTimeSave();
    return now - stamp;
}

void PlayerManage::MonJsSave() {
    MonJsSave(TimeYMDInt());
}

void PlayerManage::MonJsSave(int32_t ymd) {
    MonjsYMD = StampInt(CostData::KEY_Monjs);
    // The stamp only moves forward: an equal or earlier date leaves the row alone, and the field
    // shows what is stored.
    if (MonjsYMD < ymd) {
        SetStamp(CostData::KEY_Monjs, std::to_string(ymd));
        MonjsYMD = ymd;
    }
}

void PlayerManage::YearJsSave() {
    YearJs = StampInt(CostData::KEY_Yearjs);
    const int32_t year = TimeYearInt();
    // As with the month, an earlier year never replaces a later one.
    if (YearJs < year) {
        SetStamp(CostData::KEY_Yearjs, std::to_string(year));
        YearJs = year;
    }
}

void PlayerManage::YearShuiJs() {
    // The town charges the tax; without it the years stay open for a later settlement.
    if (ShengchanManage::Instance == nullptr) return;
    YearJs = StampInt(CostData::KEY_Yearjs);
    const int32_t year = TimeYearInt();
    if (YearJs == 0 || year <= YearJs) return;
    // The running year stays open: with 3 stored and year 5 running, years 3 and 4 are charged.
    // Saving 5 afterwards keeps them from being charged again.
    for (int32_t y = YearJs; y < year; ++y) ShengchanManage::Instance->ShuiMonjs(y);
    YearJsSave();
}

void PlayerManage::RenwuDayUpdate() {
    const int32_t today = GameManage::GetTodayTureInt();
    // A device date set back lies below the stamp, so it creates nothing new.
    if (StampValue(CostData::KEY_DayTrue) < today) {
        UIRenwuManage::CreatData();
        SetStamp(CostData::KEY_DayTrue, std::to_string(today));
    }
}

void PlayerManage::QdmonthUpdate() {
    if (QdmonNum != 0) {
        QdmonNum = StampInt(CostData::KEY_Qdmonth);
        // Dividing by 100 drops the day, so new data is made only when the month or the year is
        // later than the stamped one.
        if (QdmonNum / 100 < GameManage::GetTodayTureInt() / 100) {
            UIQdmonthManage::CreaterData();
            QdmonthTimeSave();
        }
        Logger::Log("> 查检月签是否刷新");
    }
}

void PlayerManage::QdmonthTimeSave() {
    SetStamp(CostData::KEY_Qdmonth, GameManage::GetTodayTure());
}

void PlayerManage::CangkuTimesave() {
    SetStamp(CostData::KEY_Cangku, std::to_string(TimeYMDInt()));
}

void PlayerManage::MaduiTimesave() {
    const int32_t today = TimeYMDInt();
    SetStamp(CostData::KEY_Madui, std::to_string(today));
    TimeMadui = today;
}

bool PlayerManage::IsDayCanRun(int32_t typen, int32_t daynum) {
    auto row = GetTimesave(typen);
    const int32_t today = TimeYMDInt();
    // An empty stamp starts the wait: today is written and the answer is no, so the first yes
    // comes only after the wait.
    if (std::string(row->timevalue).empty()) {
        row->timevalue = std::to_string(today);
        row->SaveData();
        return false;
    }
    return today - StampValue(typen) >= daynum;
}

// Compares with the field, not the row, so it relies on InitData or TimeDropSave having set it.
// Exactly val is not enough yet.
bool PlayerManage::IsDayDrop(int32_t val) {
    return TimeYMDInt() - TimeDrop > val;
}

void PlayerManage::TimeDropSave() {
    const int32_t today = TimeYMDInt();
    SetStamp(CostData::KEY_Drop, std::to_string(today));
    TimeDrop = today;
}

// Uses the state of a row in the stamp table as a lasting mark; its time text plays no part. A row
// made by asking has state 0 and counts as unmarked.
void PlayerManage::JingshanPosSave(int32_t id) {
    auto row = GetTimesave(id);
    row->state = 1;
    row->SaveData();
}

bool PlayerManage::IsJingshangPos(int32_t id) {
    return GetTimesave(id)->state == 1;
}

// A missing row is made with the current time, so the first question is answered with no. After a
// stamp it takes more than 20 seconds until the answer is yes.
bool PlayerManage::TimeSavePaihangIs() {
    return GameManage::GetTimeNow() - StampValue(CostData::KEY_PaihangUpTime) > 20;
}

void PlayerManage::TimeSavePaihang() {
    SetStamp(CostData::KEY_PaihangUpTime, std::to_string(GameManage::GetTimeNow()));
}
