// The play screen's joints with the screens and managers around it, on the
// whole game from a fresh data folder: the endless board and its props, play
// time, the level-start event's place, the reward flights' coin bars.

#include "WholeGame.h"

#include <functional>

#include "AnalyticsEvents.h"
#include "arena/ArenaManager.h"
#include "arena/leaderboard/LanguageControl.h"
#include "economy/CoinManager.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/GameDef.h"
#include "framework/store/UserFileData.h"
#include "levels/ColorManager.h"
#include "levels/PropManager.h"
#include "play/VideoAwards.h"
#include "puzzle/Bottle.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"
#include "remote/CloudCtrlManager.h"
#include "remote/MonetizeManager.h"
#include "remote/OverwriteManager.h"
#include "settings/LocalizationManager.h"
#include "settings/NotificationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settings/screens/PauseLayer.h"
#include "settings/screens/SetLanguageLayer.h"
#include "shell/screens/BroadcastLayer.h"
#include "shell/screens/InfiniteModeHomeLayer.h"

namespace {

using gametest::WholeGame;

// The instance is looked up on each call, so the cases that build a new game on each loop pass
// never keep a pointer from the pass before.
GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}

// A fresh data folder whose start-up has reached the first board.
class WholeGamePlay {
  public:
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // start-up is only recorded here and construction goes on. That is why some users of lm check
    // it for null first.
    WholeGamePlay() {
        EXPECT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60))
            << "start-up did not reach the play screen's first board";
        lm = LevelManager::Instance();
        GameFrameWork::Messenger::AddListener(GameFrameWork::GameDef::MGS_BROADCAST_MESSAGE,
                                              listener_);
    }
    // The callback holds this object's address and writes into messages, so it has to leave the
    // messenger before the members go. The messenger must not be left with a listener whose object
    // has ended.
    ~WholeGamePlay() {
        GameFrameWork::Messenger::RemoveListener(GameFrameWork::GameDef::MGS_BROADCAST_MESSAGE,
                                                 listener_);
    }
    // Gives null while the mode's home screen is not open, and ResumeEndlessRun uses that both to
    // wait for the screen and to see it gone. The pointer is borrowed, so ask again after frames
    // have run.
    InfiniteModeHomeLayer* InfiniteHome() const {
        return GameFrameWork::UIHelper::GameUIManager::Instance()
            ->GetUIView<InfiniteModeHomeLayer>()
            .get();
    }
    // Resumes a stored endless run of `board` from the mode's home screen.
    void ResumeEndlessRun(const std::string& board) {
        // An ASSERT leaves only this helper, not the test that called it. Callers therefore check
        // HasFatalFailure() right after the call before they touch the board.
        ASSERT_NE(lm, nullptr);
        lm->InfiniteLevelSwitch = true;
        // The run has to be in the store before the home screen opens, since that screen's
        // continue button is what resumes it. The text before "_infinite_" is the board in the
        // form LevelDataToString() writes, and the endless-run case cuts the stored text at the
        // same mark.
        Store()->SetStringForKey("InfiniteLevelConfig", board + "_infinite_0_0_7,7,7,7,7,7,7,7_0_0",
                                 true);
        OpenViewManager::OpenInfinitModeHomeLayer();
        ASSERT_TRUE(game.RunUntil([&] { return InfiniteHome() != nullptr; }, 10));
        game.Click(InfiniteHome()->_LayerCtrl->ContinueGameBt.Get());
        // A play screen is already there from start-up, so its presence alone proves nothing. The
        // wait also needs the mode on, the home and loading screens gone, and as many bottle views
        // as the current level has bottles. Otherwise a tap could land on the earlier level's
        // views or under the loading screen.
        ASSERT_TRUE(game.RunUntil(
            [&] {
                return lm->IsOpenInfiniteLevel() && InfiniteHome() == nullptr &&
                       !OpenViewManager::IsExist("LoadPercentageLayer") && game.Play() &&
                       game.Play()->BottleList.size() == lm->CurLevel->BottleList.size();
            },
            10))
            << "the endless run was not resumed";
    }

    // The texts the broadcast line has been asked to show.
    std::vector<std::string> messages;
    // The order of these members matters: game is built from the folder's path, and since members
    // end in reverse order, the game is gone before its folder is removed.
    testsupport::TempDir data;
    WholeGame game{data.Path()};
    LevelManager* lm = nullptr;

  private:
    // Kept as a member so that RemoveListener is given the very callback AddListener got. It
    // captures this, so the object must stay where it was built.
    GameFrameWork::MsgCallback<std::string> listener_{
        [this](std::string text) { messages.push_back(std::move(text)); }};
};

