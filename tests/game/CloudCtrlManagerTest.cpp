// The remote-control manager: its tables, the group value grammar and the
// switch record, ad pacing, restart coins, extra level rewards and the test record.

#include <gtest/gtest.h>

#include <set>
#include "LevelManagerTestSupport.h"
#include "RemoteTestSupport.h"
#include "economy/CoinManager.h"
#include "engine/Preferences.h"

#include "engine/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "play/PlayDeveloperSetting.h"
#include "remote/RemoteTextBox.h"
#include "remote/VNRemoteGroupHelper.h"
#include "settings/NotificationManager.h"
#include "settlement/ProgressRewardManager.h"

namespace {

using Flaskwise::Manager::RestartCoinType;
using GameFrameWork::UserFileData;
using Placement = MySdkTool::INTERSTITIAL_INDEX;
using VNGameFramework::RemoteGroup::ExtraInfo;
using VNGameFramework::RemoteGroup::GroupInfo;

class CloudCtrlManagerTest : public remotetest::RemoteTest {
  protected:
    UserFileData* Store() { return UserFileData::Instance(); }
    // The handler with a group of that key and value, from a country (none: a cached group).
    void Answer(const std::string& xb, const std::string& xbv, const char* country) {
        auto info = std::make_shared<GroupInfo>();
        info->xb = xb;
        info->xbv = xbv;
        // Stays null when no country is passed, which is a different input from an extra record
        // whose country is empty.
        std::shared_ptr<ExtraInfo> extra;
        if (country) {
            extra = std::make_shared<ExtraInfo>();
            extra->country = country;
        }
        cc->GetRemoteGroupCallback(info, extra);
    }
    // Collects lines over a whole test, so the exact counts below include what earlier steps of
    // the same test logged.
    leveltest::LogLines log;
};

TEST_F(CloudCtrlManagerTest, TheShippedTablesLoadAndTheGroupRecordIsStoredAndApplied) {
    // These numbers come from the shipped tables, so an edit to those tables has to be matched
    // here.
    EXPECT_EQ(cc->ClickDynamicCd, 30);
    EXPECT_EQ(cc->UpperDynamicCd, 120);
    EXPECT_EQ(cc->RestartCD_CC, 60);
    EXPECT_EQ(cc->EvenStartLevel, 10);
    EXPECT_EQ(cc->ExtraRewardDic_CC.size(), 2u);
    EXPECT_EQ(cc->RestartCoinsNum, 50);
    EXPECT_TRUE(cc->IsUseAdRule_CC);
    EXPECT_TRUE(cc->IsUseLocalNotice_CC);
    EXPECT_EQ(cc->RestartCoinState, RestartCoinType::off);
    const std::string stored = Store()->GetStringForKey("CCLocalConfig", "");
    // The search text includes the space after the colon, so it also depends on how the record is
    // written out.
    EXPECT_NE(stored.find("\"21\": 60"), std::string::npos) << stored;
    EXPECT_EQ(cc->RestartIntersIntervalCD_CC, 60);
}

TEST_F(CloudCtrlManagerTest, TableRowsOverwriteOrKeepTheFirstAsEachTableSays) {
    // Both rows are applied in turn and the last one wins: 45 and 5 replace 10 and 1. The running
    // cool-down RestartCD_CC follows the new base.
    cc->LoadADCoolDownConfig(*Table("ID,BaseCD,ClickCD,EndCD,UpperCd\n1,10,1,2,3\n2,45,5,6,7\n"));
    EXPECT_EQ(cc->BaseDynamicCd, 45);
    EXPECT_EQ(cc->ClickDynamicCd, 5);
    EXPECT_EQ(cc->RestartCD_CC, 45);

    // Here the first row of an ID wins, so ID 4 keeps coins and drops faucet. Loops of 0 and -2
    // are refused with a log line, and the row with ID x is dropped without that line, which
    // leaves one entry and two messages.
    cc->LoadExtarRewardConfig(
        *Table("ID,StartLevel,Loop,TargetLevel,type,num\n4,10,10,5,coins,100\n4,20,10,5,faucet,1\n"
               "5,1,0,1,coins,9\nx,1,5,1,coins,9\n6,3,-2,1,coins,9\n"));
    ASSERT_EQ(cc->ExtraRewardDic_CC.size(), 1u);
    EXPECT_EQ(cc->ExtraRewardDic_CC.at(4).reward, "coins");
    EXPECT_EQ(log.Containing("refused: Loop must be positive").size(), 2u);

    // Cleared so that the range and the coin map below can come from these rows alone.
    cc->RestartLowerLimit = cc->RestartUpperLimit = 0;
    cc->RandRestartCoinsNumDic.clear();
    // Row 1 gives the fixed limit, coins and timer. The later rows give the random range, from the
    // smallest LowerLimit, 2, to the largest UpperLimit, 9. Their coins are keyed by LowerLimit
    // and the first entry stays, so the 99 of row 4 does not replace the 20 of row 2.
    cc->LoadRestartCoinsConfig(
        *Table("ID,LowerLimit,UpperLimit,CoinsNum,Timer\n1,1,1,50,30\n"
               "2,2,4,20,0\n3,5,8,30,0\n4,2,9,99,0\n"));
    EXPECT_EQ(cc->RestartLimit, 1);
    EXPECT_EQ(cc->RestartCoinsNum, 50);
    EXPECT_EQ(cc->RestartTimer_CC, 30);
    EXPECT_EQ(cc->RestartLowerLimit, 2);
    EXPECT_EQ(cc->RestartUpperLimit, 9);
    EXPECT_EQ(cc->RandRestartCoinsNumDic, (std::map<int, int>{{2, 20}, {5, 30}}));

    cc->LoadRestartCoinsConfig(
        *Table("ID,LowerLimit,UpperLimit,CoinsNum,Timer\n2,2,4,20,0\n"
               "3,5,8,30,0\n"));
    // Set by hand, so the draws do not depend on the upper limit of 9 that the load before left
    // behind.
    cc->RestartLowerLimit = 2;
    cc->RestartUpperLimit = 8;
    cc->SetRestartCoinsType(2);
    std::set<int> limits;
    for (int i = 0; i < 200; ++i) {
        // GameInit draws a new limit. The upper bound is exclusive, so 2 to 8 yields 2 to 7, and
        // 200 draws over six values make it very unlikely that an even draw misses either end.
        cc->GameInit();
        limits.insert(cc->RestartLimit_CC);
    }
    EXPECT_EQ(*limits.begin(), 2);
    EXPECT_EQ(*limits.rbegin(), 7);
}

TEST_F(CloudCtrlManagerTest, MissingTablesKeepTheirFieldsAndTheGroupIsStillAsked) {
    // A value that differs from the 60 of the shipped table, so a silent reload or reset would
    // show.
    cc->RestartCD_CC = 33;
    cc->RestartCoinState = RestartCoinType::off;
    const size_t rows = cc->ExtraRewardDic_CC.size();
    cc->OnTablesLoaded(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(RemoteGroupManager::Instance()->ConfigLoaded) << "a group query is open";
    EXPECT_EQ(cc->RestartCD_CC, 33);
    EXPECT_EQ(cc->RestartCoinState, RestartCoinType::off);
    EXPECT_EQ(cc->ExtraRewardDic_CC.size(), rows);
    // The group query is answered in later frames, so ConfigLoaded turns true only once the
    // runtime has run.
    rt->Run(20);
    EXPECT_TRUE(RemoteGroupManager::Instance()->ConfigLoaded);
}

TEST_F(CloudCtrlManagerTest, ABadNumberCellIsReadAsItsDefaultAndTheStartUpGoesOn) {
    // Both switches start off and the numbers start at known values, so what is checked below must
    // come from OnTablesLoaded.
    cc->IsUseAdRule_CC = false;
    cc->IsUseLocalNotice_CC = false;
    cc->RestartCD_CC = 60;
    cc->BaseDynamicCd = 60;
    cc->EndDynamicCd = 60;
    cc->EvenStartLevel = cc->EvenEndLevel = 0;
    // BaseCD is text and EndCD is empty, while ClickCD is a good 5: the two bad cells keep their
    // old 60 and the good one is still taken.
    auto ad = Table("ID,BaseCD,ClickCD,EndCD,UpperCd\n1,abc,5,,7\n");
    auto even = Table("ID,StartLevel,EndLevel\n1,ten,20\n");
    // A bad ID loses the whole row, since there is no key to file it under. A bad num costs just
    // that cell, and row 2 stays with num 0.
    auto extra = Table(
        "ID,StartLevel,Loop,TargetLevel,type,num\nx1,x,10,5,coins,100\n"
        "2,10,10,5,coins,lots\n");
    auto restart = Table("ID,LowerLimit,UpperLimit,CoinsNum,Timer\n1,1,1,50,soon\n");
    cc->OnTablesLoaded(ad.get(), even.get(), extra.get(), restart.get());

    EXPECT_TRUE(cc->IsUseAdRule_CC);
    EXPECT_TRUE(cc->IsUseLocalNotice_CC);
    EXPECT_FALSE(RemoteGroupManager::Instance()->ConfigLoaded) << "the group request was not made";
    rt->Run(20);
    EXPECT_TRUE(RemoteGroupManager::Instance()->ConfigLoaded);

    EXPECT_EQ(cc->BaseDynamicCd, 60) << "a bad cell keeps the cool-down in force";
    EXPECT_EQ(cc->RestartCD_CC, 60);
    EXPECT_EQ(cc->ClickDynamicCd, 5);
    EXPECT_EQ(cc->EndDynamicCd, 60) << "an empty cell too";
    EXPECT_EQ(cc->EvenStartLevel, 0);
    EXPECT_EQ(cc->EvenEndLevel, 20);
    ASSERT_EQ(cc->ExtraRewardDic_CC.size(), 1u) << "the row without a whole-number ID is refused";
    EXPECT_EQ(cc->ExtraRewardDic_CC.at(2).num, 0);
    EXPECT_EQ(cc->RestartCoinsNum, 50);
    // The bad Timer reads as 0, while the limit and the 50 coins of the same row are kept.
    EXPECT_EQ(cc->RestartTimer_CC, 0);
    EXPECT_FALSE(log.Containing("column BaseCD is no number").empty());
}

TEST_F(CloudCtrlManagerTest, TheAdRuleAndTheProgressTableReachTheirManagers) {
    // At level 6 the facade's level rule opens interstitials (-99) when asked to re-evaluate.
    Levels(6, 6);
    Store()->SetIntForKey("FirebaseRule_Key1", 0, true);
    cc->SetADRule(false);
    // The fallback passed here is 1, and 0 in the check below, so a missing key could not pass for
    // the expected value.
    EXPECT_EQ(Store()->GetIntForKey("FirebaseRule_Key1", 1), 0);
    cc->SetADRule(true);
    EXPECT_EQ(Store()->GetIntForKey("FirebaseRule_Key1", 0), -99);

    auto* progress = ProgressRewardManager::Instance();
    // The progress table arrives some frames after it is asked for, both here and after the change
    // of ID.
    rt->Run(10);
    ASSERT_TRUE(progress->ProgressConfig);
    EXPECT_EQ(progress->ProgressConfig->Name(), "csvconfig/progressreward/ProgressRewardConfigF");
    cc->SetProgressConfig("0");
    rt->Run(10);
    EXPECT_EQ(cc->ProgressConfigID_CC, "0");
    ASSERT_TRUE(progress->ProgressConfig);
    EXPECT_EQ(progress->ProgressConfig->Name(), "csvconfig/progressreward/ProgressRewardConfig0");
}

TEST_F(CloudCtrlManagerTest, TheRemindersSwitchMakesTheLoginPlanWhenTheirTableCameFirst) {
    // The reminders' table lands while the switch is still off: no plan yet.
    cc->IsUseLocalNotice_CC = false;
    auto* notices = NotificationManager::GetInstance();
    for (int i = 0; i < 600 && !notices->isInitDone; ++i) rt->Step();
    ASSERT_TRUE(notices->isInitDone);
    // Cleared after the table has landed, so that the start-up call below is what can set it
    // again.
    notices->isLoginInitDone = false;

    // With four missing tables the switches are still applied, and turning on the reminders makes
    // up the login plan that was held back.
    cc->OnTablesLoaded(nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(cc->IsUseLocalNotice_CC);
    EXPECT_TRUE(notices->isLoginInitDone) << "the start-up switch made the login plan";
    rt->Run(20);
}

TEST_F(CloudCtrlManagerTest, TheNewUserConditionFollowsTheFirstRunVersion) {
    EXPECT_EQ(cc->GetCondition().at("newUser"), 0);
    // The boundary lies between these two: a first run on 101 is not a new user, a first run on
    // 102 is.
    for (auto [version, expected] : {std::pair{101, 0}, {102, 1}}) {
        Store()->SetIntForKey("vn_7", version, true);
        EXPECT_EQ(cc->GetCondition().at("newUser"), expected) << version;
    }
}

// Groups are split by +, settings by *, and a key from its value by ^. A group may start with
// countries split by * and closed by _, and it then counts only for those countries. Matching
// groups apply from left to right, so for CA "21^90+US*CA_21^30" applies two settings and ends at
// 30, while the reverse order ends at 90. Empty parts are skipped, and a second _ voids the group.
TEST_F(CloudCtrlManagerTest, TheGroupValueGrammar) {
    struct Case {
        const char* value;
        const char* country;
        int applied;
        int interval;  // "21" after reading
    };
    const Case cases[] = {
        {"21^45", "", 1, 45},
        {"21^90+US*CA_21^30", "CA", 2, 30},
        {"21^90+US*CA_21^30", "FR", 1, 90},
        {"US*CA_21^30+21^90", "US", 2, 90},
        {"US_21^30", "DE", 0, 60},
        {"US_21^30", "", 0, 60},
        {"US*DE*_21^30", "DE", 1, 30},
        {"US_DE_21^30", "US", 0, 60},
        {"zz^1", "", 0, 60},
        {"21^abc", "", 0, 60},
        {"21", "", 0, 60},
        {"++21^5++", "", 1, 5},
        {"5*21^7*3^name*3^", "", 3, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in " + c.country);
        // A new base record for each case: an interval of 60 means that the value left the setting
        // alone.
        auto record = CloudCtrlManager::GetBaseJsonObject();
        // The result counts accepted settings. In the last case 5, 21^7 and 3^name count and the
        // empty 3^ does not, which gives 3. An unknown key, a number setting without a number and
        // a number setting without a value add nothing.
        EXPECT_EQ(CloudCtrlManager::ApplyGroupValue(record, c.value, c.country), c.applied);
        EXPECT_EQ(record.Get("21")->Number(), c.interval);
    }
    auto record = CloudCtrlManager::GetBaseJsonObject();
    // A switch such as 5 needs no value and reads as true, while 3 takes its text as it stands.
    CloudCtrlManager::ApplyGroupValue(record, "5*3^abc", "");
    EXPECT_TRUE(record.Get("5")->IsTrue());
    EXPECT_EQ(record.Get("3")->Value(), "abc");
}

TEST_F(CloudCtrlManagerTest, TheHandlerStoresAndAppliesTheRecordOrFallsBackToTheStoredOne) {
    struct Case {
        const char* xb;
        const char* xbv;
        const char* country;  // null: a cached group without the extra record
        int interval;
        bool usesStored;
    };
    // The interval tells which record won: 30 is the answer's own value, 45 the stored record and
    // 60 the base record. An answer of "5" gives 60, not 45, because an accepted answer is built
    // on the base record and not on the stored one.
    const Case cases[] = {
        {"g^2", "G_G_0", "US", 60, false},    {"g^2", "0", "US", 60, false},
        {"g^2", "zz^1", "US", 45, true},      {"g^2", "21^abc", "US", 45, true},
        {"g^2", "5", "US", 60, false},        {"g^2", "US_21^30", "DE", 45, true},
        {"g^2", "US_21^30", "US", 30, false}, {"g^2", "US_21^30", nullptr, 45, true},
        {"g^2", "", "US", 45, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xbv) + " " + (c.country ? c.country : "cached"));
        Store()->SetStringForKey("CCLocalConfig", R"({"group_key": "g^9","21": 45})", true);
        // Neither 9 nor 2, so the key checked below must have been set by this answer.
        cc->GroupKey_CC = 0;
        Answer(c.xb, c.xbv, c.country);
        EXPECT_EQ(cc->RestartIntersIntervalCD_CC, c.interval);
        EXPECT_EQ(cc->GroupKey_CC, c.usesStored ? 9 : 2);
        GameFrameWork::JsonObject stored(Store()->GetStringForKey("CCLocalConfig", ""));
        // The record stored above has two properties, so reaching 24 shows that the handler filled
        // in the rest, also when it fell back.
        EXPECT_EQ(stored.GetPropertyNames().size(), 24u) << "completed with the base properties";
        EXPECT_EQ(stored.Get("21")->Number(), c.interval);
    }
}

TEST_F(CloudCtrlManagerTest, AnOldOrDamagedStoredRecordIsCompletedOrIgnored) {
    // This record has no "21". SyncInit keeps the stored group and switch, takes 60 from the base
    // record and writes the completed record back.
    Store()->SetStringForKey("CCLocalConfig", R"({"group_key": "g^4","1": true})", true);
    cc->SyncInit();
    EXPECT_EQ(cc->GroupKey_CC, 4);
    EXPECT_EQ(cc->RestartIntersIntervalCD_CC, 60);
    GameFrameWork::JsonObject stored(Store()->GetStringForKey("CCLocalConfig", ""));
    EXPECT_EQ(stored.Get("21")->Number(), 60);
    EXPECT_TRUE(stored.Get("1")->IsTrue());

    Store()->SetStringForKey("CCLocalConfig", "{broken", true);
    // Moved away from 60 first, so the check proves that an unreadable record resets the field
    // instead of leaving it as it was.
    cc->RestartIntersIntervalCD_CC = 5;
    cc->SyncInit();
    EXPECT_EQ(cc->RestartIntersIntervalCD_CC, 60);
    EXPECT_EQ(log.Containing("CCLocalConfig unreadable").size(), 1u);
    EXPECT_NE(Store()->GetStringForKey("CCLocalConfig", "").find("\"21\": 60"), std::string::npos);
}

TEST_F(CloudCtrlManagerTest, GroupKeys) {
    struct Case {
        const char* key;
        int expected;
    };
    // Only the form g^number changes the key, with def standing for -1. Empty parts are dropped
    // before the count, so "^g^8" still has two parts and gives 8, while "g^7^x" has three and
    // leaves the 3 set beforehand.
    const Case cases[] = {{"g^def", -1}, {"g^7", 7}, {"g^7^x", 3},
                          {"", 3},       {"g^x", 3}, {"^g^8", 8}};
    for (const auto& c : cases) {
        cc->GroupKey_CC = 3;
        cc->SetGroupKey(c.key);
        EXPECT_EQ(cc->GroupKey_CC, c.expected) << c.key;
    }
}

TEST_F(CloudCtrlManagerTest, TheDynamicRestartCoolDownGrowsToItsCapAndShrinksAtALevelEnd) {
    cc->LoadADCoolDownConfig(*Table("ID,BaseCD,ClickCD,EndCD,UpperCd\n1,60,30,60,120\n"));
    cc->SetRestartCDType(true);
    // The first levels hold adverts back and answer true, so a later level is needed for the
    // refusals below to come from the cool-down.
    Levels(10, 10);
    cc->RestartCD_CC = 20;
    // Each refused try adds the ClickCD of 30 until the UpperCd: 20 grows to 50, 80 and 110, then
    // 140 is cut to 120 and stays there.
    for (float expected : {50.f, 80.f, 110.f, 120.f, 120.f}) {
        EXPECT_FALSE(cc->TryPlayRestartAD(Placement::Reset));
        EXPECT_EQ(cc->RestartCD_CC, expected);
    }
    cc->TryRefreshRestartCD();
    EXPECT_EQ(cc->RestartCD_CC, 60);
    EXPECT_FALSE(cc->IsRunCdTimer);

    // The timer stands still at this point, so without this call the 60.5 seconds would not bring
    // the cool-down to zero.
    cc->ResumeCdTimer();
    rt->RunFor(60.5);
    EXPECT_LE(cc->RestartCD_CC, 0);
    EXPECT_TRUE(cc->TryPlayRestartAD(Placement::Reset));
    // A shown advert starts the cool-down again from the base of 60.
    EXPECT_EQ(cc->RestartCD_CC, 60);
    EXPECT_EQ(Shown(), std::vector<std::string>{"reset"});
    EXPECT_FALSE(cc->IsRunCdTimer) << "a shown advert stops the cool-downs";

    SetAdReady(false);
    cc->RestartCD_CC = -1;
    EXPECT_FALSE(cc->TryPlayRestartAD(Placement::Reset));
    EXPECT_EQ(cc->RestartCD_CC, -1) << "no advert: the cool-down is not reset";
}

TEST_F(CloudCtrlManagerTest, TheOddAndEvenRuleOfLevelEnds) {
    cc->EvenStartLevel = 10;
    cc->EvenEndLevel = 20;
    cc->SetEndEvenAD(true);
    struct Step {
        int n;
        bool shows;
    };
    // The flag starts false: even levels of the range skip, show, skip...
    const Step steps[] = {{9, true},   {10, false}, {11, true},  {12, false}, {14, true},
                          {16, false}, {18, true},  {20, false}, {21, true},  {22, true}};
    for (const auto& s : steps) {
        // When level N ends the player already stands on N + 1, which is why the level set here is
        // one ahead of the one being judged.
        Levels(s.n + 1, 40);
        const size_t before = Shown().size();
        EXPECT_EQ(cc->TryPlayEvenEndAD(Placement::End), s.shows) << "N " << s.n;
        EXPECT_EQ(Shown().size() - before, s.shows ? 1u : 0u) << "N " << s.n;
    }
}

TEST_F(CloudCtrlManagerTest, TheLevelRuleAndTheFirstLevelsHoldInterstitialsBack) {
    struct Case {
        int rule;
        int highest;
        bool shows;
    };
    // Under rule 30 level 30 is held back and 31 shows. Level 5 is held back even under rule 0,
    // and 6 is the first to show, also under a rule of 6 or -99.
    const Case cases[] = {{30, 30, false}, {30, 31, true}, {-99, 6, true},
                          {6, 6, true},    {0, 5, false},  {0, 6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("rule " + std::to_string(c.rule) + " level " + std::to_string(c.highest));
        Store()->SetIntForKey("FirebaseRule_Key1", c.rule, true);
        Levels(c.highest, c.highest);
        const size_t before = Shown().size();
        // True does not mean that an advert was seen, so the count of shown adverts has to tell
        // the two outcomes apart.
        EXPECT_TRUE(cc->TryPlayEvenEndAD(Placement::End)) << "held back answers true too";
        EXPECT_EQ(Shown().size() - before, c.shows ? 1u : 0u);
        cc->SetRestartCDType(true);
        // An expired cool-down leaves the level rule as the one thing that can hold back the
        // restart advert.
        cc->RestartCD_CC = 0;
        EXPECT_TRUE(cc->TryPlayRestartAD(Placement::Reset));
        // The count was taken before both tries, so the two placements add up to 2 here.
        EXPECT_EQ(Shown().size() - before, c.shows ? 2u : 0u);
        cc->SetRestartCDType(false);
    }
    SetAdReady(false);
    Store()->SetIntForKey("FirebaseRule_Key1", 0, true);
    EXPECT_FALSE(cc->TryPlayEvenEndAD(Placement::End)) << "no advert ready";
    // A try without an advert leaves no placement behind as the current one.
    EXPECT_EQ(MySdkTool::Instance()->CurIntersIndex, Placement::Null);
}

TEST_F(CloudCtrlManagerTest, RestartCoinsComeOncePerLevelOfProgress) {
    cc->RestartLimit = 3;
    cc->RestartCoinsNum = 50;
    cc->SetRestartCoinsType(1);
    Levels(12, 12);
    cc->GameInit();
    std::vector<int> got;
    // With a limit of 3 the first two restarts pay nothing, the third pays 50 and the fourth
    // nothing, as the level is then recorded as served.
    for (int i = 0; i < 4; ++i) got.push_back(cc->TryGetRestartCoins());
    EXPECT_EQ(got, (std::vector<int>{0, 0, 50, 0}));
    EXPECT_EQ(Store()->GetIntForKey("RestartCoinsLevel", 0), 12);

    Levels(10, 12);  // an older level never counts
    cc->GameInit();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cc->TryGetRestartCoins(), 0);

    // Level 13 is above the recorded 12, so the count starts over and the third restart pays
    // again.
    Levels(13, 13);
    cc->GameInit();
    got.clear();
    for (int i = 0; i < 3; ++i) got.push_back(cc->TryGetRestartCoins());
    EXPECT_EQ(got, (std::vector<int>{0, 0, 50}));

    // Dynamic: the coins of the restart count that reached the drawn limit.
    cc->RandRestartCoinsNumDic = {{2, 20}, {5, 30}};
    // Equal bounds pin the draw, here to 2, so the second restart pays the 20 filed under 2.
    cc->RestartLowerLimit = cc->RestartUpperLimit = 2;
    cc->SetRestartCoinsType(2);
    Levels(14, 14);
    cc->GameInit();
    EXPECT_EQ(cc->TryGetRestartCoins(), 0);
    EXPECT_EQ(cc->TryGetRestartCoins(), 20);
    cc->RestartLowerLimit = cc->RestartUpperLimit = 3;
    Levels(15, 15);
    cc->GameInit();
    got.clear();
    for (int i = 0; i < 4; ++i) got.push_back(cc->TryGetRestartCoins());
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 0})) << "no entry for 3: served without coins";
    // The level is used up although nothing was paid: a drawn limit without a coin entry still
    // records level 15.
    EXPECT_EQ(cc->RestartCoinsLevel_CC, 15);

