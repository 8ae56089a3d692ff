/*
 * Turns an asset path into a sprite or a sound clip, looking first for a file of that name and
 * then for an entry in the JSON manifest of the same folder. LoadSprite and LoadClip go through
 * Resources, which reaches LoadSpriteFile and LoadClipFile by way of the loaders that
 * RegisterMediaLoaders installs. Below that, parsed manifests and PNG textures have a cache of
 * their own, shared across calls. ClearMediaCaches empties both levels, so a pointer into a
 * manifest must not be kept across it.
 */
#include "engine/assets/MediaAssets.h"

#include <map>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Tone.h"
#include "logger/Console.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Caches {
    // Keyed by root and name together, so the same name under two roots stays apart.
    std::map<fs::path, json> manifests;  // null json: missing or unreadable
    // Weak, so sprites can share one texture without the cache keeping it alive.
    std::map<fs::path, std::weak_ptr<Texture>> sheets;
};

Caches& caches() {
    // Built on first use, so it is ready even if media is loaded during static initialisation.
    static Caches c;
    return c;
}

// Splits "a/b/name" into the folder and the entry name.
std::pair<std::string, std::string> SplitPath(std::string_view path) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {"", std::string(path)};
    return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

// A manifest by its asset name ("AtlasUI/ItemIcon/sprites.json"); null when missing, refused or broken.
const json& Manifest(const fs::path& root, const std::string& name) {
    auto& m = caches().manifests;
    fs::path key = root / name;
    // A missing manifest is cached too, so the disk is not asked again; a file added later is seen
    // only after ClearMediaCaches.
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    json j;
    std::error_code ec;
    if (fs::is_regular_file(key, ec)) {
        auto file = Resources::Inside(root, name);
        auto text = file ? Resources::ReadWholeFile(*file) : std::nullopt;
        if (text) j = json::parse(*text, nullptr, false);
        if (file && (!text || j.is_discarded() || !j.is_object())) {
            Console::Write(Console::Level::Error, "> manifest " + name + " is not a JSON object");
        }
        // Folds a parse failure, an array or a bare value into null, so the cache holds an object
        // or null and nothing else.
        if (j.is_discarded() || !j.is_object()) j = nullptr;
    }
    // Map nodes do not move on insertion, so the returned reference holds until ClearMediaCaches.
    return m.emplace(std::move(key), std::move(j)).first->second;
}

// "folder/name" or "name" at the top.
std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// For "AtlasUI/TongYong/btn_g" and "sprites.json" this finds the entry "btn_g" of
// "AtlasUI/TongYong/sprites.json". The pointer leads into the cached manifest.
const json* Entry(const fs::path& root, std::string_view path, const char* manifest) {
    auto [folder, name] = SplitPath(path);
    const json& m = Manifest(root, Join(folder, manifest));
    if (!m.is_object()) return nullptr;
    auto it = m.find(name);
    return it == m.end() ? nullptr : &*it;
}

// A missing, non-text or unparsable colour falls back silently, whereas e.value() in FromEntry
// throws on a wrong type.
Color ColorOr(const json& e, const char* key, Color def) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_string()) return def;
    return ColorFromHex(it->get<std::string>()).value_or(def);
}

std::shared_ptr<Texture> Sheet(const fs::path& file) {
    auto& s = caches().sheets;
    if (auto it = s.find(file); it != s.end())
        if (auto t = it->second.lock()) return t;
    // Also reached when the weak pointer has expired; the new texture then replaces the dead
    // entry. A failed load is not stored, so the next call tries again.
    auto t = Graphics().LoadTexture(file);
    if (t) s[file] = t;
    return t;
}

// Throws json::exception when a present key has the wrong type; LoadSpriteFile catches it. A
// "sheet" key selects the PNG region, and the glyph keys are then not read.
std::shared_ptr<Sprite> FromEntry(const fs::path& root, std::string_view path, const json& e) {
    if (!e.is_object()) return nullptr;
    auto sp = std::make_shared<Sprite>();
    sp->name = SplitPath(path).second;
    if (e.contains("sheet")) {
        // The sheet is a name beside the manifest, under the same rule as every asset name.
        auto sheet = Resources::Inside(root, Join(SplitPath(path).first, e.value("sheet", std::string())));
        sp->texture = sheet ? Sheet(*sheet) : nullptr;
        if (!sp->texture) return nullptr;
        auto r = e.value("rect", std::vector<float>{});
        // A "rect" that is absent or does not have four numbers means the whole sheet.
        sp->rect = r.size() == 4 ? Rect{r[0], r[1], r[2], r[3]}
                                 : Rect{0, 0, static_cast<float>(sp->texture->width),
                                        static_cast<float>(sp->texture->height)};
    } else {
        GlyphSpec g;
        g.glyph = e.value("glyph", std::string());
        std::string shape = e.value("shape", std::string("round"));
        // An unknown shape name ends up as Round, the same as no shape at all.
        g.shape = shape == "none"     ? GlyphSpec::Shape::None
                  : shape == "rect"   ? GlyphSpec::Shape::Rect
                  : shape == "circle" ? GlyphSpec::Shape::Circle
                                      : GlyphSpec::Shape::Round;
        g.fill = ColorOr(e, "fill", Color::white());
        g.glyphColor = ColorOr(e, "color", Color::black());
        g.border = ColorOr(e, "border", Color::clear());
        g.borderWidth = e.value("borderWidth", 0.0f);
        auto size = e.value("size", std::vector<int>{64, 64});
        if (size.size() == 2) {
            // Keeps each side between 1 and 2048 pixels: [4000, 0] becomes 2048 by 1.
            g.width = std::clamp(size[0], 1, 2048);
            g.height = std::clamp(size[1], 1, 2048);
        }
        g.glyphScale = e.value("scale", 0.7f);
        sp->texture = Graphics().MakeGlyphTexture(g);
        if (!sp->texture) return nullptr;
        sp->rect = {0, 0, static_cast<float>(g.width), static_cast<float>(g.height)};
    }
    sp->pixelsPerUnit = e.value("ppu", 100.0f);
    auto pivot = e.value("pivot", std::vector<float>{0.5f, 0.5f});
    if (pivot.size() == 2) {
        sp->pivotX = pivot[0];
        sp->pivotY = pivot[1];
    }
    return sp;
}

}  // namespace