// A player who is offered the timed coin video: the daily challenge as a page
// (in its pop-up form the video is off), a video always ready, and remote
// control's switch as a player outside the coin-bought props gets it.
class TimedVideoPlay : public WholeGamePlay {
  public:
    // The base constructor has already brought the game to its first board, so these settings act
    // on a running game. They have to be in place before StartLevelSix() starts the level with the
    // widget.
    TimedVideoPlay() {
        DailyChallengeManager::IsPopWindowMode = false;
        // A case can take the video away later by answering the same call with 0, as the one about
        // the wait does.
        native::DesktopSdk::Current()->Answer("iCSRVG", std::int32_t{1});
        MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
    }
    // The flag is static and outlives the game, so it is put back for the tests that run after
    // this one.
    ~TimedVideoPlay() { DailyChallengeManager::IsPopWindowMode = true; }
    // Sets level 6 up, where the widget starts; its widget.
    VideoAwards* StartLevelSix() {
        // StartLevel can fail fatally without stopping this helper, hence the null check on the
        // play screen. The caller must check HasFatalFailure() before using the result.
        game.StartLevel(6);
        return game.Play() ? game.Play()->_LayerCtrl->VideoAwards->GetComponent<VideoAwards>()
                           : nullptr;
    }
};

// One pour (0 -> 1) from a board of only full and empty bottles.
constexpr const char* kOneMove = "0^0^0^1^0^1^1^1^0^0^0^0";
// Only full and empty bottles already.
constexpr const char* kSorted = "1^1^1^1^0^0^0^0^2^2^2^2";
// One pour fills a bottle; a full one left over can still move.
constexpr const char* kFillsOne = "0^0^0^1^0^1^1^1^2^2^2^2^0^0^0^0";
// kFillsOne once its full bottle has scored and emptied.
constexpr const char* kFilledOneEmptied = "0^0^0^0^0^0^0^0^2^2^2^2^0^0^0^0";

// The board's slots, top first, joined as the stored board writes them.
std::string Slots(const puzzle::Level& level) {
    // The separator is left out only while the text is empty, so it stands between slots and never
    // at the ends. A bottle of 0, 0, 1, 2 gives "0^0^1^2", and the next bottle goes on with "^"
    // and its first slot.
    std::string out;
    for (const auto& bottle : level.BottleList)
        for (int slot : bottle->GetContent()) out += (out.empty() ? "" : "^") + std::to_string(slot);
    return out;
}

