#pragma once
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuData.h"

// The cache of table_jianzhu.
class TableJianzhuList : public TableDataList<TableJianzhuData> {};
