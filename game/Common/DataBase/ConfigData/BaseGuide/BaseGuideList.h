#pragma once
// The rows of base_guide, read on the first lookup and kept for the run.
#include "Common/DataBase/ConfigData/BaseGuide/BaseGuideData.h"
#include "Common/DataBase/ConfigData/BaseDataList.h"

class BaseGuideList : public BaseDataList<BaseGuideList, BaseGuideData> {
  public:
    static constexpr const char* TableName = "base_guide";
};