// Each row gets a game of its own, resumes its board as an endless run, acts on it, and then
// checks the same things: the level serials have not moved, no level-end screen came, and the
// score, the board and the end of the run match the row.
TEST(WholeGamePlay, AnEndlessRunIsNeverWonByAPourOrAProp) {
    struct Case {
        const char* what;
        const char* board;
        std::function<void(WholeGame&)> act;
        int score;          // after the act's pours
        const char* after;  // the board then; none where a prop reshapes it
        bool ends;          // no move is left: the run ends and goes back to the mode's home
    };
    // Sets the count to three, more than the single use a row makes, so the press spends an owned
    // prop.
    auto own = [](puzzle::PropType type) { PropManager::GetInstance()->SetCount(type, 3, false); };
    auto tap = [](WholeGame& g) {
        // On kOneMove bottle 0 holds a single 1 and bottle 1 holds three with one slot free. The
        // pour fills bottle 1, which scores 110 and empties, so all three bottles are empty and
        // the run ends. On kFillsOne the full bottle of 2s is left over, so the same taps do not
        // end it.
        g.Tap(0);
        g.Tap(1);
    };
    auto hint = [own](WholeGame& g) {
        // The hint makes the pour itself, so no taps follow. Its rows expect the same score and
        // board as the rows with taps.
        own(puzzle::PropType::Hint);
        g.Press("HintBtn");
    };
    const Case cases[] = {
        {"resumed sorted", kSorted, [](WholeGame&) {}, 0, kSorted, false},
        {"tap fills the last bottle", kOneMove, tap, 110, "0^0^0^0^0^0^0^0^0^0^0^0", true},
        {"hint fills the last bottle", kOneMove, hint, 110, "0^0^0^0^0^0^0^0^0^0^0^0", true},
        {"faucet fills the last bottle", kOneMove,
         [own](WholeGame& g) {
             // The press only switches the faucet on. The two taps after it choose the bottle to
             // pour from and the one to pour into.
             own(puzzle::PropType::Faucet);
             g.Press("FaucetBtn");
             g.Tap(0);
             g.Tap(1);
         },
         110, "0^0^0^0^0^0^0^0^0^0^0^0", true},
        {"tap fills a bottle", kFillsOne, tap, 110, kFilledOneEmptied, false},
        {"hint fills a bottle", kFillsOne, hint, 110, kFilledOneEmptied, false},
        {"hint then undo", kFillsOne,
         [own](WholeGame& g) {
             // The undo has to take back the score along with the pour: the 110 from the filled
             // bottle returns to 0, and the bottle that emptied is back as it stood in kFillsOne.
             own(puzzle::PropType::Hint);
             own(puzzle::PropType::Undo);
             g.Press("HintBtn");
             // The undo is pressed only once the board takes input again, so that it meets a
             // finished pour and not one still running.
             g.RunUntil([&] { return g.Play()->CanClick(); }, 3);
             g.Press("UndoBtn");
         },
         0, kFillsOne, false},
        {"add", kSorted,
         [own](WholeGame& g) {
             own(puzzle::PropType::Add);
             g.Press("AddBtn");
         },
         0, nullptr, false},
        {"shuffle without a bottle to shuffle", kSorted,
         [own](WholeGame& g) {
             // Each bottle of kSorted is either empty or of one colour, so the press finds nothing
             // to mix and the board must stay the same.
             own(puzzle::PropType::Shuffle);
             g.Press("ShuffleBtn");
         },
         0, kSorted, false},
        {"shuffle", "1^2^3^1^0^0^0^0",
         [own](WholeGame& g) {
             // Here bottle 0 is mixed, and the tap after the press picks it as the one to shuffle.
             // The resulting order is not compared, only that the run goes on with no score.
             own(puzzle::PropType::Shuffle);
             g.Press("ShuffleBtn");
             g.Tap(0);
         },
         0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WholeGamePlay run;
        WholeGame& game = run.game;
        LevelManager* lm = run.lm;
        // Set before the board opens, so that the faucet row runs as a plain press and two taps
        // without the lesson.
        PropManager::GetInstance()->FaucetTutorialFinished = true;
        // Both serials are read before the run is resumed. They belong to the ordinary levels, and
        // an endless run must leave them as they were, in the store and in the manager.
        const int cur = Store()->GetIntForKey("CurLevelSerial", 0);
        const int max = Store()->GetIntForKey("MaxLevelSerial", 0);
        run.ResumeEndlessRun(c.board);
        if (::testing::Test::HasFatalFailure()) return;
        c.act(game);
        // The condition is never true, so the whole time passes. That lets the pour end and gives
        // a level-end screen the time to appear if one were wrongly asked for.
        game.RunUntil([] { return false; }, 1.5);
        EXPECT_EQ(Store()->GetIntForKey("CurLevelSerial", 0), cur);
        EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial", 0), max);
        EXPECT_EQ(lm->MaxLevelSerial, max);
        EXPECT_EQ(game.Settlement(), nullptr) << "the level-end screen was asked for";
        EXPECT_FALSE(game.Play()->CurLevelCompleted);
        EXPECT_TRUE(lm->IsOpenInfiniteLevel());
        EXPECT_EQ(lm->InfiniteLevelScore(), c.score);
        if (c.after) {
            EXPECT_EQ(Slots(*lm->CurLevel), c.after);
        }
        EXPECT_EQ(lm->IsInfiniteLevelFailed, c.ends);
        if (c.ends) {
            // The end is seen in two steps: the failed flag is already set above, then the mode's
            // home opens and the mode is switched off. Only after that is the stored run expected
            // to be empty.
            EXPECT_TRUE(game.RunUntil(
                [&] { return run.InfiniteHome() != nullptr && !lm->IsOpenInfiniteLevel(); }, 15))
                << "the lost run did not go back to the mode's home";
            EXPECT_EQ(Store()->GetStringForKey("InfiniteLevelConfig", ""), "")
                << "a lost run can be resumed";
        } else {
            // The run goes on: the board still takes a pour or a prop, and a relaunch
            // resumes it as it is.
            EXPECT_TRUE(game.Play()->CanClick());
            // Everything before the mark is the board. An empty stored text gives an empty piece
            // here, so a run that was not stored fails the comparison too.
            const std::string stored = Store()->GetStringForKey("InfiniteLevelConfig", "");
            EXPECT_EQ(stored.substr(0, stored.find("_infinite_")), lm->CurLevel->LevelDataToString());
        }
    }
}

// Plays one legal move on an ordinary level, undoes it, and looks at the slot where a resumable
// endless run would be kept.
TEST(WholeGamePlay, AnUndoOnALevelLeavesNoEndlessRunToResume) {
    WholeGamePlay run;
    WholeGame& game = run.game;
    LevelManager* lm = run.lm;
    ASSERT_NE(lm, nullptr);
    // The mode is made available but no endless run is open, so the switch alone must not be
    // enough for the undo to store a board as a run.
    lm->InfiniteLevelSwitch = true;
    game.PlayLevel(12);
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady() && game.Play()->CanClick(); }, 10));
    ASSERT_FALSE(lm->IsOpenInfiniteLevel());
    const std::string before = lm->CurLevel->LevelDataToString();
    // The level's own solver names the move, so the case does not depend on how the shipped level
    // 12 is laid out. IsEmpty means that it found none.
    const puzzle::PlayPath move = lm->GetResolvePlayPath(*lm->CurLevel);
    ASSERT_FALSE(move.IsEmpty);
    game.Tap(move.OutIndex);
    game.Tap(move.IntoIndex);
    ASSERT_TRUE(game.RunUntil([&] { return game.Play()->CanClick(); }, 5));
    PropManager::GetInstance()->SetCount(puzzle::PropType::Undo, 3, false);
    game.Press("UndoBtn");
    game.RunFor(0.5);
    // This check comes first because an undo that did nothing would also leave the store empty,
    // and the check after it would then prove nothing.
    EXPECT_EQ(lm->CurLevel->LevelDataToString(), before) << "the undo did not run";
    EXPECT_EQ(Store()->GetStringForKey("InfiniteLevelConfig", ""), "")
        << "the level's board was stored as an endless run";
}

