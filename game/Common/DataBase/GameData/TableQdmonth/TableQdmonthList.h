#pragma once
#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthData.h"

// The cache of table_qdmonth.
class TableQdmonthList : public TableDataList<TableQdmonthData> {};
