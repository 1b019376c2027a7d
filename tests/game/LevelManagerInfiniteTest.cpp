/*
 * Covers the endless mode of the level manager: starting, storing and resuming a game, undo,
 * restart, droplets and added bottles. The fixture opens the mode and offers a move that pours,
 * counts a step, adds ten points and appends a snapshot, so score and history follow from the
 * number of moves. The snapshot list is the state that undo, restart and bottle adding share, and
 * its first entry is the starting board. InitInfiniteLevel has to come before a move, which works
 * on the level it builds.
 */
#include <gtest/gtest.h>

#include "LevelManagerTestSupport.h"
#include "levels/ColorManager.h"
#include "puzzle/InfiniteMode.h"

using puzzle::InfiniteModeBoard;

namespace {

class LevelManagerInfiniteTest : public leveltest::LevelRoadTest {
  protected:
    void SetUp() override {
        Start();
        lm->InfiniteLevelSwitch = true;
        lm->SetIsOpenInfiniteLevel(true);
    }
    // Makes the first legal pour of the board and records it as the play screen does.
    void Move() {
        auto& level = *lm->CurLevel;
        const int n = static_cast<int>(level.BottleList.size());
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                int count = 0;
                // SimulatePourColor changes the board, so it runs only once CanPour has accepted
                // the pair. The scan takes the lowest source and then the lowest target, so the
                // same board gives the same move.
                if (a != b && level.CanPour(a, b, false) &&
                    level.SimulatePourColor(a, b, false, count)) {
                    // Step and score change before the snapshot is added, so the snapshot belongs
                    // to the state after the move. That is why undoing the second move gives score
                    // 10 and step 1.
                    lm->InfiniteLevelStep += 1;
                    lm->SetInfiniteLevelScore(lm->InfiniteLevelScore() + 10);
                    lm->AddInfiniteLevelPlayPath();
                    return;
                }
            }
        FAIL() << "no move on the board";
    }
    std::string Board() const { return lm->CurLevel->LevelDataToString(); }
};

}  // namespace

TEST_F(LevelManagerInfiniteTest, ANewGameStartsStoredWithEightDropletColours) {
    ASSERT_TRUE(lm->InitInfiniteLevel());
    EXPECT_EQ(lm->CurLevel->BottleList.size(), 10u);
    EXPECT_EQ(lm->WaterDropletColorIndexList.size(), 8u);
    EXPECT_EQ(lm->InfiniteLevelPlayPathList.size(), 1u);
    auto* colors = ColorManager::Instance();
    EXPECT_EQ(colors->WaterDropletColorIndex, 0);
    EXPECT_EQ(colors->WaterDropletColorsList,
              std::vector<std::vector<int>>{lm->WaterDropletColorIndexList});
    // Nothing has asked for a save yet: starting the game must itself have written the board and
    // colours to the store.
    auto stored = InfiniteModeBoard::Parse(store->GetStringForKey("InfiniteLevelConfig"));
    EXPECT_EQ(stored.board, Board());
    EXPECT_EQ(stored.colors, lm->WaterDropletColorIndexList);
    EXPECT_FALSE(store->GetStringForKey("InfiniteLevelBaseConfig").empty());
}

TEST_F(LevelManagerInfiniteTest, AStoredGameResumes) {
    ASSERT_TRUE(lm->InitInfiniteLevel());
    Move();
    Move();
    lm->AddCount = 1;
    lm->StorageInfiniteLevelConfig();
    const std::string board = Board();
    const auto colours = lm->WaterDropletColorIndexList;

    // The level is dropped and AddCount zeroed so that the board and the count of 1 checked below
    // can only come from the store.
    lm->CurLevel.reset();
    lm->AddCount = 0;
    lm->SetIsInfiniteLevelContinue(true);
    ASSERT_TRUE(lm->InitInfiniteLevel());
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(lm->InfiniteLevelScore(), 20);
    EXPECT_EQ(lm->InfiniteLevelStep, 2);
    EXPECT_EQ(lm->WaterDropletColorIndexList, colours);
    EXPECT_EQ(lm->AddCount, 1);
    EXPECT_TRUE(lm->NewBestScore);
    EXPECT_EQ(lm->InfiniteLevelBestScore(), 20);
}

