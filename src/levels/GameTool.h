#pragma once
// The tool helpers that read the game's managers (level, props, economy, SDK),
// kept apart from the framework's stateless Tool.

#include <string>

namespace puzzle {
enum class PropType;
}

namespace GameFrameWork {

class GameTool {
  public:
    // Books a prop used in a level, sends "gga_item_normal" for normal levels
    // and tells remote control about props used on a new level.
    static void SendTGAEventGroup_gga_item_normal(puzzle::PropType type, int usedProp);
    // The first of the SDK facade's test-group numbers that is not 0, in priority order.
    static int GroupKeyUp2Down();
    // Log label of the level test, with the player's level-test group.
    static std::string Level2304Lable();
};

}  // namespace GameFrameWork
