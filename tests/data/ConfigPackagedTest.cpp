// The packaged configuration as the game reads it: the build's container fetched, decrypted and opened
// by the loader, then read through the ten lookups. Checks what the tables need of each other there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/ConfigData/BaseChengjiu/BaseChengjiuList.h"
#include "Common/DataBase/ConfigData/BaseComp/BaseCompList.h"
#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseGuide/BaseGuideList.h"
#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/ConfigData/BaseJingshang/BaseJingshangList.h"
#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/ConfigData/BaseRenwu/BaseRenwuList.h"
#include "Common/DataBase/ConfigData/BaseRenwuzhu/BaseRenwuzhuList.h"
#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "ConfigData.h"
#include "engine/assets/MediaAssets.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace {

using configdata::Faults;
using Pairs = std::vector<std::pair<int64_t, int64_t>>;

// The manager and the maps live for the run: leave them as a fresh process has them.
void ResetAll() {
    ConfigDBManager::Instance().Disconnect();
    ConfigDBManager::Instance().IsInited = false;
    BaseChengjiuList::_dataDic.reset();
    BaseCompList::_dataDic.reset();
    BaseGoodsList::_dataDic.reset();
    BaseGuideList::_dataDic.reset();
    BaseJianzhuList::_dataDic.reset();
    BaseJingshangList::_dataDic.reset();
    BaseLaoliList::_dataDic.reset();
    BaseRenwuList::_dataDic.reset();
    BaseRenwuzhuList::_dataDic.reset();
    BaseTiandiList::_dataDic.reset();
}

// The table loads through its lookup, in ascending id (the windows walk table order), and a lookup by
// id gives the very record of the list.
template <class TList>
void CheckTable(Faults& f, bool mayBeEmpty = false) {
    const auto all = TList::GetAllItems();
    f.Check(mayBeEmpty || !all.empty(), "F0", TList::TableName, 0, "", "no rows");
    for (size_t k = 0; k < all.size(); ++k) {
        f.Check(k == 0 || all[k]->id > all[k - 1]->id, "F0/R0.6", TList::TableName, all[k]->id, "id",
                "table order is not ascending id");
        f.Check(TList::GetItemById(all[k]->id) == all[k], "F0", TList::TableName, all[k]->id, "id",
                "the lookup gives another record");
    }
}

std::shared_ptr<BaseGoodsData> Goods(int64_t id) {
    return BaseGoodsList::GetItemById(static_cast<int32_t>(id));
}

class ConfigPackaged : public ::testing::Test {
  protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    testsupport::TestHarness h;  // the packaged asset folder is the build's
};

