#include "engine/ui/TextMesh.h"

#include <algorithm>
#include <string>

#include "engine/ui/RichText.h"

namespace engine::ui {

namespace {

const FontMetrics defaultMetrics;
const FontMetrics* metrics = nullptr;
unsigned generation = 0;

struct Char {
    char32_t code;
    float size;
    Color color;
    bool bold;
    size_t byte;  // where it starts in the runs' text (a plain text's own)
};

// The code point starting at byte `i` of `s`; moves `i` past it.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len && i + static_cast<size_t>(k) < s.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    i = std::min(s.size(), i + static_cast<size_t>(len));
    return c;
}

// The characters of the text's runs, each with its run's size, colour and weight.
void Decode(std::string_view text, const TextSettings& st, std::vector<Char>& out) {
    size_t offset = 0;
    for (const TextRun& run : ParseRichText(text, st.color, st.fontSize, st.bold)) {
        std::string_view s = run.text;
        for (size_t i = 0; i < s.size();) {
            const size_t at = offset + i;
            out.push_back({NextCodePoint(s, i), run.fontSize, run.color, run.bold, at});
        }
        offset += s.size();
    }
}

bool Blank(char32_t c) {
    return c == U' ' || c == U'\n';
}

// Scripts written without blanks between words: a line may break between any two
// of their characters. Korean keeps its blanks, and breaks at them.
bool BreaksAnywhere(char32_t c) {
    const bool hangul = (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x3130 && c <= 0x318F);
    return c >= 0x2E80 && !hangul;
}

// Marks that close a phrase never start a line; opening ones never end one.
bool ClosesPhrase(char32_t c) {
    return std::u32string_view(U"、。，．！？：；）」』】〉》ー々・…!?.,:;)").find(c) !=
           std::u32string_view::npos;
}
bool OpensPhrase(char32_t c) {
    return std::u32string_view(U"（「『【〈《(").find(c) != std::u32string_view::npos;
}

// Whether a line may break before character i without a blank: after a hyphen
// inside a word ("Datenschutz-Einstellungen") or a slash inside a path, or beside
// a character of a script written without blanks.
bool BreakBefore(const std::vector<Char>& chars, size_t i) {
    if (i == 0) return false;
    const char32_t c = chars[i].code, before = chars[i - 1].code;
    if (Blank(c) || Blank(before)) return false;
    if (before == U'-' || before == U'/')
        return i >= 2 && !Blank(chars[i - 2].code) && chars[i - 2].code != before;
    if (!BreaksAnywhere(c) && !BreaksAnywhere(before)) return false;
    return !ClosesPhrase(c) && !OpensPhrase(before);
}

// The widest stretch of characters no line may break inside, at `scale`.
float WidestWord(const std::vector<Char>& chars, float scale, const FontMetrics& fm) {
    float widest = 0, width = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (Blank(chars[i].code) || BreakBefore(chars, i)) width = 0;
        if (Blank(chars[i].code)) continue;
        width += fm.Advance(chars[i].code, chars[i].size * scale, chars[i].bold);
        widest = std::max(widest, width);
    }
    return widest;
}

}  // namespace

float FontMetrics::Advance(char32_t c, float fontSize, bool /*bold*/) const {
    if (c == U' ') return fontSize * 0.3f;
    bool wide = c >= 0x2E80;
    return fontSize * (wide ? 1.0f : 0.5f);
}

void SetFontMetrics(const FontMetrics* m) {
    metrics = m;
    ++generation;
}

unsigned FontMetricsGeneration() {
    return generation;
}

const FontMetrics& CurrentFontMetrics() {
    return metrics ? *metrics : defaultMetrics;
}

