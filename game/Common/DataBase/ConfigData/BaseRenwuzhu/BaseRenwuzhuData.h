/*
 * Declares the typed columns of a task row, each tied to the owning record and to a table column
 * name; jl, tit and desc are text, con and num integers.
 */
#pragma once
// One row of base_renwuzhu: main-line tasks.
#include <cstdint>
#include <string>

#include "Common/DataBase/BaseData_BaseClass.h"

class BaseRenwuzhuData : public BaseData_BaseClass {
  public:
    Column<int32_t> id{this, "id", 0x9ED24EE3u};
    Column<int32_t> nedrw{this, "nedrw", 0x2C191D78u};
    Column<std::string> type{this, "type"};
    Column<int32_t> con{this, "con", 0x796877BBu};
    Column<int32_t> num{this, "num", 0xACFE9F32u};
    Column<std::string> jl{this, "jl"};
    Column<std::string> tit{this, "tit"};
    Column<std::string> desc{this, "desc"};
};
