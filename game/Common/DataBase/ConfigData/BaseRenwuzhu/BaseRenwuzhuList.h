#pragma once
// The rows of base_renwuzhu, read on the first lookup and kept for the run.
#include "Common/DataBase/ConfigData/BaseRenwuzhu/BaseRenwuzhuData.h"
#include "Common/DataBase/ConfigData/BaseDataList.h"

class BaseRenwuzhuList : public BaseDataList<BaseRenwuzhuList, BaseRenwuzhuData> {
  public:
    static constexpr const char* TableName = "base_renwuzhu";
};
