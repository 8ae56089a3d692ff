/*
 * Turns a save row into its hexadecimal md5 text and back. On saving, DumpEncryptField packs the
 * columns between the key and md5 into bytes, and Encrypt masks them with a keystream started from
 * the seed, a random salt and PKey. On loading, Decrypt or DecryptTwo removes the mask and
 * DecodeRow sets the columns. Both directions walk the columns alike, so the key, the column order
 * and the types must match those a text was written with. SaveData writes at once or leaves the
 * row to WriteDeferredRow.
 */
#include "Common/DataBase/GameData/TableData_BaseClass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <random>
#include <stdexcept>

#include "Common/DataBase/GameDBManager.h"
#include "engine/core/Utf8.h"
#include "logger/Format.h"
#include "logger/Logger.h"

namespace {

// One code point from UTF-8; malformed input gives U+FFFD for one byte.
size_t DecodeUtf8(const uint8_t* p, size_t n, char32_t& cp) {
    bool valid;
    return engine::utf8::DecodeOne(p, n, cp, valid);
}

using engine::utf8::Append;

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // Above U+FFFF a character takes a surrogate pair: U+1F600 leaves 0xF600, whose upper bits
        // give 0xD83D and whose low ten give 0xDE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Whether no byte has its top bit set, eight bytes at a time.
bool IsAscii(const uint8_t* p, size_t n) {
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        any |= word;
    }
    for (; i < n; ++i) any |= p[i];
    return (any & 0x8080808080808080ull) == 0;
}

// Low byte first, as ReadInt32 expects: 0x01020304 goes out as 04 03 02 01.
void WriteInt32(std::vector<uint8_t>& w, uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Doubles each single quote so the text cannot end the SQL literal early: it's becomes 'it''s'.
std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

std::string ValueText(const ColumnBase& c) {
    switch (c.Type()) {
        case ColumnType::Int32:
            return std::to_string(c.As<int32_t>().Get());
        case ColumnType::Byte:
            return std::to_string(c.As<uint8_t>().Get());
        case ColumnType::Int16:
            return std::to_string(c.As<int16_t>().Get());
        case ColumnType::Single:
            return logfmt::FloatText(c.As<float>().Get());
        case ColumnType::String:
            return c.As<std::string>().Get();
    }
    return {};
}

std::mt19937& SaltSource() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

}  // namespace

const std::array<std::string, 256> TableData_BaseClass::hex_byte = [] {
    std::array<std::string, 256> t;
    constexpr char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < 256; ++i) t[i] = {digits[i >> 4], digits[i & 15]};
    return t;
}();

int32_t TableData_BaseClass::RowReader::ReadInt32() {
    if (Remaining() < 4) throw std::out_of_range("unable to read beyond the end of the row data");
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[pos + i]) << (8 * i);
    pos += 4;
    return static_cast<int32_t>(v);
}

int32_t TableData_BaseClass::Step(int32_t state) {
    // Unsigned arithmetic wraps on overflow where signed would be undefined. The state may come
    // out negative; callers keep only its low bits.
    auto s = static_cast<int32_t>(static_cast<uint32_t>(state) * static_cast<uint32_t>(encryptA) +
                                  static_cast<uint32_t>(encryptB));
    // s % MAX_MOD_0 without a division: |s| <= 2^31 is less than twice the modulus.
    static_assert(MAX_MOD_0 > (1 << 30));
    if (s >= MAX_MOD_0) return s - MAX_MOD_0;
    if (s <= -MAX_MOD_0) return s + MAX_MOD_0;
    return s;
}

const std::array<uint8_t, 128>& TableData_BaseClass::Digits() {
    // The digits' values by byte, as HexCodeToByte gives them, so random digits cost no branches.
    static const std::array<uint8_t, 128> digit = [] {
        // Characters that are no digit count as 0. The table has 128 entries, so a byte may index
        // it only after IsAscii has passed the text.
        std::array<uint8_t, 128> d{};
        for (size_t c = 0; c < d.size(); ++c) d[c] = HexCodeToByte(static_cast<char16_t>(c));
        return d;
    }();
    return digit;
}