// Makes the same pour twice, each in a fresh game, once by taps and once by the hint, and compares
// the names of the clips played.
TEST(WholeGamePlay, ATapAndAHintPourWithTheSameSoundOnAFirstInstallOfTheSecondSoundGroup) {
    std::string clips[2];
    for (const bool byHint : {false, true}) {
        SCOPED_TRACE(byHint ? "hint" : "tap");
        WholeGamePlay run;
        WholeGame& game = run.game;
        // A first install's start-up leaves the second-load flag set and the first-load one
        // cleared: a choice that read the former would take the second set here.
        const OverwriteManager* overwrite = OverwriteManager::GetInstance();
        // Checks the state the case rests on. If start-up left other flags, equal clips would no
        // longer show which flag the choice reads.
        ASSERT_TRUE(overwrite->IsSecondLoad && !overwrite->IsSwitchVersion &&
                    !GameFrameWork::GameDef::IsFirstLoad_Overwrite);
        MySdkTool::GetInstance()->OverwriteInstallFirebaseGroup = 40;
        run.ResumeEndlessRun(kFillsOne);
        if (::testing::Test::HasFatalFailure()) return;
        // The recording exists only on the null audio backend, so the case needs the tests to run
        // on that one.
        auto& audio = *engine::audio::Audio::Get().Null();
        // Drops what start-up and the opening of the board have played, so that only sounds from
        // the move are counted.
        audio.ClearRecord();
        if (byHint) {
            PropManager::GetInstance()->SetCount(puzzle::PropType::Hint, 3, false);
            game.Press("HintBtn");
        } else {
            const puzzle::PlayPath move = run.lm->GetResolvePlayPath(*run.lm->CurLevel);
            ASSERT_FALSE(move.IsEmpty);
            game.Tap(move.OutIndex);
            game.Tap(move.IntoIndex);
        }
        game.RunFor(1);
        std::vector<std::string> pours;
        for (const auto& played : audio.Played())
            if (played.clip.find("pour_water") != std::string::npos) pours.push_back(played.clip);
        // Exactly one is required: none would leave nothing to compare, and two would mean that
        // the move sounded twice.
        ASSERT_EQ(pours.size(), 1u);
        // The flag serves as the index, false to 0 for the tap and true to 1 for the hint. The
        // comparison waits until both passes have filled their place.
        clips[byHint] = pours.front();
    }
    EXPECT_EQ(clips[1], clips[0]);
    // The switch to the second set is not done on a first install.
    EXPECT_EQ(clips[0].find("_speed2"), std::string::npos) << clips[0];
}

// Play time can be sent and stored at several moments, so the case passes through two level ends
// and a pause, then compares the stored total with the events and with the clock.
TEST(WholeGamePlay, PlayTimeStoredAfterTwoLevelEndsAndAPauseIsTheSecondsPlayed) {
    WholeGamePlay run;
    WholeGame& game = run.game;
    ASSERT_NE(run.lm, nullptr);
    for (int level = 1; level <= 2; ++level) {
        game.WinByTaps(level);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 10));
        game.PressNextLevel();
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 10));
    }
    game.RunUntil([] { return false; }, 3);
    // The pause comes after some play on the third board, so there are seconds not yet covered by
    // a level end. The step after it lets the game handle the pause before anything is read.
    game.rt->Rt().SendPause(true);
    game.rt->Step(1.0 / 30);
    const double played = engine::Time::RealtimeSinceStartup();
    const long long stored = Store()->GetLongForKey("PlayTime_l", 0);
    long long uploaded = 0;
    // Each event carries only its own share, so the shares are added up. Events of 20, 15 and 5
    // seconds would need a stored total of 40.
    for (const auto& e : gametest::TgaEvents(run.data.Path(), "gga_user_time"))
        uploaded += e["properties"]["usertime"].get<long long>();
    EXPECT_EQ(stored, uploaded) << "the seconds sent and the seconds stored differ";
    // The counter ticks once a real second from start-up.
    EXPECT_NEAR(static_cast<double>(stored), played, 1.0);
}

// Both passes start from an offered widget and tap it with no video ready. They differ only in
// whether one turns up during the wait, which decides if the notice may be shown.
TEST(WholeGamePlay, TheTimedVideoSaysNoVideoOnlyWhenTheWaitEndsWithoutOne) {
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found ? "a video comes while loading" : "none comes");
        TimedVideoPlay run;
        WholeGame& game = run.game;
        auto sdk = native::DesktopSdk::Current();
        VideoAwards* awards = run.StartLevelSix();
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(game.RunUntil([&] { return awards->State == 1; }, 30)) << "never offered";
        // The video is taken away only after the widget has been offered and before the tap, so
        // the tap has to go into the waiting state, 3.
        sdk->Answer("iCSRVG", std::int32_t{0});
        game.Click(awards->Owner());
        ASSERT_EQ(awards->State, 3) << "the tap without a video waits for one";
        if (found) sdk->Answer("iCSRVG", std::int32_t{1});
        ASSERT_TRUE(game.RunUntil([&] { return awards->State != 3; }, 20));
        // Taken from the text table by key, so the comparison holds in whatever language the game
        // is running.
        const std::string noVideo = LocalizationManager::GetInstance()->GetText("b26");
        const auto said = std::count(run.messages.begin(), run.messages.end(), noVideo);
        EXPECT_EQ(said, found ? 0 : 1) << "said as the found video starts";
        // The found video plays and the widget slides away until the next offer.
        game.RunUntil([] { return false; }, 1);
        // A found video leaves the widget in state 2. Without one it returns to 1, the state in
        // which it can be tapped again.
        EXPECT_EQ(awards->State, found ? 2 : 1);
    }
}

