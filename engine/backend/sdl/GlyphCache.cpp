/*
 * Looks glyph pixels up by a text key and gathers what is added for the next save. The first Find,
 * Has or Add runs Load, which maps the file, verifies it and records where each entry's pixels
 * lie, so nothing is copied out of the mapping. Added entries hold their own pixel vector instead,
 * and an empty vector means the pixels are in the mapping. Add and Load set dirty_ when the file
 * on disk no longer matches, and SaveQuietly writes mapped and added entries together into a new
 * file.
 */
#include "engine/backend/sdl/GlyphCache.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "logger/Console.h"

namespace engine::sdl {

namespace {

constexpr char kMagic[] = "rivertown glyphs 1\n";
// Leaves out the terminating zero: the text has 19 characters, sizeof gives 20.
constexpr size_t kMagicSize = sizeof(kMagic) - 1;
// Above this the file keeps only the entries this run used.
constexpr size_t kKeepAllBelow = 48u << 20;

// A 64-bit hash of the bytes, eight at a time: a damaged file shows, it need not resist anyone.
uint64_t Hash(const char* p, size_t n) {
    // The length goes into the seed, so inputs that differ only in trailing zero bytes start from
    // different states. With n = 19, the first loop takes two 8-byte words and the second the last
    // three bytes.
    uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t v;
        std::memcpy(&v, p + i, 8);
        h = (h ^ v) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 0x100000001b3ull;
    return h;
}

// Written in the machine's own byte order, as GetU32 reads it back.
void PutU32(std::string& out, uint32_t v) {
    out.append(reinterpret_cast<const char*>(&v), 4);
}

bool GetU32(std::string_view in, size_t& at, uint32_t& v) {
    if (at + 4 > in.size()) return false;
    std::memcpy(&v, in.data() + at, 4);
    at += 4;
    return true;
}

// Reads a length and then that many bytes. On false, `at` may already have moved past the length,
// so a caller has to give up rather than read on.
bool GetText(std::string_view in, size_t& at, std::string& v) {
    uint32_t n = 0;
    if (!GetU32(in, at, n) || at + n > in.size()) return false;
    v.assign(in.data() + at, n);
    at += n;
    return true;
}

void PutText(std::string& out, const std::string& v) {
    PutU32(out, static_cast<uint32_t>(v.size()));
    out += v;
}

std::string ColorKey(const Color& c) {
    char b[64];
    // %a prints the exact value in hexadecimal, so two colours that differ only in a float's last
    // bit still get different keys, which a rounded decimal could merge.
    std::snprintf(b, sizeof b, "%a,%a,%a,%a", static_cast<double>(c.r), static_cast<double>(c.g),
                  static_cast<double>(c.b), static_cast<double>(c.a));
    return b;
}

}  // namespace

GlyphCache::GlyphCache(std::filesystem::path file, std::vector<std::string> fontFiles)
    : file_(std::move(file)), fontFiles_(std::move(fontFiles)) {}

// The glyph is preceded by its byte length, so a glyph that itself contains '|' or digits can't be
// confused with the fields after it. Glyph "A" with shape value 0 and size 32x32 starts as
// "1:A|0|32x32|". Changing this format makes the stored entries unreachable.
std::string GlyphCache::Key(const GlyphSpec& s) {
    char b[96];
    std::snprintf(b, sizeof b, "|%d|%dx%d|%a|%a|", static_cast<int>(s.shape), s.width, s.height,
                  static_cast<double>(s.glyphScale), static_cast<double>(s.borderWidth));
    std::string key = std::to_string(s.glyph.size());
    key += ':';
    key += s.glyph;
    key += b;
    for (const Color* c : {&s.fill, &s.glyphColor, &s.border}) {
        key += ColorKey(*c);
        key += '|';
    }
    return key;
}

std::string GlyphCache::FontKey() const {
    std::string key;
    for (const std::string& f : fontFiles_) {
        struct stat st {};
        key += f;
        // A font that can't be read adds just its path, so its appearing or vanishing changes the
        // key as well.
        if (stat(f.c_str(), &st) == 0) {
            key += '|';
            key += std::to_string(st.st_size);
            key += '|';
            key += std::to_string(st.st_mtim.tv_sec);
            key += '.';
            key += std::to_string(st.st_mtim.tv_nsec);
        }
        key += '\n';
    }
    return key;
}

void GlyphCache::Load() {
    // Set before any check, so a missing or damaged file is not tried again at each lookup.
    loaded_ = true;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;  // none yet
    MappedFile map(file_.string());
    const std::string_view data(reinterpret_cast<const char*>(map.data()), map.size());
    auto damaged = [&](const char* why) {
        Console::Write(Console::Level::Warning,
                       "> glyph cache " + file_.string() + " is damaged (" + why + "); it is drawn anew");
        entries_.clear();
        dirty_ = true;  // written whole again
    };
    // The size test comes first because the lines below subtract 8 from the size; an empty file
    // has a null mapping of size 0 and ends here.
    if (data.size() < kMagicSize + 8 || data.compare(0, kMagicSize, kMagic) != 0) return damaged("no header");
    uint64_t sum = 0;
    std::memcpy(&sum, data.data() + data.size() - 8, 8);
    if (Hash(data.data(), data.size() - 8) != sum) return damaged("checksum");
    size_t at = kMagicSize;
    std::string fonts;
    uint32_t count = 0;
    if (!GetText(data, at, fonts) || !GetU32(data, at, count)) return damaged("header");
    if (fonts != FontKey()) {
        dirty_ = true;  // drawn with other fonts: stale, rewritten
        return;
    }
    const size_t end = data.size() - 8;
    for (uint32_t i = 0; i < count; ++i) {
        std::string key;
        uint32_t w = 0, h = 0;
        // The 4096 limit bounds an entry's pixels at 4096 * 4096 * 4 bytes, 64 MiB, so the size
        // computed below can't overflow.
        if (!GetText(data, at, key) || !GetU32(data, at, w) || !GetU32(data, at, h) || w == 0 || h == 0 ||
            w > 4096 || h > 4096)
            return damaged("entry");
        const size_t n = static_cast<size_t>(w) * h * 4;
        // Pixels must stop before the 8-byte checksum at the end, hence `end` and not the size of
        // the data.
        if (at + n > end) return damaged("entry size");
        Entry e;
        e.w = static_cast<int>(w);
        e.h = static_cast<int>(h);
        e.offset = at;
        entries_[key] = std::move(e);
        at += n;
    }
    // Taken over only once every entry has passed; on an earlier return the local mapping is
    // dropped, and entries_ is empty then, so no offset is left without its mapping.
    map_ = std::move(map);
    fromFile_ = true;
}

// An entry of another size counts as a miss. The pointer belongs to the cache and holds until the
// same key is added again or the cache goes. Marking the entry used is what keeps it when
// SaveQuietly trims the file.
const uint8_t* GlyphCache::Find(const std::string& key, int w, int h) {
    if (!loaded_) Load();
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.w != w || it->second.h != h) return nullptr;
    it->second.used = true;
    ++hits_;
    if (!it->second.pixels.empty()) return it->second.pixels.data();
    return map_.data() + it->second.offset;
}

