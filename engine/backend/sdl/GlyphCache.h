#pragma once
// Glyph sprites rasterised by an earlier run, kept in one file of the data folder so that a later
// start copies their pixels instead of drawing them from the fonts again. An entry is keyed by
// everything its pixels are drawn from (the sprite's manifest entry as parsed: glyph, shape, colours,
// size, scale, border); the whole file by the font files' sizes and times, so a changed font makes
// it stale. A missing, stale or damaged file is ignored (a damaged one is logged) and written anew
// when the cache is saved; the file is written atomically.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/MappedFile.h"
#include "engine/render/Graphics.h"

namespace engine::sdl {

class GlyphCache {
  public:
    // fontFiles: the files the glyphs are drawn with.
    GlyphCache(std::filesystem::path file, std::vector<std::string> fontFiles);

    static std::string Key(const GlyphSpec& spec);
    // The RGBA32 pixels (w * h * 4, rows packed) kept for this key and size, or nullptr.
    const uint8_t* Find(const std::string& key, int w, int h);
    // Whether Find would find it (without counting a hit).
    bool Has(const std::string& key, int w, int h);
    // Rows of `pitch` bytes.
    void Add(const std::string& key, int w, int h, const uint8_t* rgba, int pitch);
    // `packed`: w * h * 4 bytes, as PackRows gives them (which any thread may call).
    void Add(const std::string& key, int w, int h, std::vector<uint8_t> packed);
    static std::vector<uint8_t> PackRows(int w, int h, const uint8_t* rgba, int pitch);
    // Writes the file when something was added since it was read; false when that failed (logged).
    bool Save();
    // The same without logging (for a thread of its own; the caller tries Save() again on failure).
    bool SaveQuietly();
    bool dirty() const { return dirty_; }

    size_t hits() const { return hits_; }
    bool loadedFromFile() const { return fromFile_; }

  private:
    struct Entry {
        int w = 0, h = 0;
        size_t offset = 0;            // into data_, for an entry read from the file
        std::vector<uint8_t> pixels;  // for one added in this run
        bool used = false;
    };
    void Load();
    std::string FontKey() const;

    std::filesystem::path file_;
    std::vector<std::string> fontFiles_;
    MappedFile map_;  // the file as it was read
    std::unordered_map<std::string, Entry> entries_;
    bool loaded_ = false, fromFile_ = false, dirty_ = false;
    size_t hits_ = 0;
};

}  // namespace engine::sdl
