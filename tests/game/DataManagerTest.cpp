/*
 * Each test seeds the store and the clock, starts the game's data manager and reads back what that
 * start wrote. Boot triggers the start work, so seeding comes first; Restart ends one start and
 * lets the next Boot run anew on the same store. Results show in the store's keys, in the static
 * GameDef flags, in the neighbouring managers and in the recorded analytics lines. The last tests
 * drive the play-time counter and the pause and quit handlers instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "framework/GameDef.h"
#include "framework/Tool.h"
#include "levels/LevelManager.h"
#include "native/DesktopAnalytics.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/DataManager.h"
#include "shell/GameUserDataNeighbours.h"

using GameFrameWork::GameDef;
using GameFrameWork::Tool;
using Lang = LocalizationManager::SystemLanguage;

namespace gametest {
namespace {

// Hosts the play-time counter, as the start-up object does.
struct Host : engine::Component {};

// What a start stored is still there after Restart: the start counter reads 2 on the second Boot.
// Loops over several cases therefore overwrite the keys they depend on, because the previous pass
// has left its own values behind.
class DataManagerTest : public GameStoreTest {
  protected:
    // The start's work runs inside the first GetInstance after a restart. Keys, the device
    // language or the clock changed after this call come too late for that start.
    DataManager* Boot() { return DataManager::GetInstance(); }
    std::int64_t NowMs() { return Tool::ConvertDateTimeToLong(engine::DateTime::UtcNow()); }
    // Moves the wall clock by whole days, before the next start.
    void LaterDays(int days) {
        // Whole days keep the time of day unchanged, so two days cross exactly two midnights.
        rt->Clock().SetUtcTicks(rt->Clock().UtcTicks() + engine::TimeSpan::TicksPerDay * days);
    }
};

TEST_F(DataManagerTest, TheFirstStartWritesTheBootstrapKeysAndTheDefaultStrings) {
    // Has to precede Boot, because the first start picks the language from the device and writes
    // it into the settings string checked below.
    device = Lang::German;
    // Taken before the start, yet compared for equality afterwards: the test clock stands still
    // while Boot runs, so the three timestamps must match to the millisecond.
    const std::int64_t now = NowMs();
    Boot();
    EXPECT_EQ(Store()->GetIntForKey("ssn"), 1);
    EXPECT_EQ(Store()->GetLongForKey("FirstLoginTimestamp"), now);
    EXPECT_EQ(Store()->GetLongForKey("LastReflashSpinTime"), now);
    EXPECT_EQ(Store()->GetLongForKey("LastLoginTimestamp"), now);
    // The spin day ends one second before midnight, at 23:59:59 today, while OffsetTime holds
    // midnight itself.
    const engine::DateTime tomorrow = engine::DateTime::Today().AddDays(1);
    EXPECT_EQ(Store()->GetLongForKey("SpinLoginTime"),
              Tool::ConvertDateTimeToLong(tomorrow.AddSeconds(-1)));
    EXPECT_EQ(DataManager::GetInstance()->OffsetTime, tomorrow);
    EXPECT_TRUE(Store()->GetBoolForKey("IsFirstLoad_Overwrite"));
    EXPECT_TRUE(Store()->GetBoolForKey("MonetizeNewPlayer"));
    EXPECT_TRUE(Store()->GetBoolForKey("IsNeedReloadFestivalRes"));
    EXPECT_EQ(Store()->GetIntForKey("FirstLoginSetTimes"), 1);
    EXPECT_EQ(Store()->GetIntForKey("LoginDays"), 1);
    EXPECT_EQ(Store()->GetIntForKey("CurLevelSerial"), 1);
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), 1);
    EXPECT_EQ(Store()->GetIntForKey("IsOldPlayer13"), -1);
    EXPECT_TRUE(Store()->GetBoolForKey("RankUnlockEventHelper"));
    // The default passed here is true, so a key that was not written would fail the check; false
    // has to be in the store.
    EXPECT_FALSE(Store()->GetBoolForKey("IsHadShowFollowFbLayer", true));
    EXPECT_TRUE(GameDef::IsFirstLoad_Overwrite);
    EXPECT_TRUE(GameDef::IsFirstTimeOpenReviewInOneDay);
    // The settings with the device language at 7 and the top level at 16.
    EXPECT_EQ(Store()->GetStringForKey("PlayerSet"), "0^1^1^1^1^0^1^1^0^0^0^0^0^0^0^0^1^0^0^");
    EXPECT_EQ(Store()->GetStringForKey("TubeSkinState"), "0#99#99#");
    EXPECT_EQ(Store()->GetStringForKey("BgSkinState"), "0#99#99#");
    EXPECT_FALSE(GameDef::IsFirstLoad) << "cleared once the language was picked";
}

TEST_F(DataManagerTest, ALaterStartTheSameDayCountsTheStartButNoNewDay) {
    Boot();
    const std::int64_t first = Store()->GetLongForKey("FirstLoginTimestamp");
    Restart();
    // The advance has to stay inside the same day. Crossing midnight would make this a new day and
    // raise LoginDays.
    rt->Clock().Advance(3600);
    Boot();
    EXPECT_EQ(Store()->GetIntForKey("ssn"), 2);
    EXPECT_EQ(Store()->GetIntForKey("LoginDays"), 1);
    EXPECT_EQ(Store()->GetLongForKey("FirstLoginTimestamp"), first);
    EXPECT_EQ(Store()->GetIntForKey("IsOldPlayer13"), -1) << "decided at the first start";
    EXPECT_FALSE(GameDef::IsFirstTimeOpenReviewInOneDay);
    // Differs from the German start in one place: the field at index 7 is 0 here and 1 there.
    EXPECT_EQ(Store()->GetStringForKey("PlayerSet"), "0^1^1^1^1^0^1^0^0^0^0^0^0^0^0^0^1^0^0^");
}

TEST_F(DataManagerTest, ANewDayUnlocksTheSpinWheelOnlyAboveLevelTen) {
    // The two sides of the limit: 10 keeps the chances at 0, 11 gets the six.
    for (int top : {10, 11}) {
        Restart();
        // Both logins are stamped with the present and the clock is moved afterwards, so Boot
        // finds a last login two days old.
        Store()->SetLongForKey("FirstLoginTimestamp", NowMs());
        Store()->SetLongForKey("LastLoginTimestamp", NowMs());
        Store()->SetIntForKey("MaxLevelSerial", top);
        Store()->SetIntForKey("CurLevelSerial", top);
        Store()->SetIntForKey("PalyerSpinLockState", 0);
        Store()->SetLongForKey("SpinLoginTime", 0);
        // Read from the store and not assumed, since the second pass inherits the count of the
        // first. Two days away add just one: the key counts days with a login, not days elapsed.
        const int days = Store()->GetIntForKey("LoginDays");
        LaterDays(2);
        Boot();
        EXPECT_EQ(Store()->GetIntForKey("LoginDays"), days + 1) << top;
        // Unlocked, the new day's wheel starts with six chances; the initialiser's
        // table switch then locks it again (the wheel is switched off).
        EXPECT_EQ(SpinDataManager::GetInstance()->Spinchance, top > 10 ? 6 : 0) << top;
        EXPECT_EQ(Store()->GetIntForKey("PalyerSpinLockState"), 0) << top;
    }
}

TEST_F(DataManagerTest, StoredLevelsThatDisagreeAreBroughtToTheLargerOne) {
    struct Case {
        int cur, max, expected;
    };
    // One case for each order: the current level ahead (7 over 5), the top level ahead (9 over 3),
    // and both equal, which must stay as they are.
    for (const Case& c : {Case{7, 5, 7}, Case{3, 9, 9}, Case{4, 4, 4}}) {
        Restart();
        Store()->SetIntForKey("CurLevelSerial", c.cur);
        Store()->SetIntForKey("MaxLevelSerial", c.max);
        Boot();
        EXPECT_EQ(Store()->GetIntForKey("CurLevelSerial"), c.expected);
        EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial"), c.expected);
        EXPECT_EQ(LevelManager::Instance()->CurLevelSerial, c.expected);
        // The settings hold their values as text, hence the conversion. They have to follow the
        // corrected level and not the stored one.
        EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::NeedAnimeLevel),
                  std::to_string(c.expected));
    }
}

TEST_F(DataManagerTest, AClockSetBackBeforeTheFirstStartCountsAsTheFirstDay) {
    // Days of the first start relative to now, and the day number the new day reports.
    const struct {
        // Negative is in the past. The reported day is the days passed plus one, so -3 gives 4 and
        // 0 gives 1; a first start in the future, 2 or 40 days ahead, is held at 1.
        int firstStartInDays;
        const char* loginday;
    } cases[] = {{-3, "4"}, {0, "1"}, {2, "1"}, {40, "1"}};
    for (const auto& c : cases) {
        Restart();
        const std::int64_t day = 86'400'000;
        Store()->SetLongForKey("FirstLoginTimestamp", NowMs() + c.firstStartInDays * day);
        // Five days back makes this start a new day in all four cases, which is what sends the
        // property.
        Store()->SetLongForKey("LastLoginTimestamp", NowMs() - 5 * day);
        // The recorded lines pile up over the passes, so the scan below begins where this start
        // began writing.
        const size_t before = native::ReadAnalyticsLines(data.Path()).size();
        Boot();
        // The user properties this start sent to the main service, as the stand-in recorded them.
        std::vector<std::string> sent;
        const auto lines = native::ReadAnalyticsLines(data.Path());
        for (size_t i = before; i < lines.size(); ++i) {
            // With exceptions turned off, a line that does not parse comes back as discarded. That
            // has to be tested before value(), which throws on anything but an object.
            auto j = nlohmann::json::parse(lines[i], nullptr, false);
            if (j.is_discarded() || j.value("service", "") != "tga" || !j["properties"].is_string())
                continue;
            // The properties are JSON text inside a JSON string, so they are searched as text and
            // not by key.
            const std::string props = j["properties"].get<std::string>();
            if (props.find("\"loginday\"") != std::string::npos) sent.push_back(props);
        }
        ASSERT_EQ(sent.size(), 1u) << c.firstStartInDays;
        EXPECT_NE(sent[0].find(std::string("\"loginday\": ") + c.loginday), std::string::npos)
            << c.firstStartInDays << ": " << sent[0];
    }
}

TEST_F(DataManagerTest, TheOnceOnlyFirstLoginPropertyIsSentAtMostThreeTimes) {
    // A first start counts this key up to 1. Seeded at the limit of 3, it must still read 3 after
    // the start.
    Store()->SetIntForKey("FirstLoginSetTimes", 3);
    Boot();
    EXPECT_EQ(Store()->GetIntForKey("FirstLoginSetTimes"), 3);
}

TEST_F(DataManagerTest, APauseBanksThePlaySecondsOnceAndAResumeDoesNothing) {
    DataManager* data = Boot();
    // TimeCounter is a routine and needs a component to run on; the manager hands it out but does
    // not run it here.
    auto* host = engine::CreateObject("GameRun")->AddComponent<Host>();
    host->StartRoutine(data->TimeCounter());
    // The extra 0.05 lets the fifth one-second tick fall inside the run.
    rt->RunFor(5.05);
    EXPECT_EQ(data->PlayTime, 5);
    data->DataManagerOnApplicationPause(true);
    data->DataManagerOnApplicationPause(false);
    EXPECT_EQ(Store()->GetLongForKey("PlayTime_l"), 5);
    // Banking adds the seconds to PlayTime_l and sets the counter back to 0, so a later pause or
    // quit cannot add them twice.
    EXPECT_EQ(data->PlayTime, 0);
    // The routine goes on counting after the pause. These two seconds are banked by the quit on
    // top of the five: 5 + 2 = 7.
    rt->RunFor(2.0);
    data->DataManagerOnApplicationQuit();
    EXPECT_EQ(Store()->GetLongForKey("PlayTime_l"), 7);
}

TEST_F(DataManagerTest, WhileTheSaveIsBeingDeletedPlayTimeIsSentButNothingIsSavedAgain) {
    // The neighbours are set through a static call and would outlast this test, so null is put
    // back at its end.
    GameFrameWork::UserFileData::SetNeighbours(std::make_unique<GameUserDataNeighbours>());
    DataManager* data = Boot();
    GameDef::IsCanOverwirteData = true;
    // A marker that JoinSet does not produce: if the pause saved the settings, the text would
    // change.
    Store()->SetStringForKey("PlayerSet", "damaged");
    data->PlayTime = 4;
    // Raised only around the one pause. The four played seconds still reach the store, while the
    // settings are left alone.
    GameDef::IsHandleDelteData = true;
    data->DataManagerOnApplicationPause(true);
    GameDef::IsHandleDelteData = false;
    EXPECT_EQ(Store()->GetLongForKey("PlayTime_l"), 4);
    EXPECT_EQ(Store()->GetStringForKey("PlayerSet"), "damaged");
    // Without the deletion the pause re-saves the managers' state.
    data->DataManagerOnApplicationPause(true);
    EXPECT_EQ(Store()->GetStringForKey("PlayerSet"),
              PlayerSavedSetManager::GetInstance()->JoinSet());
    GameFrameWork::UserFileData::SetNeighbours(nullptr);
}

}  // namespace
}  // namespace gametest