// The key is part of the start, so PKey must be set before encoding or decoding, and a text must
// be read under the key it was written for. Encrypt computes the same sum.
int32_t TableData_BaseClass::StartState(const TableData_BaseClass& record, uint8_t salt) {
    return static_cast<int32_t>(static_cast<uint32_t>(record.GetEncryptKeySeed()) + salt +
                                static_cast<uint32_t>(record.PKey));
}

ColumnList::Range TableData_BaseClass::DataColumns() const {
    const auto& all = Columns();
    if (all.size() < 2) return all.Slice(0, 0);
    return all.Slice(1, all.size() - 1);
}

std::string_view TableData_BaseClass::Md5View() const {
    // md5 is found by position, here and in DumpEncryptField, so it has to stay the last column.
    // The view is not to be used after md5 is assigned again.
    assert(!Columns().empty() && Columns().back()->Name() == "md5");
    return Columns().back()->As<std::string>().Plain();
}

void TableData_BaseClass::OnColumnChanged(ColumnBase& column) {
    _isDirty = true;
    if (&column == Columns().front() && column.Type() == ColumnType::Int32) {
        // A cached record keeps its key: the cache and the row are filed under it.
        assert(!_keyFixed && "the key of a saved or loaded record does not change");
        // PKey follows the first column, so setting that column on a new record also decides where
        // it is cached and how its text is encoded.
        PKey = column.As<int32_t>().Get();
    }
}

std::string TableData_BaseClass::ToString() const {
    std::string out;
    for (const ColumnBase* c : Columns()) {
        if (!out.empty()) out += ",";
        out += std::string(c->Name()) + " = " + ValueText(*c);
    }
    return out;
}

// Gives the key, the plain columns and md5 in column order. md5 is taken as it stands, so
// DumpEncryptField has to run first if a column has changed.
std::string TableData_BaseClass::ToInsertString() const {
    std::string out(1, '(');
    out.append(std::to_string(PKey)).push_back(',');
    for (const ColumnBase* c : DataColumns())
        out += (c->Type() == ColumnType::String ? Quoted(ValueText(*c)) : ValueText(*c)) + ",";
    return out + Quoted(Md5Text()) + ")";
}

// Carries only the key and md5, from which the other columns can be decoded. A text made by
// Encrypt holds only hexadecimal digits, so no quote needs doubling.
std::string TableData_BaseClass::ToInsertString_mobile() const {
    std::string out(1, '(');
    out.append(std::to_string(PKey)).append(",'").append(Md5Text()).append("')");
    return out;
}

void TableData_BaseClass::SaveData() {
    if (!_isDirty) return;
    GameDBManager& db = GameDBManager::Instance();
    if (db.DefersWrites()) {
        // The record is in the cache at once, while its encoding and its statement wait for
        // WriteDeferredRow; repeated saves before the next statement then cost one write.
        AddToCache();
        db.MarkPending(*this);
    } else {
        DumpEncryptField();
        AddToCache();
        db.InsertData(*this, GetTableName());
    }
    // Reached only when nothing above threw, so a failed save leaves the record dirty and a later
    // SaveData tries again.
    _isDirty = false;
    _keyFixed = true;
}

// Encodes the values held now, not those at the time of SaveData. Encoding assigns md5 as well, so
// the flag is taken before and put back after.
void TableData_BaseClass::WriteDeferredRow() {
    const bool dirty = _isDirty;  // a change made since the save stays to be saved
    DumpEncryptField();
    GameDBManager::Instance().InsertData(*this, GetTableName());
    _isDirty = dirty;
}

void TableData_BaseClass::DeleteData() {
    // Left dirty so that saving the same object again writes the row anew instead of returning
    // early.
    _isDirty = true;
    RemoveFromCache();
    GameDBManager& db = GameDBManager::Instance();
    // Comes before the delete statement, which would otherwise make a waiting save of this row be
    // written first, only to be deleted.
    db.ForgetPending(GetTableName(), PKey);
    db.DeleteData(GetTableName(), GetPrimeryKeyName(), PKey);
}

