/*
 * Holds a guide step as five integers and one text; BaseGuideList loads the rows and finds a step
 * by its id.
 */
#pragma once
// One row of base_guide: new-player guide steps.
#include <cstdint>
#include <string>

#include "Common/DataBase/BaseData_BaseClass.h"

class BaseGuideData : public BaseData_BaseClass {
  public:
    Column<int32_t> id{this, "id", 0x02120B97u};
    Column<int32_t> nedfin{this, "nedfin", 0xA6D6066Bu};
    Column<int32_t> next{this, "next", 0xA57D7128u};
    Column<int32_t> width{this, "width", 0xDFDD7240u};
    Column<int32_t> height{this, "height", 0xDB7D5AC0u};
    Column<std::string> desc{this, "desc"};
};
