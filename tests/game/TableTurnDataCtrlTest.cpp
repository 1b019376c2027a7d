// The legacy turntable table: its two lists, the lookups and the remote overlay.

#include <fstream>

#include "GameLayerTestSupport.h"
#include "framework/CSVTable.h"
#include "settlement/TableTurnDataCtrl.h"
#include "support/TestRuntime.h"

using namespace playtest;
using T = TableTurnDataCtrl;

namespace {

// The fixture puts a known table into the shared controller before each test, so the expected
// values come from the rows built here and not from the game's data.
class TableTurnTest : public GameLayerTest {
  protected:
    TableTurnTest() {
        // The controller's own config has to be there first; the rows read below are then the last
        // ones in.
        RunUntil([] { return T::GetInstance()->TableTurnConfig != nullptr; }, 600);
        // Row 0 carries the list length, 8, in the normalitem column. Both lists get the same
        // rows: k = 4 gives n4 and a4 with "faucet", 40 and 0.1.
        std::string text = "ID,normalitem,name,count,probability\n0,8,,,\n";
        const char* names[8] = {"coins", "undo", "coins", "faucet", "undo", "coins", "hint", "add"};
        for (int k = 1; k <= 8; ++k)
            for (const char* list : {"n", "a"})
                text += std::string(list) + std::to_string(k) + ",," + names[k - 1] + "," +
                        std::to_string(k * 10) + ",0.1\n";
        auto table = GameFrameWork::CSVTable::CreateTable("TableTurnConfig", text);
        T::GetInstance()->ReadTable(*table);
    }
};

TEST_F(TableTurnTest, ShippedTableFillsBothListsByItsCount) {
    // Row 0 says 3, so the n4 and a4 rows must be left out although they are present.
    auto shipped = GameFrameWork::CSVTable::CreateTable(
        "TableTurnConfig",
        "ID,normalitem,name,count,probability\n0,3,,,\nn1,,coins,20,0.5\nn2,,undo,1,0.3\n"
        "n3,,faucet,1,0.2\nn4,,coins,99,0.1\na1,,coins,40,0.5\na2,,undo,2,0.3\na3,,coins,9,0.2\n"
        "a4,,undo,9,0.1\n");
    T::GetInstance()->ReadTable(*shipped);
    EXPECT_EQ(T::GetInstance()->Name, (std::vector<std::string>{"coins", "undo", "faucet"}));
    EXPECT_EQ(T::GetInstance()->Count_activity, (std::vector<int>{40, 2, 9}));
    // The overlay value is a running sum: 0.5 + 0.3 = 0.8 for entry 2. Entry 4 lies past the three
    // that were read and gives -1.
    EXPECT_FLOAT_EQ(T::GetOverlayNormalProbability(2), 0.8f);
    EXPECT_FLOAT_EQ(T::GetOverlayNormalProbability(4), -1);
}

TEST_F(TableTurnTest, LookupsFindTheFirstNameAndSumTheirRanges) {
    // "undo" stands at 2 and at 5, and the lower index wins.
    EXPECT_EQ(T::GetNormalID("undo"), 2);
    EXPECT_EQ(T::GetNormalID("gems"), T::NoEntry);
    // Entries weigh 0.1 each. Asking for 3 gives 0.3, the sum of 1 to 3, but 8 gives only 0.2, two
    // entries' worth, and 6 gives 0.
    EXPECT_FLOAT_EQ(T::GetProbability(6), 0);
    EXPECT_FLOAT_EQ(T::GetProbability(8), 0.2f);
    EXPECT_FLOAT_EQ(T::GetProbability(3), 0.3f);
    // A failed lookup can be passed on as the target without harm. The second call copies entry 8
    // over entry 4, so the count becomes 8 * 10 = 80.
    T::ReplaceNormalItem(T::NoEntry, 1);
    T::ReplaceNormalItem(4, 8);
    EXPECT_EQ(T::GetNormalName(4), "add");
    EXPECT_EQ(T::GetNormalCount(4), 80);
    EXPECT_FLOAT_EQ(T::GetNormalProbability(4), 0.1f);
}

TEST_F(TableTurnTest, ARemoteFileOverlaysEntriesOneToSix) {
    testsupport::TempDir dir;
    const std::string path = dir.Path() + "/spin.csv";
    // Three kinds of row: n2 is complete and in range, n7 is past the sixth entry, and a3 stops
    // after the name. Only n2 may take effect, so entry 7 stays "hint" and activity entry 3 stays
    // "coins".
    std::ofstream(path) << "key,name,count,prob\nn2,coins,50,0.25\nn7,gems,1,0.5\na3,undo\n";
    T::AddRemoteSpinConfig(path);
    EXPECT_EQ(T::GetNormalName(2), "coins");
    EXPECT_EQ(T::GetNormalCount(2), 50);
    EXPECT_FLOAT_EQ(T::GetNormalProbability(2), 0.25f);
    EXPECT_EQ(T::GetNormalName(7), "hint");
    EXPECT_EQ(T::GetActivityName(3), "coins");
    T::AddRemoteSpinConfig(dir.Path() + "/missing.csv");  // nothing there: nothing changes
    EXPECT_EQ(T::GetNormalCount(2), 50);
}

}  // namespace
