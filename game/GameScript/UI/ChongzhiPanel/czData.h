#pragma once
// A recharge product as the server's catalogue gives it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class czData {
  public:
    int32_t id = 0;     // 9901 first-recharge pack, 9800-9809 copper, 9810-9819 silver
    int32_t num = 0;    // amount sold
    int32_t song = 0;   // bonus on top
    int32_t cz = 0;     // price in yuan
    int32_t state = 0;  // 1: on sale
    std::string tit;    // card title

    // The product of one catalogue entry; nothing unless every field is there with its type.
    static std::optional<czData> FromJson(const nlohmann::json& j);
};

// The catalogue reply wrapped as {"array": [...]}; nothing when any entry is malformed.
class czItem {
  public:
    std::vector<czData> array;

    static std::optional<czItem> FromJson(const nlohmann::json& j);
};
