/*
 * Keeps ID first and md5 last, the places the base class relies on: intval and strval between them
 * are packed into md5 in this order.
 */
#pragma once
// A row of table_basedata; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableBasedataData final : public TableRecord<TableBasedataData> {
  public:
    static constexpr const char* _tableName = "table_basedata";
    static constexpr const char* _primeryKey = "ID";

    Column<int32_t> ID{this, "ID", 0xF9B2D6FBu};
    Column<int32_t> intval{this, "intval", 0xCC2B70ACu};
    Column<std::string> strval{this, "strval"};
    Column<std::string> md5{this, "md5"};
};
