#pragma once
// The manager of the town's 52 land plots (object "ShengChan" of the scene): it builds the plot objects
// from their save rows at the anchors "pos/td_0" to "pos/td_51", buys land, builds industries, starts
// production, and charges the yearly land tax.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Shengchan;
class TableShengchanData;

class ShengchanManage : public engine::Component {
  public:
    static inline engine::Ref<ShengchanManage> Instance;
    static constexpr int32_t TIANDINUM = 52;
    // index = plot id - 1
    std::array<engine::Ref<Shengchan>, TIANDINUM> shengchanList;
    // The plot of the last tap on land not owned, 0 none.
    static inline int32_t TiandiBuyid = 0;

    void Awake() override;
    void OnDestroy() override;

    void InitStar();
    void Init();
    void TiandiUpdate(int32_t id);
    void TiandiBuy();
    // True when the industry was built.
    // `alsoWrites` are saved with the build (the refund of a changed industry); false when nothing was
    // built.
    bool CreatBuildType(int32_t id, int32_t type, const std::function<void()>& alsoWrites = {});
    void CreatShengchan(int32_t id);
    void ShengchangSpeed(int32_t id);
    static void FinishShengchanData(int32_t id, int32_t state);
    void HideShengchanInfo(int32_t id);
    void ShuiMonjs(int32_t year);
    static void CreatShengchanData();
    static std::shared_ptr<TableShengchanData> CreatShengchanDataOne(int32_t id);
    static void ClearTableShengchanData();
    void ClearTiandi();
    std::string GetScTypeName(int32_t type);
    int32_t GetScCost(int32_t id);
    std::string GetScGoodName(int32_t id);
    int32_t GetScTypeNum();
    bool IsGoodHaveScType(int32_t goodid);
    int32_t SctypeNumFromGoodid(int32_t goodid);
    int32_t GetTiandiNum();
    int32_t GetChangyeNum();
    void LoadTiandiMode();

    // The input of an industry, "goodsid,count"; false for none ("0", empty, no ",", not numbers).
    static bool ParseGoodneed(const std::string& goodneed, int32_t& goodid, int32_t& count);
    // The plot object of a plot id, or nothing.
    Shengchan* Plot(int32_t id) const;
};
