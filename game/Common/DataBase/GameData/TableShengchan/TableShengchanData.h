/*
 * Describes a table_shengchan row as six integer columns, each held XOR-ed with its own mask, and
 * two text columns.
 */
#pragma once
// A row of table_shengchan; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableShengchanData final : public TableRecord<TableShengchanData> {
  public:
    static constexpr const char* _tableName = "table_shengchan";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x3DE9DBD9u};
    Column<int32_t> tdlock{this, "tdlock", 0xEC417896u};
    Column<int32_t> type{this, "type", 0x51D7168Bu};
    // Text columns take no mask argument, because the record's MaskText/UnmaskText policy decides
    // how they are held.
    Column<std::string> timestar{this, "timestar"};
    Column<int32_t> state{this, "state", 0x56BA1026u};
    Column<int32_t> timejian{this, "timejian", 0x35C6EC4Au};
    Column<int32_t> level{this, "level", 0xC0219DD4u};
    Column<std::string> md5{this, "md5"};
};
