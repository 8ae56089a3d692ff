#pragma once
// One row of base_comp: a table nothing in the game reads.
#include <cstdint>
#include <string>

#include "Common/DataBase/BaseData_BaseClass.h"

class BaseCompData : public BaseData_BaseClass {
  public:
    Column<int32_t> id{this, "id", 0x52C0E196u};
    Column<std::string> itemname{this, "itemname"};
    Column<std::string> item1{this, "item1"};
    Column<std::string> item2{this, "item2"};
    Column<std::string> item3{this, "item3"};
    Column<std::string> desc{this, "desc"};
};
