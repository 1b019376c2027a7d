#include "engine/ui/TextMesh.h"

#include <algorithm>
#include <string>

namespace engine::ui {

namespace {

const FontMetrics defaultMetrics;
const FontMetrics* metrics = nullptr;
unsigned generation = 0;

struct Char {
    char32_t code;
};

bool IsTagStart(std::string_view s, size_t i, size_t& end) {
    static constexpr std::string_view tags[] = {"<color=", "</color>", "<b>",    "</b>",
                                                "<i>",     "</i>",     "<size=", "</size>"};
    for (std::string_view t : tags) {
        if (s.substr(i, t.size()) != t) continue;
        size_t close = s.find('>', i);
        if (close == std::string_view::npos) return false;
        end = close + 1;
        return true;
    }
    return false;
}

void Decode(std::string_view s, std::vector<Char>& out) {
    for (size_t i = 0; i < s.size();) {
        size_t tagEnd = 0;
        if (s[i] == '<' && IsTagStart(s, i, tagEnd)) {
            i = tagEnd;
            continue;
        }
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len && i + static_cast<size_t>(k) < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back({c});
        i += static_cast<size_t>(len);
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
    Decode(text, chars);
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
        float a = fm.Advance(c, st.fontSize);
        if (st.wrap && width + a > local.width && i > begin) {
            if (lastBlank != std::string::npos) {
                lines.push_back({begin, lastBlank, widthAtBlank});
                width -= widthAtBlank + fm.Advance(U' ', st.fontSize);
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

    const float lineHeight = fm.LineHeight(st.fontSize) * st.lineSpacing;
    const int row = st.alignment / 3, column = st.alignment % 3;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = local.y + local.height;
    if (row == 1) top -= (local.height - blockHeight) / 2;
    if (row == 2) top = local.y + blockHeight;
    for (const Line& line : lines) {
        float x = local.x;
        if (column == 1) x += (local.width - line.width) / 2;
        if (column == 2) x += local.width - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            char32_t c = chars[i].code;
            float a = fm.Advance(c, st.fontSize);
            if (c != U' ' && c != U'\n') {
                const float bottom = top - lineHeight;
                UIVertex q[4] = {{{x, top}, st.color, {0, 1}},
                                 {{x + a, top}, st.color, {1, 1}},
                                 {{x + a, bottom}, st.color, {1, 0}},
                                 {{x, bottom}, st.color, {0, 0}}};
                out.AddQuad(q);
            }
            x += a;
        }
        top -= lineHeight;
    }
}

}  // namespace engine::ui
