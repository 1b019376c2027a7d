// The infinite mode on the real play screen: pours score, the fifth pour
// drops the droplets after its wait, a lost run shows its panel, reports once
// and leaves for the mode's home screen after 2 or 5 s; and the home screen's
// buttons with the places they lead to.

#include "GameLayerTestSupport.h"
#include "ScreenPicture.h"
#include "SharedLooks.h"

#include "engine/render/SpriteSource.h"
#include "engine/ui/Graphic.h"
#include "framework/store/UserFileData.h"
#include "levels/BottleViewGameNeighbours.h"
#include "puzzle/InfiniteMode.h"
#include "shell/AnimeManager.h"
#include "shell/screens/InfiniteModeHomeLayer.h"

namespace playtest {
namespace {

using puzzle::InfiniteModeBoard;

// Two pours in flight (0 -> 1, then 2 -> 3) leave a board without a move.
constexpr const char* kTwoPoursToLose = "0^1^5^6^0^1^3^2^0^2^6^5^0^2^4^3";
// Five pours, the fifth (1 -> 0) completing bottle 0; room for the droplets.
constexpr const char* kFivePours =
    "0^1^1^1^0^0^0^1^0^0^2^3^0^0^3^2^0^0^0^0^0^0^0^0^0^0^0^4^0^0^0^5^0^0^0^6";
// At step 4: the pour 3 -> 4 completes bottle 4; the droplets then can only
// go into bottle 0 (three of them, completing it) and bottle 3.
constexpr const char* kDropletsComplete = "0^0^0^7^0^0^0^0^0^0^0^0^1^2^2^2^0^1^1^1";
// Droplets that complete no bottle of kFivePours.
constexpr const char* kSevens = "7,7,7,7,7,7,7,7";

// Stands in for the services around the play screen and notes the calls with their times, which
// the loss tests measure against. The value returned by ShowInterstitial decides how the screen
// leaves: false lets it close by itself, true makes it wait for the message that the ad has
// closed.
struct InfiniteNeighbours : RecordingNeighbours {
    bool modeEndAd = false;  // the mode-end interstitial shows
    bool ShowInterstitial(play::InterstitialPlacement placement) override {
        if (placement == play::InterstitialPlacement::ModeEnd) Note("ModeEndInterstitial");
        return modeEndAd;
    }
    void UploadCloudSave() override { Note("UploadCloudSave"); }
};

class GameLayerInfiniteTest : public GameLayerTest {
  protected:
    GameLayerInfiniteTest() {
        auto rec = std::make_unique<InfiniteNeighbours>();
        // Both plain pointers are taken before the move, because Install receives the ownership
        // and rec is empty afterwards. The fixture's own pointer is set too, so that helpers
        // reading it see this recorder.
        infinite = rec.get();
        neighbours = rec.get();
        play::PlayNeighbours::Install(std::move(rec));
        lm->InfiniteLevelSwitch = true;
        AtLevel(40);
        // The game's bottle views: real colours, droplet landings counted.
        puzzle::InstallGameBottleViewNeighbours();
    }
    // Takes back the bottle neighbours and clears the run's flags, step and return target, so that
    // a test ending in the middle of a run or after a loss leaves none of them set.
    ~GameLayerInfiniteTest() override {
        puzzle::BottleCtrl::SetNeighbours(nullptr);
        lm->SetIsOpenInfiniteLevel(false);
        lm->SetIsInfiniteLevelContinue(false);
        lm->IsInfiniteLevelFailed = false;
        lm->InfiniteLevelStep = 0;
        lm->InfiniteHomeLayerBackTo = 0;
    }

    // Opens the play screen on a stored run of `board`.
    GameLayer* OpenRun(const std::string& board, int step = 0, const char* colours = kSevens) {
        // The stored text joins its fields with underscores: the board, the word infinite, a zero,
        // the step, the droplet colours and two more zeros. A call with step 4 thus writes the
        // board followed by _infinite_0_4_ and the colours. Both flags below must be set before
        // Open, as the continue flag makes the screen resume this text instead of dealing a new
        // board.
        store()->SetStringForKey(
            "InfiniteLevelConfig",
            board + "_infinite_0_" + std::to_string(step) + "_" + colours + "_0_0");
        lm->SetIsOpenInfiniteLevel(true);
        lm->SetIsInfiniteLevelContinue(true);
        return Open();
    }
    // Returns while the pour may still be animating. Callers that need the bottles at rest call
    // Settle, and the loss test leaves it out on purpose to overlap two pours.
    void Pour(int from, int to) {
        TapBottle(from);
        TapBottle(to);
    }
    // Parsed anew from the store at each call, so it shows the latest save and not the live run.
    InfiniteModeBoard::Parsed Stored() const {
        return InfiniteModeBoard::Parse(store()->GetStringForKey("InfiniteLevelConfig"));
    }
    static GameFrameWork::UserFileData* store() {
        return GameFrameWork::UserFileData::GetInstance();
    }
    bool PlayOpen() const { return View() != nullptr; }
    InfiniteModeHomeLayer* Home() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<InfiniteModeHomeLayer>()
            .get();
    }

