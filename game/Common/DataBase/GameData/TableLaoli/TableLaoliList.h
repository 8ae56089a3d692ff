#pragma once
#include "Common/DataBase/GameData/TableLaoli/TableLaoliData.h"

// The cache of table_laoli.
class TableLaoliList : public TableDataList<TableLaoliData> {};
