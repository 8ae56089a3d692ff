#pragma once
#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanData.h"

// The cache of table_daikuan.
class TableDaikuanList : public TableDataList<TableDaikuanData> {};