    InfiniteNeighbours* infinite = nullptr;
};

// The first pour gives 10. The second gives 10 for the pour and 100 for completing bottle 0, so
// the score is 10 + 10 + 100 = 120. Model and score are checked before Settle, since they change
// with the tap and do not wait for the animation.
TEST_F(GameLayerInfiniteTest, APourScoresTenAndACompletingOneAHundredMoreAndEmptiesTheBottle) {
    ASSERT_NE(OpenRun(kFivePours), nullptr);
    Pour(2, 4);

    EXPECT_EQ(lm->InfiniteLevelScore(), 10);
    EXPECT_EQ(lm->InfiniteLevelStep, 1);
    // The droplet delay stays 0 until the fifth pour of a round.
    EXPECT_EQ(View()->AddWaterDropletsDelay, 0);
    Settle();
    Pour(1, 0);  // completes bottle 0
    EXPECT_EQ(lm->InfiniteLevelScore(), 120);
    EXPECT_TRUE(lm->CurLevel->BottleList[0]->IsEmpty()) << "emptied in the model at once";
    EXPECT_FALSE(View()->CurLevelCompleted) << "the infinite board is never won";
    // Each pour saves the run, with its undo snapshot.
    EXPECT_EQ(Stored().score, 120);
    EXPECT_EQ(Stored().step, 2);
    // Two pours leave three snapshots, one more than the pours, so the first pour can be undone as
    // well.
    EXPECT_EQ(lm->InfiniteLevelPlayPathList.size(), 3u);
    Settle();
    EXPECT_EQ(Ctrl()->InfiniteLevelScore->GetComponentInChildren<engine::ui::Text>(true)->text,
              "120");
}

TEST_F(GameLayerInfiniteTest, TheFifthPourWaitsItsDelayThenRefillsAndIsSavedAsStepZero) {
    ASSERT_NE(OpenRun(kFivePours), nullptr);
    // In the board text a bottle is four values from the top down, 0 being room. The 2 on top of
    // bottle 2 goes to bottle 4, the 3 on bottle 3 joins the 3 left in bottle 2, the 2 left in
    // bottle 3 joins bottle 4, and both 2s then move into the emptied bottle 3. None of these four
    // completes a bottle, so they bring the step to 4 and the score to 40.
    const std::pair<int, int> pours[] = {{2, 4}, {3, 2}, {3, 4}, {4, 3}};
    for (auto [from, to] : pours) {
        Pour(from, to);
        Settle();
    }
    ASSERT_EQ(lm->InfiniteLevelStep, 4);
    Pour(1, 0);  // the fifth, completing bottle 0
    EXPECT_EQ(lm->InfiniteLevelStep, 5);
    EXPECT_FLOAT_EQ(View()->AddWaterDropletsDelay, 0.25f);
    // Stored at step 5 the run reads step 0, so it never resumes mid-refill.
    EXPECT_EQ(Stored().step, 0);
    // Buttons and bottles are refused until the refill is over.
    EXPECT_FALSE(View()->CanClick());
    TapBottle(2);
    // An index of -1 means that no bottle is picked, so the tap was refused and did not start a
    // pour.
    EXPECT_EQ(View()->FirstBottleIndex, -1);

    // The droplets fall 0.25 s after the pour's animation has ended.
    auto poured = [&] {
        for (const auto& h : View()->BottleCtrlList)
            if (puzzle::BottleCtrl* b = h.Get(); b && !b->AnastylosisState()) return false;
        return true;
    };
    ASSERT_TRUE(RunUntil(poured, 600));
    const double ended = engine::Time::GameTime();
    // The completion callback is set when the droplets start to fall, so its appearance marks the
    // end of the wait.
    ASSERT_TRUE(RunUntil([&] { return lm->AddWaterDropletAnimationComplete != nullptr; }, 600));
    EXPECT_NEAR(engine::Time::GameTime() - ended, 0.25, 0.05);
    // The step returns to 0 at the end of the refill, not at the pour, so this waits for the whole
    // fall.
    ASSERT_TRUE(RunUntil([&] { return lm->InfiniteLevelStep == 0; }, 600));
    EXPECT_EQ(View()->AddWaterDropletsDelay, 0);
    // Four plain pours give 40 and the completing one 110. The droplets complete no bottle and add
    // nothing.
    EXPECT_EQ(lm->InfiniteLevelScore(), 150);
    int units = 0;
    for (const auto& b : lm->CurLevel->BottleList)
        for (int v : b->Content) units += v == 7 ? 1 : 0;
    // The starting board holds no 7, so a 7 found in a bottle now must have come from the
    // droplets.
    EXPECT_EQ(units, 8) << "the eight droplets are in the bottles";
    EXPECT_EQ(Ctrl()->WaterDroplets->ChildCount(), 8u) << "the next row is shown";
    EXPECT_TRUE(View()->CanClick());
}

// Three pours reach step 3 and score 30; the undo gives back one step and its 10 points. The marks
// are read without a Settle, so they must be full at once and not fill up over time.
TEST_F(GameLayerInfiniteTest, AnUndoFromStepThreeShowsTwoFullMarksAtOnce) {
    ASSERT_NE(OpenRun(kFivePours), nullptr);
    const std::pair<int, int> pours[] = {{2, 4}, {3, 2}, {3, 4}};
    for (auto [from, to] : pours) {
        Pour(from, to);
        Settle();
    }
    engine::SceneObject* marks = Ctrl()->InfiniteLevelStep.Get();
    ASSERT_TRUE(marks->Child(2)->ActiveSelf());
    Tap(Ctrl()->UndoBtn.Get());
    EXPECT_EQ(lm->InfiniteLevelStep, 2);
    EXPECT_EQ(lm->InfiniteLevelScore(), 20);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(marks->Child(i)->ActiveSelf());
        EXPECT_EQ(marks->Child(i)->Child(0)->GetComponent<engine::ui::Image>()->fillAmount, 1);
    }
    EXPECT_FALSE(marks->Child(2)->ActiveSelf());
    EXPECT_EQ(View()->OperateDetail_Play.substr(View()->OperateDetail_Play.size() - 4), "UUU0");
}

