/*
 * Lists the key, six numbers and md5, in the order the base class packs and reads them: the
 * numbers take 6 * 4 = 24 bytes, so an encoded md5 has 4 + 2 * 24 = 52 characters.
 */
#pragma once
// A row of table_daikuan; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableDaikuanData final : public TableRecord<TableDaikuanData> {
  public:
    static constexpr const char* _tableName = "table_daikuan";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x9479F0CEu};
    Column<int32_t> qian{this, "qian", 0x5E15060Eu};
    Column<int32_t> lixi{this, "lixi", 0x1E9B09D1u};
    Column<int32_t> mqian{this, "mqian", 0xD8589388u};
    Column<int32_t> mnum{this, "mnum", 0xD190A3C7u};
    Column<int32_t> paystate{this, "paystate", 0x39363A42u};
    Column<int32_t> finish{this, "finish", 0xC891AC13u};
    Column<std::string> md5{this, "md5"};
};
