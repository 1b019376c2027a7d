#pragma once
// What the bottle view asks of the managers above the puzzle core: the palette
// in force, the skin in use, the cork setting, the infinite mode, the board
// sprites the play screen loaded, sounds and vibration, and the droplet
// counter of a refill. The game installs its answers at start-up
// (InstallGameBottleViewNeighbours); until then the answers are the built-in
// normal palette, skin 0, corks on, no infinite mode, no sprites and silence.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "puzzle/view/ColorPalette.h"

namespace puzzle {

// The board's optional sprites, in the roles the bottle view gives them.
enum class BoardSprite { Faucet, Baffle, Duck, IceCube, ColumnTop, ColumnBottom, Surface, Faucet4 };

// Sound numbers of the game's clip table that the bottle view plays.
namespace BottleSound {
inline constexpr int Water_Full = 2;
inline constexpr int WaterDrop01 = 52;
inline constexpr int WaterDrop02 = 53;
inline constexpr int WaterDrop03 = 54;
inline constexpr int WaterDrop04 = 55;
}  // namespace BottleSound

class BottleViewNeighbours {
  public:
    BottleViewNeighbours();
    virtual ~BottleViewNeighbours() = default;

    // Copies of the palette in force (entry 0 transparent).
    virtual ColorList WaterColorList() { return water_; }
    virtual ColorList SurfaceColorList() { return surface_; }
    // Transparent outside the palette.
    virtual engine::Color WaterColorByIndex(int index);
    virtual engine::Color SurfaceColorByIndex(int index);
    // Cover colours of hidden units.
    virtual engine::Color LabelWater() { return labelWater_; }
    virtual engine::Color LabelSurface() { return labelSurface_; }

    // The bottle skin in use, whose pour angles apply.
    virtual int BottlePrefabIndex() { return 0; }
    // Completed bottles get a cork (the settings entry PlugState is "1").
    virtual bool CorkSettingOn() { return true; }
    virtual bool IsOpenInfiniteLevel() { return false; }
    // The sprite's name for the role, "" when the play screen loaded none.
    virtual std::string BoardSpriteName(BoardSprite /*role*/) { return {}; }

    // A one-shot sound by clip number; a droplet sound (skipped when the same
    // one played in the last 5 s); a vibration of `milliseconds`, `count` times.
    virtual void PlayClip(int /*clipType*/) {}
    virtual void PlayWaterDropletClip(int /*clipType*/) {}
    virtual void PlayVibrate(int /*milliseconds*/, int /*count*/) {}

    // A droplet set off towards its bottle / reported its landing.
    virtual void WaterDropletSent() {}
    virtual void WaterDropletLanded() {}

  private:
    ColorList water_, surface_;
    engine::Color labelWater_{0, 0, 0, 1};
    engine::Color labelSurface_{0, 0, 0, 1};
};

}  // namespace puzzle