TEST_F(GameLayerInfiniteTest, DropletsThatCompleteABottleScoreAHundredAndEmptyItWithAFirework) {
    ASSERT_NE(OpenRun(kDropletsComplete, 4), nullptr);
    // Bottle 3 gives its top 1 to bottle 4 and completes it, for 10 + 100 = 110. This is the fifth
    // pour because the run was stored at step 4, so the refill follows.
    Pour(3, 4);
    EXPECT_EQ(lm->InfiniteLevelScore(), 110);
    // The model takes the droplets straight away, while the 100 points and the emptying wait until
    // the fall is over. In between, bottle 0 is full and completed but not yet emptied.
    EXPECT_TRUE(lm->CurLevel->BottleList[0]->IsCompleted()) << "the droplets are in the model";
    ASSERT_TRUE(RunUntil([&] { return lm->InfiniteLevelStep == 0; }, 900));
    EXPECT_EQ(lm->InfiniteLevelScore(), 210);
    EXPECT_TRUE(lm->CurLevel->BottleList[0]->IsEmpty());
    // One droplet landed on the three 2s. Filled with mixed colours, bottle 3 is neither completed
    // nor emptied.
    EXPECT_EQ(lm->CurLevel->BottleList[3]->Content, (std::vector<int>{7, 2, 2, 2}));
    puzzle::BottleCtrl* view = View()->BottleCtrlList[0].Get();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Part(puzzle::BottlePart::FireWork)->ActiveSelf());
    EXPECT_EQ(Stored().score, 210) << "the refill's end is saved";
}

