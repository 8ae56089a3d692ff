#pragma once
// What the ranking board works out without a window: reading the list and equipment replies, the
// net-worth text, the own place and what a slot text shows. Replies are outside input: a record that
// is not what it must be makes the whole reply unreadable.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameScript/UI/PaihangPanel/zbData.h"

// One ranked player.
struct paihangData {
    int32_t id = 0;
    int32_t qu = 0;
    int32_t userid = 0;
    std::string username;
    int64_t qian = 0;
    int32_t info = 0;
    int32_t shengwang = 0;
};

struct paihangItem {
    std::vector<paihangData> array;
};

struct zbItem {
    std::vector<zbData> array;
};

namespace paihang {

inline constexpr std::size_t kMaxRecords = 200;
inline constexpr std::size_t kNameUnits = 32;

// The rows of a "GetPaihang" or "GetPaihangAll" reply, best first, at most kMaxRecords; names cut at
// 32 UTF-16 units. Nothing when the reply is no array of whole records.
std::optional<paihangItem> ReadList(const std::string& reply);
// The records of a "GetPlayerZhuangbei" reply; nothing when unreadable.
std::optional<zbItem> ReadZb(const std::string& reply);

// The net worth in full up to 1000000, above it the number of ten-thousands and "万".
std::string QianText(int64_t qian);
// The own place of a "GetMyPaihang" reply: "pm=" and a whole number of 1 or more; else nothing.
std::optional<int32_t> MyPlace(std::string_view reply);

// What a slot text shows: unchanged (empty text), the empty-slot picture, or the icon of a goods id.
struct Slot {
    enum Kind { Unchanged, Empty, Icon } kind = Unchanged;
    int32_t goodid = 0;
};
Slot SlotOf(std::string_view val);

}  // namespace paihang