// Inserts without touching the cache or refreshing md5; AllDataUpdateEncryptField therefore calls
// DumpEncryptField before it.
void TableData_BaseClass::InternalSaveData() {
    GameDBManager::Instance().InsertData(*this, GetTableName());
    _isDirty = false;
}

void TableData_BaseClass::InternalSaveDecryptData() {
    GameDBManager::Instance().InsertData_NoEncrypt(*this, GetTableName());
    _isDirty = false;
}

// Packs the values with no names or type marks, so DecodeRow can only follow the same column
// order. Two Int32 columns make 8 bytes and hence 4 + 2 * 8 = 20 characters of md5.
void TableData_BaseClass::DumpEncryptField() {
    // One buffer for every row a flush writes.
    static thread_local std::vector<uint8_t> w;
    w.clear();
    for (const ColumnBase* c : DataColumns()) {
        switch (c->Type()) {
            case ColumnType::Int32:
                WriteInt32(w, static_cast<uint32_t>(c->As<int32_t>().Get()));
                break;
            case ColumnType::Byte:
                w.push_back(c->As<uint8_t>().Get());
                break;
            case ColumnType::Int16: {
                auto v = static_cast<uint16_t>(c->As<int16_t>().Get());
                w.push_back(static_cast<uint8_t>(v));
                w.push_back(static_cast<uint8_t>(v >> 8));
                break;
            }
            case ColumnType::Single:
                WriteInt32(w, std::bit_cast<uint32_t>(c->As<float>().Get()));
                break;
            case ColumnType::String:
                WriteString(w, c->As<std::string>().Plain());
                break;
        }
    }
    Columns().back()->As<std::string>() = Encrypt(*this, w);
}

void TableData_BaseClass::DecodeFromEncryptField() {
    // The md5 column is not among the data columns set below, so its view stays valid.
    const std::string_view md5 = Md5View();
    // A row without encoded text keeps the column values it already has.
    if (md5.empty()) return;
    // One buffer for every row of a load.
    static thread_local std::vector<uint8_t> bytes;
    Decrypt(*this, md5, bytes);
    DecodeRow(bytes);
}

// Decrypt hands over the packed row with as many zero bytes behind it. Bytes left over are
// ignored, and a column the text does not hold reads as 0 while the zeros last: three stored Int32
// values leave room for three more, and a seventh throws.
void TableData_BaseClass::DecodeRow(std::span<const uint8_t> bytes) {
    static thread_local std::string scratch;
    RowReader r{bytes};
    for (ColumnBase* c : DataColumns()) {
        switch (c->Type()) {
            case ColumnType::Int32:
                c->As<int32_t>() = r.ReadInt32();
                break;
            case ColumnType::Byte:
                if (r.Remaining() < 1)
                    throw std::out_of_range("unable to read beyond the end of the row data");
                c->As<uint8_t>() = bytes[r.pos++];
                break;
            case ColumnType::Int16: {
                if (r.Remaining() < 2)
                    throw std::out_of_range("unable to read beyond the end of the row data");
                auto v = static_cast<uint16_t>(bytes[r.pos] | (bytes[r.pos + 1] << 8));
                r.pos += 2;
                c->As<int16_t>() = static_cast<int16_t>(v);
                break;
            }
            case ColumnType::Single:
                c->As<float>() = std::bit_cast<float>(r.ReadInt32());
                break;
            case ColumnType::String: {
                bool failed = false;
                // A text without a usable length does not fail the load as a missing number does:
                // the column gets the error message and a warning names the row.
                c->As<std::string>() = ReadStringView(r, scratch, &failed);
                if (failed)
                    Logger::LogWarn(logfmt::Format("{0} key {1}: column {2} could not be decoded",
                                                   GetTableName(), PKey, c->Name()));
                break;
            }
        }
    }
}

