/*
 * Ties the columns to table_chengjiu by position: id is the key, and cjid, ing and state are
 * encoded into md5 in this order, which stored rows depend on.
 */
#pragma once
// A row of table_chengjiu; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableChengjiuData final : public TableRecord<TableChengjiuData> {
  public:
    static constexpr const char* _tableName = "table_chengjiu";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0xB48A556Fu};
    Column<int32_t> cjid{this, "cjid", 0xE320908Au};
    Column<int32_t> ing{this, "ing", 0x1FDE07DAu};
    Column<int32_t> state{this, "state", 0x11B1F3BCu};
    Column<std::string> md5{this, "md5"};
};
