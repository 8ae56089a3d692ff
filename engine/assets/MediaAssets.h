#pragma once
// Sprites and sound clips by asset path (without extension), as the game names them:
// - a sprite is "<path>.png", or the entry of that name in the folder's "sprites.json": a glyph on a
//   shape ({"glyph", "shape": none|rect|round|circle, "fill", "color", "border", "borderWidth",
//   "size": [w, h], "scale"}) or a region of a PNG sheet ({"sheet": "file.png", "rect": [x, y, w, h]}),
//   either with optional "ppu" and "pivot";
// - a clip is "<path>.wav", or the entry of that name in the folder's "clips.json" (a tone, Tone.h).
// A missing or broken one gives nothing; broken manifests are logged once.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Graphics.h"

namespace engine {

class ClipData;
struct AudioClip;

// The packaged asset folder these load from (the build's assets folder unless the app says otherwise).
const std::filesystem::path& AssetFolder();
void SetAssetFolder(std::filesystem::path folder);
// A plain relative name: letters, digits, "_", "-", "." and "/", no empty, "." or ".." part.
bool IsPlainAssetPath(std::string_view path);

// Loaded once and shared; nothing (logged) for a path that is not plain, nothing for a missing one.
std::shared_ptr<Sprite> LoadSprite(std::string_view path);
std::shared_ptr<AudioClip> LoadClip(std::string_view path);

std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& root, std::string_view path);
std::shared_ptr<ClipData> LoadClipFile(const std::filesystem::path& root, std::string_view path);

// Whether an asset exists, without making textures or clips (the asset check uses these).
bool SpriteExists(const std::filesystem::path& root, std::string_view path);
bool ClipExists(const std::filesystem::path& root, std::string_view path);

// Forgets loaded manifests, sprites and clips (a backend swap makes old textures useless).
void ClearMediaCaches();

}  // namespace engine
