/*
 * Holds one table_jiaoyi record: three item and state pairs, then three more texts, which the base
 * class serialises together into md5 when a dirty record is saved.
 */
#pragma once
// A row of table_jiaoyi; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableJiaoyiData final : public TableRecord<TableJiaoyiData> {
  public:
    static constexpr const char* _tableName = "table_jiaoyi";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x3C40D2A0u};
    // Text and integer alternate here, so the row runs item1, state1, item2, state2 and so on;
    // grouping the items together would change that layout.
    Column<std::string> item1{this, "item1"};
    Column<int32_t> state1{this, "state1", 0xA780FA4Eu};
    Column<std::string> item2{this, "item2"};
    Column<int32_t> state2{this, "state2", 0xE7FE6C9Fu};
    Column<std::string> item3{this, "item3"};
    Column<int32_t> state3{this, "state3", 0x4F387533u};
    Column<std::string> startime{this, "startime"};
    Column<std::string> limtime{this, "limtime"};
    Column<std::string> nexttime{this, "nexttime"};
    Column<std::string> md5{this, "md5"};
};
