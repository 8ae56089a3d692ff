/*
 * Holds one table_jingshang record, whose seven data columns reach the database as the single md5
 * text while id stays outside it as the row's key.
 */
#pragma once
// A row of table_jingshang; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableJingshangData final : public TableRecord<TableJingshangData> {
  public:
    static constexpr const char* _tableName = "table_jingshang";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x6663AE0Du};
    Column<int32_t> posid{this, "posid", 0xFCACEA2Eu};
    Column<int32_t> rennum{this, "rennum", 0x3A63ADAAu};
    // Four texts follow one another from here; swapping two of them would shift values between
    // columns in existing saves, with no type mismatch to reveal it.
    Column<std::string> startime{this, "startime"};
    Column<std::string> sellgood{this, "sellgood"};
    Column<std::string> jlgood{this, "jlgood"};
    Column<std::string> jlother{this, "jlother"};
    Column<int32_t> state{this, "state", 0x9D867DD2u};
    Column<std::string> md5{this, "md5"};
};
