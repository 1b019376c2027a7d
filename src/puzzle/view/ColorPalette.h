#pragma once
// The colour palettes without the manager: the built-in colours, the palette
// table reader (one colour index per line, a bad line falling back to the
// built-in pair of that index), the HTML colour parser, the palette text and
// the droplet colour draw of the infinite mode.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Random;
}

namespace puzzle {

using ColorList = std::vector<engine::Color>;

class ColorPalette {
  public:
    static constexpr int BuiltInCount = 13;
    using BuiltIn = std::array<const char*, BuiltInCount>;
    // Entry k is colour index k+1.
    static const BuiltIn NormalSpareWaterColor;
    static const BuiltIn NormalSpareSurfaceColor;
    static const BuiltIn BlindSpareWaterColor;
    static const BuiltIn BlindSpareSurfaceColor;
    static constexpr std::array<const char*, 2> LabelColorStrings = {"#303236", "#48494c"};
    static constexpr engine::Color Transparent{0, 0, 0, 0};

    // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool TryParseHtmlString(std::string_view text, engine::Color& color);
    // "RRGGBBAA" in upper case.
    static std::string ToHexRGBA(const engine::Color& color);

    // Both lists become the transparent entry plus the built-in pairs.
    static void InitDefault(ColorList& water, ColorList& surface, const BuiltIn& spareWater,
                            const BuiltIn& spareSurface);
    // Both lists from a palette table's text: a header line, then one
    // "water,surface" line per colour index from 1. A line that has not two
    // fields, or whose colours do not parse, takes the built-in pair of its
    // own colour index, so later colours keep their indices. A text with
    // fewer than two lines gives the built-in palette.
    static void InitFromTableText(std::string_view text, ColorList& water, ColorList& surface,
                                  const BuiltIn& spareWater, const BuiltIn& spareSurface);
    // The colours without entry 0, "RRGGBBAA" joined by "^".
    static std::string ColorListString(const ColorList& water);

    // Droplet colours for the infinite mode: `count` colours, mostly runs of
    // one to three from `present`, now and then four of one colour from the
    // palette's colours not on the board, ordered without three equal neighbours.
    static std::vector<int> DrawWaterDropletColors(const std::vector<int>& present, int paletteSize,
                                                   int count, engine::Random& random);
};

}  // namespace puzzle
