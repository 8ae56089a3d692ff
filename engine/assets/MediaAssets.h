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

// Resources::Load<Sprite> and Resources::Load<AudioClip> from the packaged asset folder, with the
// loaders below registered: cached per path; nothing (logged) for a refused path, nothing for a
// missing one.
std::shared_ptr<Sprite> LoadSprite(std::string_view path);
std::shared_ptr<AudioClip> LoadClip(std::string_view path);
void RegisterMediaLoaders();

std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& root, std::string_view path);
std::shared_ptr<ClipData> LoadClipFile(const std::filesystem::path& root, std::string_view path);

// Forgets loaded manifests, sprites and clips (a backend swap makes old textures useless).
void ClearMediaCaches();

}  // namespace engine
