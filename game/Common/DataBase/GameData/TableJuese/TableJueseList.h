#pragma once
#include "Common/DataBase/GameData/TableJuese/TableJueseData.h"

// The cache of table_juese.
class TableJueseList : public TableDataList<TableJueseData> {};
