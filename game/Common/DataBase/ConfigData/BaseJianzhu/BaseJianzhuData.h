/*
 * Holds a building row as nine integers and two texts. ConfigDBManager::InitLoad reads the table
 * ahead of use; if that did not succeed, BaseJianzhuList reads it at the first GetItemById or
 * GetAllItems.
 */
#pragma once
// One row of base_jianzhu: buildings, house levels and landmark levels.
#include <cstdint>
#include <string>

#include "Common/DataBase/BaseData_BaseClass.h"

class BaseJianzhuData : public BaseData_BaseClass {
  public:
    Column<int32_t> id{this, "id", 0x36CC9EC2u};
    Column<std::string> itemname{this, "itemname"};
    Column<int32_t> cost{this, "cost", 0x9D47621Eu};
    Column<int32_t> nedsw{this, "nedsw", 0xD1A2AA89u};
    Column<int32_t> butime{this, "butime", 0x7A96F036u};
    Column<int32_t> jlsw{this, "jlsw", 0x30C7CAB1u};
    Column<int32_t> daysw{this, "daysw", 0xDBDDDA22u};
    Column<int32_t> ren{this, "ren", 0xD7662D65u};
    Column<int32_t> guaji{this, "guaji", 0x775C9C9Au};
    Column<int32_t> other{this, "other", 0x7C3C71E7u};
    Column<std::string> desc{this, "desc"};
};
