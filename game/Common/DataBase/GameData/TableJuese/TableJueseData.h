/*
 * Holds one table_juese record, with four integer data columns that the base class carries in md5.
 */
#pragma once
// A row of table_juese; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableJueseData final : public TableRecord<TableJueseData> {
  public:
    static constexpr const char* _tableName = "table_juese";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x8A2FC1E6u};
    // The data columns are integers throughout, so their position alone tells them apart in the
    // row; a new one changes the layout of existing saves.
    Column<int32_t> goodid{this, "goodid", 0x62F99517u};
    Column<int32_t> type{this, "type", 0xD01A4EBEu};
    Column<int32_t> lv{this, "lv", 0xC513765Du};
    Column<int32_t> pinzhi{this, "pinzhi", 0x1CCBAB75u};
    Column<std::string> md5{this, "md5"};
};
