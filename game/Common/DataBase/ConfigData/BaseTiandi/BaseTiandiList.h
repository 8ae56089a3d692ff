#pragma once
// The rows of base_tiandi, read on the first lookup and kept for the run.
#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiData.h"
#include "Common/DataBase/ConfigData/BaseDataList.h"

class BaseTiandiList : public BaseDataList<BaseTiandiList, BaseTiandiData> {
  public:
    static constexpr const char* TableName = "base_tiandi";
};
