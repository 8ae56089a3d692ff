#pragma once
#include "Common/DataBase/GameData/TableGuide/TableGuideData.h"

// The cache of table_guide.
class TableGuideList : public TableDataList<TableGuideData> {};
