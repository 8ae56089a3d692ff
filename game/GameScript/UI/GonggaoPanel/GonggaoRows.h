#pragma once
// The rows both notice windows show: a copy of the template, 470 wide and the record's height.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"

namespace gonggao {

// The row is named "row" and its place in the list, from 1.
engine::GameObject* AddRow(engine::GameObject* temp, engine::GameObject* content, int32_t pm,
                           const std::string& tit, const std::string& desc, int32_t hg);

}  // namespace gonggao