TEST(WholeGamePlay, TheTimeCheckPromptsTheTimedVideoWhileTheWidgetWaitsForATap) {
    TimedVideoPlay run;
    WholeGame& game = run.game;
    VideoAwards* awards = run.StartLevelSix();
    if (::testing::Test::HasFatalFailure()) return;
    auto prompts = [&] {
        // The same event can come with other locations, so only those marked "time" count.
        int n = 0;
        for (const auto& e : gametest::TgaEvents(run.data.Path(), "gga_video_should_1"))
            n += e["properties"]["location"] == "time" ? 1 : 0;
        return n;
    };
    GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_TIME_CHECK");
    EXPECT_EQ(prompts(), 0) << "prompted before the widget was out";
    // The widget comes out by itself after its first delay.
    ASSERT_TRUE(game.RunUntil([&] { return awards->State == 1; }, 30));
    // Coming out may itself have sent a prompt, so the count is read again here and the broadcast
    // is expected to add just one to it.
    const int shown = prompts();
    GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_TIME_CHECK");
    EXPECT_EQ(prompts(), shown + 1);
}

// Any missing link, be it the bar, its text node or the text component, gives the same marker
// string. A failed comparison then prints "<no bar>" and the test does not crash.
std::string BarText(GameLayer* play) {
    engine::SceneObject* bar = play->_LayerCtrl->CoinBoard.Get();
    engine::SceneObject* need =
        bar ? GameFrameWork::SceneObjectHelper::FindTheChildNode(bar, "Text_CountNeed") : nullptr;
    auto* text = need ? need->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text : "<no bar>";
}

TEST(WholeGamePlay, TheTimedVideosFortyCoinsFlyOntoTheCoinBar) {
    TimedVideoPlay run;
    WholeGame& game = run.game;
    VideoAwards* awards = run.StartLevelSix();
    if (::testing::Test::HasFatalFailure()) return;
    const int before = CoinManager::GetInstance()->CoinCount();
    // Shows that the bar agrees with the balance at the start, so a later match must come from the
    // reward. From 100 coins the bar has to go to 140.
    ASSERT_EQ(BarText(game.Play()), std::to_string(before));
    ASSERT_TRUE(game.RunUntil([&] { return awards->State == 1; }, 30)) << "never offered";
    game.Click(awards->Owner());
    // The balance and the bar are waited for separately, because the coins are granted first and
    // the bar follows as they fly onto it.
    ASSERT_TRUE(
        game.RunUntil([&] { return CoinManager::GetInstance()->CoinCount() == before + 40; }, 60))
        << "the watched video granted no coins";
    const std::string after = std::to_string(before + 40);
    EXPECT_TRUE(game.RunUntil([&] { return BarText(game.Play()) == after; }, 10))
        << "the bar shows " << BarText(game.Play());
}

// Null while the layer is not open, and looked up anew on each call, so callers test it before
// reading its members.
BroadcastLayer* Broadcast() {
    return GameFrameWork::UIHelper::GameUIManager::Instance()->GetUIView<BroadcastLayer>().get();
}

TEST(WholeGamePlay, OnLevelSevenTheMaskedAddButtonsTapAddsTheBottle) {
    WholeGamePlay run;
    WholeGame& game = run.game;
    game.StartLevel(7);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(game.RunUntil([] { return Broadcast() && Broadcast()->BtnClone; }, 2))
        << "the first add was not forced";
    // Counted before the click, since the masked button's tap has to press the real add button
    // beneath the mask and give exactly one more bottle.
    const size_t bottles = run.lm->CurLevel->BottleList.size();
    game.Click(Broadcast()->BtnClone.Get());
    game.RunUntil([] { return false; }, 1);
    EXPECT_FALSE(Broadcast()->BtnClone) << "the mask stayed";
    EXPECT_EQ(run.lm->CurLevel->BottleList.size(), bottles + 1) << "the tap added no bottle";
}

