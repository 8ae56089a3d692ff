#pragma once
// The rows of base_comp, read on the first lookup and kept for the run.
#include "Common/DataBase/ConfigData/BaseComp/BaseCompData.h"
#include "Common/DataBase/ConfigData/BaseDataList.h"

class BaseCompList : public BaseDataList<BaseCompList, BaseCompData> {
  public:
    static constexpr const char* TableName = "base_comp";
};
