#pragma once
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuData.h"

// The cache of table_zhangmu.
class TableZhangmuList : public TableDataList<TableZhangmuData> {};