TEST(WholeGamePlay, OnLevelNineTheFaucetLessonShowsTheOneBottleItTakes) {
    // With faucets the lesson starts at the masked faucet button; without, on the board.
    for (const int faucets : {2, 0}) {
        SCOPED_TRACE(faucets);
        WholeGamePlay run;
        WholeGame& game = run.game;
        // The count is set before the level starts, because it decides which of its two beginnings
        // the lesson takes.
        PropManager::GetInstance()->SetCount(puzzle::PropType::Faucet, faucets, false);
        game.StartLevel(9);
        if (::testing::Test::HasFatalFailure()) return;
        game.RunUntil([] { return false; }, 1);
        if (faucets > 0) {
            ASSERT_TRUE(Broadcast()->BtnClone) << "the first faucet use was not forced";
            game.Click(Broadcast()->BtnClone.Get());
            EXPECT_TRUE(game.Play()->FaucetState) << "the masked tap did not press the faucet";
        }
        engine::SceneObject* finger = Broadcast()->_LayerCtrl->Finger.Get();
        const int count = static_cast<int>(game.Play()->BottleList.size());
        ASSERT_GE(count, 3);
        // The lesson takes the third bottle from the end and pours into the one after it. With
        // seven bottles that is index 4 into index 5, and the check for at least three keeps the
        // index from going below zero.
        engine::SceneObject* lesson = game.Play()->BottleList[static_cast<size_t>(count - 3)].Get();
        ASSERT_TRUE(finger->ActiveSelf()) << "nothing shows the bottle the lesson takes";
        const engine::Vector2 at = engine::ui::LocalPosition(*lesson);
        const engine::Vector2 shown = engine::ui::LocalPosition(*finger);
        // The finger stands beside the bottle, not on it: for a bottle at (100, 50) it is expected
        // at (170, -50), within half a unit.
        EXPECT_NEAR(shown.x, at.x + 70, 0.5);
        EXPECT_NEAR(shown.y, at.y - 100, 0.5);
        // The lesson's two taps pour and end it.
        game.Tap(count - 3);
        game.Tap(count - 2);
        game.RunUntil([] { return false; }, 2);
        EXPECT_TRUE(PropManager::GetInstance()->FaucetTutorialFinished);
        EXPECT_FALSE(finger->ActiveSelf());
        // A player with faucets pays one for the lesson, 2 to 1. A player with none gets it free,
        // and the count stays at 0 without turning negative.
        EXPECT_EQ(PropManager::GetInstance()->GetCount(puzzle::PropType::Faucet),
                  std::max(faucets - 1, 0));
    }
}

TEST(WholeGamePlay, TheSdksNotRespondingAnswerOpensAndClosesTheNoticeFromPlay) {
    WholeGamePlay run;
    WholeGame& game = run.game;
    auto sdk = native::DesktopSdk::Current();
    // The order matters: the first pass opens the notice, and the second needs it open to show
    // that the answer 0 closes it.
    for (const int need : {1, 0}) {
        SCOPED_TRACE(need);
        // The answer is set before the broadcast, as the broadcast is what makes the game ask.
        sdk->Answer("sdShArDg", std::int32_t{need});
        GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_ANR_CHECKANRBOARD);
        EXPECT_TRUE(game.RunUntil(
            [&] { return OpenViewManager::IsExist("AnrBoardLayer") == (need == 1); }, 2));
    }
}

TEST(WholeGamePlay, ALanguagePickedOnItsScreenAlsoSwitchesTheLeaderboardTexts) {
    WholeGamePlay run;
    WholeGame& game = run.game;
    OpenViewManager::OpenSetLanaguageLayer();
    auto screen = [] {
        return GameFrameWork::UIHelper::GameUIManager::Instance()->GetUIView<SetLanguageLayer>();
    };
    // The picks below reach position 3, so the list must hold at least four buttons before the
    // first click.
    ASSERT_TRUE(game.RunUntil([&] { return screen() && screen()->list.LanguageBt.size() > 3; }, 5));
    // The leaderboard's language is static. A destructor puts it back even when an assertion
    // leaves the test early.
    struct Back {
        ~Back() {
            MyLeaderboard::LanguageControl::SetLanguageType(MyLeaderboard::LanguageType::EN);
        }
    } back;
    // English comes last so that picking it is a real change from French, not a match with the
    // starting language.
    const std::pair<int, MyLeaderboard::LanguageType> picks[] = {
        {1, MyLeaderboard::LanguageType::DE},
        {3, MyLeaderboard::LanguageType::FR},
        {0, MyLeaderboard::LanguageType::EN}};
    for (const auto& [position, language] : picks) {
        game.Click(screen()->list.LanguageBt[static_cast<size_t>(position)].Get());
        EXPECT_EQ(LocalizationManager::GetInstance()->CurLanguage, position);
        EXPECT_EQ(MyLeaderboard::LanguageControl::GetLanguageType(), language) << position;
    }
}

TEST(WholeGamePlay, ThePausesHomeButtonPutsAFestivalOrArenaLevelAwayAndStopsTheRestartCountdown) {
    enum class Mode { Normal, Festival, Arena };
    for (const Mode mode : {Mode::Normal, Mode::Festival, Mode::Arena}) {
        SCOPED_TRACE(static_cast<int>(mode));
        WholeGamePlay run;
        WholeGame& game = run.game;
        auto* festival = CyclicalFestivalManager::GetInstance();
        auto* board = CyclicalUIDataManager::GetInstance();
        auto* arena = ArenaManager::GetInstance();
        // Any value but 0 would do: it shows whether the data was cleared, which is expected for a
        // festival level alone.
        board->ClearLevelIndex = 4;
        festival->IsOpenCyclicalLevel = mode == Mode::Festival;
        arena->IsOpenArenaLevel = mode == Mode::Arena;
        // The countdown is started by hand, so that finding it stopped at the end shows the home
        // button's work.
        CloudCtrlManager::GetInstance()->ResumeCdTimer();
        game.Press("PauseBtn");
        auto pause = [] {
            return GameFrameWork::UIHelper::GameUIManager::Instance()->GetUIView<PauseLayer>();
        };
        ASSERT_TRUE(game.RunUntil([&] { return pause() != nullptr; }, 5));
        game.Click(pause()->_LayerCtrl->GotoHomeBt.Get());
        // The pause screen is looked up again for this click, so it must still be open right after
        // the first one.
        game.Click(pause()->_LayerCtrl->GotoHomeBt.Get());  // a second tap changes nothing
        ASSERT_TRUE(game.RunUntil(
            [&] { return game.Home() && !game.Play() && !OpenViewManager::IsExist("PauseLayer"); },
            10))
            << "the home button did not lead home";
        EXPECT_FALSE(CloudCtrlManager::GetInstance()->IsRunCdTimer);
        EXPECT_FALSE(festival->IsOpenCyclicalLevel);
        EXPECT_FALSE(arena->IsOpenArenaLevel);
        // The festival's screen data goes with its level, and only then.
        EXPECT_EQ(board->ClearLevelIndex, mode == Mode::Festival ? 0 : 4);
    }
}

