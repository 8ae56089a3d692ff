#pragma once
// Composite formatting: "{0}", "{1,5}", "{0:D2}", "{0:F1}", "{0:N0}", "{0:X}", "{{" and "}}".
// A malformed format or an index without an argument never throws: the text comes back as it stands.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace logfmt {

using Arg = std::variant<int64_t, uint64_t, double, std::string>;

template <typename T>
Arg ToArg(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return std::string(v ? "True" : "False");
    } else if constexpr (std::signed_integral<T>) {
        return static_cast<int64_t>(v);
    } else if constexpr (std::unsigned_integral<T>) {
        return static_cast<uint64_t>(v);
    } else if constexpr (std::floating_point<T>) {
        return static_cast<double>(v);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int64_t>(v);
    } else {
        return std::string(std::string_view(v));
    }
}

// Returns false (and leaves out untouched) when the format is malformed or an index is missing.
bool TryFormat(std::string_view format, const std::vector<Arg>& args, std::string& out);

// Formats, or gives the format text unchanged when it cannot be applied.
std::string FormatArgs(std::string_view format, const std::vector<Arg>& args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<Arg>{ToArg(args)...});
}

// The decimal text of a float as the game prints it (shortest form that reads back the same).
std::string FloatText(double v);

}  // namespace logfmt
