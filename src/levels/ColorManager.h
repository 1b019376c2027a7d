#pragma once
// Colour index to the colours of a liquid unit: a body (water) colour and a
// lighter surface colour, in the normal and the colour-blind palette, with the
// cover colours of hidden units; also the infinite mode's droplet colour
// history. The palette in force follows the player's colour-blind setting on
// every call. Main thread only; the puzzle model learns the palette's size
// through Level::WaterPaletteSize, written here on the main thread.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/MonoSingleton.h"
#include "puzzle/view/ColorPalette.h"

class ColorManager : public GameFrameWork::MonoSingleton<ColorManager> {
  public:
    using ColorList = puzzle::ColorList;

    ColorList NormalWaterColorList{puzzle::ColorPalette::Transparent};
    ColorList NormalSurfaceColorList{puzzle::ColorPalette::Transparent};
    ColorList BlindWaterColorList{puzzle::ColorPalette::Transparent};
    ColorList BlindSurfaceColorList{puzzle::ColorPalette::Transparent};
    engine::Color LabelWater{0, 0, 0, 1};
    engine::Color LabelSurface{0, 0, 0, 1};
    // Droplet colour history of the infinite mode and its cursor.
    int WaterDropletColorIndex = -1;
    std::vector<std::vector<int>> WaterDropletColorsList;

    // Built-in palettes at once, the tables of "csvconfig"/"color" when they arrive.
    void Init() override;
    void InitDefaultConfig();
    // One palette from the named table of the colour bundle; no table leaves it as it is.
    void InitConfig(const std::string& configName, ColorList& waterColorList,
                    ColorList& surefaceColorList,
                    const puzzle::ColorPalette::BuiltIn& spareWaterColor,
                    const puzzle::ColorPalette::BuiltIn& spareSurfaceColor);
    // Loads the colour test group's tables when the player is in one.
    void ReplaceColorConfigByFirebaseConfig();

    // Transparent for an index outside the palette in force.
    engine::Color GetWaterColorByIndex(int index);
    engine::Color GetSurfaceColorByIndex(int index);
    // Copies of the palette in force.
    ColorList GetWaterColorList();
    ColorList GetSurfaceColorList();
    // The first index of the colour in the water palette in force, or -1.
    int GetIndexByWaterColor(const engine::Color& color);
    // The normal water palette without entry 0, "RRGGBBAA" joined by "^".
    std::string GetColorListString();

    // The next droplet batch of the infinite mode (the entry at the cursor, or
    // a new draw appended to the history); empty outside the mode.
    std::vector<int> GetWaterDropletColorIndexList(int count);

    // The player's colour-blind setting is on.
    static bool IsColorBlind();
    // The colour test group when the player is in one, else 0.
    static int ColorTestGroup();

  private:
    void ApplyPaletteTables(int group);
    void PublishPaletteSize();
    const ColorList& ActiveWater() const;
    const ColorList& ActiveSurface() const;
};
