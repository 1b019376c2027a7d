/*
 * Tests the helpers behind the endless board: creating it, saving it as text, dropping new units
 * in and deciding when the game is over. Boards pass between these helpers as level text or as
 * plain slot lists. PlaceWaterDroplets only plans where droplets go, and ApplyWaterDroplets writes
 * that plan into the level, so both need the same colour list.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "PuzzleTestUtil.h"
#include "engine/Random.h"
#include "framework/Extensions.h"
#include "puzzle/InfiniteMode.h"

using puzzle::InfiniteModeBoard;

TEST(InfiniteModeBoard, ANewBoardHoldsFifteenUnitsInEightBottlesAndTwoEmptyBottles) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random random(seed);
        const std::string board = InfiniteModeBoard::NewBoardString(random);
        auto level = puzzletest::LevelFrom(board);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->BottleList.size(), 10u);
        std::map<int, int> counts;
        int units = 0;
        for (std::size_t b = 0; b < 10; ++b) {
            const auto& content = level->BottleList[b]->Content;
            ASSERT_EQ(content.size(), 4u);
            int inBottle = 0;
            // Slots are read from the top, so once a unit has been seen a 0 further down would be
            // a gap beneath it.
            bool seenUnit = false;
            for (int v : content) {
                if (v != 0) {
                    ++counts[v];
                    ++inBottle;
                    seenUnit = true;
                } else {
                    EXPECT_FALSE(seenUnit) << "empty slots stand on top: " << board;
                }
            }
            if (b < 8)
                EXPECT_GE(inBottle, 1);
            else
                EXPECT_EQ(inBottle, 0);
            units += inBottle;
        }
        EXPECT_EQ(units, 15);
        // Seven colours with at least two units each make 14, so with 15 units exactly one colour
        // appears three times.
        for (int c = 1; c <= 7; ++c) EXPECT_GE(counts[c], 2) << board;
        // The loop above has already looked up colours 1 to 7 and thereby created their entries,
        // so a larger size would reveal a colour beyond 7.
        EXPECT_EQ(counts.size(), 7u);
    }
}

TEST(InfiniteModeBoard, SnapshotsAndStoredGamesReadBack) {
    // The board text contains an underscore of its own, so the saved data has to be found by the
    // _infinite_ tag; cutting at the first underscore would split the board.
    const std::string level = "1^2^3^4::NULL_-2147483648";
    const auto snapshot = InfiniteModeBoard::MakeSnapshot(level, 120, 5, {3, 1, 2});
    EXPECT_EQ(snapshot, level + "_infinite_120_0_3,1,2");
    // Storing a game appends the add count and the best score flag to the snapshot, and Parse has
    // to undo both layers.
    const auto stored = InfiniteModeBoard::MakeStoredGame(snapshot, 2, true);
    auto parsed = InfiniteModeBoard::Parse(stored);
    EXPECT_EQ(parsed.board, level);
    EXPECT_EQ(parsed.score, 120);
    EXPECT_EQ(parsed.step, 0);
    EXPECT_EQ(parsed.colors, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(parsed.addCount, 2);
    EXPECT_TRUE(parsed.newBestScore);

    // A bare board is valid input: the board comes back unchanged and the score is absent, which
    // differs from a score of 0.
    auto boardOnly = InfiniteModeBoard::Parse(level);
    EXPECT_EQ(boardOnly.board, level);
    EXPECT_FALSE(boardOnly.hasData);
    EXPECT_FALSE(boardOnly.score.has_value());

    // Fields fail one by one. The x spoils the whole colour list but not the score of 7, and the
    // unreadable add count falls back to 0.
    auto badColours = InfiniteModeBoard::Parse(level + "_infinite_7_3_1,x_q");
    EXPECT_EQ(badColours.score, 7);
    EXPECT_FALSE(badColours.colors.has_value());
    EXPECT_EQ(badColours.addCount, 0);
}

TEST(InfiniteModeBoard, DropletsNeedRoomForTheWholeBatch) {
    // Seven empty slots for eight droplets.
    const std::vector<std::vector<int>> slots{
        {0, 0, 1, 2}, {0, 3, 1, 2}, {0, 0, 0, 4}, {0, 3, 2, 1}};
    engine::Random random(3);
    EXPECT_TRUE(
        InfiniteModeBoard::PlaceWaterDroplets(slots, {1, 2, 3, 4, 1, 2, 3, 4}, random).empty());
}

TEST(InfiniteModeBoard, DropletsFillLowestSlotsOfOpenBottlesAndLeaveAMove) {
    // Bottles 0 and 1 have two free slots each, enough for three droplets, so neither the nearly
    // full bottle 2 nor the empty bottle 3 is needed.
    auto level = puzzletest::LevelOf({{0, 0, 1, 2}, {0, 0, 3, 4}, {0, 3, 3, 3}, {0, 0, 0, 0}});
    const std::vector<int> colors{5, 6, 5};
    engine::Random random(11);
    auto placement = InfiniteModeBoard::PlaceWaterDroplets(level->GetContentCopy(), colors, random);
    ASSERT_FALSE(placement.empty());
    EXPECT_FALSE(placement.count(3)) << "an empty bottle takes no droplet";
    EXPECT_FALSE(placement.count(2)) << "a nearly full bottle only when no open one is left";
    int placed = 0;
    for (const auto& [bottle, droplets] : placement) placed += static_cast<int>(droplets.size());
    EXPECT_EQ(placed, 3);
    InfiniteModeBoard::ApplyWaterDroplets(*level, placement, colors);
    // Colours 5 and 6 are absent from the starting board, so each one found must be a droplet.
    int filled = 0;
    for (const auto& b : level->BottleList)
        for (int v : b->Content) filled += v == 5 || v == 6;
    EXPECT_EQ(filled, 3);
    // The plan must also leave a possible move, or the droplets would end the game at once.
    EXPECT_FALSE(InfiniteModeBoard::IsFailed(level.get()));
}

TEST(InfiniteModeBoard, NoMoveLeftIsFailedAndACompletedBottleIsNot) {
    auto stuck = puzzletest::LevelOf({{1, 2, 1, 2}, {2, 1, 2, 1}});
    EXPECT_TRUE(InfiniteModeBoard::IsFailed(stuck.get()));
    // No slot is free here either; the completed bottle of 1s is what keeps the board from
    // counting as failed.
    auto done = puzzletest::LevelOf({{1, 1, 1, 1}, {2, 3, 2, 3}, {3, 2, 3, 2}});
    EXPECT_FALSE(InfiniteModeBoard::IsFailed(done.get()));
    // A missing level counts as failed, so callers need no null check of their own.
    EXPECT_TRUE(InfiniteModeBoard::IsFailed(nullptr));
}

TEST(InfiniteModeBoard, AnAddedBottleReachesEverySnapshotWithItsUsableSlots) {
    std::string slots;
    // Forty slots form ten bottles of four, matching the bottle count passed below. The values are
    // mere filler.
    for (int i = 0; i < 40; ++i) slots += (i ? "^" : "") + std::to_string(i % 3);
    const std::string snapshot = slots + "::NULL_-2147483648_infinite_5_2_1,2";
    const auto grown = InfiniteModeBoard::AddEmptyBottleToSnapshot(snapshot, 10, 2);
    // Splitting at the double colon separates the slots from the tail, and the tail has to come
    // through unchanged.
    auto parts = GameFrameWork::Extensions::StringSplitRemoveEmptyEntries(grown, {"::"});
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1], "NULL_-2147483648_infinite_5_2_1,2");
    auto tokens = GameFrameWork::Extensions::StringSplitRemoveEmptyEntries(parts[0], {"^"});
    ASSERT_EQ(tokens.size(), 44u);
    // Two usable slots were asked for, so the new bottle has two slots marked -2 on top and two
    // empty ones at the bottom.
    EXPECT_EQ(std::vector<std::string>(tokens.end() - 4, tokens.end()),
              (std::vector<std::string>{"-2", "-2", "0", "0"}));
    // A slots part that is not whole bottles is left as it is.
    EXPECT_EQ(InfiniteModeBoard::AddEmptyBottleToSnapshot("1^2^3::x", 1, 2), "1^2^3::x");
}