// The PNG wins over a manifest entry of the same name, and a PNG that exists but cannot be loaded
// gives nullptr without trying the manifest.
std::shared_ptr<Sprite> LoadSpriteFile(const fs::path& root, std::string_view path) {
    if (!Resources::IsValidPath(path)) return nullptr;
    fs::path png = root / (std::string(path) + ".png");
    std::error_code ec;
    if (fs::is_regular_file(png, ec)) {
        auto inside = Resources::Inside(root, std::string(path) + ".png");
        auto t = inside ? Sheet(*inside) : nullptr;
        if (!t) return nullptr;
        auto sp = std::make_shared<Sprite>();
        sp->name = SplitPath(path).second;
        sp->texture = t;
        sp->rect = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
        return sp;
    }
    const json* e = Entry(root, path, "sprites.json");
    try {
        return e ? FromEntry(root, path, *e) : nullptr;
    } catch (const json::exception& ex) {
        Console::Write(Console::Level::Error, "> sprite " + std::string(path) + ": " + ex.what());
        return nullptr;
    }
}

// Same order as for sprites: an existing WAV decides the result, and the tone in "clips.json" is
// used only when there is none.
std::shared_ptr<ClipData> LoadClipFile(const fs::path& root, std::string_view path) {
    if (!Resources::IsValidPath(path)) return nullptr;
    std::error_code ec;
    if (fs::is_regular_file(root / (std::string(path) + ".wav"), ec)) {
        auto inside = Resources::Inside(root, std::string(path) + ".wav");
        return inside ? AudioDevice().LoadWav(*inside) : nullptr;
    }
    const json* e = Entry(root, path, "clips.json");
    if (!e) return nullptr;
    try {
        // The catch takes every std::exception, not just the JSON ones, so a tone that cannot be
        // parsed or built costs one clip and a log line.
        return AudioDevice().FromTone(ParseTone(*e));
    } catch (const std::exception& ex) {
        Console::Write(Console::Level::Error, "> clip " + std::string(path) + ": " + ex.what());
        return nullptr;
    }
}

void ClearMediaCaches() {
    // Both levels have to go: Resources would otherwise keep handing out sprites that hold the old
    // textures.
    caches() = Caches{};
    Resources::ClearCache();
}

void RegisterMediaLoaders() {
    // The static initialiser runs once, so later calls cost nothing and do not register the
    // loaders twice.
    static const bool done = [] {
        // The asset folder is asked for at each load, not captured here, because registration may
        // run before main.
        Resources::RegisterLoader<Sprite>(
            [](std::string_view path) { return LoadSpriteFile(Resources::assetFolder(), path); });
        Resources::RegisterLoader<AudioClip>([](std::string_view path) -> std::shared_ptr<AudioClip> {
            auto data = LoadClipFile(Resources::assetFolder(), path);
            if (!data) return nullptr;
            auto clip = std::make_shared<AudioClip>();
            size_t slash = path.rfind('/');
            // The clip is named by the last part of its path: "Sound/click" gives "click".
            clip->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
            clip->data = std::move(data);
            return clip;
        });
        return true;
    }();
    (void)done;
}

// Registered as soon as the media layer is linked in; LoadSprite and LoadClip make sure as well.
[[maybe_unused]] const bool kLoadersRegistered = (RegisterMediaLoaders(), true);

std::shared_ptr<Sprite> LoadSprite(std::string_view path) {
    RegisterMediaLoaders();
    return Resources::Load<Sprite>(path);
}

std::shared_ptr<AudioClip> LoadClip(std::string_view path) {
    RegisterMediaLoaders();
    return Resources::Load<AudioClip>(path);
}

}  // namespace engine
