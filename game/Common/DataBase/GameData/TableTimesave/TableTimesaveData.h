/*
 * Describes a table_timesave row whose columns announce themselves to the record while it is being
 * constructed, so reordering the members also reorders Columns().
 */
#pragma once
// A row of table_timesave; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableTimesaveData final : public TableRecord<TableTimesaveData> {
  public:
    static constexpr const char* _tableName = "table_timesave";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0xB0BB1C1Cu};
    Column<std::string> timevalue{this, "timevalue"};
    Column<int32_t> state{this, "state", 0x86B4F1B0u};
    Column<std::string> md5{this, "md5"};
};
