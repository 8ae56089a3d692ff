/*
 * Holds a kind of labourer as five integers and three texts. InitLoad leaves this table out, so
 * its rows are read at the first lookup through BaseLaoliList.
 */
#pragma once
// One row of base_laoli: kinds of labourer for hire.
#include <cstdint>
#include <string>

#include "Common/DataBase/BaseData_BaseClass.h"

class BaseLaoliData : public BaseData_BaseClass {
  public:
    Column<int32_t> id{this, "id", 0x8E977824u};
    Column<std::string> mingzi{this, "mingzi"};
    Column<int32_t> type{this, "type", 0xEF31892Cu};
    Column<int32_t> cost{this, "cost", 0xCE9ED58Bu};
    Column<int32_t> gongqian{this, "gongqian", 0x11B09AB7u};
    Column<int32_t> xiaolv{this, "xiaolv", 0xDD2DB363u};
    Column<std::string> desc{this, "desc"};
    Column<std::string> mode{this, "mode"};
};
