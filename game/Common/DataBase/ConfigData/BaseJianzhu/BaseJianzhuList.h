#pragma once
// The rows of base_jianzhu, read on the first lookup and kept for the run.
#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuData.h"
#include "Common/DataBase/ConfigData/BaseDataList.h"

class BaseJianzhuList : public BaseDataList<BaseJianzhuList, BaseJianzhuData> {
  public:
    static constexpr const char* TableName = "base_jianzhu";
};
