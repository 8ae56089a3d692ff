#include "engine/render/RichText.h"

#include "engine/core/Utf8.h"

#include <linebreak.h>

#include <mutex>

namespace engine::text {

namespace {

constexpr std::string_view kZwsp = "\xE2\x80\x8B";  // U+200B, the neutraliser after "<"
constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
constexpr size_t kMaxColourLength = 9;  // "#rrggbbaa"

struct Token {
    enum Kind { Text, Open, Close } kind;
    std::string text;  // the source text; shown as it stands when the tag is not matched
    Color color;
    bool matched = false;
};

std::vector<Token> Scan(std::string_view s) {
    std::vector<Token> out;
    auto text = [&](std::string_view piece) {
        if (out.empty() || out.back().kind != Token::Text) out.push_back({Token::Text, {}, {}});
        out.back().text.append(piece);
    };
    size_t i = 0;
    while (i < s.size()) {
        size_t lt = s.find('<', i);
        if (lt == std::string_view::npos) {
            text(s.substr(i));
            break;
        }
        text(s.substr(i, lt - i));
        std::string_view rest = s.substr(lt);
        if (rest.substr(1).starts_with(kZwsp)) {
            text("<");
            i = lt + 1 + kZwsp.size();
        } else if (rest.starts_with(kClose)) {
            out.push_back({Token::Close, std::string(kClose), {}});
            i = lt + kClose.size();
        } else if (rest.starts_with(kOpen)) {
            // A colour is at most "#rrggbbaa": look for its ">" that far only, so that many "<color="
            // without one cost no more than their length.
            size_t gt = rest.substr(0, kOpen.size() + kMaxColourLength + 1).find('>');
            auto c = gt == std::string_view::npos
                         ? std::nullopt
                         : ColorFromHex(rest.substr(kOpen.size(), gt - kOpen.size()));
            if (c) {
                out.push_back({Token::Open, std::string(rest.substr(0, gt + 1)), *c});
                i = lt + gt + 1;
            } else {
                text("<");
                i = lt + 1;
            }
        } else {
            text("<");
            i = lt + 1;
        }
    }
    return out;
}

bool IsRegionalIndicator(char32_t cp) {
    return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}

bool IsNoncharacter(char32_t cp) {
    return (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

// What the line breaker is given in place of the text's code points. The system's libunibreak aborts
// on regional indicators and takes U+FFFF for the end of the text, so those go in as code points of a
// class it handles: a flag (two indicators) breaks as one ideograph (an ideograph and a combining
// mark), a lone indicator as an ideograph, a noncharacter as a letter (the class the rules give an
// unknown one). The drawn text keeps the real code points.
std::u32string ForBreaking(const std::u32string& cps) {
    std::u32string out(cps);
    bool pairOpen = false;
    for (char32_t& cp : out) {
        if (IsRegionalIndicator(cp)) {
            cp = pairOpen ? U'\u0301' : U'\u4E00';
            pairOpen = !pairOpen;
            continue;
        }
        pairOpen = false;
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = utf8::kReplacement;
        else if (IsNoncharacter(cp))
            cp = U'x';
    }
    return out;
}

// libunibreak's tables are built once; init is not thread-safe on its own.
void InitBreaks() {
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
}

bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}

bool IsZeroWidth(char32_t cp) {
    return cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0xFE0F || cp == 0xFEFF || cp == '\n' ||
           cp == '\r';
}

const IFontMetrics* gMetrics = nullptr;

}  // namespace

std::vector<Run> Tokenize(std::string_view s, bool richText) {
    std::vector<Run> runs;
    if (!richText) {
        if (!s.empty()) runs.push_back({std::string(s), std::nullopt});
        return runs;
    }
    std::vector<Token> toks = Scan(s);
    std::vector<size_t> open;
    for (size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].kind == Token::Open) {
            open.push_back(i);
        } else if (toks[i].kind == Token::Close && !open.empty()) {
            toks[open.back()].matched = toks[i].matched = true;
            open.pop_back();
        }
    }
    std::vector<Color> stack;
    auto emit = [&](const std::string& piece) {
        if (piece.empty()) return;
        std::optional<Color> c = stack.empty() ? std::nullopt : std::optional<Color>(stack.back());
        if (!runs.empty() && runs.back().color == c) {
            runs.back().text += piece;
        } else {
            runs.push_back({piece, c});
        }
    };
    for (const Token& t : toks) {
        if (t.kind == Token::Text || !t.matched) {
            emit(t.text);
        } else if (t.kind == Token::Open) {
            stack.push_back(t.color);
        } else {
            stack.pop_back();
        }
    }
    return runs;
}