TEST_F(GameLayerInfiniteTest, TwoLatePoursAfterTheLossRunItOnceAndLeaveAfterTwoSeconds) {
    // The two pours score 20, far below 1000, so the run ends on the shorter wait.
    store()->SetIntForKey("InfiniteLevelBaseScore", 1000);  // no new best
    ASSERT_NE(OpenRun(kTwoPoursToLose), nullptr);
    Pour(0, 1);
    // After both pours bottles 1 and 3 are full, and bottles 0 and 2 show 5 and 6 on top. No
    // colour matches another with room above it, so the run is lost in the model while the views
    // still move.
    Pour(2, 3);  // while the first pour still animates
    ASSERT_TRUE(lm->IsInfiniteLevelFailed);
    EXPECT_TRUE(store()->GetStringForKey("InfiniteLevelConfig").empty())
        << "a lost run cannot be resumed";
    ASSERT_TRUE(RunUntil([&] { return infinite->Count("UploadCloudSave") > 0; }, 600));
    const double lost = infinite->TimeOf("UploadCloudSave");
    EXPECT_TRUE(Ctrl()->LevelFailed->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return infinite->Count("ModeEndInterstitial") > 0; }, 900));
    // 1.5 s of panel, then 2 s without a new best.
    EXPECT_NEAR(infinite->TimeOf("ModeEndInterstitial") - lost, 4.0, 0.1);
    // Time for the other pour's ending to arrive. It finds the run already lost and must not
    // upload, report or ask for the ad a second time.
    Settle(1);
    EXPECT_EQ(infinite->Count("UploadCloudSave"), 1);
    EXPECT_EQ(infinite->Count("ModeEndInterstitial"), 1);
    EXPECT_EQ(Events("gga_daygame_complete_newLvL").size(), 1u);
    const auto report = Events("gga_daygame_complete_newLvL").front()["properties"];
    EXPECT_EQ(report["poolType"], 4);
    EXPECT_FALSE(PlayOpen()) << "the play screen closed";
    EXPECT_FALSE(lm->IsOpenInfiniteLevel());
    EXPECT_EQ(lm->InfiniteLevelStep, 0);
    EXPECT_TRUE(RunUntil([&] { return Home() != nullptr; }, 300)) << "the mode's home opened";
}

TEST_F(GameLayerInfiniteTest, ANewBestShowsItselfAndWaitsFiveSecondsForTheAdsClose) {
    ASSERT_NE(OpenRun(kTwoPoursToLose), nullptr);
    // Set by hand, because the loss is sent as a message and no pour is made that could set a
    // record.
    lm->NewBestScore = true;
    infinite->modeEndAd = true;
    GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_INFINITE_LEVEL_FAILED);
    const double lost = engine::Time::GameTime();
    EXPECT_TRUE(lm->IsInfiniteLevelFailed);
    ASSERT_TRUE(RunUntil([&] { return infinite->Count("ModeEndInterstitial") > 0; }, 900));
    // Three seconds more than the 4.0 s of an ordinary loss, which is the difference between
    // waiting 5 s and 2 s.
    EXPECT_NEAR(infinite->TimeOf("ModeEndInterstitial") - lost, 7.0, 0.1);
    EXPECT_TRUE(Ctrl()->NewBest->ActiveSelf());
    EXPECT_TRUE(Ctrl()->FireWorks->ActiveSelf());
    // The ad shows: the screen waits for its close.
    Settle(1);
    ASSERT_TRUE(PlayOpen());
    GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_INFINITE_ADS_CLOSE);
    rt.Step();
    EXPECT_FALSE(PlayOpen());
    // A second failure message on the lost run does nothing.
    EXPECT_EQ(Events("gga_daygame_complete_newLvL").size(), 1u);
}

// The loss card is drawn in the game's shapes: every picture on it is a loaded
// sprite, none a flat tile.
TEST_F(GameLayerInfiniteTest, TheLossCardDrawsTheGamesShapes) {
    // The sprites have to be loaded before the card is examined, or its pictures would count as
    // flat tiles. The callback runs the frames that the loading needs.
    ASSERT_TRUE(LoadSharedLooks([&] { rt.Step(); }));
    ASSERT_NE(OpenRun(kTwoPoursToLose), nullptr);
    lm->NewBestScore = true;
    GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_INFINITE_LEVEL_FAILED);
    Settle(2.5);  // the card and its parts have faded in, the new best shows
    ASSERT_TRUE(Ctrl()->NewBest->ActiveSelf());
    GameFrameWork::AssetHelper::BundleSpriteSource sprites;
    // Held in a std::function so that the lambda can call itself by name. An inactive object is
    // skipped with everything below it. Images at or below 0.9 alpha and the panel's own root
    // image are not checked, but their children still are.
    std::function<void(engine::SceneObject*)> walk = [&](engine::SceneObject* o) {
        if (!o->ActiveSelf()) return;
        auto* image = o->GetComponent<engine::ui::Image>();
        if (image && image->color.a > 0.9f && o != Ctrl()->LevelFailed.Get()) {
            engine::render::SpriteImage art;
            EXPECT_TRUE(!image->sprite.empty() && sprites.Find(image->sprite, art))
                << o->Name() << " is a flat tile (" << image->sprite << ")";
        }
        for (size_t i = 0; i < o->ChildCount(); ++i) walk(o->Child(i));
    };
    walk(Ctrl()->LevelFailed.Get());
    EXPECT_TRUE(gametest::DrawScreen(rt.Rt(), rt_data(), "InfiniteModeOver.png"));
}

