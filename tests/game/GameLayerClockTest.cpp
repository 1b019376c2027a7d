// The play screen's level clock under 20 ms fixed steps: the level's time is
// saved every 10 s and on the fixed step after a button press, arena levels
// count none, and the endless mode's seconds go to its total in whole seconds
// every 5 s; and the game's play-time counter beside it.

#include "GameLayerTestSupport.h"
#include "arena/ArenaManager.h"
#include "framework/store/UserFileData.h"
#include "shell/DataManager.h"

namespace playtest {
namespace {

struct Host : engine::Component {};

class GameLayerClockTest : public GameLayerTest {
  protected:
    GameLayerClockTest() {
        Levels(std::vector<std::string>(10, kTwoColours));
        AtLevel(3);
    }
    ~GameLayerClockTest() override {
        if (ArenaManager::HasInstance()) ArenaManager::Instance()->IsOpenArenaLevel = false;
        lm->SetIsOpenInfiniteLevel(false);
        lm->InfiniteLevelSwitch = false;
    }
    void Fixed(int steps) {
        for (int i = 0; i < steps; ++i) rt.Step(0.02);
    }
    static GameFrameWork::UserFileData* Store() {
        return GameFrameWork::UserFileData::GetInstance();
    }
    static float Saved(const std::string& key) { return Store()->GetFloatForKey(key, -1); }
};

TEST_F(GameLayerClockTest, TheLevelTimeIsSavedEveryTenSecondsAndRightAfterAPress) {
    Store()->SetFloatForKey("LevelAllTime_3", 7.5f);  // an earlier play of the level
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->LevelAllTime, 7.5f) << "every play of the level counts";
    Fixed(490);  // 9.8 s
    EXPECT_FLOAT_EQ(Saved("LevelAllTime_3"), 7.5f) << "nothing saved before 10 s";
    Fixed(20);
    EXPECT_NEAR(Saved("LevelAllTime_3"), 17.5f, 0.05f);
    EXPECT_NEAR(view->LastTime, 10.2f, 0.05f) << "this play alone";
    Fixed(100);  // 2 s into the next period
    Tap(Ctrl()->UndoBtn.Get());
    Fixed(1);
    EXPECT_NEAR(Saved("LevelAllTime_3"), view->LevelAllTime, 1e-4f) << "saved on the next step";
    EXPECT_NEAR(view->LevelAllTime, 19.7f, 0.05f);
    const float afterPress = Saved("LevelAllTime_3");
    Fixed(490);
    EXPECT_FLOAT_EQ(Saved("LevelAllTime_3"), afterPress) << "a new 10 s period from the press";
    Fixed(20);
    EXPECT_GT(Saved("LevelAllTime_3"), afterPress);
}

TEST_F(GameLayerClockTest, AnArenaLevelCountsNoTime) {
    // The arena ships switched off; its level is opened here as its home would.
    ArenaManager::GetInstance()->IsOpenArenaLevel = true;
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->CountLevelTimeFlag);
    Fixed(600);
    Tap(Ctrl()->UndoBtn.Get());
    Fixed(10);
    EXPECT_FLOAT_EQ(view->LevelAllTime, 0);
    EXPECT_FLOAT_EQ(view->LastTime, 0);
    EXPECT_FLOAT_EQ(Saved("LevelAllTime_" + std::to_string(lm->CurLevelSerial)), -1)
        << "no level time key is written";
}

TEST_F(GameLayerClockTest, EndlessSecondsGoToTheTotalWholeEveryFiveSecondsKeepingTheRest) {
    lm->InfiniteLevelSwitch = true;
    AtLevel(40, 40);
    Levels(std::vector<std::string>(45, kTwoColours));
    lm->SetIsOpenInfiniteLevel(true);
    lm->SetIsInfiniteLevelContinue(false);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    lm->InfiniteLevelTime = 100;
    view->InfiniteLevelTime = 0;
    Fixed(250);  // 5.0 s: not past 5 yet
    EXPECT_EQ(lm->InfiniteLevelTime, 100);
    Fixed(1);
    EXPECT_EQ(lm->InfiniteLevelTime, 105);
    EXPECT_EQ(Store()->GetIntForKey("InfiniteLevelTime", -1), 105);
    EXPECT_NEAR(view->InfiniteLevelTime, 0.02f, 1e-3f);
    // A step that carries the counter to 5.3 adds 5 and keeps 0.3.
    view->InfiniteLevelTime = 5.28f;
    Fixed(1);
    EXPECT_EQ(lm->InfiniteLevelTime, 110);
    EXPECT_NEAR(view->InfiniteLevelTime, 0.3f, 1e-3f);
    // A lost run counts no more.
    lm->IsInfiniteLevelFailed = true;
    Fixed(300);
    EXPECT_EQ(lm->InfiniteLevelTime, 110);
    lm->IsInfiniteLevelFailed = false;
}

// The play-time counter counts real seconds: a paused game still counts, and
// a long suspension (one long frame) adds a single second.
TEST_F(GameLayerClockTest, PlayTimeCountsRealSecondsAndASuspensionAddsOne) {
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    DataManager* data = DataManager::GetInstance();
    data->PlayTime = 0;
    // Hosted as the start-up object hosts it.
    engine::CreateObject("GameRun")->AddComponent<Host>()->StartRoutine(data->TimeCounter());
    rt.Rt().SetTimeScale(0);
    Fixed(151);  // 3.02 s of real time, none of game time
    rt.Rt().SetTimeScale(1);
    EXPECT_EQ(data->PlayTime, 3);
    EXPECT_FLOAT_EQ(view->LastTime, 0) << "the level clock stood still";
    rt.Step(600);
    EXPECT_EQ(data->PlayTime, 4);
}

}  // namespace
}  // namespace playtest
