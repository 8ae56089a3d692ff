#pragma once
#include "Common/DataBase/GameData/TableShengchan/TableShengchanData.h"

// The cache of table_shengchan.
class TableShengchanList : public TableDataList<TableShengchanData> {};
