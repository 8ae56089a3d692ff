#pragma once
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

class MathUtils {
  public:
    // Decimal float text, as written in data ("1.5f" reads 1.5). A text that is no number throws.
    static float ParseFloat(std::string_view text) {
        std::string s;
        for (char c : text)
            if (c != 'f') s += c;
        size_t b = s.find_first_not_of(" \t\r\n");
        size_t e = s.find_last_not_of(" \t\r\n");
        std::string_view t =
            b == std::string::npos ? std::string_view{} : std::string_view(s).substr(b, e - b + 1);
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        float v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || ec != std::errc{} || end != t.data() + t.size())
            throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
        return v;
    }
};
