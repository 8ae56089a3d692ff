#pragma once
// A recharge product as the server's catalogue gives it.
#include <cstddef>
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

// An order of the player as the server lists it.
class czdanData {
  public:
    int32_t id = 0;  // order id on the server
    int32_t userid = 0;
    int32_t czid = 0;     // product id
    int32_t ing = 0;      // step: 1 unpaid, 2 paid, 3 waiting for / given confirmation, 4 done
    int32_t state = 0;    // with ing 3: 1 confirmed
    int64_t ingtime = 0;  // Unix seconds the client sent at creation, never negative
    std::string cztime;   // creation time as display text
    std::string md;       // the server's digest of the order

    static std::optional<czdanData> FromJson(const nlohmann::json& j);
};

// Longest text kept from a reply, in UTF-16 units, and most records kept from a list.
constexpr size_t kCzTextUnits = 64;
constexpr size_t kCzMaxRecords = 200;
// The text cut at a whole character within kCzTextUnits UTF-16 units.
std::string CzCutText(const std::string& text);

// The catalogue reply wrapped as {"array": [...]}; nothing when any entry is malformed.
class czItem {
  public:
    std::vector<czData> array;

    static std::optional<czItem> FromJson(const nlohmann::json& j);
};

// The order list reply wrapped as {"array": [...]}; nothing when any entry is malformed.
class czdanItem {
  public:
    std::vector<czdanData> array;

    static std::optional<czdanItem> FromJson(const nlohmann::json& j);
};
