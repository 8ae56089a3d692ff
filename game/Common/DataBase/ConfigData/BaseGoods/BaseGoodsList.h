#pragma once
// The rows of base_goods, read on the first lookup and kept for the run.
#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsData.h"
#include "Common/DataBase/ConfigData/BaseDataList.h"

class BaseGoodsList : public BaseDataList<BaseGoodsList, BaseGoodsData> {
  public:
    static constexpr const char* TableName = "base_goods";
};