bool GlyphCache::Has(const std::string& key, int w, int h) {
    if (!loaded_) Load();
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.w == w && it->second.h == h;
}

void GlyphCache::Add(const std::string& key, int w, int h, const uint8_t* rgba, int pitch) {
    Add(key, w, h, PackRows(w, h, rgba, pitch));
}

// Replaces an entry of the same key. `packed` must not be empty, or the entry would be taken for
// one that lies in the mapping.
void GlyphCache::Add(const std::string& key, int w, int h, std::vector<uint8_t> packed) {
    if (!loaded_) Load();
    Entry e;
    e.w = w;
    e.h = h;
    e.used = true;
    e.pixels = std::move(packed);
    entries_[key] = std::move(e);
    dirty_ = true;
}

std::vector<uint8_t> GlyphCache::PackRows(int w, int h, const uint8_t* rgba, int pitch) {
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> out(row * static_cast<size_t>(h));
    // Drops the padding at the end of each source row: with w = 3 and pitch = 16, 12 bytes are
    // copied and 4 skipped.
    for (int y = 0; y < h; ++y) std::memcpy(out.data() + row * static_cast<size_t>(y), rgba + y * pitch, row);
    return out;
}

bool GlyphCache::Save() {
    if (SaveQuietly()) return true;
    Console::Write(Console::Level::Warning, "> glyph cache not written: " + file_.string());
    return false;
}

bool GlyphCache::SaveQuietly() {
    if (!dirty_) return true;
    size_t total = 0;
    for (const auto& [key, e] : entries_) total += static_cast<size_t>(e.w) * static_cast<size_t>(e.h) * 4;
    // 192 sprites of 256x256 make exactly 48 MiB, which is no longer below the limit, so just the
    // used ones are written.
    const bool keepAll = total < kKeepAllBelow;
    std::string out(kMagic, kMagicSize);
    PutText(out, FontKey());
    uint32_t count = 0;
    // Must select by the same rule as the loop below, since Load reads exactly this many entries.
    for (const auto& [key, e] : entries_) count += keepAll || e.used;
    PutU32(out, count);
    for (const auto& [key, e] : entries_) {
        if (!keepAll && !e.used) continue;
        PutText(out, key);
        PutU32(out, static_cast<uint32_t>(e.w));
        PutU32(out, static_cast<uint32_t>(e.h));
        const size_t n = static_cast<size_t>(e.w) * static_cast<size_t>(e.h) * 4;
        const uint8_t* px = e.pixels.empty() ? map_.data() + e.offset : e.pixels.data();
        out.append(reinterpret_cast<const char*>(px), n);
    }
    const uint64_t sum = Hash(out.data(), out.size());
    out.append(reinterpret_cast<const char*>(&sum), 8);
    // A temporary file renamed over the old one; not synced: after a crash a torn file is found
    // damaged by its checksum and drawn anew, which costs less than a sync at every exit.
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::filesystem::path tmp = TempPathFor(file_);
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(out.data(), static_cast<std::streamsize>(out.size()));
        // Also catches a failed open or write, as the stream keeps its error state. The stream is
        // closed at the end of this block, before the rename.
        if (!f.flush()) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) std::filesystem::rename(tmp, file_, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    // Reached only after the rename, so a failed save leaves the cache dirty and can be repeated.
    dirty_ = false;
    return true;
}

}  // namespace engine::sdl
