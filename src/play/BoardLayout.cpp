/*
 * Places bottles in two passes: the first sets positions and settles the scale, the second
 * measures free height between rows, which needs that final scale.
 */
#include "play/BoardLayout.h"

#include <algorithm>

namespace play {

BoardLayout LayoutBoard(engine::Vector2 templateBody, const std::vector<float>& bodyHeights,
                        float screenWidth) {
    BoardLayout out;
    const int n = static_cast<int>(bodyHeights.size());
    if (n == 0) return out;
    const int rows = n < 7 ? 1 : 2;
    // Rounds up, so the first row takes the extra bottle: 7 split into 4 and 3.
    const int perRow = (n + rows - 1) / rows;
    float w = templateBody.x;
    const float h = templateBody.y;
    const float W = std::min(screenWidth, 1080.0f);
    const float pitch = h + 150;
    bool shrunk = false;
    out.slots.resize(static_cast<size_t>(n));
    for (int r = 0; r < rows; ++r) {
        const int first = r * perRow;
        const int k = std::min(perRow, n - first);
        if (k <= 0) break;
        float gap = (W - w * static_cast<float>(k)) / static_cast<float>(k + 1);
        // Solves k bottles and k + 1 gaps of 0.2 bottle for the width. Six bottles of 200 on 1080
        // give u = 1080 / 7.4, about 146, and a scale of 0.73. The second row never holds more
        // than the first, so the reduced width fits it too.
        if (!shrunk && w > 0 && gap < 0.2f * w) {
            const float u = W / (0.2f + 1.2f * static_cast<float>(k));
            out.scale = u / w;
            gap = 0.2f * u;
            w = u;
            shrunk = true;
        }
        for (int j = 0; j < k; ++j) {
            const float b = bodyHeights[static_cast<size_t>(first + j)];
            BoardSlot& slot = out.slots[static_cast<size_t>(first + j)];
            slot.position.x =
                gap * static_cast<float>(j + 1) - W / 2 + w * (static_cast<float>(j) + 0.5f);
            // The last term lines up the bottoms at scale 1: with h 400 and b 300 the centre drops
            // by 50, and the bottom stays 200 below the row's line.
            slot.position.y = static_cast<float>(rows - 1) * pitch / 2 -
                              pitch * static_cast<float>(r) - 80 + (b - h) / 2;
            slot.lastOfRow = j == k - 1;
        }
    }
    // Bottles are drawn at the final scale, whichever row shrank them.
    const float s = out.scale;
    const auto top = [&](int i) {
        return out.slots[static_cast<size_t>(i)].position.y +
               bodyHeights[static_cast<size_t>(i)] * s / 2;
    };
    const auto bottom = [&](int i) {
        return out.slots[static_cast<size_t>(i)].position.y -
               bodyHeights[static_cast<size_t>(i)] * s / 2;
    };
    for (int r = 1; r < rows; ++r) {
        // Starts from the row's first bottle, because 0 is an ordinary height here and would
        // distort the minimum. The result is raised to at least 1 even when rows overlap.
        float floor = 0;
        for (int i = (r - 1) * perRow; i < std::min(r * perRow, n); ++i)
            floor = i == (r - 1) * perRow ? bottom(i) : std::min(floor, bottom(i));
        for (int i = r * perRow; i < std::min((r + 1) * perRow, n); ++i)
            out.slots[static_cast<size_t>(i)].roomAbove = std::max(floor - top(i), 1.0f);
    }
    return out;
}

}  // namespace play
