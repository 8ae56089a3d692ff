#pragma once
// Rich text of interface labels: colour tags "<color=#rrggbb>…</color>", newlines and Chinese line
// breaking. One tokenizer feeds measuring, wrapping and drawing, so what is measured is what is drawn.
// Anything that is not a well-formed, closed colour tag is shown as text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine::text {

// A piece of visible text in one colour; no colour means the label's own colour.
struct Run {
    std::string text;
    std::optional<Color> color;
    bool operator==(const Run&) const = default;
};

// Splits a label's text into coloured runs; with richText off the whole text is one plain run.
std::vector<Run> Tokenize(std::string_view text, bool richText = true);

// The visible text, tags removed.
std::string PlainText(std::string_view text, bool richText = true);

// Makes text from outside the game (server notices, player names, mail) show its tags as written
// when it is put inside a rich-text label.
std::string Neutralise(std::string_view outside);

// Glyph advances of a font. The SDL backend measures the real fonts; the headless one uses
// fixed widths so that layouts are stable in tests.
class IFontMetrics {
  public:
    virtual ~IFontMetrics() = default;
    virtual float Advance(char32_t cp, int fontSize) const = 0;
    virtual float LineHeight(int fontSize) const = 0;
};

// Full-width characters take the font size, others half of it; marks of zero width take none.
class FixedMetrics : public IFontMetrics {
  public:
    float Advance(char32_t cp, int fontSize) const override;
    float LineHeight(int fontSize) const override;
};

// The metrics the interface measures with; the backend installs its own. Never null.
const IFontMetrics& Metrics();
void SetMetrics(const IFontMetrics* metrics);  // nullptr restores FixedMetrics

struct Span {
    std::string text;
    std::optional<Color> color;
    float x = 0;
    float width = 0;
};

struct Line {
    std::vector<Span> spans;
    float width = 0;
    std::string Text() const;
};

struct Layout {
    std::vector<Line> lines;
    float width = 0;   // widest line
    float height = 0;  // lines × line height
    float lineHeight = 0;
};

struct Style {
    int fontSize = 24;
    bool richText = true;
    float wrapWidth = 0;  // 0 or less: lines break only at "\n"
    float lineSpacing = 1;
};

Layout LayoutText(std::string_view text, const Style& style, const IFontMetrics& metrics = Metrics());

// UTF-8 helpers shared with the renderers.
std::u32string DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine::text
