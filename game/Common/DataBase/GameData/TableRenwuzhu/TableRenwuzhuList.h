#pragma once
#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuData.h"

// The cache of table_renwuzhu.
class TableRenwuzhuList : public TableDataList<TableRenwuzhuData> {};
