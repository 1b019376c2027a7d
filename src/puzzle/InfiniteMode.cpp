/*
 * Builds and judges boards kept as plain slot numbers, listed from the top of each bottle down,
 * with 0 for a free slot. NewBoardString makes the first board. Later droplets take two steps:
 * PlaceWaterDroplets tries random placements on copies and returns droplet indices per bottle,
 * then ApplyWaterDroplets writes them into the live Level, so both must be given the same position
 * and batch. MakeSnapshot and MakeStoredGame turn a position into text and Parse reads it back.
 * Nothing is remembered between calls.
 */
#include "puzzle/InfiniteMode.h"

#include <algorithm>
#include <span>

#include "engine/Random.h"
#include "framework/Extensions.h"
#include "framework/Mydebug.h"
#include "framework/Tool.h"
#include "puzzle/Level.h"

namespace puzzle {

using GameFrameWork::Extensions;
using GameFrameWork::Mydebug;

namespace {

std::string JoinInts(const std::vector<int>& values, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += separator;
        text += std::to_string(values[i]);
    }
    return text;
}

// The first non-zero value is the colour on top: [0,0,5,2] gives 5. A result of 0 means the bottle
// holds no colour.
int TopColor(const std::vector<int>& bottle) {
    for (int v : bottle)
        if (v != 0) return v;
    return 0;
}

bool AllEmpty(const std::vector<int>& bottle) {
    return std::all_of(bottle.begin(), bottle.end(), [](int v) { return v == 0; });
}

int EmptySlots(const std::vector<int>& bottle) {
    return static_cast<int>(std::count(bottle.begin(), bottle.end(), 0));
}

// A try is kept when it leaves the player a move or a finished bottle.
bool Acceptable(const std::vector<std::vector<int>>& board) {
    for (const auto& b : board) {
        if (AllEmpty(b)) return true;
        // Only a four-slot bottle can count as finished; a short [3,3] does not.
        if (b.size() == 4 && b[0] != 0 &&
            std::all_of(b.begin(), b.end(), [&](int v) { return v == b[0]; }))
            return true;
    }
    for (std::size_t a = 0; a < board.size(); ++a) {
        const int top = TopColor(board[a]);
        if (top == 0) continue;
        for (std::size_t b = 0; b < board.size(); ++b) {
            // Water lies at the bottom, so a bottle with room shows 0 at index 0. One free slot is
            // enough: [0,4,2,2] can take from [4,1,1,1].
            if (b == a || board[b].empty() || board[b][0] != 0) continue;
            if (TopColor(board[b]) == top) return true;
        }
    }
    return false;
}

}  // namespace

std::string InfiniteModeBoard::NewBoardString(engine::Random& random) {
    std::vector<int> units;
    for (int c = 1; c <= 7; ++c) units.insert(units.end(), 2, c);
    // Range leaves out its upper bound, as its use below to index eight bottles shows. The extra
    // unit is therefore a colour from 1 to 7, and that colour has three units.
    units.push_back(random.Range(1, 8));
    GameFrameWork::Tool::ShuffleWith(std::span<int>(units), random);

    std::vector<std::vector<int>> bottles(8);
    std::size_t next = 0;
    // One unit each first, so none of the eight starts empty; the other seven then land at random.
    for (auto& b : bottles) b.push_back(units[next++]);
    while (next < units.size()) {
        auto& b = bottles[static_cast<std::size_t>(random.Range(0, 8))];
        if (b.size() >= 4) continue;  // ends: there is room for every unit left
        b.push_back(units[next++]);
    }
    std::string text;
    for (auto& b : bottles) {
        // The padding goes in front to keep the units at the bottom: [5,2] becomes 0^0^5^2. The ^
        // after each bottle also joins the last one to the eight closing zeros, which makes 40
        // numbers.
        b.insert(b.begin(), 4 - b.size(), 0);
        text += JoinInts(b, "^") + "^";
    }
    return text + "0^0^0^0^0^0^0^0";
}

std::string InfiniteModeBoard::MakeSnapshot(const std::string& levelText, int score, int step,
                                            const std::vector<int>& colors) {
    return levelText + std::string(SnapshotSeparator) + std::to_string(score) + "_" +
           std::to_string(step == StepsPerRefill ? 0 : step) + "_" + JoinInts(colors, ",");
}

