#pragma once
// One row of base_chengjiu: achievement tiers.
#include <cstdint>
#include <string>

#include "Common/DataBase/BaseData_BaseClass.h"

class BaseChengjiuData : public BaseData_BaseClass {
  public:
    Column<int32_t> id{this, "id", 0x50FA886Eu};
    // "typename" is a C++ keyword: the member carries a trailing underscore, the column keeps its name.
    Column<std::string> typename_{this, "typename"};
    Column<int32_t> type{this, "type", 0xD7FC156Au};
    Column<int32_t> count{this, "count", 0xE5077CF8u};
    Column<std::string> jlgood{this, "jlgood"};
    Column<int32_t> jlnum{this, "jlnum", 0x06CC20C6u};
    Column<std::string> title{this, "title"};
};
