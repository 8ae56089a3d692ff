#pragma once
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuData.h"

// The cache of table_chengjiu.
class TableChengjiuList : public TableDataList<TableChengjiuData> {};
