/*
 * Declares the typed columns of a plot industry row, each tied to the owning record and to a table
 * column name. The three gotime columns, cost and shui are integers, while goodneed and other are
 * text.
 */
#pragma once
// One row of base_tiandi: industries of the land plots.
#include <cstdint>
#include <string>

#include "Common/DataBase/BaseData_BaseClass.h"

class BaseTiandiData : public BaseData_BaseClass {
  public:
    Column<int32_t> id{this, "id", 0xA60CBC64u};
    Column<std::string> itemname{this, "itemname"};
    Column<int32_t> cost{this, "cost", 0x634A5D42u};
    Column<int32_t> shengwang{this, "shengwang", 0x62B51015u};
    Column<int32_t> good{this, "good", 0xB227D51Eu};
    Column<std::string> goodneed{this, "goodneed"};
    Column<int32_t> gotime{this, "gotime", 0xA4E76011u};
    Column<int32_t> gotime2{this, "gotime2", 0x80B24AA5u};
    Column<int32_t> gotime3{this, "gotime3", 0x2F49C633u};
    Column<int32_t> shui{this, "shui", 0x76874608u};
    Column<std::string> other{this, "other"};
};