TEST_F(GameLayerInfiniteTest, TheLossWaitDiesWithTheScreen) {
    ASSERT_NE(OpenRun(kTwoPoursToLose), nullptr);
    GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_INFINITE_LEVEL_FAILED);
    Settle(1);
    // The screen closes 1 s into the loss, and the 8 s that follow reach past even the longer 7 s
    // wait. A wait that outlived the screen would therefore have asked for the ad and opened the
    // home by then.
    play::PlayNeighbours::Get().CloseGameLayer();
    Settle(8);
    EXPECT_EQ(infinite->Count("ModeEndInterstitial"), 0);
    EXPECT_EQ(Home(), nullptr);
}

TEST_F(GameLayerInfiniteTest, ThePlayScreensButtonOpensTheHomeAndLeavesBackToPlay) {
    lm->InfiniteLevelSwitch = true;
    Levels(std::vector<std::string>(45, kTwoColours));
    ASSERT_NE(Open(), nullptr);
    engine::SceneObject* button = Ctrl()->GotoInfiniteModeHomeBt.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveSelf()) << "shown from the unlock level on";
    Tap(button);
    // The value 2 tells the home screen that its exit leads back to play.
    EXPECT_EQ(lm->InfiniteHomeLayerBackTo, 2);
    ASSERT_TRUE(RunUntil([&] { return Home() != nullptr && !PlayOpen(); }, 300));
    EXPECT_FALSE(Home()->_LayerCtrl->ContinueGameBt->ActiveSelf()) << "nothing stored";
}

// ---------------------------------------------------------------- the home screen

class InfiniteModeHomeLayerTest : public GameLayerInfiniteTest {
  protected:
    // The screens are registered and the return target is set before opening. If the home does not
    // appear in time this returns null, so callers assert on the result.
    InfiniteModeHomeLayer* OpenHome(int backTo) {
        ScreenRegistry::RegisterBuiltScreens();
        lm->InfiniteHomeLayerBackTo = backTo;
        OpenViewManager::OpenInfinitModeHomeLayer();
        RunUntil([&] { return Home() != nullptr; }, 300);
        return Home();
    }
    void Press(engine::SceneObject* button) { Tap(button); }
};

TEST_F(InfiniteModeHomeLayerTest, ShowsTheBestScoreAndContinueOnlyForAStoredRun) {
    store()->SetIntForKey("InfiniteLevelBaseScore", 730);
    store()->SetStringForKey("InfiniteLevelConfig",
                             std::string(kFivePours) + "_infinite_0_0_" + kSevens + "_0_0");
    InfiniteModeHomeLayer* home = OpenHome(1);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->_LayerCtrl->BestScore->text, "730");
    EXPECT_TRUE(home->_LayerCtrl->ContinueGameBt->ActiveSelf());
}

TEST_F(InfiniteModeHomeLayerTest, ExitLeavesAsItsCallerSaysAndClosesAfterThreeTenths) {
    struct Case {
        int backTo;
        FadeLoadType load;  // the loading screen's purpose, Null for none
    };
    for (const Case& c : {Case{0, FadeLoadType::Null}, Case{1, FadeLoadType::LoadHome},
                          Case{2, FadeLoadType::LoadGame}}) {
        SCOPED_TRACE(c.backTo);
        // The load type is static and would otherwise keep the value of the test or pass before.
        // Case 0 expects Null and could not tell an old value from a new one.
        AnimeManager::NowLoadType = FadeLoadType::Null;
        // Both flags start as true, so reading false after the press shows that the exit cleared
        // them.
        lm->SetIsOpenInfiniteLevel(true);
        lm->SetIsInfiniteLevelContinue(true);
        InfiniteModeHomeLayer* home = OpenHome(c.backTo);
        ASSERT_NE(home, nullptr);
        Press(home->_LayerCtrl->ExitBt.Get());
        EXPECT_FALSE(lm->IsOpenInfiniteLevel());
        EXPECT_FALSE(lm->IsInfiniteLevelContinue());
        EXPECT_EQ(lm->InfiniteHomeLayerBackTo, 0);
        EXPECT_EQ(AnimeManager::NowLoadType, c.load);
        // The two runs bracket the 0.3 s close: at 0.25 s the screen must still be there, at 0.35
        // s it must be gone. The flags above are checked before any time is run, since the press
        // itself changes them.
        rt.RunFor(0.25, 1.0 / 60);
        EXPECT_NE(Home(), nullptr) << "still open before 0.3 s";
        rt.RunFor(0.1, 1.0 / 60);
        EXPECT_EQ(Home(), nullptr);
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
    }
}

