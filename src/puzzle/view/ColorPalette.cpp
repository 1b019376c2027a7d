/*
 * Turns hex strings into paired water and surface colour lists, writes a list back as text, and
 * draws the colour indices for a batch of droplets. Both list builders put a transparent entry at
 * 0 and then push to the two lists together, so one index fits both. The table reader falls back
 * on the built-in arrays, either for the whole palette or for a single bad line.
 */
#include "puzzle/view/ColorPalette.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/Extensions.h"
#include "framework/Tool.h"

namespace puzzle {

using GameFrameWork::Extensions;

// Entry k pairs with entry k of the surface array below: "#F97A13" goes with "#FF8F34" as colour
// index 1. Reordering one array alone would break the pairs.
const ColorPalette::BuiltIn ColorPalette::NormalSpareWaterColor = {
    "#F97A13", "#4274E7", "#49D067", "#F287EF", "#9C57C1", "#DF281E", "#00B8EE",
    "#dbbfa3", "#008300", "#FFEA5C", "#999999", "#F9B552", "#EF4DB3"};
const ColorPalette::BuiltIn ColorPalette::NormalSpareSurfaceColor = {
    "#FF8F34", "#5284F6", "#5CDC79", "#FF9EFC", "#AD55DC", "#ED3A30", "#2DC5F2",
    "#f4d7ba", "#0C9C0C", "#FFF67F", "#ADADAD", "#FFBF62", "#F55BBC"};
const ColorPalette::BuiltIn ColorPalette::BlindSpareWaterColor = {
    "#b07114", "#4a8bff", "#8f8021", "#9a99a9", "#a34d17", "#b3a26a", "#b9b2dc",
    "#b7a515", "#645c1e", "#d19d51", "#0373c7", "#704910", "#ecc254"};
const ColorPalette::BuiltIn ColorPalette::BlindSpareSurfaceColor = {
    "#e1a142", "#95bbff", "#c8b435", "#c1c0d0", "#ce753d", "#dfce97", "#dad3fe",
    "#decc39", "#968a2e", "#eebb71", "#66bdff", "#9d702f", "#ffde86"};

namespace {

// Null and empty entries are ruled out before parsing, since a string_view must not be built from
// a null pointer. w may already be written when the surface fails, so use the outputs only on
// true.
bool ParsePair(const char* water, const char* surface, engine::Color& w, engine::Color& s) {
    return water && surface && *water && *surface && ColorPalette::TryParseHtmlString(water, w) &&
           ColorPalette::TryParseHtmlString(surface, s);
}

std::string WithHash(std::string text) {
    if (!text.empty() && text.front() != '#') text.insert(text.begin(), '#');
    return text;
}

}  // namespace

// On failure the colour keeps its previous value, so a caller can preset a default.
bool ColorPalette::TryParseHtmlString(std::string_view text, engine::Color& color) {
    const std::optional<engine::Color> parsed = engine::ParseHexColor(text);
    if (parsed) color = *parsed;
    return parsed.has_value();
}

std::string ColorPalette::ToHexRGBA(const engine::Color& color) {
    // Clamping keeps each channel within two hex digits, which the nine-byte buffer relies on;
    // adding 0.5 rounds, so 0.5 becomes 128, printed as 80.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(color.r), byte(color.g),
                  byte(color.b), byte(color.a));
    return text;
}

void ColorPalette::InitDefault(ColorList& water, ColorList& surface, const BuiltIn& spareWater,
                               const BuiltIn& spareSurface) {
    water.assign(1, Transparent);
    surface.assign(1, Transparent);
    for (std::size_t k = 0; k < spareWater.size() && k < spareSurface.size(); ++k) {
        engine::Color w, s;
        if (!ParsePair(spareWater[k], spareSurface[k], w, s)) continue;
        water.push_back(w);
        surface.push_back(s);
    }
}

