#pragma once
// The screen stack's enumerations. The numbers are layer identifiers and
// stored settings of layouts: never renumber.

#include <cstdint>
#include <optional>
#include <string_view>

namespace GameFrameWork::UIHelper {

enum class LayerState : std::uint8_t {
    Default = 0,
    Show = 1,
    Hide = 2,
    HideAndCache = 3,
    Close = 4
};

enum class LayerType : std::uint8_t { Def = 0, Main = 1, PopUp = 2, Fixed = 3 };

// Used unchanged as the canvas sorting layer: a higher value draws above.
enum class LayerPriority : int {
    Default_0 = 0,
    Spin_bottom_1 = 1,
    Spin_item_A_3 = 3,
    Spin_item_B_5 = 5,
    Spin_Circle_7 = 7,
    Spin_Prob_9 = 9,
    PriorityMain_10 = 10,
    PriorityMainForSystem_20 = 20,
    PriorityShop_30 = 30,
    PriorityCommonMessageBoxTips_50 = 50,
    PriorityNewPlayerGuide_80 = 80,
    PrioritySys_100 = 100,
    PrioritySys_999 = 999,
};

// The member of that name ("PriorityMain_10"), for layouts; none when unknown.
std::optional<LayerPriority> LayerPriorityFromName(std::string_view name);

}  // namespace GameFrameWork::UIHelper
