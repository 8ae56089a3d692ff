#pragma once
#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiData.h"

// The cache of table_jiaoyi.
class TableJiaoyiList : public TableDataList<TableJiaoyiData> {};
