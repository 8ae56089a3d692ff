#pragma once
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveData.h"

// The cache of table_timesave.
class TableTimesaveList : public TableDataList<TableTimesaveData> {};
