/*
 * Holds one table_laoli record, keyed by id, with six data columns that share one md5 text.
 */
#pragma once
// A row of table_laoli; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableLaoliData final : public TableRecord<TableLaoliData> {
  public:
    static constexpr const char* _tableName = "table_laoli";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x42B3F038u};
    Column<int32_t> renid{this, "renid", 0xA9E511EDu};
    Column<std::string> startime{this, "startime"};
    Column<int32_t> work{this, "work", 0x328B346Au};
    Column<int32_t> day{this, "day", 0x69B2A1B6u};
    Column<int32_t> fuzhai{this, "fuzhai", 0x5557FEF3u};
    Column<int32_t> fuzhaiid{this, "fuzhaiid", 0xC5099ACCu};
    // Stays last because the base class leaves the final column out of the data: with another
    // column after it, md5 would be serialised into itself and the new column left out.
    Column<std::string> md5{this, "md5"};
};
