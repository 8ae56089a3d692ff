#pragma once
#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"

// The cache of table_play.
class TablePlayList : public TableDataList<TablePlayData> {};
