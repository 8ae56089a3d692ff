#pragma once
// The rows of base_laoli, read on the first lookup and kept for the run.
#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliData.h"
#include "Common/DataBase/ConfigData/BaseDataList.h"

class BaseLaoliList : public BaseDataList<BaseLaoliList, BaseLaoliData> {
  public:
    static constexpr const char* TableName = "base_laoli";
};
