#pragma once
// A row of table_guide; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableGuideData final : public TableRecord<TableGuideData> {
  public:
    static constexpr const char* _tableName = "table_guide";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x479AA610u};
    Column<int32_t> state{this, "state", 0x692EA923u};
    Column<std::string> md5{this, "md5"};
};
