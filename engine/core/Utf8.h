#pragma once
// UTF-8 helpers shared by text layout, the save rows and the configuration records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at the start of p[0..n) (n > 0). Returns the bytes it takes; for a byte that
// does not start a valid sequence (overlong, surrogate, beyond U+10FFFF, cut short) `valid` is false,
// `cp` is U+FFFD and 1 byte is taken.
inline size_t DecodeOne(const uint8_t* p, size_t n, char32_t& cp, bool& valid) {
    const uint8_t b = p[0];
    const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    valid = false;
    cp = kReplacement;
    if (len == 1) {
        cp = b;
        valid = true;
        return 1;
    }
    if (len == 0 || len > n) return 1;
    char32_t v = b & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 1;
        v = (v << 6) | (p[i] & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 1;
    cp = v;
    valid = true;
    return len;
}

inline void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Every code point of s; malformed bytes give U+FFFD each.
inline std::u32string Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        bool valid;
        i += DecodeOne(p + i, s.size() - i, cp, valid);
        out.push_back(cp);
    }
    return out;
}

}  // namespace engine::utf8
