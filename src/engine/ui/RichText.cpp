/*
 * Cuts marked-up text into runs of one look in a single scan from left to right. Walk asks ReadTag
 * at each '<' whether a tag stands there and keeps a stack of the styles to return to;
 * ParseRichText turns the pieces it visits into runs. HasRichTextTags relies on the same ReadTag,
 * so both agree on what counts as a tag. Colour values go through TryParseHtmlColor, which is also
 * open to other callers.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace engine::ui {

namespace {

struct Style {
    Color color;
    float fontSize;
    bool bold, italic;
};

enum class Tag { Color, Size, Bold, Italic };

// Reads the tag at text[i] ('<'); on success sets what it does and where it ends.
bool ReadTag(std::string_view text, size_t i, const Style& now, Tag& tag, bool& closing,
             Style& opened, size_t& end) {
    // The nearest '>' ends the tag, even one inside quotes.
    const size_t close = text.find('>', i);
    if (close == std::string_view::npos) return false;
    std::string_view body = text.substr(i + 1, close - i - 1);
    closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    // Without '=' the whole body is the name and the value stays empty; "color=#f00" splits into
    // "color" and "#f00".
    std::string_view name = body.substr(0, body.find('='));
    std::string_view value =
        body.size() > name.size() ? body.substr(name.size() + 1) : std::string_view();
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    // Starts from the style in force, so a tag changes one property and inherits the rest.
    opened = now;
    if (name == "color") {
        tag = Tag::Color;
        if (!closing) {
            float rgba[4];
            if (!TryParseHtmlColor(value, rgba)) return false;
            // Alpha multiplies with the surrounding one, so faded text stays faded: "#FF000080"
            // inside alpha 0.5 gives about 0.25.
            opened.color = {rgba[0], rgba[1], rgba[2], rgba[3] * now.color.a};
        }
    } else if (name == "size") {
        tag = Tag::Size;
        if (!closing) {
            // Copied because strtof needs a terminated string, which a view does not promise.
            std::string v(value);
            const bool percent = !v.empty() && v.back() == '%';
            if (percent) v.pop_back();
            char* stop = nullptr;
            const float n = std::strtof(v.c_str(), &stop);
            // The number must use up the whole value, so "12px" is refused. Writing the test as
            // !(n > 0) turns away NaN along with zero and negatives.
            if (v.empty() || stop != v.c_str() + v.size() || !(n > 0)) return false;
            // A percentage is taken of the size around the tag, not of the base size: 150% inside
            // 20 gives 30, and 50% inside that gives 15.
            opened.fontSize = percent ? now.fontSize * n / 100 : n;
        }
    } else if (name == "b" && value.empty()) {
        tag = Tag::Bold;
        opened.bold = true;
    } else if (name == "i" && value.empty()) {
        tag = Tag::Italic;
        opened.italic = true;
    } else {
        return false;
    }
    // An end tag takes no value: "</color=red>" is refused and stays in the text.
    if (closing && body.size() != name.size()) return false;
    end = close + 1;
    return true;
}

// Hands `visit` the text between tags in order, as views into `text`. A piece may be empty, as
// between two adjacent tags. A tag left open holds to the end of the text.
template <typename Visit>
void Walk(std::string_view text, const Style& base, Visit&& visit) {
    // `before` is the full style from ahead of the tag, so one assignment undoes this tag and
    // whatever was opened inside it.
    struct Open {
        Tag tag;
        Style before;
    };
    std::vector<Open> open;
    Style now = base;
    size_t plainFrom = 0;
    for (size_t i = 0; i < text.size();) {
        Tag tag{};
        bool closing = false;
        Style opened{};
        size_t end = 0;
        if (text[i] != '<' || !ReadTag(text, i, now, tag, closing, opened, end)) {
            // Moves on by one character only, so a real tag swallowed by a refused one is still
            // found: in "1 < 2 <b>x" the first '<' reads up to the '>' and fails, then "<b>" is
            // read by itself.
            ++i;
            continue;
        }
        visit(text.substr(plainFrom, i - plainFrom), now);
        if (!closing) {
            open.push_back({tag, now});
            now = opened;
        } else {
            // Searched from the latest opening back. An end tag with no partner changes no style,
            // yet is still removed from the text.
            auto it = std::find_if(open.rbegin(), open.rend(),
                                   [&](const Open& o) { return o.tag == tag; });
            if (it != open.rend()) {
                // Closing an outer tag closes those opened inside it too.
                now = it->before;
                // base() of a reverse iterator points one past its element, so std::next is needed
                // to erase the matched entry too. In "<b><i>x</b>y</i>" the "</b>" drops both
                // entries, y is plain and "</i>" finds nothing.
                open.erase(std::next(it).base(), open.end());
            }
        }
        i = plainFrom = end;
    }
    visit(text.substr(plainFrom), now);
}

}  // namespace

// Empty text, or text made of tags alone, gives no runs. Pieces with equal styles join, so
// "a<b></b>c" is the single run "ac".
std::vector<TextRun> ParseRichText(std::string_view text, Color color, float fontSize, bool bold,
                                   bool italic) {
    std::vector<TextRun> runs;
    Walk(text, Style{color, fontSize, bold, italic}, [&](std::string_view piece, const Style& s) {
        if (piece.empty()) return;
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Exact float comparison is enough, as a restored style is a copy of the earlier one.
            if (last.color == s.color && last.fontSize == s.fontSize && last.bold == s.bold &&
                last.italic == s.italic) {
                last.text += piece;
                return;
            }
        }
        runs.push_back({std::string(piece), s.color, s.fontSize, s.bold, s.italic});
    });
    return runs;
}

bool HasRichTextTags(std::string_view text) {
    for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
        Tag tag{};
        bool closing = false;
        // Whether a tag reads does not depend on the style around it, so these values only fill
        // the parameter.
        Style s{{}, 10, false, false}, opened{};
        size_t end = 0;
        if (ReadTag(text, i, s, tag, closing, opened, end)) return true;
    }
    return false;
}

// Writes rgba only once the text is known to be valid; on false the caller's values are untouched.
bool TryParseHtmlColor(std::string_view text, float rgba[4]) {
    struct Named {
        const char* name;
        float r, g, b;
    };
    // Names must be in lower case here, since only the input's letters are lowered before
    // comparing.
    static constexpr Named named[] = {{"red", 1, 0, 0},
                                      {"cyan", 0, 1, 1},
                                      {"blue", 0, 0, 1},
                                      {"darkblue", 0, 0, 0.63f},
                                      {"lightblue", 0.68f, 0.85f, 0.9f},
                                      {"purple", 0.5f, 0, 0.5f},
                                      {"yellow", 1, 1, 0},
                                      {"lime", 0, 1, 0},
                                      {"fuchsia", 1, 0, 1},
                                      {"white", 1, 1, 1},
                                      {"silver", 0.75f, 0.75f, 0.75f},
                                      {"grey", 0.5f, 0.5f, 0.5f},
                                      {"black", 0, 0, 0},
                                      {"orange", 1, 0.65f, 0},
                                      {"brown", 0.65f, 0.16f, 0.16f},
                                      {"maroon", 0.5f, 0, 0},
                                      {"green", 0, 0.5f, 0},
                                      {"olive", 0.5f, 0.5f, 0},
                                      {"navy", 0, 0, 0.5f},
                                      {"teal", 0, 0.5f, 0.5f},
                                      {"aqua", 0, 1, 1},
                                      {"magenta", 1, 0, 1}};
    if (!text.empty() && text[0] != '#') {
        for (const Named& n : named) {
            // Equal lengths keep std::equal inside the name and stop a longer word from matching
            // by its beginning.
            if (text.size() != std::strlen(n.name)) continue;
            if (!std::equal(text.begin(), text.end(), n.name, [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) == b;
                }))
                continue;
            rgba[0] = n.r, rgba[1] = n.g, rgba[2] = n.b, rgba[3] = 1;
            return true;
        }
        return false;
    }
    // Empty text comes here too; substr(1) on it would throw, so it takes 0 and fails the length
    // test below.
    std::string_view hex = text.substr(text.empty() ? 0 : 1);
    for (char c : hex)
        if (HexDigit(c) < 0) return false;
    const size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    const size_t parts = shortForm ? n : n / 2;
    // Opaque unless the loop reaches a fourth part, as it does for 4 or 8 digits.
    rgba[3] = 1;
    for (size_t i = 0; i < parts; ++i) {
        // Multiplying by 17 repeats the digit, so "8" reads as 0x88 = 136 and "f" as 255. A pair
        // such as "80" gives 8 * 16 + 0 = 128, about 0.5.
        int v = shortForm ? HexDigit(hex[i]) * 17
                          : HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
        rgba[i] = static_cast<float>(v) / 255.0f;
    }
    return true;
}

}  // namespace engine::ui