std::string TableData_BaseClass::Encrypt(const TableData_BaseClass& record, std::span<const uint8_t> bytes) {
    std::uniform_int_distribution<int32_t> draw(1, SaltBound - 1);
    const uint8_t salt = static_cast<uint8_t>(draw(SaltSource()) & 0xFF);
    auto state = static_cast<int32_t>(static_cast<uint32_t>(record.GetEncryptKeySeed()) + salt +
                                      static_cast<uint32_t>(record.PKey));
    constexpr char digits[] = "0123456789ABCDEF";
    std::string out(4 + bytes.size() * 2, '0');
    // The head is two digits of salt and two of the sum of the plain bytes modulo 256, known only
    // after the loop. Plain bytes F0 and 20 sum to 0x110 and give 10.
    out[0] = digits[salt >> 4];
    out[1] = digits[salt & 15];
    uint8_t sum = 0;
    size_t at = 4;
    for (uint8_t b : bytes) {
        state = Step(state);
        const auto c = static_cast<uint8_t>(b ^ (state & 0xFF));
        out[at++] = digits[c >> 4];
        out[at++] = digits[c & 15];
        sum = static_cast<uint8_t>(sum + b);
    }
    out[2] = digits[sum >> 4];
    out[3] = digits[sum & 15];
    return out;
}

// Makes a different format from the one Decrypt reads: no salt and no head, and four digits for
// each UTF-16 unit, masked with the low 16 bits of the state.
std::string TableData_BaseClass::Encrypt(const TableData_BaseClass& record, std::u16string_view chars) {
    auto state = static_cast<int32_t>(static_cast<uint32_t>(record.GetEncryptKeySeed()) +
                                      static_cast<uint32_t>(record.PKey));
    std::u16string out;
    out.reserve(chars.size());
    for (char16_t c : chars) {
        state = Step(state);
        out += static_cast<char16_t>(c ^ (state & 0xFFFF));
    }
    return CharArrayToHexString(out);
}

std::vector<uint8_t> TableData_BaseClass::Decrypt(const TableData_BaseClass& record, std::string_view text) {
    std::vector<uint8_t> out;
    Decrypt(record, text, out);
    return out;
}

void TableData_BaseClass::Decrypt(const TableData_BaseClass& record, std::string_view text,
                                  std::vector<uint8_t>& out) {
    // The text counts in characters; only ASCII ones are hexadecimal digits. A text that is all
    // ASCII (every stored one) is read as it stands, one character a byte.
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const bool ascii = IsAscii(p, text.size());
    std::u16string chars;
    // Other texts become UTF-16 units first, so that lengths and positions count characters; a
    // non-ASCII one reads as digit 0 and never indexes the table.
    if (!ascii) {
        chars.reserve(text.size());
        for (size_t i = 0; i < text.size();) {
            char32_t cp = 0;
            i += DecodeUtf8(p + i, text.size() - i, cp);
            AppendUtf16(chars, cp);
        }
    }
    const size_t count = ascii ? text.size() : chars.size();
    auto at = [&](size_t i) { return ascii ? static_cast<char16_t>(p[i]) : chars[i]; };
    const std::array<uint8_t, 128>& digit = Digits();
    auto pair = [&](size_t i) {
        return ascii ? static_cast<uint8_t>(digit[p[i]] * HALF_BYTE + digit[p[i + 1]])
                     : HexCodeToByte(chars[i], chars[i + 1]);
    };
    if (count < 4) throw std::invalid_argument("md5 text of " + std::to_string(count) + " characters");
    if (count % 2 != 0) throw std::invalid_argument("md5 text of odd length " + std::to_string(count));
    const uint8_t salt = HexCodeToByte(at(0), at(1));
    auto state = StartState(record, salt);
    // A text of 28 characters gives 24 bytes, the first 12 decoded and the last 12 zero.
    out.assign(count - 4, 0);  // as many bytes as digits after the head: the second half stays 0
    uint8_t* o = out.data();
    if (ascii) {
        for (size_t i = 4; i < count; i += 2) {
            state = Step(state);
            *o++ = static_cast<uint8_t>((digit[p[i]] * HALF_BYTE + digit[p[i + 1]]) ^ (state & 0xFF));
        }
        return;
    }
    for (size_t i = 4; i < count; i += 2) {
        uint8_t c = pair(i);
        state = Step(state);
        *o++ = static_cast<uint8_t>(c ^ (state & 0xFF));
    }
}