TEST_F(InfiniteModeHomeLayerTest, StartAndContinueSetTheRunAndTakeOnlyTheFirstPress) {
    for (const bool resume : {false, true}) {
        SCOPED_TRACE(resume);
        AnimeManager::NowLoadType = FadeLoadType::Null;
        InfiniteModeHomeLayer* home = OpenHome(1);
        ASSERT_NE(home, nullptr);
        engine::SceneObject* button =
            resume ? home->_LayerCtrl->ContinueGameBt.Get() : home->_LayerCtrl->StartGameBt.Get();
        // Continue is hidden when no run is stored, and this test stores none, so the button is
        // switched on by hand to take the press.
        button->SetActive(true);
        Press(button);
        EXPECT_TRUE(lm->IsOpenInfiniteLevel());
        EXPECT_EQ(lm->IsInfiniteLevelContinue(), resume);
        EXPECT_EQ(lm->InfiniteHomeLayerBackTo, 1) << "kept for the return after a loss";
        EXPECT_EQ(AnimeManager::NowLoadType, FadeLoadType::LoadGame);
        // A press during the close would undo the first one.
        Press(home->_LayerCtrl->ExitBt.Get());
        // An accepted exit would have closed the infinite mode and set the return target to 0.
        // Both values unchanged show that the second press was ignored.
        EXPECT_TRUE(lm->IsOpenInfiniteLevel());
        EXPECT_EQ(lm->InfiniteHomeLayerBackTo, 1);
        rt.RunFor(0.35, 1.0 / 60);
        EXPECT_EQ(Home(), nullptr);
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
    }
}

// The whole round trip. The bottle count tells the boards apart, 10 on a new infinite board and 4
// on the normal level. View() is tested first in the waits because no play screen exists while the
// loading screen is up.
TEST_F(InfiniteModeHomeLayerTest, FromTheHomeThroughTheLoadingScreenToALossAndBackToPlay) {
    Levels(std::vector<std::string>(45, kTwoColours));
    InfiniteModeHomeLayer* home = OpenHome(2);
    ASSERT_NE(home, nullptr);
    Press(home->_LayerCtrl->StartGameBt.Get());
    ASSERT_TRUE(RunUntil([&] { return View() && View()->BottleList.size() == 10; }, 1200))
        << "the loading screen opened the play screen on a new infinite board";
    EXPECT_EQ(Home(), nullptr);
    EXPECT_TRUE(Ctrl()->InfiniteLevelUI->ActiveSelf());
    EXPECT_EQ(Ctrl()->WaterDroplets->ChildCount(), 8u);
    // A new run is stored as soon as its board is set up, before any pour, so it could already be
    // continued.
    EXPECT_FALSE(store()->GetStringForKey("InfiniteLevelConfig").empty());

    GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_INFINITE_LEVEL_FAILED);
    ASSERT_TRUE(RunUntil([&] { return Home() != nullptr && !PlayOpen(); }, 900));
    EXPECT_FALSE(Home()->_LayerCtrl->ContinueGameBt->ActiveSelf()) << "the lost run is gone";
    // The return target 2 given at the start has survived the run and its loss, so this exit loads
    // the normal level and not the main home screen.
    Press(Home()->_LayerCtrl->ExitBt.Get());
    ASSERT_TRUE(RunUntil([&] { return View() && View()->BottleList.size() == 4; }, 1200))
        << "back on the normal level";
    EXPECT_FALSE(lm->IsOpenInfiniteLevel());
    EXPECT_EQ(Home(), nullptr);
}

}  // namespace
}  // namespace playtest
