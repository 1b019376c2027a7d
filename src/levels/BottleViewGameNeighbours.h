#pragma once
// The bottle view's answers from the game's managers: the colour manager's
// palette, the level manager's skin, sprites, infinite mode and droplet
// counter, the cork setting, and the sound manager. Built into the game
// library; start-up installs it once the managers exist.

namespace puzzle {

// Makes every bottle view ask the game's managers from now on.
void InstallGameBottleViewNeighbours();

}  // namespace puzzle