// Does for two records what Decrypt does for one. False leaves both buffers untouched and means at
// least one text is not ASCII of even length 4 or more; LoadDictionary then goes through
// DecodeFromEncryptField, which handles or rejects it. The two buffers must be different objects.
bool TableData_BaseClass::DecryptTwo(const TableData_BaseClass& a, std::vector<uint8_t>& outA,
                                     const TableData_BaseClass& b, std::vector<uint8_t>& outB) {
    const std::string_view ta = a.Md5View(), tb = b.Md5View();
    auto digits = [](std::string_view t) {
        return t.size() >= 4 && t.size() % 2 == 0 &&
               IsAscii(reinterpret_cast<const uint8_t*>(t.data()), t.size());
    };
    if (!digits(ta) || !digits(tb)) return false;
    const auto* pa = reinterpret_cast<const uint8_t*>(ta.data());
    const auto* pb = reinterpret_cast<const uint8_t*>(tb.data());
    const std::array<uint8_t, 128>& digit = Digits();
    auto byteAt = [&](const uint8_t* p, size_t i) {
        return static_cast<uint8_t>(digit[p[i]] * HALF_BYTE + digit[p[i + 1]]);
    };
    int32_t sa = StartState(a, byteAt(pa, 0));
    int32_t sb = StartState(b, byteAt(pb, 0));
    // As many bytes as digits after the head, the second half 0, as Decrypt gives them.
    outA.assign(ta.size() - 4, 0);
    outB.assign(tb.size() - 4, 0);
    const size_t na = outA.size() / 2, nb = outB.size() / 2;
    size_t k = 0;
    // Each keystream is one long chain of steps; two chains side by side take hardly longer than one.
    for (; k < na && k < nb; ++k) {
        sa = Step(sa);
        sb = Step(sb);
        outA[k] = static_cast<uint8_t>(byteAt(pa, 4 + 2 * k) ^ (sa & 0xFF));
        outB[k] = static_cast<uint8_t>(byteAt(pb, 4 + 2 * k) ^ (sb & 0xFF));
    }
    // At most one of these two loops runs, for the longer text, and it goes on from the state the
    // shared loop left.
    for (size_t j = k; j < na; ++j) {
        sa = Step(sa);
        outA[j] = static_cast<uint8_t>(byteAt(pa, 4 + 2 * j) ^ (sa & 0xFF));
    }
    for (size_t j = k; j < nb; ++j) {
        sb = Step(sb);
        outB[j] = static_cast<uint8_t>(byteAt(pb, 4 + 2 * j) ^ (sb & 0xFF));
    }
    return true;
}

// The length counts UTF-16 units while the body is UTF-8: an ASCII letter, a two-byte and a
// four-byte character are written as length 1 + 1 + 2 = 4, followed by 1 + 2 + 4 = 7 bytes.
void TableData_BaseClass::WriteString(std::vector<uint8_t>& writer, std::string_view text) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    uint32_t units = 0;
    bool wellFormed = true;
    for (size_t i = 0; i < text.size();) {
        if (p[i] < 0x80) {
            ++units;
            ++i;
            continue;
        }
        char32_t cp = 0;
        bool valid = false;
        i += engine::utf8::DecodeOne(p + i, text.size() - i, cp, valid);
        wellFormed = wellFormed && valid;
        units += cp >= 0x10000 ? 2 : 1;
    }
    WriteInt32(writer, units);
    if (wellFormed) {
        writer.insert(writer.end(), p, p + text.size());
        return;
    }
    // Malformed bytes go in as U+FFFD, which is what they read back as.
    std::string utf8;
    utf8.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        i += DecodeUtf8(p + i, text.size() - i, cp);
        Append(utf8, cp);
    }
    writer.insert(writer.end(), utf8.begin(), utf8.end());
}

