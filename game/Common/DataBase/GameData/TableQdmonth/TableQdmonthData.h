/*
 * Holds one table_qdmonth record, with three integer data columns stored through md5.
 */
#pragma once
// A row of table_qdmonth; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableQdmonthData final : public TableRecord<TableQdmonthData> {
  public:
    // TableRecord reads this and _primeryKey through Self, so both need these exact names and must
    // stay accessible to it.
    static constexpr const char* _tableName = "table_qdmonth";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x04CD00DCu};
    Column<int32_t> jlgood{this, "jlgood", 0xB5C025B3u};
    Column<int32_t> jlnum{this, "jlnum", 0x3D6CAE43u};
    Column<int32_t> state{this, "state", 0xDB2FA10Bu};
    Column<std::string> md5{this, "md5"};
};
