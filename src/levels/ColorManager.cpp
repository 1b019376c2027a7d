/*
 * Serves liquid colours by index from two pairs of lists, normal and colour-blind, choosing the
 * pair on each call from the player's stored setting. Init fills both pairs with built-in colours
 * straight away, then requests the colour bundle, whose completion reads the tables over them and
 * releases the bundle. Each fill that goes through publishes the normal palette's size for the
 * puzzle model. The by-index getters run Init themselves while a list still holds only its
 * placeholder, so a colour can be asked for before start-up has reached this manager.
 */
#include "levels/ColorManager.h"

#include <algorithm>

#include "engine/BundleObjects.h"
#include "framework/Tool.h"
#include "framework/assets/AssetManager.h"
#include "levels/LevelManager.h"
#include "puzzle/Level.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"

using GameFrameWork::AssetHelper::AssetManager;
using puzzle::ColorPalette;

namespace {
constexpr const char* kFile = "csvconfig";
constexpr const char* kBundle = "color";
}  // namespace

// Any stored text other than "0" counts as on.
bool ColorManager::IsColorBlind() {
    return PlayerSavedSetManager::GetPlayerData(PlayerDataType::AchromatopsiaState) != "0";
}

// A group counts when ColorGroups lists it anywhere but in first place. With groups {7, 8, 9}, 8
// gives 8, while 7 and the unlisted 4 both give 0.
int ColorManager::ColorTestGroup() {
    auto* sdk = MySdkTool::Instance();
    const auto& groups = sdk->ColorGroups;
    auto it = std::find(groups.begin(), groups.end(), sdk->ColorFirebaseGroup);
    return it != groups.end() && it != groups.begin() ? sdk->ColorFirebaseGroup : 0;
}

void ColorManager::Init() {
    if (!ColorPalette::TryParseHtmlString(ColorPalette::LabelColorStrings[0], LabelWater))
        LabelWater = {0, 0, 0, 1};
    if (!ColorPalette::TryParseHtmlString(ColorPalette::LabelColorStrings[1], LabelSurface))
        LabelSurface = {0, 0, 0, 1};
    // Comes before the request so that colours exist while the bundle loads, and stay in use if a
    // table does not load.
    InitDefaultConfig();
    engine::Handle<ColorManager> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(kFile, kBundle, [self](const std::string& key) {
        ColorManager* me = self.Get();
        // Goes on only for "csvconfig/color.ab" and only while the manager still exists.
        if (!me || key != std::string(kFile) + "/" + kBundle + ".ab") return;
        me->ApplyPaletteTables(ColorTestGroup());
    });
}

void ColorManager::InitDefaultConfig() {
    ColorPalette::InitDefault(NormalWaterColorList, NormalSurfaceColorList,
                              ColorPalette::NormalSpareWaterColor,
                              ColorPalette::NormalSpareSurfaceColor);
    ColorPalette::InitDefault(BlindWaterColorList, BlindSurfaceColorList,
                              ColorPalette::BlindSpareWaterColor,
                              ColorPalette::BlindSpareSurfaceColor);
    PublishPaletteSize();
}

void ColorManager::InitConfig(const std::string& configName, ColorList& waterColorList,
                              ColorList& surefaceColorList,
                              const ColorPalette::BuiltIn& spareWaterColor,
                              const ColorPalette::BuiltIn& spareSurfaceColor) {
    auto text = AssetManager::GetInstance()->LoadObject<engine::TextAsset>(kFile, kBundle,
                                                                           configName, false);
    if (!text) return;
    ColorPalette::InitFromTableText(text->Text(), waterColorList, surefaceColorList,
                                    spareWaterColor, spareSurfaceColor);
    PublishPaletteSize();
}

void ColorManager::ApplyPaletteTables(int group) {
    // Group 2 reads "NormalColorConfigFirebase2" and "BlindColorConfigFirebase2"; group 0 reads
    // the names without a suffix.
    const std::string suffix = group > 0 ? "Firebase" + std::to_string(group) : "";
    InitConfig("NormalColorConfig" + suffix, NormalWaterColorList, NormalSurfaceColorList,
               ColorPalette::NormalSpareWaterColor, ColorPalette::NormalSpareSurfaceColor);
    InitConfig("BlindColorConfig" + suffix, BlindWaterColorList, BlindSurfaceColorList,
               ColorPalette::BlindSpareWaterColor, ColorPalette::BlindSpareSurfaceColor);
    // Must follow both reads, since it gives up the bundle they come from; a later pass has to
    // request the bundle again.
    AssetManager::GetInstance()->DisposeAssetBundle(kFile, kBundle, true);
}

