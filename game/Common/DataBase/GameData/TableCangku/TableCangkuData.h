/*
 * Puts the id first and md5 last; the three numbers between them pack into 12 bytes, so an encoded
 * md5 has 4 + 2 * 12 = 28 characters.
 */
#pragma once
// A row of table_cangku; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableCangkuData final : public TableRecord<TableCangkuData> {
  public:
    static constexpr const char* _tableName = "table_cangku";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0xE8C87D15u};
    Column<int32_t> goodid{this, "goodid", 0xF8E4EE12u};
    Column<int32_t> count{this, "count", 0xD0B9D758u};
    Column<int32_t> islock{this, "islock", 0xF91CF7F6u};
    Column<std::string> md5{this, "md5"};
};