    cc->SetRestartCoinsType(0);
    Levels(16, 16);
    cc->GameInit();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cc->TryGetRestartCoins(), 0);
}

TEST_F(CloudCtrlManagerTest, ExtraLevelRewardsByCycle) {
    cc->LoadExtarRewardConfig(
        *Table("ID,StartLevel,Loop,TargetLevel,type,num\n1,10,10,5,coins,100\n"));
    cc->SetExtraReward(true);
    struct Case {
        int m;
        bool show;
        bool earned;
        int start;
    };
    // With start 10, loop 10 and target 5 the first cycle runs from 10 to 15. Level 12 shows it.
    // Level 15 earns it and moves on to the cycle from 20. The start levels 10 and 20 show
    // nothing, nor does 17, which is past the target, or 5, which is before the first cycle.
    const Case cases[] = {{12, true, false, 10}, {15, true, true, 20},  {10, false, false, 0},
                          {20, false, false, 0}, {17, false, false, 0}, {5, false, false, 0}};
    auto* coins = CoinManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m);
        Levels(c.m, c.m);
        // Emptied so that a start level of 0 means that this call set nothing.
        cc->CurExtraReward = {};
        const int before = coins->CoinCount();
        const int offset = coins->CoinsOffest;
        cc->TryGetExtraReward();
        EXPECT_EQ(cc->IsShowExtraReward, c.show);
        EXPECT_EQ(cc->IsPlayExtraRewardAni, c.earned);
        EXPECT_EQ(cc->CurExtraReward.startLevel, c.start);
        EXPECT_EQ(cc->CurExtraReward.spanLevel, c.show ? 5 : 0);
        EXPECT_EQ(coins->CoinCount() - before, c.earned ? 100 : 0);
        // The coins are paid at once, and the offset grows by the same 100.
        EXPECT_EQ(coins->CoinsOffest - offset, c.earned ? 100 : 0);
    }
    Levels(15, 15);
    cc->TryGetExtraReward();
    EXPECT_EQ(cc->CurExtraReward.targetLevel, 25);

    // Both rows fit level 13, so the order of the table decides: the faucets are given and the 9
    // coins are not.
    cc->LoadExtarRewardConfig(
        *Table("ID,StartLevel,Loop,TargetLevel,type,num\n1,10,10,3,faucet,2\n2,10,10,3,coins,9\n"));
    const int faucets = PropManager::Instance()->GetCount(puzzle::PropType::Faucet);
    Levels(13, 13);
    cc->TryGetExtraReward();
    // The faucet reward keeps the cycle just reached, 10 to 13, whereas the coins earned at 15 had
    // already moved on to 20 and 25.
    EXPECT_EQ(cc->CurExtraReward.startLevel, 10);
    EXPECT_EQ(cc->CurExtraReward.targetLevel, 13);
    EXPECT_EQ(PropManager::Instance()->GetCount(puzzle::PropType::Faucet), faucets + 2)
        << "only the first row that applies counts";
    // The icon is asked for with no reward animation pending. Level 11 lies inside 10 to 13, and
    // 14 is past the target.
    cc->IsPlayExtraRewardAni = false;
    Levels(11, 11);
    EXPECT_TRUE(cc->CheckExtraRewardIcon());
    Levels(14, 14);
    EXPECT_FALSE(cc->CheckExtraRewardIcon());

    cc->SetExtraReward(false);
    // Set by hand to show that the switched-off call returns without touching it. The icon check
    // does look at the switch and answers false.
    cc->IsShowExtraReward = true;
    cc->TryGetExtraReward();
    EXPECT_TRUE(cc->IsShowExtraReward) << "switched off: nothing changes";
    Levels(11, 11);
    EXPECT_FALSE(cc->CheckExtraRewardIcon());
}

