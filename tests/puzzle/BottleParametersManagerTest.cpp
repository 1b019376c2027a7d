/*
 * Checks which pour angle a bottle id gets from tables registered through static calls, and when
 * built-in angles or 0 come instead. Config builds small CSV tables, which the tests register as
 * local (true) or remote (false) before asking for angles. The registered tables are shared state,
 * so each test that adds one uses an id of its own.
 */
#include <gtest/gtest.h>

#include "framework/CSVTable.h"
#include "puzzle/view/BottleParametersManager.h"

using puzzle::BottleParametersManager;

namespace {

// A row begins with its own comma to leave the Value column blank: ",90" becomes "Start,,90",
// which puts 90 under N0. An empty argument leaves the whole row out.
std::shared_ptr<GameFrameWork::CSVTable> Config(const std::string& start, const std::string& end) {
    std::string text = "Key,Value,N0,N1,N2,N3,S0,S1,S2,S3\nSerial,4\n";
    if (!start.empty()) text += "Start," + start + "\n";
    if (!end.empty()) text += "End," + end + "\n";
    return GameFrameWork::CSVTable::CreateTable("Config", text);
}

}  // namespace

TEST(BottleParametersManager, ConfiguredAnglesWinAndMissingOnesFallBackToBuiltIns) {
    auto table = Config(",40,60,,80,41,61,71,81", ",50,70,80,88,51,71,81,89");
    ASSERT_TRUE(BottleParametersManager::AddBottleAngleConfig(101, table.get(), true));
    EXPECT_FLOAT_EQ(BottleParametersManager::GetPourOutStartAngle(101, 0, false), 40);
    // The blank cell gives the built-in 72, while the true flag below reads S2 of the same row,
    // 71.
    EXPECT_FLOAT_EQ(BottleParametersManager::GetPourOutStartAngle(101, 2, false), 72);  // no N2
    EXPECT_FLOAT_EQ(BottleParametersManager::GetPourOutStartAngle(101, 2, true), 71);
    EXPECT_FLOAT_EQ(BottleParametersManager::GetPourOutEndAngle(101, 3, true), 89);
    // A skin without a table pours with the built-in angles.
    EXPECT_FLOAT_EQ(BottleParametersManager::GetPourOutEndAngle(555, 0, false), 55.5f);
    EXPECT_FLOAT_EQ(BottleParametersManager::GetPourOutEndAngle(555, 1, true), 75.5f);
    // Index 7 has no built-in angle either, so the result is 0.
    EXPECT_FLOAT_EQ(BottleParametersManager::GetPourOutStartAngle(555, 7, false), 0);
}

TEST(BottleParametersManager, ATableWithoutStartOrEndIsRejectedWhole) {
    EXPECT_FALSE(BottleParametersManager::AddBottleAngleConfig(
        102, Config(",1,2,3,4,5,6,7,8", "").get(), true));
    // The Start row was present and valid, so this shows that a refused table leaves no partial
    // entry behind.
    EXPECT_FALSE(BottleParametersManager::LocalBottleAngleConfig().count(102));
    EXPECT_FALSE(BottleParametersManager::AddBottleAngleConfig(102, nullptr, true));
    auto noSerial = GameFrameWork::CSVTable::CreateTable("c", "Key,Value,N0\nStart,,1\nEnd,,2\n");
    EXPECT_FALSE(BottleParametersManager::AddBottleAngleConfig(102, noSerial.get(), true));
}

TEST(BottleParametersManager, ARemoteTableShadowsTheLocalOneWithoutFallingBack) {
    ASSERT_TRUE(BottleParametersManager::AddBottleAngleConfig(
        103, Config(",10,20,30,40,10,20,30,40", ",11,21,31,41,11,21,31,41").get(), true));
    // This table fills N0 only. Index 1 must then give 0, not the 20 of the local table, since the
    // remote one replaces it as a whole.
    ASSERT_TRUE(
        BottleParametersManager::AddBottleAngleConfig(103, Config(",90", ",91").get(), false));
    EXPECT_FLOAT_EQ(BottleParametersManager::GetBottleStartAngleConfig(103, 0, false), 90);
    EXPECT_FLOAT_EQ(BottleParametersManager::GetBottleStartAngleConfig(103, 1, false), 0);
}

TEST(BottleParametersManager, ShortAndGrowingBottlesUseBuiltInAngles) {
    EXPECT_FLOAT_EQ(BottleParametersManager::GetShortBottlePourOutStartAngle(1), 60);
    EXPECT_FLOAT_EQ(BottleParametersManager::GetShortBottlePourOutEndAngle(2), 90);
    // Indexes beyond the built-in angles give 0: 3 here, and 4 for the growing bottles below.
    EXPECT_FLOAT_EQ(BottleParametersManager::GetShortBottlePourOutEndAngle(3), 0);
    EXPECT_FLOAT_EQ(BottleParametersManager::GetDynamicBottlePourOutStartAngle(9, 1), 55);
    EXPECT_FLOAT_EQ(BottleParametersManager::GetDynamicBottlePourOutEndAngle(0, 2), 78.5f);
    EXPECT_FLOAT_EQ(BottleParametersManager::GetDynamicBottlePourOutStartAngle(2, 3), 74.9f);
    EXPECT_FLOAT_EQ(BottleParametersManager::GetDynamicBottlePourOutEndAngle(0, 4), 0);
    EXPECT_EQ(BottleParametersManager::GetBafflePositionCorrectValue(), 7);
}