std::string TableData_BaseClass::ReadString(RowReader& reader, bool* failed) {
    std::string scratch;
    const std::string_view text = ReadStringView(reader, scratch, failed);
    if (text.data() == scratch.data()) return scratch;
    return std::string(text);
}

// Returns a view of the reader's bytes when the text is well formed and of scratch otherwise, so
// it holds only until either changes.
std::string_view TableData_BaseClass::ReadStringView(RowReader& reader, std::string& scratch, bool* failed) {
    if (failed) *failed = false;
    if (reader.Remaining() < 4) {
        // Moved to the end so that the next columns find nothing left either: a number throws, a
        // text fails again.
        reader.pos = reader.bytes.size();
        if (failed) *failed = true;
        scratch = "error=unable to read the text length beyond the end of the row data";
        return scratch;
    }
    const int32_t n = reader.ReadInt32();
    if (n < 0) {
        if (failed) *failed = true;
        scratch = "error=negative text length " + std::to_string(n);
        return scratch;
    }
    const size_t start = reader.pos;
    const uint8_t* p = reader.bytes.data();
    // Wider than n because a surrogate pair adds two and may pass n by one: with n = 1 a four-byte
    // character is taken whole and makes units 2.
    int64_t units = 0;
    // Well-formed characters are their own bytes: while they are, the text is the bytes read.
    while (units < n && reader.Remaining() > 0) {
        const uint8_t* at = p + reader.pos;
        if (*at < 0x80) {
            ++reader.pos;
            ++units;
            continue;
        }
        char32_t cp = 0;
        bool valid = false;
        const size_t len = engine::utf8::DecodeOne(at, reader.Remaining(), cp, valid);
        if (!valid) break;
        reader.pos += len;
        units += cp >= 0x10000 ? 2 : 1;
    }
    // Text that ends before n units is returned as far as it goes, without setting failed.
    if (units >= n || reader.Remaining() == 0)
        return {reinterpret_cast<const char*>(p + start), reader.pos - start};
    // A malformed character reads as U+FFFD; the rest goes on as before.
    scratch.assign(reinterpret_cast<const char*>(p + start), reader.pos - start);
    while (units < n && reader.Remaining() > 0) {
        char32_t cp = 0;
        bool valid = false;
        const uint8_t* at = p + reader.pos;
        const size_t len = engine::utf8::DecodeOne(at, reader.Remaining(), cp, valid);
        if (valid) {
            scratch.append(reinterpret_cast<const char*>(at), len);
        } else {
            Append(scratch, cp);
        }
        reader.pos += len;
        units += cp >= 0x10000 ? 2 : 1;
    }
    return scratch;
}

// The digit 0 takes the last return, as do lower-case letters and every other character.
uint8_t TableData_BaseClass::HexCodeToByte(char16_t one) {
    if (one >= u'1' && one <= u'9') return static_cast<uint8_t>(one - u'0');
    if (one >= u'A' && one <= u'F') return static_cast<uint8_t>(one - u'A' + 10);
    return 0;
}

// HALF_BYTE has to be 16 to undo the split by >> 4 and & 15 in Encrypt; A5 then reads as 10 * 16 +
// 5 = 165.
uint8_t TableData_BaseClass::HexCodeToByte(char16_t high, char16_t low) {
    return static_cast<uint8_t>(HexCodeToByte(high) * HALF_BYTE + HexCodeToByte(low));
}

std::string TableData_BaseClass::ByteArrayToHexString(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) out += hex_byte[b];
    return out;
}

// High byte first, unlike the numbers of a packed row: 0x4E2D gives 4E2D.
std::string TableData_BaseClass::CharArrayToHexString(std::u16string_view chars) {
    std::string out;
    out.reserve(chars.size() * 4);
    for (char16_t c : chars) out += hex_byte[c >> 8] + hex_byte[c & 0xFF];
    return out;
}

// Names are compared whole and by case; any name but these two gets 0.
int32_t TableData_BaseClass::GetEncryptKeyForClass(std::string_view classname) {
    if (classname == "TablePackageData" || classname == "TTablePackageData_Editor") return 0x1D2C3B4A;
    return 0;
}