void ColorManager::ReplaceColorConfigByFirebaseConfig() {
    // The group is fixed at the time of the call, while Init's completion looks it up on arrival.
    // Group 0 leaves the palettes as they stand.
    const int group = ColorTestGroup();
    if (group == 0) return;
    engine::Handle<ColorManager> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(
        kFile, kBundle, [self, group](const std::string& key) {
            ColorManager* me = self.Get();
            if (!me || key != std::string(kFile) + "/" + kBundle + ".ab") return;
            me->ApplyPaletteTables(group);
        });
}

void ColorManager::PublishPaletteSize() {
    puzzle::Level::WaterPaletteSize.store(static_cast<int>(NormalWaterColorList.size()));
}

const ColorManager::ColorList& ColorManager::ActiveWater() const {
    return IsColorBlind() ? BlindWaterColorList : NormalWaterColorList;
}

const ColorManager::ColorList& ColorManager::ActiveSurface() const {
    return IsColorBlind() ? BlindSurfaceColorList : NormalSurfaceColorList;
}

engine::Color ColorManager::GetWaterColorByIndex(int index) {
    // One entry is the transparent placeholder the lists are declared with, so the palettes have
    // not been filled yet.
    if (NormalWaterColorList.size() <= 1 || BlindWaterColorList.size() <= 1) Init();
    const auto& list = ActiveWater();
    if (index < 0 || index >= static_cast<int>(list.size())) return ColorPalette::Transparent;
    return list[static_cast<std::size_t>(index)];
}

engine::Color ColorManager::GetSurfaceColorByIndex(int index) {
    if (NormalSurfaceColorList.size() <= 1 || BlindSurfaceColorList.size() <= 1) Init();
    const auto& list = ActiveSurface();
    if (index < 0 || index >= static_cast<int>(list.size())) return ColorPalette::Transparent;
    return list[static_cast<std::size_t>(index)];
}

ColorManager::ColorList ColorManager::GetWaterColorList() {
    return ActiveWater();
}

ColorManager::ColorList ColorManager::GetSurfaceColorList() {
    return ActiveSurface();
}

// Searches the palette in force only, so a colour taken under the other setting may give -1.
int ColorManager::GetIndexByWaterColor(const engine::Color& color) {
    const auto& list = ActiveWater();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == color) return static_cast<int>(i);
    return -1;
}

std::string ColorManager::GetColorListString() {
    if (NormalWaterColorList.size() <= 1) Init();
    return ColorPalette::ColorListString(NormalWaterColorList);
}

std::vector<int> ColorManager::GetWaterDropletColorIndexList(int count) {
    auto* levels = LevelManager::Instance();
    if (!levels->IsOpenInfiniteLevel() || !levels->CurLevel) return {};
    // A non-empty batch at the cursor is handed out again and `count` is ignored. The cursor is
    // not advanced here, so repeated calls give the same batch until other code moves it.
    if (WaterDropletColorIndex >= 0 &&
        WaterDropletColorIndex < static_cast<int>(WaterDropletColorsList.size()) &&
        !WaterDropletColorsList[static_cast<std::size_t>(WaterDropletColorIndex)].empty())
        return WaterDropletColorsList[static_cast<std::size_t>(WaterDropletColorIndex)];
    // One entry per non-zero unit, repeats kept: a colour filling three units goes in three times.
    std::vector<int> present;
    for (const auto& bottle : levels->CurLevel->BottleList)
        if (bottle)
            for (int v : bottle->GetContent())
                if (v != 0) present.push_back(v);
    auto random = GameFrameWork::Tool::MakeTimeSeededRandom();
    auto list = ColorPalette::DrawWaterDropletColors(
        present, static_cast<int>(NormalWaterColorList.size()), count, random);
    WaterDropletColorsList.push_back(list);
    // The cursor jumps to the new last entry wherever it stood: with three stored batches and the
    // cursor at -1, the draw becomes entry 3 and the cursor 3.
    WaterDropletColorIndex = static_cast<int>(WaterDropletColorsList.size()) - 1;
    return list;
}
