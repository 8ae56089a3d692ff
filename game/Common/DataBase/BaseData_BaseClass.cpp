/*
 * Keeps record texts masked in memory and prints a record's columns. MaskText turns UTF-8 into
 * UTF-16 units, masks them and stores their raw bytes in a std::string; UnmaskText takes the same
 * steps backwards. Both directions share one XOR routine and one mask, so text masked under a
 * different mask would not come back.
 */
#include "Common/DataBase/BaseData_BaseClass.h"

#include <cstdint>

#include "engine/core/Utf8.h"

const std::array<char16_t, 4> BaseData_BaseClass::EncryptMask = {u'\x5A3C', u'\x1E97', u'\x6B21', u'\x0F4D'};

namespace {

// UTF-8 to UTF-16. A byte that is not part of a valid sequence becomes the lone unit 0xDC00 + byte,
// which no valid text produces, so any byte string comes back unchanged.
std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    while (i < s.size()) {
        char32_t cp;
        bool ok;
        const size_t len = engine::utf8::DecodeOne(p + i, s.size() - i, cp, ok);
        const uint8_t b0 = p[i];
        if (!ok) {
            // Only one byte is consumed, so decoding resumes at the very next byte. For example, a
            // stray 0xFF is stored as 0xDCFF, and ToUtf8 turns that back into 0xFF.
            out.push_back(static_cast<char16_t>(0xDC00 + b0));
            ++i;
        } else if (cp >= 0x10000) {
            // Code points above 0xFFFF need two units. U+1F600 leaves 0xF600 here: the upper bits
            // 0x3D give 0xD83D and the lower ten bits 0x200 give 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
            i += len;
        } else {
            out.push_back(static_cast<char16_t>(cp));
            i += len;
        }
    }
    return out;
}

using engine::utf8::Append;

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    // One unit needs at most three UTF-8 bytes, and a surrogate pair needs four for its two units,
    // so this reserve covers the whole result.
    out.reserve(s.size() * 3);
    for (size_t i = 0; i < s.size(); ++i) {
        const char32_t u = s[i];
        // Pairs must be tested before escaped bytes, because the second unit of a real pair can
        // also lie between 0xDC80 and 0xDCFF.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            Append(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out.push_back(static_cast<char>(u - 0xDC00));  // an escaped byte
        } else {
            Append(out, u);
        }
    }
    return out;
}

}  // namespace

std::u16string BaseData_BaseClass::EncryptMemoryString(std::u16string_view rawstr) {
    std::u16string out(rawstr);
    // The mask position counts from the start of the text, with unit 4 using mask unit 0 again. A
    // piece cut out of a masked text therefore decrypts correctly only if it began at a multiple
    // of four.
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(out[i] ^ EncryptMask[i % 4]);
    return out;
}

std::u16string BaseData_BaseClass::DecryptMemoryString(std::u16string_view rawstr) {
    return EncryptMemoryString(rawstr);
}

std::string BaseData_BaseClass::MaskText(std::string_view plain) const {
    std::u16string units = EncryptMemoryString(ToUtf16(plain));
    // The held string is raw bytes, two per unit, and may contain zero bytes, so it must be passed
    // on with its length and not as a C string.
    return std::string(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
}

std::string BaseData_BaseClass::UnmaskText(std::string_view held) const {
    std::u16string units(held.size() / sizeof(char16_t), u'\0');
    // Copying the bytes gives properly aligned units, which a cast of the string's own buffer
    // would not guarantee. The unit count is rounded down, so 5 held bytes yield 2 units.
    held.copy(reinterpret_cast<char*>(units.data()), units.size() * sizeof(char16_t));
    return ToUtf8(DecryptMemoryString(units));
}

std::string BaseData_BaseClass::ToString() const {
    std::string out;
    for (const ColumnBase* c : Columns()) {
        std::string value;
        // The type passed to As must agree with the column's Type.
        switch (c->Type()) {
            case ColumnType::Int32:
                value = std::to_string(c->As<int32_t>().Get());
                break;
            case ColumnType::Byte:
                value = std::to_string(c->As<uint8_t>().Get());
                break;
            case ColumnType::Int16:
                value = std::to_string(c->As<int16_t>().Get());
                break;
            case ColumnType::Single:
                value = std::to_string(c->As<float>().Get());
                break;
            case ColumnType::String:
                value = c->As<std::string>().Get();
                break;
        }
        // out is empty only before the first column, so the comma falls between entries and not in
        // front.
        out += out.empty() ? "" : ",";
        out.append(c->Name()).append(" = ").append(value);
    }
    return out;
}
