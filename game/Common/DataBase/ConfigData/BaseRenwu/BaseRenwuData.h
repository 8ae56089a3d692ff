/*
 * Holds a daily task as three integers and two texts, loaded by InitLoad through BaseRenwuList and
 * found by id.
 */
#pragma once
// One row of base_renwu: daily tasks.
#include <cstdint>
#include <string>

#include "Common/DataBase/BaseData_BaseClass.h"

class BaseRenwuData : public BaseData_BaseClass {
  public:
    Column<int32_t> id{this, "id", 0xE6B2A1AFu};
    Column<int32_t> nednum{this, "nednum", 0x42C3DA98u};
    Column<std::string> jlgood{this, "jlgood"};
    Column<int32_t> jlnum{this, "jlnum", 0x1E7513A3u};
    Column<std::string> title{this, "title"};
};
