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

// The characters of the text's runs, each with its run's size and colour.
void Decode(std::string_view text, const TextSettings& st, std::vector<Char>& out) {
    for (const TextRun& run : ParseRichText(text, st.color, st.fontSize)) {
        std::string_view s = run.text;
        for (size_t i = 0; i < s.size();) out.push_back({NextCodePoint(s, i), run.fontSize, run.color});
    }
}

}  // namespace

float FontMetrics::Advance(char32_t c, float fontSize) const {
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
    // Break into lines: at line breaks, and with wrapping at the last blank that fits.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    size_t begin = 0, lastBlank = std::string::npos;
    float width = 0, widthAtBlank = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i].code;
        if (c == U'\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastBlank = std::string::npos;
            continue;
        }
        float a = fm.Advance(c, chars[i].size);
        if (st.wrap && width + a > local.width && i > begin) {
            if (lastBlank != std::string::npos) {
                lines.push_back({begin, lastBlank, widthAtBlank});
                width -= widthAtBlank + fm.Advance(U' ', chars[lastBlank].size);
                begin = lastBlank + 1;
            } else {
                lines.push_back({begin, i, width});
                begin = i;
                width = 0;
            }
            lastBlank = std::string::npos;
        }
        if (c == U' ') {
            lastBlank = i;
            widthAtBlank = width;
        }
        width += a;
    }
    lines.push_back({begin, chars.size(), width});

    // A line is as tall as its largest character (an empty one takes the text's size).
    auto heightOf = [&](const Line& line) {
        float size = line.begin < line.end ? 0 : st.fontSize;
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
            float a = fm.Advance(ch.code, ch.size);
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
    for (size_t i = 0; i < text.size();) total += fm.Advance(NextCodePoint(text, i), fontSize);
    if (total <= width) return std::string(text);
    const float dots = 3 * fm.Advance(U'.', fontSize);
    // Keep whole characters while they and the dots fit.
    size_t kept = 0;
    float used = 0;
    for (size_t i = 0; i < text.size();) {
        used += fm.Advance(NextCodePoint(text, i), fontSize);
        if (used + dots > width) break;
        kept = i;
    }
    return std::string(text.substr(0, kept)) + "...";
}

}  // namespace engine::ui
