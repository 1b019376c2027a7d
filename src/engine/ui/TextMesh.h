#pragma once
// The glyph quads of a text: four vertices per drawn character (top-left,
// top-right, bottom-right, bottom-left), in text order, in the text's own space.
// Blanks, line breaks and rich-text tags (<color=…>, <b>, <i>, <size=…> and their
// ends) make no quad, so the n-th quad is the n-th visible character; a
// character's quad takes its run's size and colour.
//
// Wrapping breaks a line at a blank, after a hyphen inside a word or a slash
// inside a path, or between two characters of Chinese or Japanese; it never cuts
// a word: a text whose longest word is wider than its rectangle is laid out
// smaller, just so far that the word fits. The renderer draws the lines laid out
// here, so what is measured is what shows.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

struct UIVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

struct TextMesh {
    std::vector<UIVertex> vertices;
    // The share of its sizes the text is laid out at: below 1 when a word would
    // not fit the rectangle whole.
    float scale = 1;
    // A plain text as laid out: a line break wherever it wraps, the blank there
    // dropped. Empty for a rich text, which the renderer wraps between words itself.
    std::string lines;
    void Clear() {
        vertices.clear();
        scale = 1;
        lines.clear();
    }
    // Appends a quad given clockwise from its top-left corner.
    void AddQuad(const UIVertex (&quad)[4]) { vertices.insert(vertices.end(), quad, quad + 4); }
};

// Widths of characters for laying text out. The default is a fixed-pitch
// estimate (half the size for narrow characters, the whole size for wide ones);
// a back end with a real font may install its own (it must outlive its use).
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    virtual float Advance(char32_t c, float fontSize, bool bold) const;
    virtual float LineHeight(float fontSize) const { return fontSize * 1.15f; }
};
// Installing metrics (again) makes every text lay out anew.
void SetFontMetrics(const FontMetrics* metrics);  // null: the default
const FontMetrics& CurrentFontMetrics();
// Counts the installations, so texts know when to lay out again.
unsigned FontMetricsGeneration();

struct TextSettings {
    float fontSize = 14;
    int alignment = 0;  // a TextAnchor value: row * 3 + column
    bool wrap = true;
    float lineSpacing = 1;
    Color color{1, 1, 1, 1};
    bool bold = false;  // bold letters are wider
};

// Lays `text` out in the rectangle `local`: appends its glyph quads to `out` and
// sets its scale and lines.
void BuildTextMesh(std::string_view text, const TextSettings& settings, Rect local, TextMesh& out);

// `text` (plain, one line) as it fits in `width` at `fontSize`: whole when it fits,
// else cut at a character and ended with "..." so a long name never spills out.
std::string FitOneLine(std::string_view text, float fontSize, float width);

}  // namespace engine::ui