void BuildTextMesh(std::string_view text, const TextSettings& st, Rect local, TextMesh& out) {
    const FontMetrics& fm = CurrentFontMetrics();
    std::vector<Char> chars;
    Decode(text, st, chars);
    // A word wider than the rectangle makes the whole text smaller, never two
    // pieces. A few rounds: hinted widths do not shrink quite in proportion.
    float scale = 1;
    if (st.wrap && local.width > 0)
        for (int round = 0; round < 4; ++round) {
            const float widest = WidestWord(chars, scale, fm);
            if (widest <= local.width) break;
            scale *= local.width / widest;
        }
    for (Char& ch : chars) ch.size *= scale;
    out.scale = scale;

    // Break into lines: at line breaks, and with wrapping at the last place that
    // fits (a blank, which is dropped, or a break inside a word). A word that fits
    // nowhere stays whole past the edge.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    constexpr size_t none = std::string::npos;
    size_t begin = 0, blank = none, inWord = none;
    float width = 0, widthAtBlank = 0, widthAtWord = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const Char& ch = chars[i];
        if (ch.code == U'\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            blank = inWord = none;
            continue;
        }
        const float a = fm.Advance(ch.code, ch.size, ch.bold);
        if (ch.code == U' ') {  // may hang past the edge
            blank = i;
            widthAtBlank = width;
            width += a;
            continue;
        }
        if (BreakBefore(chars, i)) {
            inWord = i;
            widthAtWord = width;
        }
        if (st.wrap && width + a > local.width && i > begin) {
            if (blank != none && (inWord == none || blank > inWord)) {
                lines.push_back({begin, blank, widthAtBlank});
                width -= widthAtBlank + fm.Advance(U' ', chars[blank].size, chars[blank].bold);
                begin = blank + 1;
            } else if (inWord != none) {
                lines.push_back({begin, inWord, widthAtWord});
                width -= widthAtWord;
                begin = inWord;
            }
            blank = inWord = none;
        }
        width += a;
    }
    lines.push_back({begin, chars.size(), width});
    if (!HasRichTextTags(text)) {
        const auto byteAt = [&](size_t i) {
            return i < chars.size() ? chars[i].byte : text.size();
        };
        for (const Line& line : lines) {
            if (&line != &lines.front()) out.lines += '\n';
            out.lines.append(
                text.substr(byteAt(line.begin), byteAt(line.end) - byteAt(line.begin)));
        }
    }

    // A line is as tall as its largest character (an empty one takes the text's size).
    auto heightOf = [&](const Line& line) {
        float size = line.begin < line.end ? 0 : st.fontSize * scale;
        for (size_t i = line.begin; i < line.end; ++i) size = std::max(size, chars[i].size);
        return fm.LineHeight(size) * st.lineSpacing;
    };
    const int row = st.alignment / 3, column = st.alignment % 3;
    float blockHeight = 0;
    for (const Line& line : lines) blockHeight += heightOf(line);
    float top = local.y + local.height;
    if (row == 1) top -= (local.height - blockHeight) / 2;
    if (row == 2) top = local.y + blockHeight;
    for (const Line& line : lines) {
        const float lineHeight = heightOf(line);
        float x = local.x;
        if (column == 1) x += (local.width - line.width) / 2;
        if (column == 2) x += local.width - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Char& ch = chars[i];
            float a = fm.Advance(ch.code, ch.size, ch.bold);
            if (ch.code != U' ' && ch.code != U'\n') {
                // Smaller characters sit on the line's bottom, as on a shared baseline.
                const float bottom = top - lineHeight;
                const float glyphTop = bottom + fm.LineHeight(ch.size) * st.lineSpacing;
                UIVertex q[4] = {{{x, glyphTop}, ch.color, {0, 1}},
                                 {{x + a, glyphTop}, ch.color, {1, 1}},
                                 {{x + a, bottom}, ch.color, {1, 0}},
                                 {{x, bottom}, ch.color, {0, 0}}};
                out.AddQuad(q);
            }
            x += a;
        }
        top -= lineHeight;
    }
}

std::string FitOneLine(std::string_view text, float fontSize, float width) {
    const FontMetrics& fm = CurrentFontMetrics();
    float total = 0;
    for (size_t i = 0; i < text.size();)
        total += fm.Advance(NextCodePoint(text, i), fontSize, false);
    if (total <= width) return std::string(text);
    const float dots = 3 * fm.Advance(U'.', fontSize, false);
    // Keep whole characters while they and the dots fit.
    size_t kept = 0;
    float used = 0;
    for (size_t i = 0; i < text.size();) {
        used += fm.Advance(NextCodePoint(text, i), fontSize, false);
        if (used + dots > width) break;
        kept = i;
    }
    return std::string(text.substr(0, kept)) + "...";
}

}  // namespace engine::ui