// The way home drops the level (it reads as none at once), yet the play screen
// stays while the loading screen fades in over it, and its bottle views go on
// reading their bottles: on every frame until it closes they hold the left
// level's bottles, which still live, and draw their colours.
TEST(WholeGamePlay, LeavingForHomeKeepsTheBottlesTheFadingPlayScreenDraws) {
    WholeGamePlay run;
    WholeGame& game = run.game;
    game.StartLevel(5);
    if (::testing::Test::HasFatalFailure()) return;
    // A plain pointer, so the test does not itself keep the level alive and hide an early end.
    puzzle::Level* left = run.lm->CurLevel.get();
    // A child level hears of its parent's end (its Parent turns null): it tells
    // whether the left level lives without reading it.
    puzzle::Level witness(0, 0, nullptr, left, false, false);
    ColorManager* colours = ColorManager::GetInstance();
    struct Shown {
        puzzle::BottleCtrl* view;
        const puzzle::Bottle* bottle;
        std::vector<int> content;
    };
    // The content is copied by value, so later frames are compared with what was on show before
    // leaving, not with the bottle itself.
    std::vector<Shown> shown;
    for (const auto& handle : game.Play()->BottleList) {
        auto* view = handle->GetComponent<puzzle::BottleCtrl>();
        ASSERT_TRUE(view && view->Bottle);
        shown.push_back({view, view->Bottle, view->Bottle->Content});
    }
    ASSERT_EQ(shown.size(), left->BottleList.size());

    game.Press("PauseBtn");
    auto pause = [] {
        return GameFrameWork::UIHelper::GameUIManager::Instance()->GetUIView<PauseLayer>();
    };
    ASSERT_TRUE(game.RunUntil([&] { return pause() != nullptr; }, 5));
    game.Click(pause()->_LayerCtrl->GotoHomeBt.Get());
    EXPECT_EQ(run.lm->CurLevel, nullptr) << "the level is left at once";
    int frames = 0;
    // The bound ends the loop if the play screen never closes. The null check after the loop then
    // reports it.
    for (; game.Play() && frames < 300; ++frames) {
        SCOPED_TRACE("frame " + std::to_string(frames));
        // Checked before anything reads a bottle, and fatal, because the lines below follow
        // pointers into the left level.
        ASSERT_EQ(witness.Parent, left) << "the left level has gone while its views show it";
        for (size_t i = 0; i < shown.size(); ++i) {
            const Shown& s = shown[i];
            // The addresses are compared first, so the content is read only through the bottle
            // recorded at the start. The size check below likewise comes before the slots are
            // indexed.
            ASSERT_EQ(s.view->Bottle, s.bottle) << "bottle " << i;
            EXPECT_EQ(s.view->Bottle->Content, s.content) << "bottle " << i;
            ASSERT_EQ(s.view->ImageChildren.size(), s.content.size()) << "bottle " << i;
            for (size_t j = 0; j < s.content.size(); ++j) {
                const engine::ui::Image* slot = s.view->ImageChildren[j].Get();
                ASSERT_NE(slot, nullptr);
                const engine::Color want = colours->GetWaterColorByIndex(s.content[j]);
                EXPECT_EQ(slot->color, want) << "bottle " << i << " slot " << j;
            }
        }
        game.RunFor(1.0 / 30);
    }
    // Without this a play screen that closed at once would pass, since the loop would have checked
    // nothing.
    EXPECT_GT(frames, 1) << "the play screen did not stay to fade out";
    EXPECT_EQ(game.Play(), nullptr);
}

TEST(WholeGamePlay, TheLoginPlanComesWhenTheRemoteSwitchTurnsOnAfterTheTable) {
    WholeGamePlay run;
    WholeGame& game = run.game;
    auto* notices = NotificationManager::GetInstance();
    ASSERT_TRUE(game.RunUntil([&] { return notices->isInitDone; }, 5)) << "no table";
    // A run whose remote answer said off until now: no plan was made.
    notices->isLoginInitDone = false;
    notices->NotifiList.clear();
    // Switching off must not make a plan. It also puts the switch in a known position, so the next
    // call is a real turn to on.
    CloudCtrlManager::GetInstance()->SetLocalNotice(false);
    EXPECT_FALSE(notices->isLoginInitDone);
    CloudCtrlManager::GetInstance()->SetLocalNotice(true);
    EXPECT_TRUE(notices->isLoginInitDone);
    EXPECT_FALSE(notices->NotifiList.empty()) << "the login plan scheduled nothing";
}

