#pragma once
// Rich-text runs: a text cut where its tags (<color=…>, <size=…>, <b>, <i> and
// their ends) change how it looks. Laying out and drawing both read these runs,
// so the measured text is the drawn one. Tags nest; an end tag closes the latest
// open tag of its kind; a tag that does not parse is kept as plain text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

struct TextRun {
    std::string text;  // UTF-8, tags removed
    Color color;
    float fontSize = 0;
    bool bold = false, italic = false;
    bool operator==(const TextRun&) const = default;
};

// The runs of `text` over its own colour, size and style; neighbours that look
// alike are joined. A text without tags is one run.
std::vector<TextRun> ParseRichText(std::string_view text, Color color, float fontSize,
                                   bool bold = false, bool italic = false);

// True when `text` holds a tag ParseRichText reads.
bool HasRichTextTags(std::string_view text);

// The HTML colour forms: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour
// name; false for anything else.
bool TryParseHtmlColor(std::string_view text, float rgba[4]);

}  // namespace engine::ui