TEST_F(ConfigPackaged, TheLoadedTablesMeetEachOthersNeeds) {
    auto* owner = engine::GameObject::Create("UILoginPanel")->AddComponent<engine::Component>();
    engine::Coroutine run = owner->StartCoroutine(ConfigDBManager::Instance().LoadDataAysnc());
    for (int i = 0; i < 2000 && run.isRunning(); ++i) {
        h.RunFrames(1);
        if (run.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(run.isRunning());
    ASSERT_TRUE(ConfigDBManager::Instance().IsInited && ConfigDBManager::Instance().IsConnected())
        << "the packaged container did not open";

    Faults f;
    CheckTable<BaseChengjiuList>(f);
    CheckTable<BaseCompList>(f, /*mayBeEmpty=*/true);  // nothing reads it
    CheckTable<BaseGoodsList>(f);
    CheckTable<BaseGuideList>(f);
    CheckTable<BaseJianzhuList>(f);
    CheckTable<BaseJingshangList>(f);
    CheckTable<BaseLaoliList>(f);
    CheckTable<BaseRenwuList>(f);
    CheckTable<BaseRenwuzhuList>(f);
    CheckTable<BaseTiandiList>(f);

    // Goods the code grants or names by id, with the names its fixed texts give them.
    const std::pair<int64_t, const char*> named[] = {
        {1131, "大米"}, {5202, "人参"},  {71005, "金镶白玉佩"}, {81002, "紫边白袍"},
        {5005, "大豆"}, {2101, nullptr}, {81001, nullptr}};
    for (auto [id, name] : named) {
        auto g = Goods(id);
        f.Check(g != nullptr && (name == nullptr || g->itemname == name), "G4", "base_goods", id, "itemname",
                name ? std::string("missing or not ") + name : "missing");
    }

    // Industries make known local goods, each its own; their inputs are known goods.
    std::set<int64_t> made;
    for (const auto& t : BaseTiandiList::GetAllItems()) {
        f.Check(t->good <= 5000 && Goods(t->good) != nullptr, "T4/G4", "base_tiandi", t->id, "good",
                "no known local goods");
        f.Check(made.insert(t->good).second, "T4", "base_tiandi", t->id, "good", "made by another too");
        Pairs in;
        if (t->goodneed != "0")
            f.Check(configdata::ParsePairs(t->goodneed, false, in) && in.size() == 1 && Goods(in[0].first),
                    "T3/G4", "base_tiandi", t->id, "goodneed", "not one known \"goods,count\"");
    }
    // A production task enters the daily pool only when an industry makes its goods.
    for (const auto& r : BaseRenwuList::GetAllItems())
        if (r->id > 200)
            f.Check(configdata::IsDecimal(r->jlgood) && made.count(std::stoll(r->jlgood)) == 1, "R1/R2",
                    "base_renwu", r->id, "jlgood", "no industry makes it");

    // Cities buy goods made here and sell known foreign goods; 宾州 sells the soybeans the hint names.
    bool soybeans = false;
    for (const auto& c : BaseJingshangList::GetAllItems()) {
        Pairs need, have;
        f.Check(configdata::ParsePairs(c->nedgood, false, need) &&
                    configdata::ParsePairs(c->havgood, false, have),
                "C4", "base_jingshang", c->id, "nedgood", "not \"id,pct;id,pct\"");
        for (auto [g, pct] : need)
            f.Check(made.count(g) == 1, "C4/G3", "base_jingshang", c->id, "nedgood", std::to_string(g));
        for (auto [g, pct] : have)
            f.Check(g > 5000 && Goods(g) != nullptr, "C4/G3", "base_jingshang", c->id, "havgood",
                    std::to_string(g));
        soybeans |= c->diming == "宾州" &&
                    std::any_of(have.begin(), have.end(), [](const auto& p) { return p.first == 5005; });
    }
    f.Check(soybeans, "C7", "base_jingshang", 0, "havgood", "宾州 must sell 5005");

    // The main line is one chain in table order; its goods conditions and rewards are known goods.
    int64_t previous = 0;
    for (const auto& m : BaseRenwuzhuList::GetAllItems()) {
        f.Check(m->nedrw == previous, "M2", "base_renwuzhu", m->id, "nedrw", "not the task before");
        previous = m->id;
        if (m->con > 0 && m->id != 1107)  // 1107 names the dike family, not a goods
            f.Check(Goods(m->con) != nullptr, "M3/G4", "base_renwuzhu", m->id, "con", "unknown goods");
        Pairs jl;
        f.Check(configdata::ParsePairs(m->jl, true, jl), "M4", "base_renwuzhu", m->id, "jl", "not \"id,n;\"");
        for (auto [g, n] : jl)
            f.Check((g >= 9996 && g <= 9998) || Goods(g) != nullptr, "M4/G4", "base_renwuzhu", m->id, "jl",
                    std::to_string(g));
    }

    // The house levels, the pagoda rows the landmark window reads, and the first hand the guide hires.
    for (int32_t id : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 2061, 2062, 2063, 2064})
        f.Check(BaseJianzhuList::GetItemById(id) != nullptr, "J1/J4", "base_jianzhu", id, "id", "missing");
    const auto hands = BaseLaoliList::GetAllItems();
    f.Check(!hands.empty() && hands.front()->type == 1 && BaseJianzhuList::GetItemById(1001) &&
                BaseJianzhuList::GetItemById(1001)->ren >= 1,
            "L6/J1", "base_laoli", hands.empty() ? 0 : hands.front()->id, "type",
            "the guide hires the first row, a field hand, into house level 1");

    // The achievement window lists kinds 1-27 in one walk; guide steps wait only for known steps.
    int32_t kinds = 0;
    for (const auto& c : BaseChengjiuList::GetAllItems())
        if (c->type == kinds + 1) ++kinds;
    f.Check(kinds == 27, "A2", "base_chengjiu", 0, "type", "lists kinds 1-" + std::to_string(kinds));
    for (const auto& g : BaseGuideList::GetAllItems())
        f.Check(g->nedfin == 0 || BaseGuideList::GetItemById(g->nedfin) != nullptr, "Gd4", "base_guide",
                g->id, "nedfin", "unknown step");

    // Every goods has its icon, and so have the reward codes the main line draws by id.
    for (const auto& g : BaseGoodsList::GetAllItems())
        f.Check(engine::LoadSprite("AtlasUI/ItemIcon/" + std::to_string(g->id)) != nullptr, "G11",
                "base_goods", g->id, "id", "no icon AtlasUI/ItemIcon/<id>");
    for (const char* icon : {"9996", "9997", "9998", "icon_qian", "icon_qian_big", "icon_sw", "icon_yz"})
        f.Check(engine::LoadSprite(std::string("AtlasUI/ItemIcon/") + icon) != nullptr, "G11", "base_goods",
                0, "", std::string("no icon ") + icon);

    EXPECT_TRUE(f.Empty()) << f.Report();
}

}  // namespace