TEST(WholeGamePlay, TheArenaTitleShowsTheRoundAndItsIconsForTheBackground) {
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "default background" : "another background");
        WholeGamePlay run;
        WholeGame& game = run.game;
        // A reference to the manager's own list, so the edits below change the player's saved
        // choice and not a copy.
        auto& skins = PlayerSavedSetManager::Instance()->DefaultBgSkinState;
        ASSERT_GE(skins.size(), 3u);
        // The mark "3" is first taken from whichever background has it, so that after the next
        // line just one entry carries it: index 0 for the default, index 2 for the other.
        for (auto& state : skins) state = state == "3" ? "1" : state;
        skins[plain ? 0 : 2] = "3";
        auto* arena = ArenaManager::GetInstance();
        arena->Player = std::make_unique<PlayerInfo>();
        arena->Player->LevelSerial = 7;
        // The flag and the player's serial are set before the level starts, because the title is
        // filled as the level opens.
        arena->IsOpenArenaLevel = true;
        game.StartLevel(12);
        if (::testing::Test::HasFatalFailure()) return;
        engine::SceneObject* title = game.Play()->_LayerCtrl->ArenaLevel.Get();
        ASSERT_TRUE(title && title->ActiveSelf() && title->ChildCount() == 2);
        engine::SceneObject* serial = title->Child(1);
        // The title has to show the arena player's serial, 7, and not the level being played,
        // which is 12.
        EXPECT_EQ(serial->GetComponent<engine::ui::Text>()->text, "7");
        const std::string suffix = plain ? "" : "_White";
        EXPECT_EQ(title->Child(0)->GetComponent<engine::ui::Image>()->sprite, "icon1" + suffix);
        for (size_t i = 0; i < serial->ChildCount(); ++i)
            EXPECT_EQ(serial->Child(i)->GetComponent<engine::ui::Image>()->sprite,
                      "icon2" + suffix);
        // The red part is enough to tell the two text colours apart: 0 on the default background,
        // 1 on the other.
        EXPECT_FLOAT_EQ(serial->GetComponent<engine::ui::Text>()->color.r, plain ? 0.0f : 1.0f);
        arena->IsOpenArenaLevel = false;
    }
}

TEST(WholeGamePlay, ThePaletteChangeRecoloursTheComingDroplets) {
    WholeGamePlay run;
    run.ResumeEndlessRun(kOneMove);
    if (::testing::Test::HasFatalFailure()) return;
    engine::SceneObject* row = run.game.Play()->_LayerCtrl->WaterDroplets.Get();
    ASSERT_TRUE(row && row->ChildCount() > 0);
    auto* drop = row->Child(0)->GetComponent<engine::ui::Image>();
    ASSERT_NE(drop, nullptr);
    // The droplet is painted black first, so that the expected colour can only come from the
    // refresh.
    drop->color = {0, 0, 0, 1};
    GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_REFRESHCOLOR");
    // ResumeEndlessRun() stores a row of 7s with the run, so the first coming droplet is expected
    // in colour 7. Alpha is left out of the comparison.
    const engine::Color want = ColorManager::GetInstance()->GetWaterColorByIndex(7);
    EXPECT_FLOAT_EQ(drop->color.r, want.r);
    EXPECT_FLOAT_EQ(drop->color.g, want.g);
    EXPECT_FLOAT_EQ(drop->color.b, want.b);
}

// Keeps the order in which the events were sent, so the cases can compare the whole history at
// once.
std::vector<std::string> StartPlaces(const std::string& data) {
    std::vector<std::string> places;
    for (const auto& e : gametest::TgaEvents(data, "gga_daygame_start_newLvL"))
        places.push_back(e["properties"]["location"].get<std::string>());
    return places;
}

TEST(WholeGamePlay, TheLevelStartEventSaysWhereTheLevelWasStartedFrom) {
    // The folder is declared outside the block and outlives both games. The second game finds what
    // the first one stored, as a relaunch does.
    testsupport::TempDir data;
    {
        WholeGame game(data.Path());
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
        game.WinByTaps(1);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 10));
        game.PressNextLevel();
        ASSERT_TRUE(game.RunUntil(
            [&] { return game.BoardReady() && LevelManager::Instance()->CurLevelSerial == 2; },
            10));
        game.StartLevel(3);
        if (::testing::Test::HasFatalFailure()) return;
        // The first board of a fresh install counts as "game", the next-level button as "end", and
        // a level started from the play screen as "game" again.
        EXPECT_EQ(StartPlaces(data.Path()), (std::vector<std::string>{"game", "end", "game"}));
    }
    WholeGame game(data.Path());
    // With progress stored, this start-up leads to the home screen and not straight to a board as
    // on the fresh folder.
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeSettled(); }, 60));
    game.Click(game.Home()->_LayerCtrl->StartGameBt.Get());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 30));
    game.StartLevel(4);
    if (::testing::Test::HasFatalFailure()) return;
    // The events of both launches are in the same folder, so the list goes on from the first three
    // entries, with "home" for the start button and "game" for the level started after it.
    EXPECT_EQ(StartPlaces(data.Path()),
              (std::vector<std::string>{"game", "end", "game", "home", "game"}));
}

}  // namespace
