/*
 * Tests which level the level manager chooses to play and what it stores about it, across table
 * rows, hard serials, event levels, special levels, generated pools and downloaded tables. Many
 * tests set a serial and the event managers' flags, call InitCurLevel, then compare the slots or
 * the seed with the source that should win. The event managers are singletons shared by the tests,
 * so their flags are put back after each one. The scripted generator names its levels g1, g2 and
 * so on, which tells a newly made level from a stored one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LevelManagerTestSupport.h"
#include "arena/ArenaManager.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/Messenger.h"
#include "framework/Tool.h"
#include "levels/ColorManager.h"
#include "puzzle/LevelCheck.h"
#include "puzzle/LevelText.h"
#include "remote/CloudCtrlManager.h"
#include "remote/OverwriteManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settlement/ProgressRewardManager.h"

using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using puzzle::GameMode;

namespace {

// A valid level with a seed and point, and one that fails the check.
constexpr const char* kStored = "1^1^2^2^2^2^1^1^0^0^0^0::st_9";
// Colour 1 appears three times and colour 2 five times, so neither can fill bottles of four. In
// the level above each appears four times.
constexpr const char* kBroken = "1^1^1^2^2^2^2^2^0^0^0^0::bad_1";

// Cuts off the seed and point so that boards can be compared alone. Without a "::", find gives
// npos and the whole text is returned.
std::string Slots(const std::string& text) {
    return text.substr(0, text.find("::"));
}
std::string SlotsOf(const puzzle::Level& level) {
    return Slots(level.LevelDataToString());
}

class LevelManagerTest : public leveltest::LevelRoadTest {
  protected:
    void SetUp() override { Start(); }
    // An open flag left behind would change the source InitCurLevel picks in the next test.
    // ProgressData[3] must also start from 0, because one test expects it to be exactly 1.
    void TearDown() override {
        CyclicalFestivalManager::Instance()->IsOpenCyclicalLevel = false;
        DailyChallengeManager::Instance()->IsOpenDaliyLevel = false;
        DailyChallengeManager::Instance()->LevelConfigMode = 0;
        ArenaManager::Instance()->IsOpenArenaLevel = false;
        ProgressRewardManager::ProgressData[3] = 0;
        CloudCtrlManager::Instance()->LevelConfigID_CC.clear();
        MySdkTool::Instance()->LevelTest2304AndroidFirebaseGroup = 0;
    }
    // Equal serials put the player on the newest level rather than on a replay of an earlier one.
    void Serial(int serial) {
        lm->CurLevelSerial = serial;
        lm->MaxLevelSerial = serial;
    }
};

}  // namespace

TEST_F(LevelManagerTest, TableLevelsBuildAndHardSerialsComeFromTheHardTables) {
    Serial(2);
    ASSERT_TRUE(lm->InitCurLevel());
    EXPECT_EQ(SlotsOf(*lm->CurLevel), Slots(lm->LevelConfigDic.at(2)));
    EXPECT_EQ(lm->EventMap, lm->BaseLevel->LevelDataToString());
    EXPECT_EQ(lm->AddBottleTimes, 1);

    Serial(13);  // 10, 13, 16, ... are hard levels
    ASSERT_TRUE(lm->InitCurLevel());
    const auto& hard = lm->HardLevelConfigDic.at(13);
    EXPECT_EQ(SlotsOf(*lm->CurLevel), hard.Data);
    EXPECT_EQ(lm->CurLevel->Seed, hard.Seed);
    EXPECT_EQ(lm->CurLevel->Point, hard.Point);

    // With a remote level configuration the hard levels are off.
    CloudCtrlManager::Instance()->LevelConfigID_CC = "7";
    ASSERT_TRUE(lm->InitCurLevel());
    EXPECT_EQ(SlotsOf(*lm->CurLevel), Slots(lm->LevelConfigDic.at(13)));
}

TEST_F(LevelManagerTest, SourcesAreAskedInTheirOrder) {
    auto* cf = CyclicalFestivalManager::Instance();
    auto* daily = DailyChallengeManager::Instance();
    auto* arena = ArenaManager::Instance();
    daily->DailyLevelKey = "20240105";
    daily->IsNewLabel = false;   // the stored level keeps its seed without the fog label
    daily->LevelConfigMode = 0;  // the stored level is played as it is, not replaced from a pool
    lm->DailyChallengeLevelConfigDic.clear();  // nor taken from the daily table just loaded
    // The cyclical key ends in the festival's current level, so it is built from CurCFLevel
    // instead of being written out.
    store->SetStringForKey("CyclicalLevel" + std::to_string(cf->CurCFLevel()),
                           "1^1^1^1^2^2^2^2^0^0^0^0::cyc_1");
    store->SetStringForKey("DailyLevel20240105level", "1^1^1^1^2^2^2^2^0^0^0^0::day_2");
    store->SetStringForKey("ArenaLevelString", "1^1^1^1^2^2^2^2^0^0^0^0::arena_3");
    // Not a hard serial, so once the other sources are closed the level must be row 5 of the
    // normal table.
    Serial(5);

    struct Step {
        std::function<void()> open;
        std::string seed;
    };
    // The steps build on each other and cannot be reordered. Cyclical and daily are open first and
    // cyclical wins; then cyclical closes, arena opens beside daily and daily wins; last, daily
    // closes and arena remains.
    const Step steps[] = {
        {[&] {
             cf->IsOpenCyclicalLevel = true;
             daily->IsOpenDaliyLevel = true;
         },
         "cyc"},
        {[&] {
             cf->IsOpenCyclicalLevel = false;
             arena->IsOpenArenaLevel = true;
         },
         "day"},
        {[&] { daily->IsOpenDaliyLevel = false; }, "arena"},
    };
    for (const auto& step : steps) {
        step.open();
        ASSERT_TRUE(lm->InitCurLevel()) << step.seed;
        // The three stored texts have the same slots, so the seed is what shows which source was
        // used.
        EXPECT_EQ(lm->CurLevel->Seed, step.seed);
    }
    arena->IsOpenArenaLevel = false;

    lm->InfiniteLevelSwitch = true;
    lm->SetIsOpenInfiniteLevel(true);
    ASSERT_TRUE(lm->InitCurLevel());
    EXPECT_EQ(lm->CurLevel->BottleList.size(), 10u);
    lm->SetIsOpenInfiniteLevel(false);

    ASSERT_TRUE(lm->InitCurLevel());
    EXPECT_EQ(SlotsOf(*lm->CurLevel), Slots(lm->LevelConfigDic.at(5)));
}

TEST_F(LevelManagerTest, AGeneratedHardLevelIsStoredAndPlayedAgain) {
    // With the table empty, the level for serial 16 has to come from the store or the generator.
    lm->HardLevelConfigDic.clear();
    const std::string first = lm->GetHardLevelConfigByIndex(16);
    EXPECT_EQ(first, std::string(leveltest::kSolvable) + "::g1_1");
    EXPECT_EQ(store->GetStringForKey("HardLevel16"), first);
    EXPECT_EQ(lm->GetHardLevelConfigByIndex(16), first);
    // Still one generated level after two requests, so the second was answered from the store.
    EXPECT_EQ(fake.generated.load(), 1);
    // Hard serials are 10 plus a multiple of 3: 16 is 10 + 6, while 17 is 10 + 7 and gets an empty
    // text.
    EXPECT_EQ(lm->GetHardLevelConfigByIndex(17), "");  // not a hard serial
}

TEST_F(LevelManagerTest, AStoredSpecialLevelThatFailsTheCheckIsGeneratedAnewAndStored) {
    // The serial has to be listed under a mode, with special levels switched on, for IsPecialLevel
    // to accept it.
    lm->OpenSpecialLevel = true;
    lm->ModeLevelDic[GameMode::Label] = {35};
    Serial(35);
    store->SetStringForKey("Special35", kBroken);
    ASSERT_TRUE(lm->IsPecialLevel());
    ASSERT_TRUE(lm->InitCurLevel());
    EXPECT_TRUE(puzzle::LevelCheck::CheckLevel(*lm->CurLevel));
    const std::string stored = store->GetStringForKey("Special35");
    EXPECT_NE(stored, kBroken);
    EXPECT_EQ(stored, lm->CurLevel->LevelDataToString());
    const auto& rules = lm->LabelRuleDic.at(99);
    // The rule used for the new level is stored beside it and must be one of those listed under
    // 99.
    EXPECT_NE(std::find(rules.begin(), rules.end(), store->GetStringForKey("SpecialRuleString35")),
              rules.end());
    EXPECT_EQ(lm->NextIndex, store->GetIntForKey("NextIndex"));

    // The next visit plays the stored level.
    ASSERT_TRUE(lm->InitCurLevel());
    EXPECT_EQ(lm->CurLevel->LevelDataToString(), stored);
}

TEST_F(LevelManagerTest, ASingleRuleIsDrawnWithoutRedrawingForever) {
    lm->OpenSpecialLevel = true;
    lm->ModeLevelDic[GameMode::Capacity] = {45};
    // With one rule in the list, a draw that insisted on a rule different from the last would
    // never end. The second call must return the same rule.
    lm->CapacityRuleDic = {{99, {"only"}}};
    lm->NextIndex = 0;
    Serial(45);
    EXPECT_EQ(lm->GetSpecialLevelRuleString(), "only");
    EXPECT_EQ(lm->GetSpecialLevelRuleString(), "only");
}

TEST_F(LevelManagerTest, PastTheLastTableLevelTheMessageIsBroadcast) {
    int messages = 0;
    MsgCallback<std::string> listener([&](std::string) { ++messages; });
    Messenger::AddListener("MGS_BROADCAST_MESSAGE", listener);
    lm->IsHardLevel = false;
    // The table ends at 500, so serial 501 plays row 500 and broadcasts once.
    Serial(501);
    ASSERT_TRUE(lm->InitCurLevel());
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(SlotsOf(*lm->CurLevel), Slots(lm->LevelConfigDic.at(500)));
    EXPECT_EQ(ProgressRewardManager::ProgressData[3], 1);
    Serial(502);
    ASSERT_TRUE(lm->InitCurLevel());
    // The total goes from 1 to 3: this single InitCurLevel at serial 502 broadcasts twice.
    EXPECT_EQ(messages, 3);
    Messenger::RemoveListener("MGS_BROADCAST_MESSAGE", listener);
}

TEST_F(LevelManagerTest, EveryThirdTableLevelFromTheBaseGetsTheFog) {
    lm->SetNewLabelLevel(true, false);
    Serial(13);
    ASSERT_TRUE(lm->InitCurLevel());
    EXPECT_TRUE(lm->CurLevel->IsDF);
    // The starting copy needs the flag too, since a restart rebuilds the level from it and would
    // otherwise lose the fog.
    EXPECT_TRUE(lm->BaseLevel->IsDF);
    Serial(14);
    ASSERT_TRUE(lm->InitCurLevel());
    EXPECT_FALSE(lm->CurLevel->IsDF);

    CyclicalFestivalManager::Instance()->IsOpenCyclicalLevel = true;
    store->SetStringForKey("CyclicalLevel1", kStored);
    // The same serial that had fog above, now with a cyclical level open: the fog belongs to table
    // levels only.
    Serial(13);
    ASSERT_TRUE(lm->InitCurLevel());
    EXPECT_FALSE(lm->CurLevel->IsDF);
}

TEST_F(LevelManagerTest, ThePooledDailyModeDropsAStoredCapacityLevel) {
    auto* daily = DailyChallengeManager::Instance();
    daily->IsOpenDaliyLevel = true;
    daily->LevelConfigMode = 1;
    daily->DailyLevelKey = "20240301";
    // Otherwise the day's level could come from the loaded daily table instead of the store or a
    // pool.
    lm->DailyChallengeLevelConfigDic.clear();
    const std::string key = "DailyLevel20240301level";
    // The -1 slots mark this as a capacity level, which the pooled mode must replace, both in play
    // and under its key in the store.
    store->SetStringForKey(key, "-1^1^1^1^-1^1^2^2^2^2^0^0::old_1");
    ASSERT_TRUE(lm->InitCurLevel());
    EXPECT_EQ(lm->CurLevel->Seed, "g1");
    EXPECT_EQ(store->GetStringForKey(key), std::string(leveltest::kSolvable) + "::g1_1");
    // Exactly one level was requested from the generator, and it was of type 1.
    EXPECT_EQ(fake.Types(), std::vector<int>{1});
}

TEST_F(LevelManagerTest, TheSpecialScheduleWaitsForGroup89AndKeepsItsBase) {
    lm->OpenSpecialLevel = true;
    auto* sdk = MySdkTool::Instance();
    sdk->LevelTest2304AndroidFirebaseGroup = 89;
    // Puts the first login 300 hours, or twelve and a half days, in the past.
    const auto longAgo = GameFrameWork::Tool::ConvertDateTimeToLong(
        engine::DateTime::UtcNow() - engine::TimeSpan::FromSeconds(300 * 3600.0));
    store->SetLongForKey("FirstLoginTimestamp", longAgo);

    store->SetIntForKey("MaxLevelSerial", 30);
    lm->RefreshLevel();
    EXPECT_TRUE(lm->ModeLevelDic.empty());

    // At 30 no schedule is made; at 31 the base becomes the next serial, 32, and is stored.
    store->SetIntForKey("MaxLevelSerial", 31);
    lm->RefreshLevel();
    EXPECT_EQ(store->GetIntForKey("GROUP_89_BENCHMARK_LEVEL"), 32);
    EXPECT_EQ(lm->ModeLevelDic[GameMode::Label].front(), 32);

    // The stored base is kept as the player advances: the first Label serial stays 32 and does not
    // become 61.
    store->SetIntForKey("MaxLevelSerial", 60);
    lm->RefreshLevel();
    EXPECT_EQ(store->GetIntForKey("GROUP_89_BENCHMARK_LEVEL"), 32);
    EXPECT_EQ(lm->ModeLevelDic[GameMode::Label].front(), 32);

    sdk->LevelTest2304AndroidFirebaseGroup = 0;
    lm->RefreshLevel();
    EXPECT_EQ(lm->ModeLevelDic[GameMode::Label].front(), 35);
    // The schedule is stored as pairs joined by "&&" and separated by "^". Sixteen characters
    // cover two whole pairs and the start of a third; the 35 in the first pair is the Label serial
    // checked above.
    EXPECT_EQ(store->GetStringForKey("ModeLevelString").substr(0, 16), "4&&35^6&&40^3&&4");
}

TEST_F(LevelManagerTest, ALevelRestartRebuildsFromTheStartingCopy) {
    Serial(2);
    ASSERT_TRUE(lm->InitCurLevel());
    const std::string start = lm->BaseLevel->LevelDataToString();
    auto& level = *lm->CurLevel;
    bool moved = false;
    // Both loops test moved, so exactly one pour is made. That is enough to make the current level
    // differ from its starting copy.
    for (int a = 0; a < static_cast<int>(level.BottleList.size()) && !moved; ++a)
        for (int b = 0; b < static_cast<int>(level.BottleList.size()) && !moved; ++b) {
            int count = 0;
            moved =
                a != b && level.CanPour(a, b, false) && level.SimulatePourColor(a, b, false, count);
        }
    ASSERT_TRUE(moved);
    ASSERT_TRUE(lm->RegenerationCurLevel());
    EXPECT_EQ(SlotsOf(*lm->CurLevel), Slots(start));
    // The restart must also clear the recorded moves, as they refer to a board that is no longer
    // in play.
    EXPECT_TRUE(lm->CurLevel->PlayPathList.empty());
}

TEST_F(LevelManagerTest, EffectiveStepsAreKeptPerLevelAndPerDailyDay) {
    Serial(7);
    lm->ChangeLevelAllEffectiveSteps(2);
    lm->ChangeLevelAllEffectiveSteps(3);
    // Steps are added up, 2 + 3 = 5, under a key that ends in the serial.
    EXPECT_EQ(store->GetIntForKey("LevelAllEffectiveSteps7"), 5);
    auto* daily = DailyChallengeManager::Instance();
    daily->IsOpenDaliyLevel = true;
    daily->DailyLevelKey = "20240102";
    lm->ChangeLevelAllEffectiveSteps(1);
    // The daily count has a key of its own that ends in the day, so it starts from 0 and gives 1,
    // not 6.
    EXPECT_EQ(lm->GetLevelAllEffectiveSteps(), 1);
    EXPECT_EQ(store->GetIntForKey("LevelAllEffectiveSteps20240102"), 1);
}

TEST_F(LevelManagerTest, PoolsFillThroughTheFrameLoop) {
    lm->SetPoolServices(fake.Make());  // fresh pools with a running worker
    // The pools are tested for null before their counts are read. Three entries are not enough
    // alone, since an entry can be a placeholder that still waits for its level.
    ASSERT_TRUE(RunUntil([&] {
        return lm->EasyLevelPool() && lm->HardLevelPool() && lm->EasyLevelPool()->Count() == 3 &&
               lm->HardLevelPool()->Count() == 3 && !lm->EasyLevelPool()->HasPlaceholder() &&
               !lm->HardLevelPool()->HasPlaceholder();
    }));
    EXPECT_FALSE(store->GetStringForKey("HardLevelPool1").empty());
}

TEST_F(LevelManagerTest, DownloadedLevelTablesReplaceRowsAndBadRowsAreSkipped) {
    const std::string dir =
        engine::Files::Combine(engine::Application::PersistentDataPath(), "RemoteConfig");
    // The first two lines hold column names and types. Row 1 points to a real file, row 2 to one
    // that does not exist, and row 3 has another name, so only row 1 brings in levels.
    ASSERT_TRUE(engine::Files::WriteAtomic(
        engine::Files::Combine(dir, "VNRemoteConfig.csv"),
        "ID,Name,SaveRootPath,SaveFileName\nint,string,string,string\n"
        "1,LevelConfig,levels,remote.csv\n2,LevelConfig,levels,missing.csv\n"
        "3,Other,levels,remote.csv\n"));
    // Row 1 replaces the shipped level, the row without a number is skipped, and row 2 has five
    // slots, which do not make whole bottles of four, so the shipped one stays. Row 501 is new:
    // 500 + 1 = 501 entries.
    ASSERT_TRUE(engine::Files::WriteAtomic(
        engine::Files::Combine(engine::Files::Combine(dir, "levels"), "remote.csv"),
        "level,data\n1,1^1^1^1^0^0^0^0::remote_1\nnot-a-number,x\n2,1^1^1^0^2\n"
        "501,2^2^2^2^0^0^0^0::extra_2\n"));
    const std::string shippedTwo = lm->LevelConfigDic.at(2);
    lm->PreloadRemoteConfig();
    EXPECT_EQ(lm->LevelConfigDic.at(1), "1^1^1^1^0^0^0^0::remote_1");
    EXPECT_EQ(lm->LevelConfigDic.at(2), shippedTwo) << "a downloaded row that is no level";
    EXPECT_EQ(lm->LevelConfigDic.size(), 501u);
    // A file that does not exist leaves the table unchanged.
    lm->AddRemoteLevelConfig(engine::Files::Combine(dir, "nothing-here.csv"));
    EXPECT_EQ(lm->LevelConfigDic.size(), 501u);
}

TEST_F(LevelManagerTest, ALevelTableVariantInUseIsNotLoadedAgain) {
    auto* overwrite = OverwriteManager::Instance();
    ASSERT_EQ(overwrite->TestLevelFile, "LevelConfig");
    // The altered row acts as a marker: loading the table again would overwrite it. The empty
    // suffix names the variant already in use, so the marker must survive.
    lm->LevelConfigDic[2] = "changed";
    lm->ReplaceLevelConfigByFirebaseConfig("");
    EXPECT_EQ(lm->LevelConfigDic.at(2), "changed");
    // A variant the bundle lacks leaves the table as it is.
    lm->ReplaceLevelConfigByFirebaseConfig("9");
    EXPECT_EQ(lm->LevelConfigDic.at(2), "changed");
}
