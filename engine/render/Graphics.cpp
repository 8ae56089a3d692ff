/*
 * Reads picture sizes without decoding pixels, clips rectangles, and keeps the process-wide choice
 * of renderer and font paths, with Graphics() looking up the installed renderer afresh on each
 * call.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    // Disjoint rectangles give a zero size, not a negative one: spans 0..2 and 5..6 give x0 = 5,
    // x1 = 2, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::shared_ptr<Texture> HeadlessGraphics::LoadTexture(const std::filesystem::path& file) {
    // PNG: 8-byte signature, then the IHDR chunk whose first fields are width and height (big endian).
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return nullptr;
    static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(kSig), std::end(kSig), h.begin()) ||
        std::string_view(reinterpret_cast<const char*>(h.data() + 12), 4) != "IHDR")
        return nullptr;
    auto be = [&](int at) {
        return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | int(h[at + 3]);
    };
    int w = be(16), hgt = be(20);
    // A size with its top bit set comes out of be() negative and is refused here along with zero.
    if (w <= 0 || hgt <= 0) return nullptr;
    return std::make_shared<Texture>(w, hgt);
}

std::shared_ptr<Texture> HeadlessGraphics::MakeGlyphTexture(const GlyphSpec& spec) {
    return std::make_shared<Texture>(std::max(1, spec.width), std::max(1, spec.height));
}

namespace {
IGraphics* gGraphics = nullptr;
}

IGraphics& Graphics() {
    static HeadlessGraphics headless;
    return gGraphics ? *gGraphics : headless;
}

void SetGraphics(IGraphics* graphics) {
    // Only the pointer is kept, so the renderer has to outlive its use here or be replaced first.
    gGraphics = graphics;
}

FontPaths& FontPaths::Get() {
    // The environment is read once, at the first call; later changes go through the returned
    // reference.
    static FontPaths paths = [] {
        FontPaths p;
        if (const char* t = std::getenv("RIVERTOWN_FONT"); t && *t) p.text = t;
        if (const char* e = std::getenv("RIVERTOWN_EMOJI_FONT"); e && *e) p.emoji = e;
        return p;
    }();
    return paths;
}

}  // namespace engine