std::string InfiniteModeBoard::MakeStoredGame(const std::string& snapshot, int addCount,
                                              bool newBestScore) {
    return snapshot + "_" + std::to_string(addCount) + "_" + (newBestScore ? "1" : "0");
}

InfiniteModeBoard::Parsed InfiniteModeBoard::Parse(std::string_view text) {
    Parsed parsed;
    // The separator has underscores of its own, so it is cut out before the rest is split on _.
    // From 0^0_infinite_12_3_1,2_1_0 come score 12, step 3, colours 1 and 2, one added bottle and
    // no new best.
    auto parts = Extensions::StringSplitRemoveEmptyEntries(text, {SnapshotSeparator});
    if (parts.empty()) return parsed;
    parsed.board = parts[0];
    if (parts.size() < 2) return parsed;
    parsed.hasData = true;
    auto pieces = Extensions::StringSplitRemoveEmptyEntries(parts[1], {"_"});
    int value = 0;
    if (pieces.size() > 0 && Extensions::IntTryParse(pieces[0], value)) parsed.score = value;
    if (pieces.size() > 1 && Extensions::IntTryParse(pieces[1], value)) parsed.step = value;
    if (pieces.size() > 2) {
        std::vector<int> colors;
        bool all = true;
        for (const auto& piece : Extensions::StringSplit(pieces[2], {","})) {
            if (!Extensions::IntTryParse(piece, value)) {
                all = false;
                break;
            }
            colors.push_back(value);
        }
        // One piece that is not a number leaves colors unset as a whole, so a caller never gets
        // part of a batch.
        if (all) parsed.colors = std::move(colors);
    }
    if (pieces.size() > 3 && Extensions::IntTryParse(pieces[3], value)) parsed.addCount = value;
    parsed.newBestScore = pieces.size() > 4 && pieces[4] == "1";
    return parsed;
}

std::string InfiniteModeBoard::Grid(const std::vector<std::vector<int>>& slots) {
    std::string grid;
    for (std::size_t row = 0; row < 4; ++row) {
        for (const auto& bottle : slots) {
            // Short bottles lack their top slots.
            const std::size_t missing = bottle.size() < 4 ? 4 - bottle.size() : 0;
            // Bottles line up at the bottom: with two slots, rows 0 and 1 print -2 and row 2
            // prints slot 0.
            if (row < missing) {
                grid += "  -2 ";
                continue;
            }
            const int v = bottle[row - missing];
            grid += v < 10 ? "  0" : "  ";
            grid += std::to_string(v);
            grid += "  ";
        }
        grid += "\n";
    }
    return grid;
}

std::map<int, std::vector<int>> InfiniteModeBoard::PlaceWaterDroplets(
    const std::vector<std::vector<int>>& slots, const std::vector<int>& colors,
    engine::Random& random) {
    Mydebug::Log("-------------------start-------------------");
    Mydebug::Log(JoinInts(colors, ","));
    Mydebug::Log(Grid(slots));
    // nearlyFull holds bottles with one free slot over a single colour, such as [0,3,3,3]. They
    // are used only once open has run out, because a droplet of another colour would cover a
    // bottle that is one unit short of done.
    std::vector<int> open;
    std::vector<int> nearlyFull;
    int empty = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& b = slots[i];
        const int e = EmptySlots(b);
        // Counted before the skip below, so the total includes the slots of empty bottles, which
        // take no droplet.
        empty += e;
        if (e == 0) continue;
        if (e == 4 && b.size() == 4) continue;  // an empty bottle takes no droplet
        const int top = TopColor(b);
        const bool oneColour =
            std::all_of(b.begin(), b.end(), [&](int v) { return v == 0 || v == top; });
        if (e == 1 && oneColour)
            nearlyFull.push_back(static_cast<int>(i));
        else
            open.push_back(static_cast<int>(i));
    }
    Mydebug::Log("emptyGridCount = " + std::to_string(empty));
    std::map<int, std::vector<int>> answer;
    if (empty < static_cast<int>(colors.size())) {
        Mydebug::Log("-------------------end-------------------");
        return answer;
    }
    for (int t = 1; t <= MaxDropletTries; ++t) {
        // Each try works on fresh copies, so a rejected placement leaves no trace in the next.
        auto board = slots;
        auto openLeft = open;
        auto nearlyLeft = nearlyFull;
        std::map<int, std::vector<int>> tryMap;
        for (std::size_t d = 0; d < colors.size(); ++d) {
            auto& list = !openLeft.empty() ? openLeft : nearlyLeft;
            if (list.empty()) continue;  // no bottle for this droplet
            const auto pick =
                static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())));
            const int bottle = list[pick];
            auto& content = board[static_cast<std::size_t>(bottle)];
            int slot = -1;
            // The search from the bottom puts the droplet directly on the water: in [0,0,3,1] it
            // takes slot 1.
            for (int s = static_cast<int>(content.size()) - 1; s >= 0; --s) {
                if (content[static_cast<std::size_t>(s)] == 0) {
                    slot = s;
                    break;
                }
            }
            if (slot < 0) {  // cannot happen while listed; drop the bottle to be safe
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
                continue;
            }
            content[static_cast<std::size_t>(slot)] = colors[d];
            tryMap[bottle].push_back(static_cast<int>(d));
            // Slot 0 was the last free one, so the bottle leaves the draw. The erase goes through
            // the reference into openLeft or nearlyLeft, and the next droplet chooses between the
            // two lists again.
            if (slot == 0) list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        Mydebug::Log("t = " + std::to_string(t) + "\n" + Grid(board));
        if (Acceptable(board)) {
            answer = std::move(tryMap);
            break;
        }
    }
    Mydebug::Log("-------------------end-------------------");
    return answer;
}

