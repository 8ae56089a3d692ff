/*
 * Holds a trade city as seven integers and four texts. InitLoad does not read this table, so the
 * first lookup through BaseJingshangList does, and it needs the configuration connection to be
 * open by then.
 */
#pragma once
// One row of base_jingshang: trade cities of merchant trips.
#include <cstdint>
#include <string>

#include "Common/DataBase/BaseData_BaseClass.h"

class BaseJingshangData : public BaseData_BaseClass {
  public:
    Column<int32_t> id{this, "id", 0xAB683565u};
    Column<std::string> diming{this, "diming"};
    Column<int32_t> nedsw{this, "nedsw", 0x73143985u};
    Column<int32_t> openqian{this, "openqian", 0xFA9EEF0Du};
    Column<int32_t> nedtime{this, "nedtime", 0x574ACFA5u};
    Column<int32_t> lucheng{this, "lucheng", 0xC9DE414Bu};
    Column<int32_t> nedren{this, "nedren", 0x41BAA9E1u};
    Column<int32_t> nedqian{this, "nedqian", 0xC9BA3303u};
    Column<std::string> nedgood{this, "nedgood"};
    Column<std::string> havgood{this, "havgood"};
    Column<std::string> desc{this, "desc"};
};
