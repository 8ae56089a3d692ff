#pragma once
#include "Common/DataBase/GameData/TableJingshang/TableJingshangData.h"

// The cache of table_jingshang.
class TableJingshangList : public TableDataList<TableJingshangData> {};