TEST_F(LevelManagerInfiniteTest, AStoredBoardAloneResumesWithScoreZeroAndFreshColours) {
    // Only a board, with no score or colours. The score has to fall back to 0 and eight colours
    // have to be drawn, each an index from 1 to 13.
    const std::string board = "1^1^1^2^2^2^2^1^0^0^0^0::NULL_-2147483648";
    store->SetStringForKey("InfiniteLevelConfig", board);
    lm->SetIsInfiniteLevelContinue(true);
    ASSERT_TRUE(lm->InitInfiniteLevel());
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(lm->InfiniteLevelScore(), 0);
    EXPECT_EQ(lm->WaterDropletColorIndexList.size(), 8u);
    for (int c : lm->WaterDropletColorIndexList) EXPECT_TRUE(c >= 1 && c <= 13);
}

TEST_F(LevelManagerInfiniteTest, UndoStepsBackThroughTheHistoryButKeepsTheStart) {
    ASSERT_TRUE(lm->InitInfiniteLevel());
    const std::string start = Board();
    EXPECT_FALSE(lm->UndoWhenPlay());  // only the start
    EXPECT_EQ(Board(), start);
    Move();
    const std::string afterOne = Board();
    Move();
    ASSERT_TRUE(lm->UndoWhenPlay());
    EXPECT_EQ(Board(), afterOne);
    EXPECT_EQ(lm->InfiniteLevelScore(), 10);
    EXPECT_EQ(lm->InfiniteLevelStep, 1);
    ASSERT_TRUE(lm->UndoWhenPlay());
    EXPECT_EQ(Board(), start);
    EXPECT_FALSE(lm->UndoWhenPlay());
    // The history is back to its single first entry. This move makes it two, and the undo succeeds
    // only if the refused undo before it left that entry in place.
    Move();
    EXPECT_TRUE(lm->UndoWhenPlay()) << "the start is still there to go back to";
}

TEST_F(LevelManagerInfiniteTest, ARestartReplaysTheSameStartingBoard) {
    ASSERT_TRUE(lm->InitInfiniteLevel());
    const std::string start = Board();
    Move();
    lm->ResetCurLevel();
    EXPECT_EQ(Board(), start);
    EXPECT_EQ(lm->InfiniteLevelScore(), 0);
    EXPECT_EQ(lm->InfiniteLevelPlayPathList.size(), 1u);
}

TEST_F(LevelManagerInfiniteTest, DropletsFillTheBoardAndTheirAnimationsReportTheEnd) {
    ASSERT_TRUE(lm->InitInfiniteLevel());
    // Only zeros count as empty slots; negative values are not free space.
    int empties = 0;
    for (const auto& b : lm->CurLevel->BottleList)
        for (int v : b->Content) empties += v == 0;
    auto placement = lm->AddWaterDroplets();
    ASSERT_FALSE(placement.empty());
    int after = 0;
    for (const auto& b : lm->CurLevel->BottleList)
        for (int v : b->Content) after += v == 0;
    // One slot is filled for each of the eight droplet colours.
    EXPECT_EQ(after, empties - 8);

    int done = 0;
    lm->AddWaterDropletAnimationComplete = [&] { ++done; };
    // Two animations are pending: the first callback lowers the count to 1 and stays quiet, the
    // second reaches 0 and runs the completion.
    lm->WaterDropletAnimationCount = 2;
    lm->OnAddWaterDropletsCallback();
    EXPECT_EQ(done, 0);
    lm->OnAddWaterDropletsCallback();
    EXPECT_EQ(done, 1);
    lm->OnAddWaterDropletsCallback();  // already 0: still runs the completion
    EXPECT_EQ(done, 2);
    EXPECT_EQ(lm->WaterDropletAnimationCount, 0);
}

TEST_F(LevelManagerInfiniteTest, AnAddedBottleGoesIntoEverySnapshot) {
    ASSERT_TRUE(lm->InitInfiniteLevel());
    Move();
    // Both snapshots, the start and the one after the move, must gain the bottle, or an undo would
    // bring back a board without it.
    lm->AddEmptyBottleInPlayPath(10, 2);
    for (const auto& snapshot : lm->InfiniteLevelPlayPathList) {
        auto slots = snapshot.substr(0, snapshot.find("::"));
        // The last ten characters of the slot text are the new bottle: two closed slots, written
        // as -2, and two empty ones.
        EXPECT_EQ(slots.substr(slots.size() - 10), "^-2^-2^0^0") << snapshot;
    }
}
