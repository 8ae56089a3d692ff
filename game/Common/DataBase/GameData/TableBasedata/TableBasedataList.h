#pragma once
#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"

// The cache of table_basedata.
class TableBasedataList : public TableDataList<TableBasedataData> {};
