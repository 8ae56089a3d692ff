#include "GameScript/UI/GuajiPanel/UIGuajiPanel.h"

#include <algorithm>

#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameDBTransaction.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "logger/Format.h"

GuajiIncome UIGuajiPanel::GuajiStore() {
    GameDBTransaction tx;
    GuajiIncome out;
    out.t = std::clamp<int64_t>(PlayerManage::GuajiTimeNum(), 0, std::max(0, PlayerManage::GuajiTimeMax));
    PlayerManage::GuajiTimeClear();
    for (const auto& row : TableLaoliList::GetAllItems()) {
        auto laoli = BaseLaoliList::GetItemById(row->renid);
        if (!laoli) continue;
        out.hired = true;
        const int32_t plotId = row->work;
        auto plot = TableShengchanList::GetItemById(plotId);
        if (!plot || plot->type == 0) continue;
        auto industry = BaseTiandiList::GetItemById(plot->type);
        if (!industry) continue;
        const int64_t delay = LaoliManage::WorkXiaolvFromTiandi(plotId);
        const int64_t cycle = int64_t{industry->gotime} + 2 * delay;
        const int32_t n = cycle > 0 ? static_cast<int32_t>(std::max<int64_t>(0, out.t / cycle)) : 0;
        const int32_t free = PlayerManage::Cangku - UICangkuManage::CangkuNum();
        const int32_t good = industry->good;
        const std::string goodName = UICangkuManage::GoodName(good);
        if (free <= 0) {
            out.noInGet = 0;
            if (n >= 1) out.rows.push_back({laoli->mingzi, goodName, n, false});
            continue;
        }
        const int32_t num = std::min(free, n);
        out.noInGet = free < n ? 1 : 2;
        if (num <= 0) continue;
        UICangkuManage::GoodAdd(good, num, true);
        BasedataManage::EveryDayGoodNum(good, num);
        out.godls.push_back(good);
        out.numls.push_back(num);
        out.rows.push_back({laoli->mingzi, goodName, num, true});
        ++out.itemnum;
    }
    return out;
}

std::string UIGuajiPanel::HeadingText(int64_t t) {
    return logfmt::Format("在你离开 {0} 的时间中， 共生产了收益如下：", GameManage::TimeShijianZh(t));
}

std::string UIGuajiPanel::StatusText(int32_t noInGet) {
    if (noInGet == 1) return "仓库已满，部分收益未能入库";
    if (noInGet == 2) return "仓库够大，还能收纳很多果实";
    return UITools::FontColor("仓库已满，所有收成就打水漂了，真可惜", "r");
}