std::string PlainText(std::string_view s, bool richText) {
    std::string out;
    for (const Run& r : Tokenize(s, richText)) out += r.text;
    return out;
}

std::string Neutralise(std::string_view outside) {
    std::string out;
    out.reserve(outside.size());
    for (char c : outside) {
        out += c;
        if (c == '<') out += kZwsp;
    }
    return out;
}

float FixedMetrics::Advance(char32_t cp, int fontSize) const {
    if (IsZeroWidth(cp)) return 0;
    return IsWide(cp) ? static_cast<float>(fontSize) : static_cast<float>(fontSize) * 0.5f;
}

float FixedMetrics::LineHeight(int fontSize) const {
    return static_cast<float>(fontSize) * 1.25f;
}

const IFontMetrics& Metrics() {
    static const FixedMetrics fixed;
    return gMetrics ? *gMetrics : fixed;
}

void SetMetrics(const IFontMetrics* metrics) {
    gMetrics = metrics;
}

std::string Line::Text() const {
    std::string out;
    for (const Span& s : spans) out += s.text;
    return out;
}

std::u32string DecodeUtf8(std::string_view s) {
    return utf8::Decode(s);
}

void AppendUtf8(std::string& out, char32_t cp) {
    utf8::Append(out, cp);
}

Layout LayoutText(std::string_view source, const Style& style, const IFontMetrics& metrics) {
    // Flatten the runs into code points that remember their run's colour.
    struct Glyph {
        char32_t cp;
        size_t run;
        float adv;
    };
    std::vector<Run> runs = Tokenize(source, style.richText);
    std::vector<Glyph> glyphs;
    std::u32string all;
    for (size_t r = 0; r < runs.size(); ++r) {
        for (char32_t cp : DecodeUtf8(runs[r].text)) {
            glyphs.push_back({cp, r, metrics.Advance(cp, style.fontSize)});
            all.push_back(cp);
        }
    }
    // Break opportunities after each code point, by the Unicode line-breaking rules for Chinese.
    std::vector<char> brks(all.size());
    if (!all.empty()) {
        InitBreaks();
        const std::u32string safe = ForBreaking(all);
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(safe.data()), safe.size(), "zh", brks.data());
    }
    auto breakAfter = [&](size_t i) {
        return brks[i] == LINEBREAK_ALLOWBREAK || brks[i] == LINEBREAK_MUSTBREAK;
    };

    Layout out;
    out.lineHeight = metrics.LineHeight(style.fontSize) * style.lineSpacing;
    auto addLine = [&](size_t from, size_t to) {  // glyphs [from, to)
        Line line;
        float x = 0;
        size_t end = to;
        while (end > from && (glyphs[end - 1].cp == ' ' || glyphs[end - 1].cp == '\n')) --end;
        for (size_t i = from; i < end; ++i) {
            const Glyph& g = glyphs[i];
            if (g.cp == '\n' || g.cp == '\r') continue;
            if (line.spans.empty() || line.spans.back().color != runs[g.run].color) {
                line.spans.push_back({{}, runs[g.run].color, x, 0});
            }
            AppendUtf8(line.spans.back().text, g.cp);
            line.spans.back().width += g.adv;
            x += g.adv;
        }
        line.width = x;
        out.width = std::max(out.width, x);
        out.lines.push_back(std::move(line));
    };

    size_t start = 0;
    float x = 0;
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t lastBreak = kNone;  // a line may end after this glyph
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].cp == '\n') {
            addLine(start, i + 1);
            start = i + 1;
            x = 0;
            lastBreak = kNone;
            continue;
        }
        bool overflow = style.wrapWidth > 0 && i > start && glyphs[i].cp != ' ' &&
                        x + glyphs[i].adv > style.wrapWidth + 0.01f;
        if (overflow) {
            size_t next = i;
            if (lastBreak != kNone && lastBreak >= start) {
                next = lastBreak + 1;
            } else if (!breakAfter(i - 1) && i - 1 > start) {
                next = i - 1;  // no room to honour the rules: still keep a closing mark off the line start
            }
            addLine(start, next);
            start = next;
            x = 0;
            for (size_t k = start; k < i; ++k) x += glyphs[k].adv;
            lastBreak = kNone;
            for (size_t k = start; k < i; ++k)
                if (breakAfter(k)) lastBreak = k;
        }
        x += glyphs[i].adv;
        if (i + 1 < glyphs.size() && breakAfter(i)) lastBreak = i;
    }
    if (start < glyphs.size() || out.lines.empty() || (!glyphs.empty() && glyphs.back().cp == '\n'))
        addLine(start, glyphs.size());
    out.height = out.lineHeight * static_cast<float>(out.lines.size());
    return out;
}

}  // namespace engine::text
