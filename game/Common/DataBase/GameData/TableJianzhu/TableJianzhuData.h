/*
 * Holds one table_jianzhu record, whose four data columns the base class packs into md5 on a save
 * and sets again from it after decryption.
 */
#pragma once
// A row of table_jianzhu; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableJianzhuData final : public TableRecord<TableJianzhuData> {
  public:
    static constexpr const char* _tableName = "table_jianzhu";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x407999C8u};
    Column<int32_t> jzid{this, "jzid", 0xE4C4AE59u};
    // Values are serialised in declaration order, so moving this text among the integers would
    // make rows already saved decode wrongly.
    Column<std::string> jztime{this, "jztime"};
    Column<int32_t> lv{this, "lv", 0x1814BFFCu};
    Column<int32_t> num{this, "num", 0xA93A61CCu};
    Column<std::string> md5{this, "md5"};
};
