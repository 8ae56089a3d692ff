/*
 * Ties each field of a goods record to its column name, numbers as 32-bit integers and texts as
 * strings; BaseGoodsList keeps the records for lookup by id.
 */
#pragma once
// One row of base_goods: goods and equipment.
#include <cstdint>
#include <string>

#include "Common/DataBase/BaseData_BaseClass.h"

class BaseGoodsData : public BaseData_BaseClass {
  public:
    Column<int32_t> id{this, "id", 0xD76AAE3Eu};
    Column<std::string> itemname{this, "itemname"};
    Column<int32_t> type{this, "type", 0xE83E43C6u};
    Column<int32_t> pricetype{this, "pricetype", 0xE3538515u};
    Column<int32_t> price{this, "price", 0xAD5E0D98u};
    Column<std::string> desc{this, "desc"};
    Column<int32_t> value{this, "value", 0x107B5D27u};
};
