#pragma once
// Shared enumerations of the puzzle: level modes, prop kinds and move kinds.
// The numbers are stored in level texts, tables and save data; never renumber.

namespace puzzle {

enum class GameMode {
    Normal = 0,
    Sink = 1,      // some bottles keep their bottom unit
    Rise = 2,      // some bottles keep their top unit on top
    Capacity = 3,  // some bottles have three slots
    Label = 4,     // some slots carry labels
    Oil = 5,       // top unit stays on top and arriving units slide in under it
    VeryHard = 6,  // a level-source distinction, no pour rule of its own
    Dynamic = 7,   // the add-bottle prop gives a growing bottle
    Label1 = 8,    // fog: only the top run of each bottle is shown
    Label2 = 9,    // fog: every unit hidden, the lifted bottle shows its top unit
};

enum class PropType {
    None = 0,
    Add = 1,
    Undo = 2,
    Hint = 3,
    Shuffle = 4,
    Ticket = 5,
    Spin = 6,
    Faucet = 7,
    ShopCoin = 8,
    Tube_Skin = 9,
};

enum class PathType {
    Normal = 0,   // a pour
    Shuffle = 1,  // the shuffle prop
    Faucet = 2,   // a pour from the bottom
};

}  // namespace puzzle
