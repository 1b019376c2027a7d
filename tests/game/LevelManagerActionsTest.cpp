/*
 * Checks how the level manager records player actions, sends them as log events, replays them
 * through messages and answers its test hooks. The recording tests build a level from a fixed
 * string and then look at the manager's action list, with the captured log lines showing what was
 * sent. Time comes from stepping the frame loop by set amounts, so recorded pauses can be compared
 * with known numbers. The serials and the daily flag have to be in place before an action is
 * recorded, because they decide whether it is kept.
 */
#include <gtest/gtest.h>

#include "LevelManagerTestSupport.h"
#include "events/DailyChallengeManager.h"
#include "framework/Messenger.h"
#include "framework/Mydebug.h"

using puzzle::Act_Kind;

namespace {

class LevelManagerActionsTest : public leveltest::LevelRoadTest {
  protected:
    void SetUp() override { Start(); }
    // The daily manager is a singleton that outlives the fixture, so a flag left on would make the
    // next test's levels daily ones.
    void TearDown() override { DailyChallengeManager::Instance()->IsOpenDaliyLevel = false; }
    // Sets the serials before the level is built and ActOnInit runs. A failed ASSERT returns from
    // this helper only, so ActOnInit is skipped but the test body goes on.
    void Level(int serial, int maxSerial, const std::string& text) {
        lm->CurLevelSerial = serial;
        lm->MaxLevelSerial = maxSerial;
        ASSERT_TRUE(lm->InitLevelByString(text));
        lm->ActOnInit();
    }
    leveltest::LogLines log;
};

// Three bottles of four slots, then the seed and the point after "::". The smallest int marks a
// level that has no point.
constexpr const char* kNoPoint = "1^2^1^2^2^1^2^1^0^0^0^0::NULL_-2147483648";

}  // namespace

TEST_F(LevelManagerActionsTest, ANewEarlyLevelIsRecordedAndSentOnce) {
    Level(5, 5, kNoPoint);
    rt.RunFor(1.0, 0.1);
    lm->RecordAct(Act_Kind::Bottle_Select, "b0");
    rt.RunFor(0.5, 0.1);
    lm->RecordAct(Act_Kind::Bottle_Pour, "b0#b2");
    ASSERT_EQ(lm->Acts.size(), 2u);
    // Time is the pause since the previous action, not the time since the level began: the second
    // action comes at 1.5 s but is stored as 0.5. The tolerance allows for one frame of 0.1 s.
    EXPECT_NEAR(lm->Acts[0].Time, 1.0, 0.11);
    EXPECT_NEAR(lm->Acts[1].Time, 0.5, 0.11);

    lm->SendPlayerActs();
    auto sent = log.Containing("eventStr: gga_movemoment");
    ASSERT_FALSE(sent.empty());
    const std::string& line = sent.front();
    EXPECT_NE(line.find("\"poolType\""), std::string::npos);
    EXPECT_NE(line.find("\"Act_Kind\": \"Bottle_Pour\""), std::string::npos) << line;
    EXPECT_EQ(line.find("\"point\""), std::string::npos) << "a level without a point sends none";
    EXPECT_TRUE(lm->Acts.empty());
    const auto count = log.Containing("eventStr: gga_movemoment").size();
    lm->SendPlayerActs();  // nothing left to send
    EXPECT_EQ(log.Containing("eventStr: gga_movemoment").size(), count);
}

TEST_F(LevelManagerActionsTest, LateReplayedAndDailyLevelsAreNotRecorded) {
    Level(101, 101, kNoPoint);
    lm->RecordAct(Act_Kind::Undo, "Use");
    EXPECT_TRUE(lm->Acts.empty());
    Level(4, 9, kNoPoint);
    lm->RecordAct(Act_Kind::Undo, "Use");
    EXPECT_TRUE(lm->Acts.empty());
    // Serial 5 of 5 is recorded in the test above, so here only the daily flag can be what stops
    // it.
    DailyChallengeManager::Instance()->IsOpenDaliyLevel = true;
    Level(5, 5, kNoPoint);
    lm->RecordAct(Act_Kind::Undo, "Use");
    EXPECT_TRUE(lm->Acts.empty());
    EXPECT_FALSE(lm->ActTimeSwitch);
}

