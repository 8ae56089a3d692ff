/*
 * Turns a composite format and its arguments into text. TryFormat scans the format once and cuts
 * each item into index, alignment and spec; ApplySpec turns the argument into text, which
 * TryFormat then pads. A failure at any step abandons the partly built result, and FormatArgs
 * falls back to the raw format.
 */
#include "logger/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace logfmt {
namespace {

// The whole text must be one number: from_chars takes no leading space or plus sign, and the end
// check refuses trailing characters, so "{ 0}" and "{0x}" are malformed.
bool ParseInt(std::string_view s, int& v) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

// Walks the integer digits from the right and puts a comma before each further group of three.
// Sign and fraction are cut off first so that they do not count as digits: "-1234567.50" gives
// "-1,234,567.50".
std::string Grouped(std::string digits) {
    // digits: optional '-', integer digits, optional fraction
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    std::string frac;
    if (auto dot = digits.find('.'); dot != std::string::npos) {
        frac = digits.substr(dot);
        digits.resize(dot);
    }
    std::string out;
    int n = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++n) {
        if (n > 0 && n % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
    }
    return sign + out + frac;
}

// A spec is one letter and an optional number. Returning false makes the whole format fail, not
// just this item.
bool ApplySpec(const Arg& arg, std::string_view spec, std::string& out) {
    if (spec.empty()) {
        if (auto* i = std::get_if<int64_t>(&arg))
            out = std::to_string(*i);
        else if (auto* u = std::get_if<uint64_t>(&arg))
            out = std::to_string(*u);
        else if (auto* d = std::get_if<double>(&arg))
            out = FloatText(*d);
        else
            out = std::get<std::string>(arg);
        return true;
    }
    // Clearing bit 0x20 folds the case for the switch only; spec[0] keeps the case that X looks at
    // later.
    char kind = static_cast<char>(spec[0] & ~0x20);  // upper case
    int prec = -1;
    // Checked before the text case below, so a spec such as "Dx" fails for a text argument too.
    if (spec.size() > 1 && !ParseInt(spec.substr(1), prec)) return false;
    bool isInt = !std::holds_alternative<double>(arg) && !std::holds_alternative<std::string>(arg);
    if (std::holds_alternative<std::string>(arg)) {
        out = std::get<std::string>(arg);  // numeric formats do not apply to texts
        return true;
    }
    double dv = 0;
    int64_t iv = 0;
    if (auto* i = std::get_if<int64_t>(&arg))
        iv = *i, dv = static_cast<double>(*i);
    else if (auto* u = std::get_if<uint64_t>(&arg))
        iv = static_cast<int64_t>(*u), dv = static_cast<double>(*u);
    else
        dv = std::get<double>(arg);
    char buf[128];
    switch (kind) {
        case 'D': {
            if (!isInt) return false;
            int width = prec < 0 ? 0 : prec;
            std::string digits = std::to_string(iv < 0 ? -iv : iv);
            while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
            out = (iv < 0 ? "-" : "") + digits;
            return true;
        }
        case 'F':
        case 'N': {
            int p = prec < 0 ? 2 : prec;
            // Midpoints round away from zero, as the game's number formats do.
            double scale = std::pow(10.0, p);
            // 0.125 with two decimals scales to 12.5, rounds to 13 and prints "0.13"; snprintf
            // alone would print "0.12", because it takes an exact tie to the even digit. From 1e15
            // on, the scaled value nears the limit of a double's whole-number precision, so the
            // value is left as it is.
            double rounded = std::fabs(dv) * scale < 1e15 ? std::round(dv * scale) / scale : dv;
            std::snprintf(buf, sizeof buf, "%.*f", p, rounded);
            out = kind == 'N' ? Grouped(buf) : std::string(buf);
            return true;
        }
        case 'X': {
            if (!isInt) return false;
            // Negative numbers show their 64-bit two's complement: -1 gives sixteen F digits.
            std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(iv));
            out = buf;
            while (prec > 0 && static_cast<int>(out.size()) < prec) out.insert(out.begin(), '0');
            if (spec[0] == 'x')
                for (char& c : out) c = static_cast<char>(std::tolower(c));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

std::string FloatText(double v) {
    // NaN and the infinities are handled first, because to_chars would write "nan" and "inf".
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, p);
}

// "{0,5:D2}" with 7 splits into index 0, alignment 5 and spec "D2"; ApplySpec gives "07", and
// three spaces go in front.
bool TryFormat(std::string_view f, const std::vector<Arg>& args, std::string& out) {
    std::string r;
    r.reserve(f.size() + 16);
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '{') {
            if (i + 1 < f.size() && f[i + 1] == '{') {
                r.push_back('{');
                ++i;
                continue;
            }
            size_t close = f.find('}', i);
            if (close == std::string_view::npos) return false;
            std::string_view item = f.substr(i + 1, close - i - 1);
            std::string_view spec;
            // The spec is split off before the comma is looked for, so a comma after the colon
            // belongs to the spec and not to the alignment.
            if (auto colon = item.find(':'); colon != std::string_view::npos) {
                spec = item.substr(colon + 1);
                item = item.substr(0, colon);
            }
            int align = 0;
            if (auto comma = item.find(','); comma != std::string_view::npos) {
                if (!ParseInt(item.substr(comma + 1), align)) return false;
                item = item.substr(0, comma);
            }
            int index = 0;
            if (!ParseInt(item, index) || index < 0 || static_cast<size_t>(index) >= args.size())
                return false;
            std::string text;
            if (!ApplySpec(args[static_cast<size_t>(index)], spec, text)) return false;
            int width = align < 0 ? -align : align;
            if (static_cast<int>(text.size()) < width) {
                std::string pad(static_cast<size_t>(width) - text.size(), ' ');
                // A positive alignment pads on the left, a negative one on the right: "{0,-5}"
                // turns "ab" into "ab" and three spaces.
                text = align > 0 ? pad + text : text + pad;
            }
            r += text;
            i = close;
        } else if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                r.push_back('}');
                ++i;
                continue;
            }
            // A single closing brace outside an item is malformed; only the doubled form is text.
            return false;
        } else {
            r.push_back(c);
        }
    }
    out = std::move(r);
    return true;
}

std::string FormatArgs(std::string_view format, const std::vector<Arg>& args) {
    std::string out;
    if (TryFormat(format, args, out)) return out;
    return std::string(format);
}

}  // namespace logfmt