void ColorPalette::InitFromTableText(std::string_view text, ColorList& water, ColorList& surface,
                                     const BuiltIn& spareWater, const BuiltIn& spareSurface) {
    water.assign(1, Transparent);
    surface.assign(1, Transparent);
    auto lines = Extensions::StringSplitRemoveEmptyEntries(text, {"\n"});
    // The first line is a header, so fewer than two non-empty lines means no colours at all.
    if (lines.size() < 2) {
        InitDefault(water, surface, spareWater, spareSurface);
        return;
    }
    for (std::size_t k = 1; k < lines.size(); ++k) {
        std::string line = lines[k];
        // With "\r\n" line ends the carriage return would otherwise stay on the last field and
        // spoil its colour.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto fields = Extensions::StringSplitRemoveEmptyEntries(line, {","});
        engine::Color w, s;
        bool ok = false;
        if (fields.size() == 2) {
            const std::string wt = WithHash(fields[0]);
            const std::string st = WithHash(fields[1]);
            ok = TryParseHtmlString(wt, w) && TryParseHtmlString(st, s);
        }
        if (!ok) {
            // Line k is colour index k; its built-in pair keeps the later lines in place.
            const std::size_t builtIn = k - 1;
            ok = builtIn < spareWater.size() && builtIn < spareSurface.size() &&
                 ParsePair(spareWater[builtIn], spareSurface[builtIn], w, s);
            engine::Log::Warning("palette line " + std::to_string(k) + " unreadable: " + line +
                                 (ok ? " (built-in colour used)" : " (palette ends here)"));
            if (!ok) return;
        }
        water.push_back(w);
        surface.push_back(s);
    }
}

std::string ColorPalette::ColorListString(const ColorList& water) {
    std::string text;
    // Starts at 1 to leave out the transparent entry; two colours give text such as
    // "F97A13FF^4274E7FF".
    for (std::size_t i = 1; i < water.size(); ++i) {
        if (i > 1) text += "^";
        text += ToHexRGBA(water[i]);
    }
    return text;
}

std::vector<int> ColorPalette::DrawWaterDropletColors(const std::vector<int>& present,
                                                      int paletteSize, int count,
                                                      engine::Random& random) {
    std::vector<int> all;
    for (int c = 1; c < paletteSize; ++c) all.push_back(c);
    // The set drops duplicates, so a colour's chance does not grow with how often it is present.
    const std::set<int> presentSet(present.begin(), present.end());
    std::vector<int> presentList;
    for (int c : presentSet)
        if (c != 0) presentList.push_back(c);
    std::vector<int> absent;
    for (int c : all)
        if (!presentSet.contains(c)) absent.push_back(c);

    std::vector<int> list;
    // Adds one to three droplets, each drawn independently from the present colours; Range
    // excludes its upper bound. Needs a non-empty presentList.
    auto addRun = [&] {
        const int k = random.Range(1, 4);
        for (int i = 0; i < k; ++i)
            list.push_back(presentList[static_cast<std::size_t>(
                random.Range(0, static_cast<int>(presentList.size())))]);
    };
    while (static_cast<int>(list.size()) < count) {
        const int r = random.Range(0, 101);
        // 95 of the 101 possible values favour present colours; the rest add four droplets of one
        // absent colour. If one pool is empty, the other serves instead.
        if (r < 95 && !presentList.empty()) {
            addRun();
        } else if (!absent.empty()) {
            const int c =
                absent[static_cast<std::size_t>(random.Range(0, static_cast<int>(absent.size())))];
            list.insert(list.end(), 4, c);
        } else if (all.empty() || presentList.empty()) {
            // With both pools empty nothing can be added, and the loop would never end without
            // this break.
            break;
        } else {
            addRun();
        }
    }
    // The last run can overshoot: 3 droplets plus a run of 4 make 7, cut back to 5 for a count of
    // 5. The max keeps a negative count from turning into a huge size.
    if (static_cast<int>(list.size()) > count)
        list.resize(static_cast<std::size_t>(std::max(count, 0)));
    return GameFrameWork::Tool::ShuffleAndEnsureNoThreeConsecutive(list, random);
}

}  // namespace puzzle
