/*
 * Fills the default palette and label colours on construction and answers colour lookups by index
 * with a bounds check. The lookups go through the virtual list getters, so a subclass that
 * overrides just the lists changes the indexed colours too.
 */
#include "puzzle/view/BottleViewNeighbours.h"

namespace puzzle {

namespace {
// Returns a copy, because the callers pass a temporary list.
engine::Color At(const ColorList& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return ColorPalette::Transparent;
    return list[static_cast<size_t>(index)];
}
}  // namespace

BottleViewNeighbours::BottleViewNeighbours() {
    ColorPalette::InitDefault(water_, surface_, ColorPalette::NormalSpareWaterColor,
                              ColorPalette::NormalSpareSurfaceColor);
    ColorPalette::TryParseHtmlString(ColorPalette::LabelColorStrings[0], labelWater_);
    ColorPalette::TryParseHtmlString(ColorPalette::LabelColorStrings[1], labelSurface_);
}

engine::Color BottleViewNeighbours::WaterColorByIndex(int index) {
    return At(WaterColorList(), index);
}

engine::Color BottleViewNeighbours::SurfaceColorByIndex(int index) {
    return At(SurfaceColorList(), index);
}

}  // namespace puzzle