TEST_F(LevelManagerActionsTest, AReplayRunsEachActionOneSecondAfterItsRecordedPause) {
    std::vector<std::pair<std::string, double>> performed;
    GameFrameWork::MsgCallback<puzzle::PlayerAction> listener(
        [&](puzzle::PlayerAction a) { performed.emplace_back(a.Act_Kind, rt.Rt().Time().time); });
    GameFrameWork::Messenger::AddListener("MSG_PLAYER_ACT", listener);
    int redraws = 0;
    GameFrameWork::MsgCallback<> redraw([&] { ++redraws; });
    GameFrameWork::Messenger::AddListener("MSG_GAMELAYER_REFRESHBOTTLE", redraw);

    const double start = rt.Rt().Time().time;
    lm->InitActives(kNoPoint,
                    R"([{"Key":1,"Act_Kind":"Bottle_Select","Time":0.5,"Act_Data":"b0"},)"
                    R"({"Key":2,"Act_Kind":"Bottle_Pour","Time":2.0,"Act_Data":"b0#b2"}])",
                    true);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(lm->CurLevelSerial, 500);
    // The pauses of 0.5 and 2.0 s each gain one second, so the actions fall at 1.5 s and 4.5 s,
    // both inside the 6 s run.
    rt.RunFor(6.0, 0.05);
    ASSERT_EQ(performed.size(), 2u);
    EXPECT_EQ(performed[0].first, "Bottle_Select");
    EXPECT_NEAR(performed[0].second - start, 1.5, 0.06);
    EXPECT_NEAR(performed[1].second - performed[0].second, 3.0, 0.06);
    // The listeners capture locals by reference, so they must be gone from the messenger before
    // this function returns.
    GameFrameWork::Messenger::RemoveListener("MSG_PLAYER_ACT", listener);
    GameFrameWork::Messenger::RemoveListener("MSG_GAMELAYER_REFRESHBOTTLE", redraw);
}

TEST_F(LevelManagerActionsTest, TestButtonsAddTheFogModes) {
    Level(3, 3, kNoPoint);
    lm->AddLabelTestMethod(8);
    EXPECT_TRUE(lm->CurLevel->IsDF);
    EXPECT_TRUE(lm->BaseLevel->IsDF);
    lm->AddLabelTestMethod(9);
    EXPECT_TRUE(lm->CurLevel->IsAllDF);
    lm->AddLabelTestMethod(4);  // any other value does nothing
}

TEST_F(LevelManagerActionsTest, TheSolverTimingTestSolvesOneGeneratedLevel) {
    GameFrameWork::Mydebug::EnableLog = true;
    const int before = fake.generated;
    lm->ResolveTest();
    EXPECT_EQ(fake.generated, before + 1);
    {
        // The generator may also be called on the pool's worker thread, so the list is read under
        // its mutex.
        std::lock_guard lock(fake.mutex);
        EXPECT_EQ(fake.types.back(), 1) << "a level of type 1";
    }
    EXPECT_EQ(log.Containing("ResolveTest start ").size(), 1u);
    EXPECT_EQ(log.Containing("ResolveTest end ").size(), 1u) << "solved on the calling thread";

    // The generator now returns no level, so the start line is logged a second time while the end
    // line stays at one.
    fake.generatorAnswers = false;
    lm->ResolveTest();
    EXPECT_EQ(log.Containing("ResolveTest start ").size(), 2u);
    EXPECT_EQ(log.Containing("ResolveTest end ").size(), 1u) << "no level, nothing solved";
    GameFrameWork::Mydebug::EnableLog = false;
}
