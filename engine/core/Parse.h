#pragma once
// The one reading of numbers from texts: saved rows, configuration values, server replies, options.
// An integer is optional blanks, one optional sign, decimal digits and optional blanks, within the
// target type's range; anything else is no number. A float is the same with a decimal point or
// exponent allowed. The Try forms give nothing for a bad text; the plain forms throw
// std::invalid_argument (not a number) or std::out_of_range (outside the type).
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace parse_detail {

inline std::string_view TrimBlanks(std::string_view t) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

// The number's characters without blanks and a leading "+" (from_chars takes only "-").
inline std::string_view Body(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') return {};  // "+-1"
    }
    return t;
}

template <class T>
std::errc Read(std::string_view text, T& out) {
    std::string_view t = Body(text);
    if (t.empty()) return std::errc::invalid_argument;
    T v{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    } else {
        if (std::is_unsigned_v<T> && t.front() == '-') return std::errc::invalid_argument;
        r = std::from_chars(t.data(), t.data() + t.size(), v, 10);
    }
    if (r.ec == std::errc::result_out_of_range) return r.ec;
    if (r.ec != std::errc{} || r.ptr != t.data() + t.size()) return std::errc::invalid_argument;
    out = v;
    return std::errc{};
}

template <class T>
T ReadOrThrow(std::string_view text, const char* what) {
    T v{};
    const std::errc ec = Read(text, v);
    if (ec == std::errc{}) return v;
    if (ec == std::errc::result_out_of_range)
        throw std::out_of_range(std::string(what) + " out of range: \"" + std::string(text) + "\"");
    throw std::invalid_argument(std::string("not ") + what + ": \"" + std::string(text) + "\"");
}

}  // namespace parse_detail

template <class T>
requires std::is_integral_v<T> std::optional<T> TryParseInt(std::string_view text) {
    T v{};
    if (parse_detail::Read(text, v) != std::errc{}) return std::nullopt;
    return v;
}

template <class T>
requires std::is_integral_v<T> T ParseInt(std::string_view text) {
    return parse_detail::ReadOrThrow<T>(text, "an integer");
}

// The value of text, or fallback when it is no number of type T.
template <class T>
requires std::is_integral_v<T> T ParseIntOr(std::string_view text, T fallback) {
    return TryParseInt<T>(text).value_or(fallback);
}

inline std::optional<float> TryParseFloat(std::string_view text) {
    float v = 0;
    if (parse_detail::Read(text, v) != std::errc{}) return std::nullopt;
    return v;
}

inline float ParseFloat(std::string_view text) {
    return parse_detail::ReadOrThrow<float>(text, "a number");
}

// Saved columns convert to std::string, not to std::string_view; these let them be passed as they are.
template <class T>
requires std::is_integral_v<T> std::optional<T> TryParseInt(const std::string& text) {
    return TryParseInt<T>(std::string_view(text));
}
template <class T>
requires std::is_integral_v<T> std::optional<T> TryParseInt(const char* text) {
    return TryParseInt<T>(std::string_view(text));
}
template <class T>
requires std::is_integral_v<T> T ParseInt(const std::string& text) {
    return ParseInt<T>(std::string_view(text));
}
template <class T>
requires std::is_integral_v<T> T ParseInt(const char* text) {
    return ParseInt<T>(std::string_view(text));
}
template <class T>
requires std::is_integral_v<T> T ParseIntOr(const std::string& text, T fallback) {
    return ParseIntOr<T>(std::string_view(text), fallback);
}
template <class T>
requires std::is_integral_v<T> T ParseIntOr(const char* text, T fallback) {
    return ParseIntOr<T>(std::string_view(text), fallback);
}

}  // namespace engine
