/*
 * Describes a table_zhangmu row through columns that register with the record and report to it
 * when a value changes.
 */
#pragma once
// A row of table_zhangmu; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableZhangmuData final : public TableRecord<TableZhangmuData> {
  public:
    static constexpr const char* _tableName = "table_zhangmu";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x0870A685u};
    Column<std::string> timeset{this, "timeset"};
    Column<std::string> cont{this, "cont"};
    Column<int32_t> type{this, "type", 0x7FC25DE9u};
    // Assigning the value already held returns early from Set, so OnColumnChanged does not run for
    // it.
    Column<int32_t> qian{this, "qian", 0x9ECA890Cu};
    Column<int32_t> inout{this, "inout", 0x2F656E15u};
    Column<int32_t> state{this, "state", 0x0D736EA9u};
    Column<std::string> md5{this, "md5"};
};
