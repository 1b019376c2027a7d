#pragma once
// Where the bottle views of a board go: one row up to 6 bottles, two rows from
// 7, each row spread evenly over the screen's width (at most 1080 units), the
// bottles shrunk once so that no gap is narrower than a fifth of a bottle.
// Pure arithmetic, kept apart from the views so it can be checked on its own.

#include <vector>

#include "engine/Math.h"

namespace play {

struct BoardSlot {
    engine::Vector2 position;  // anchored position in the board's container
    bool lastOfRow = false;
    // Free height between this bottle's top and the lowest bottom of the row
    // above it; 0 in the first row, where nothing is above.
    float roomAbove = 0;
};

struct BoardLayout {
    float scale = 1;
    std::vector<BoardSlot> slots;
};

// `templateBody`: size of the layout template's "Body"; `bodyHeights`: each
// view's own unscaled body height (short bottles differ), one per view.
BoardLayout LayoutBoard(engine::Vector2 templateBody, const std::vector<float>& bodyHeights,
                        float screenWidth);

}  // namespace play
