#pragma once
// The rows of base_renwu, read on the first lookup and kept for the run.
#include "Common/DataBase/ConfigData/BaseRenwu/BaseRenwuData.h"
#include "Common/DataBase/ConfigData/BaseDataList.h"

class BaseRenwuList : public BaseDataList<BaseRenwuList, BaseRenwuData> {
  public:
    static constexpr const char* TableName = "base_renwu";
};