void InfiniteModeBoard::ApplyWaterDroplets(Level& level,
                                           const std::map<int, std::vector<int>>& placement,
                                           const std::vector<int>& colors) {
    for (const auto& [index, droplets] : placement) {
        if (!level.IndexValid(index)) continue;
        auto& content = level.BottleList[static_cast<std::size_t>(index)]->Content;
        std::size_t next = 0;
        // Same bottom-up order as in PlaceWaterDroplets, so each droplet gets the slot it had in
        // the accepted try, provided the bottles have not changed since.
        for (int s = static_cast<int>(content.size()) - 1; s >= 0 && next < droplets.size(); --s) {
            if (content[static_cast<std::size_t>(s)] != 0) continue;
            const auto d = static_cast<std::size_t>(droplets[next++]);
            // An index outside the batch writes nothing; a negative one turns into a huge number
            // in the cast and fails this test too.
            if (d < colors.size()) content[static_cast<std::size_t>(s)] = colors[d];
        }
    }
}

bool InfiniteModeBoard::IsFailed(const Level* level) {
    if (level == nullptr || level->BottleList.empty()) return true;
    for (const auto& b : level->BottleList) {
        if (b == nullptr) continue;
        const auto& c = b->GetContent();
        // A full bottle of one colour keeps the game alive even when nothing can be poured.
        if (c.size() == 4 && c[0] != 0 &&
            std::all_of(c.begin(), c.end(), [&](int v) { return v == c[0]; }))
            return false;
    }
    const int n = static_cast<int>(level->BottleList.size());
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            if (a != b && level->CanPour(a, b, false)) return false;
    return true;
}

std::string InfiniteModeBoard::AddEmptyBottleToSnapshot(const std::string& snapshot, int index,
                                                        int capacity) {
    auto parts = Extensions::StringSplitRemoveEmptyEntries(snapshot, {"::"});
    if (parts.empty() || index < 0) return snapshot;
    auto tokens = Extensions::StringSplitRemoveEmptyEntries(parts[0], {"^"});
    // Bottles are found by position in groups of four, so text without whole groups is returned
    // unchanged.
    if (tokens.size() % 4 != 0) return snapshot;
    const std::size_t base = static_cast<std::size_t>(index) * 4;
    while (tokens.size() < base + 4) tokens.emplace_back("-2");
    int left = capacity;
    // Slots open from the bottom up, and one that is already usable is passed over without costing
    // capacity. With capacity 1 a new bottle becomes -2^-2^-2^0, and a second call at the same
    // index makes it -2^-2^0^0.
    for (std::size_t k = 0; k < 4 && left > 0; ++k) {
        auto& token = tokens[base + 3 - k];
        if (token == "-2" || token == "-1") {
            token = "0";
            --left;
        }
    }
    std::string text;
    for (std::size_t i = 0; i < tokens.size(); ++i) text += (i > 0 ? "^" : "") + tokens[i];
    if (parts.size() > 1) text += "::" + parts[1];
    return text;
}

}  // namespace puzzle
