#pragma once
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"

// The cache of table_userinfo.
class TableUserinfoList : public TableDataList<TableUserinfoData> {};
