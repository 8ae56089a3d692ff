#pragma once
// A list of goods with amounts held in one text: each item a goods id and an amount joined by ",",
// followed by ";" ("1111,5;1112,3;"). The reward box, the goods-name line and the rewards of tasks and
// redeem codes read it the same way.
#include <cstdint>
#include <string_view>
#include <vector>

struct GoodsCount {
    int32_t goodid = 0;
    int32_t count = 0;
    bool operator==(const GoodsCount&) const = default;
};

class GoodsCountList {
  public:
    // The items in order: empty items are skipped, the first two parts of an item are read as integers
    // (anything after a second "," is not read), and an item that does not read is logged and skipped.
    static std::vector<GoodsCount> Read(std::string_view list);
};
