#pragma once
#include "Common/DataBase/GameData/TableRenwu/TableRenwuData.h"

// The cache of table_renwu.
class TableRenwuList : public TableDataList<TableRenwuData> {};