TEST_F(CloudCtrlManagerTest, ActivityMarksAreSetOnceInTheirLevelRange) {
    Levels(19, 19);
    // Level 19 is just below the range and sets neither mark, while 30 still belongs to it. Each
    // position sets its own mark, so the restart one stays off until its own call.
    cc->CCConditionDetermination(CloudCtrlManager::CCPosition::item);
    cc->CCConditionDetermination(CloudCtrlManager::CCPosition::restart);
    EXPECT_FALSE(cc->ActiItem20t30());
    EXPECT_FALSE(cc->ActiRst20t30());
    Levels(30, 30);
    cc->CCConditionDetermination(CloudCtrlManager::CCPosition::item);
    EXPECT_TRUE(cc->ActiItem20t30());
    EXPECT_FALSE(cc->ActiRst20t30());
    cc->CCConditionDetermination(CloudCtrlManager::CCPosition::restart);
    EXPECT_TRUE(cc->ActiRst20t30());
    Levels(40, 40);
    cc->CCConditionDetermination(CloudCtrlManager::CCPosition::item);
    EXPECT_TRUE(cc->ActiItem20t30()) << "a mark stays";
}

TEST_F(CloudCtrlManagerTest, TheTestRecordSurvivesARestartAndADamagedOneIsReplaced) {
    cc->OnUseProp(19, static_cast<int>(puzzle::PropType::Faucet));
    cc->OnUseProp(19, static_cast<int>(puzzle::PropType::Faucet));
    cc->OnNewLevelComplete(19, 40, 50, 5);
    EXPECT_EQ(cc->GetIntersCDTestLevel(), 5) << "total 40, rating 5, no undo";
    // Undos are added up over levels: one on level 3 and three on level 4 make four, which lowers
    // the answer from 5 to 4.
    cc->OnUseProp(3, static_cast<int>(puzzle::PropType::Undo));
    for (int i = 0; i < 3; ++i) cc->OnUseProp(4, static_cast<int>(puzzle::PropType::Undo));
    EXPECT_EQ(cc->GetIntersCDTestLevel(), 4) << "four undos";
    // The times add up as well, 40 + 700 = 740, and this takes the answer down to 3.
    cc->OnNewLevelComplete(18, 700, 50, 1);
    EXPECT_EQ(cc->GetIntersCDTestLevel(), 3) << "total 740, rating 3, no time at 17";
    Restart();
    auto* again = CloudCtrlManager::Instance();
    EXPECT_EQ(
        again->IntersCDTestInfo.PropUsageRecord[static_cast<int>(puzzle::PropType::Faucet)][19], 2);
    EXPECT_EQ(again->IntersCDTestInfo.LastTimeRecord[19], 40);

    // A list stands where a table by level belongs. The record is dropped whole and the answer
    // falls to 0, since it needs a level-19 entry.
    Store()->SetStringForKey("IntersCDTestInfo", R"({"LastTimeRecord": [1,2]})", true);
    again->InitIntersCDTestInfo();
    EXPECT_TRUE(again->IntersCDTestInfo.LastTimeRecord.empty());
    EXPECT_EQ(log.Containing("IntersCDTestInfo unreadable").size(), 1u);
    EXPECT_EQ(again->GetIntersCDTestLevel(), 0) << "no level-19 entry";
}

