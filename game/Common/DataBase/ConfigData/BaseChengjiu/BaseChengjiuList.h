#pragma once
// The rows of base_chengjiu, read on the first lookup and kept for the run.
#include "Common/DataBase/ConfigData/BaseChengjiu/BaseChengjiuData.h"
#include "Common/DataBase/ConfigData/BaseDataList.h"

class BaseChengjiuList : public BaseDataList<BaseChengjiuList, BaseChengjiuData> {
  public:
    static constexpr const char* TableName = "base_chengjiu";
};
