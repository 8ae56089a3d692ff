/*
 * Holds one table_renwu record, with rwid, ing and state stored through md5.
 */
#pragma once
// A row of table_renwu; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableRenwuData final : public TableRecord<TableRenwuData> {
  public:
    static constexpr const char* _tableName = "table_renwu";
    static constexpr const char* _primeryKey = "id";

    // Stays first because the base class skips the first column as the key; one declared above it
    // would be missing from md5.
    Column<int32_t> id{this, "id", 0x454F7856u};
    Column<int32_t> rwid{this, "rwid", 0x8F0947B6u};
    Column<int32_t> ing{this, "ing", 0xE3E64407u};
    Column<int32_t> state{this, "state", 0xF892C628u};
    Column<std::string> md5{this, "md5"};
};