TEST_F(CloudCtrlManagerTest, TheBucketMoveNeedsTheDeveloperSetting) {
    cc->RemoteGroupTestMethod(5);
    EXPECT_EQ(log.Containing("RemoteGroupTestMethod refused").size(), 1u);
    play::SetDeveloperSetting(true);
    cc->RemoteGroupTestMethod(5);
    // The missing address is met after the developer check, so this line shows that the call got
    // past it without any network.
    EXPECT_EQ(log.Containing("no service address: ResetRemoteGroup").size(), 1u);
    play::SetDeveloperSetting(false);
}

TEST_F(CloudCtrlManagerTest, TheDebugBoxOffersItsInputOnlyToAllowedDevicesInDeveloperMode) {
    struct Case {
        bool listed;
        bool developer;
        bool shown;
    };
    const Case cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.listed) + " " + std::to_string(c.developer));
        remote::RemoteSettings::Values values;
        if (c.listed) values.debugDeviceAllowList = {"other", deviceId};
        remote::RemoteSettings::Override(values);
        play::SetDeveloperSetting(c.developer);
        auto* box = engine::CreateObject("RemoteTextBox", nullptr);
        // Kept inactive until the input and the button are in place, so that activating the box
        // finds both.
        box->SetActive(false);
        auto* input = engine::CreateObject("InputField", box);
        input->AddComponent<engine::ui::InputField>()->SetText("7");
        auto* button = engine::CreateObject("Button", box);
        button->AddComponent<engine::ui::Button>();
        box->AddComponent<RemoteTextBox>();
        box->SetActive(true);
        EXPECT_EQ(input->ActiveSelf(), c.shown);
        EXPECT_EQ(button->ActiveSelf(), c.shown);
        // The log runs on over the four cases, so the resets are counted as a difference.
        const size_t resets = log.Containing("no service address: ResetRemoteGroup").size();
        // Pressed in the hidden cases too: the handler itself must refuse, not just the display.
        box->GetComponent<RemoteTextBox>()->OnButton();
        EXPECT_EQ(log.Containing("no service address: ResetRemoteGroup").size() - resets,
                  c.shown ? 1u : 0u);
        engine::Destroy(box);
        rt->Step(0);
    }
    play::SetDeveloperSetting(false);
}

}  // namespace
