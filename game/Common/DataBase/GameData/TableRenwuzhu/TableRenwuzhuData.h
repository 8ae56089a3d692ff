/*
 * Binds table_renwuzhu rows to typed members: each column registers itself with the record as it
 * is constructed, so the declaration order is the order in which Columns() yields them.
 */
#pragma once
// A row of table_renwuzhu; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableRenwuzhuData final : public TableRecord<TableRenwuzhuData> {
  public:
    static constexpr const char* _tableName = "table_renwuzhu";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x6AC8BA7Cu};
    Column<int32_t> rwid{this, "rwid", 0xD3DB2EC0u};
    Column<int32_t> ing{this, "ing", 0x8F3DAE69u};
    Column<int32_t> state{this, "state", 0x227F6ABDu};
    Column<std::string> startime{this, "startime"};
    Column<std::string> md5{this, "md5"};
};
