#pragma once
#include "Common/DataBase/GameData/TableCangku/TableCangkuData.h"

// The cache of table_cangku.
class TableCangkuList : public TableDataList<TableCangkuData> {};
