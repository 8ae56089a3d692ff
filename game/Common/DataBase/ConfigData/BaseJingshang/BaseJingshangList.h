#pragma once
// The rows of base_jingshang, read on the first lookup and kept for the run.
#include "Common/DataBase/ConfigData/BaseJingshang/BaseJingshangData.h"
#include "Common/DataBase/ConfigData/BaseDataList.h"

class BaseJingshangList : public BaseDataList<BaseJingshangList, BaseJingshangData> {
  public:
    static constexpr const char* TableName = "base_jingshang";
};
