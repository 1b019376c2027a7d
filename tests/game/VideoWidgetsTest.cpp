// The play screen's video widgets under the hand-driven clock: the timed coin
// video's states and taps, the restart coins' offer and its single grant, and
// the daily shortcut.

#include "GameLayerTestSupport.h"
#include "economy/CoinManager.h"
#include "engine/anim/Skeleton.h"
#include "framework/GameDef.h"
#include "play/FreeGoldCoins.h"
#include "play/VideoAwards.h"
#include "play/VideoBubble.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/screens/PauseLayer.h"
#include "shell/AnimeManager.h"

using namespace playtest;

namespace {

// Opens the play screen at a chosen level, moves a simulated clock on by set amounts, and reads
// the widgets' public state, count-downs and positions. The fixture prepares levels, coins and
// daily-challenge settings before a screen exists. Its accessors go through the open screen's
// controller, so a test calls Open before it uses them. Reward groups and daily flags live in
// singletons or statics that the screen reads while it sets itself up, so tests set them before
// Open or before running InitGameLayer again. Where a wait would be long, a test writes a widget's
// state and count-down directly and then calls its handler.
class VideoWidgetsTest : public GameLayerTest {
  protected:
    VideoWidgetsTest() {
        // Level 8 is the last board here and also the daily unlock level set below. The bubble
        // tests replace this list with 31 boards, since they play level 30.
        Levels(std::vector<std::string>(8, kTwoColours));
        // The expected intervals depend on this balance: with 500 coins the timed video stays away
        // for 10 s and the bubble for 120 s.
        CoinManager::GetInstance()->SetCoinCount(500);
        // The daily challenge in its page mode: the pop-up mode keeps the timed video off.
        DailyChallengeManager::IsPopWindowMode = false;
        // The daily shortcut opens within these tests' eight levels.
        DailyChallengeManager::GetInstance()->UnlockLevel = 8;
        // Past the start-up step that clears the previous version's test
        // groups, so that the groups these tests set stay.
        Seconds(1.1);
    }
    // The flag is static and outlives the fixture, so it goes back to true here, also for a test
    // that changed it along the way.
    ~VideoWidgetsTest() override { DailyChallengeManager::IsPopWindowMode = true; }
    VideoAwards* Awards() { return Ctrl()->VideoAwards->GetComponent<VideoAwards>(); }
    FreeGoldCoins* Offer() { return Ctrl()->FreeGoldCoins->GetComponent<FreeGoldCoins>(); }
    // Runs in steps of 0.02 s, so one second is fifty frames. Waits in the tests go slightly past
    // a limit, such as 0.55 or 4.1, so that they don't land on the exact frame of a change.
    void Seconds(double s) { rt.RunFor(s, 1.0 / 50.0); }
};

}  // namespace

TEST(CountDownText, MinutesAndSecondsArePaddedToTwoDigits) {
    // 59.9 s must read 00:59: the fraction is cut off, not rounded up to a full minute. 615 s is
    // 10 * 60 + 15 and covers two-digit minutes.
    const std::pair<float, const char*> cases[] = {
        {0, "00:00"}, {9, "00:09"}, {10, "00:10"}, {59.9f, "00:59"}, {60, "01:00"}, {615, "10:15"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(play::CountDownText(seconds), text) << seconds;
}

TEST_F(VideoWidgetsTest, TheTimedVideoWaitsShowsForFortySecondsAndComesBackAfterTheInterval) {
    AtLevel(6);
    ASSERT_NE(Open(), nullptr);
    VideoAwards* awards = Awards();
    ASSERT_TRUE(awards->Owner()->ActiveInHierarchy()) << "switched on from level 6";
    EXPECT_EQ(awards->State, 0);
    // Set before the first delay ends, so that its end is seen as the hidden waiting state 4 and
    // not directly as the shown state 1.
    neighbours->videoReady = false;
    struct Step {
        double after;  // seconds since the last step
        int state;
    } steps[] = {
        {14.5, 0},  // the first delay runs
        {1.0, 4},   // over: ready, but no video yet
        {5.0, 4},   // waits hidden while none is ready
    };
    // The waits add up: state 0 at 14.5 s, state 4 at 15.5 s and still 4 at 20.5 s, which puts the
    // end of the first delay between the first two.
    for (const Step& s : steps) {
        Seconds(s.after);
        EXPECT_EQ(awards->State, s.state) << "after " << s.after;
    }
    neighbours->videoReady = true;
    Seconds(1.0);
    EXPECT_EQ(awards->State, 1) << "shown once a video is ready";
    Seconds(0.6);
    EXPECT_NEAR(awards->Owner()->Transform().anchoredPosition.x, awards->OutPos.x, 0.5);
    EXPECT_NEAR(awards->OutPos.x - awards->BasePos.x, 255, 0.5)
        << "100 + 100 + 55 on a 1080 screen";
    // With the 0.6 s above, this is 39.6 s after state 1 was first checked. The next second makes
    // it 40.6 s, so the two checks lie on either side of the 40 s limit.
    Seconds(39.0);
    EXPECT_EQ(awards->State, 1) << "still out before 40 s";
    Seconds(1.0);
    EXPECT_EQ(awards->State, 2) << "40 s out, then away";
    // The widget left at some moment within the last second, so up to one second of the new
    // interval may already be gone.
    EXPECT_GE(awards->CountDown, 9) << "the interval for 500 coins is 10 s";
    EXPECT_LE(awards->CountDown, 10) << "the interval for 500 coins is 10 s";
    // 7 s is still inside the 10 s interval. The further 5 s make at least 12 s, which is past it.
    Seconds(7.0);
    EXPECT_EQ(awards->State, 2);
    Seconds(5.0);
    EXPECT_EQ(awards->State, 1) << "back after the interval";
}

TEST_F(VideoWidgetsTest, ATapCountsOnlyWhileShownAndLoadingSurvivesAPause) {
    AtLevel(6);
    ASSERT_NE(Open(), nullptr);
    VideoAwards* awards = Awards();
    struct Case {
        // State and count-down are written directly, which avoids playing through the delays.
        // Being shown is not enough: state 1 with a count-down of 0 refuses the tap. The accepted
        // case stands last because it sets the widget moving.
        int state;
        float countDown;
        bool plays;
    } cases[] = {{0, 10, false}, {2, 10, false}, {3, 10, false},
                 {4, 10, false}, {1, 0, false},  {1, 12, true}};
    for (const Case& c : cases) {
        awards->State = c.state;
        awards->CountDown = c.countDown;
        // The call counter runs on through the loop, so the difference shows what this tap alone
        // caused.
        const int before = neighbours->Count("ShowRewardVideo");
        awards->ShowRewardVideo();
        EXPECT_EQ(neighbours->Count("ShowRewardVideo") - before, c.plays ? 1 : 0)
            << "state " << c.state << " with " << c.countDown << " s";
    }
    Seconds(1);  // the accepted tap's slide away ends
    // No video ready at the tap: it waits in state 3, and a pause keeps that.
    neighbours->videoReady = false;
    awards->State = 1;
    awards->CountDown = 20;
    awards->ShowRewardVideo();
    EXPECT_EQ(awards->State, 3);
    Seconds(4.1);
    // Either 10 or 11 is accepted, as it depends on where the second's tick falls. The exact
    // reading is kept for the comparison after the pause.
    const int left = awards->LoadingTime;
    EXPECT_GE(left, 10) << "one second off per second";
    EXPECT_LE(left, 11) << "one second off per second";
    OpenViewManager::OpenPauseLayer();
    // State -1 is the paused state. The state held before it has to be remembered, since the
    // message below must bring back 3.
    RunUntil([&] { return awards->State == -1; }, 600);
    EXPECT_EQ(View()->GameSate, 0);
    // If loading ran on during the pause, these 3 s would bring the reading down to about 7 or 8.
    Seconds(3);
    // The message with value 5 resumes the widget without closing the pause screen.
    GameFrameWork::Messenger::Broadcast<int>(GameFrameWork::GameDef::MSG_GAMELAYER_VIDEOAWARDS, 5);
    EXPECT_EQ(awards->State, 3);
    EXPECT_EQ(awards->LoadingTime, left) << "no loading time passes while paused";
}

TEST_F(VideoWidgetsTest, WithTheDailyPopUpTheTimedVideoNeverStarts) {
    DailyChallengeManager::IsPopWindowMode = true;
    AtLevel(6);
    ASSERT_NE(Open(), nullptr);
    // About twice the first delay of some 15 s, so a running routine would have left state 0 by
    // now.
    Seconds(30);
    EXPECT_EQ(Awards()->State, 0) << "no routine: the first delay never runs down";
}

TEST_F(VideoWidgetsTest, RestartCoinsOfferOnceAndATapGrantsOnce) {
    AtLevel(3);
    ASSERT_NE(Open(), nullptr);
    FreeGoldCoins* offer = Offer();
    // The second argument is the number of coins and the third the seconds on offer. With 0 coins
    // the request to show is ignored.
    View()->ChangeFreeGoldCoinsState(1, 0, 20, nullptr);
    EXPECT_FALSE(offer->Showed) << "no coins, no offer";
    View()->ChangeFreeGoldCoinsState(1, 60, 20, nullptr);
    ASSERT_TRUE(offer->Showed);
    View()->ChangeFreeGoldCoinsState(1, 90, 30, nullptr);
    EXPECT_EQ(offer->Coins, 60) << "an offer already out is kept";
    EXPECT_FALSE(offer->CanClick) << "not before it has arrived";
    Seconds(0.55);
    EXPECT_TRUE(offer->CanClick);
    EXPECT_EQ(offer->CountDown, 19) << "an offer of t seconds shows t - 1 at once";
    View()->ChangeFreeGoldCoinsState(0, 0, 0, nullptr);
    EXPECT_TRUE(offer->Showed) << "the screen's reset keeps the offer";
    const int coins = CoinManager::GetInstance()->CoinCount();
    // Both taps come in the same frame with no clock step between them, so the first must block
    // the second at once and can't rely on the hiding slide. The balance rises by 60, not 120.
    offer->OnClick();
    offer->OnClick();
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 60) << "granted once";
    EXPECT_EQ(GameFrameWork::GameDef::FreeCoinsNum, 60);
    Seconds(0.6);
    EXPECT_FALSE(offer->Showed);
}

TEST_F(VideoWidgetsTest, RestartCoinsRunOutAndHide) {
    AtLevel(3);
    ASSERT_NE(Open(), nullptr);
    FreeGoldCoins* offer = Offer();
    View()->ChangeFreeGoldCoinsState(1, 50, 3, nullptr);
    // A 3 s offer shows 2 on arrival, which takes about 0.55 s, and two more seconds bring it to
    // 0. Taps are refused from that moment, while Showed turns false only after the slide away.
    Seconds(0.55 + 2.1);
    EXPECT_EQ(offer->CountDown, 0);
    EXPECT_FALSE(offer->CanClick);
    Seconds(0.6);
    EXPECT_FALSE(offer->Showed);
}

TEST_F(VideoWidgetsTest, TheDailyShortcutShowsFromTheUnlockLevelOutsideDailyLevels) {
    // The first row meets all three conditions. The other rows change one of them each: the icon
    // switch, the open daily level, or level 7 just below the unlock level of 8.
    struct Case {
        bool icon;
        int level;
        bool dailyOpen;
        bool shown;
    } cases[] = {{true, 8, false, true}, {false, 8, false, false}, {true, 8, true, false},
                 {true, 7, false, false}};
    for (const Case& c : cases) {
        MonetizeManager::GetInstance()->IsShowDailyIcon = c.icon;
        DailyChallengeManager::GetInstance()->IsOpenDaliyLevel = c.dailyOpen;
        AtLevel(c.level);
        // The screen is opened once. Later rows run InitGameLayer on the same screen, which
        // applies the changed flags.
        if (!View()) Open();
        View()->InitGameLayer();
        EXPECT_EQ(Ctrl()->GuideToDaily->ActiveSelf(), c.shown)
            << c.icon << " " << c.level << " " << c.dailyOpen;
    }
    // The fixture doesn't reset these two flags, so the test does it here.
    DailyChallengeManager::GetInstance()->IsOpenDaliyLevel = false;
    MonetizeManager::GetInstance()->IsShowDailyIcon = false;
}

TEST_F(VideoWidgetsTest, TheDailyShortcutLeadsHomeToTheDailyPageUnlessTheDailyIsAPopUp) {
    MonetizeManager::GetInstance()->IsShowDailyIcon = true;
    AtLevel(8);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Ctrl()->GuideToDaily->ActiveSelf());
    auto* daily = DailyChallengeManager::GetInstance();
    // Starts from false, so that a true value later can only come from the tap.
    daily->IsNeedGuideToPage2 = false;
    // As a pop-up the daily screen opens over the board, which stays.
    DailyChallengeManager::IsPopWindowMode = true;
    Tap(Ctrl()->GuideToDaily.Get());
    Seconds(0.5);
    EXPECT_FALSE(daily->IsNeedGuideToPage2);
    EXPECT_TRUE(OpenViewManager::IsExist("GameLayer"));
    EXPECT_FALSE(OpenViewManager::IsExist("LoadPercentageLayer"));

    DailyChallengeManager::IsPopWindowMode = false;
    Tap(Ctrl()->GuideToDaily.Get());
    // The flag and the load type are checked before the clock moves: the tap sets both at once,
    // while the play screen closes some frames later.
    EXPECT_TRUE(daily->IsNeedGuideToPage2) << "home turns to the daily page";
    EXPECT_EQ(AnimeManager::NowLoadType, FadeLoadType::LoadHome);
    EXPECT_TRUE(RunUntil([] { return !OpenViewManager::IsExist("GameLayer"); }, 120))
        << "the play screen closes";
    daily->IsNeedGuideToPage2 = false;
    MonetizeManager::GetInstance()->IsShowDailyIcon = false;
}

TEST(VideoBubbleGroups, TheTestGroupChoosesBubblingTheWaveOrNothing) {
    // Groups 32 and 38 fix both edges of the range. Mode 1 is the bubble from a bottle, which only
    // group 33 gets, and mode 2 is the wave.
    const std::pair<int, int> cases[] = {{32, 0}, {33, 1}, {34, 2}, {35, 2},
                                         {36, 2}, {37, 2}, {38, 0}};
    for (const auto& [group, mode] : cases) EXPECT_EQ(VideoBubble::BaseMode(group), mode) << group;
}

TEST_F(VideoWidgetsTest, TheFirstBubbleOnLevelThirtyComesAfterASecondOnceAndWaitsBehindThePause) {
    Levels(std::vector<std::string>(31, kTwoColours));
    MySdkTool::GetInstance()->MobileRewardFirebaseGroup = 34;
    AtLevel(30);
    ASSERT_NE(Open(), nullptr);
    VideoBubble* bubble = Ctrl()->VideoBubble->GetComponent<VideoBubble>();
    ASSERT_TRUE(Ctrl()->VideoBubble->ActiveInHierarchy()) << "on from level 30 in group 34";
    EXPECT_EQ(bubble->BubbleMode, 2);
    EXPECT_FLOAT_EQ(bubble->CountDown, 1) << "the first time on level 30";
    // The pause screen is open when the count-down ends: the bubble waits.
    OpenViewManager::OpenPauseLayer();
    RunUntil([] { return OpenViewManager::IsExist("PauseLayer"); }, 600);
    // Far longer than the 1 s count-down, so only the open pause screen can be holding the bubble
    // back.
    Seconds(5);
    EXPECT_FALSE(bubble->Showing()) << "held back while the pause screen is open";
    GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<PauseLayer>()->Close();
    Seconds(3);
    EXPECT_TRUE(bubble->Showing()) << "off it goes once the pause screen closed";
    // A win while it flies starts it over; once per player, so now the full interval.
    GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_CURLEVELCOMPLETE");
    EXPECT_FALSE(bubble->Showing());
    EXPECT_EQ(bubble->BubbleMode, 2);
    EXPECT_FLOAT_EQ(bubble->CountDown, 120) << "500 coins";
    MySdkTool::GetInstance()->MobileRewardFirebaseGroup = 0;
}

TEST_F(VideoWidgetsTest, BubblingNeedsFourBottlesAndGroupsOutsideTheTestLeaveItOff) {
    Levels(std::vector<std::string>(31, kTwoColours));
    struct Case {
        int group;
        bool on;
    } cases[] = {{33, true}, {12, false}};
    for (const Case& c : cases) {
        MySdkTool::GetInstance()->MobileRewardFirebaseGroup = c.group;
        // Clearing the stored flag makes this count as the first bubble again, with its count-down
        // of 1 s instead of the full interval.
        GameFrameWork::UserFileData::GetInstance()->SetBoolForKey("VideoBubbleShowed", false);
        AtLevel(30);
        if (!View()) Open();
        View()->InitGameLayer();
        EXPECT_EQ(Ctrl()->VideoBubble->ActiveSelf(), c.on) << c.group;
    }
    // Group 33 on a board of 4 bottles: only views 1 .. 1 qualify; with fewer none do.
    MySdkTool::GetInstance()->MobileRewardFirebaseGroup = 33;
    GameFrameWork::UserFileData::GetInstance()->SetBoolForKey("VideoBubbleShowed", false);
    View()->InitGameLayer();
    VideoBubble* bubble = Ctrl()->VideoBubble->GetComponent<VideoBubble>();
    Seconds(3);
    EXPECT_TRUE(bubble->Showing()) << "four bottles: the bubble pops out of the second";
    // Stopped first, so that a bubble still out from the four-bottle board can't be mistaken for a
    // new one.
    bubble->Stop();
    engine::SceneObject* row = Ctrl()->BottleList.Get();
    engine::Destroy(row->Child(row->ChildCount() - 1));
    // A frame runs so that the removal is carried out before the bottles are counted.
    rt.Step();
    ASSERT_EQ(row->ChildCount(), 3u);
    // Puts the bubble at the end of its count-down in bottle mode and ticks it once by hand, so
    // the check needs no waiting.
    bubble->BubbleMode = 1;
    bubble->CountDown = 0;
    bubble->Tick();
    EXPECT_FALSE(bubble->Showing()) << "three bottles: no candidate, nothing shows";
    MySdkTool::GetInstance()->MobileRewardFirebaseGroup = 0;
}

// Group 33's bubble pops out of a bottle on its skeletal animation: it comes
// out ("maochulai", full size 0.2 s in), flies aside ("feixing"), turns
// ("qiehuan") and waits ("daiji", looping); when its wait ends it retracts.
TEST_F(VideoWidgetsTest, TheBubblingBubblePlaysItsAnimationsInTurn) {
    Levels(std::vector<std::string>(31, kTwoColours));
    MySdkTool::GetInstance()->MobileRewardFirebaseGroup = 33;
    GameFrameWork::UserFileData::GetInstance()->SetBoolForKey("VideoBubbleShowed", false);
    AtLevel(30);
    ASSERT_NE(Open(), nullptr);
    VideoBubble* bubble = Ctrl()->VideoBubble->GetComponent<VideoBubble>();
    engine::anim::SkeletonAnimation* anim = bubble->Anim.Get();
    ASSERT_NE(anim, nullptr) << "the bubble has its animation";
    EXPECT_EQ(anim->CurrentAnimation(), "");
    // Runs the clock until the named animation is current. The calls below must follow the playing
    // order, because one that has already passed would not be met again.
    auto playing = [&](const char* name) {
        return RunUntil([&] { return anim->CurrentAnimation() == name; }, 5 * 60);
    };
    ASSERT_TRUE(playing("maochulai")) << "the first bubble on level 30 comes after a second";
    engine::SceneObject* self = bubble->Owner();
    EXPECT_EQ(self->Transform().localScale.x, 0) << "it starts from nothing on its bottle";
    Seconds(0.25);
    EXPECT_EQ(self->Transform().localScale.x, 1);
    // Read once the bubble is full size but before it flies, as the reference for the sideways
    // move checked below.
    const float onBottle = self->Transform().anchoredPosition.x;
    ASSERT_TRUE(playing("feixing"));
    EXPECT_FALSE(anim->CurrentLoops());
    Seconds(0.3);
    EXPECT_NE(self->Transform().anchoredPosition.x, onBottle) << "it flies aside meanwhile";
    ASSERT_TRUE(playing("qiehuan"));
    ASSERT_TRUE(playing("daiji"));
    EXPECT_TRUE(anim->CurrentLoops());
    // Mode 3 means waiting aside. It has its own count-down, DelayTime, and ends by returning to
    // mode 1.
    ASSERT_TRUE(RunUntil([&] { return bubble->BubbleMode == 3; }, 2 * 60)) << "waiting aside";
    EXPECT_FLOAT_EQ(bubble->CountDown, VideoBubble::DelayTime);
    // Its wait over, it retracts and a new interval starts, the tracks empty.
    ASSERT_TRUE(
        RunUntil([&] { return bubble->BubbleMode == 1; }, (VideoBubble::DelayTime + 2) * 60));
    EXPECT_FLOAT_EQ(bubble->CountDown, 120) << "500 coins";
    EXPECT_EQ(anim->CurrentAnimation(), "");
    EXPECT_FALSE(bubble->Showing());
    MySdkTool::GetInstance()->MobileRewardFirebaseGroup = 0;
}

TEST_F(VideoWidgetsTest, TheDragFollowsThePointerDampedInGroupThirtySevenAndNotInThirtySix) {
    Levels(std::vector<std::string>(31, kTwoColours));
    MySdkTool::GetInstance()->MobileRewardFirebaseGroup = 34;
    AtLevel(30);
    ASSERT_NE(Open(), nullptr);
    VideoBubble* bubble = Ctrl()->VideoBubble->GetComponent<VideoBubble>();
    const float base = bubble->BasePos.y;
    struct Case {
        int group;
        float above;     // pointer height over the rest height
        float expected;  // the bubble's height over it
    } cases[] = {
        {34, 100, 100},   {34, -400, -400},   {37, 0.5f, 0.5f}, {37, 10, 10},
        {37, 100, 92.2f}, {37, 1000, 138.3f}, {37, -400, -120},
    };
    for (const Case& c : cases) {
        // The group is read at the time of the call, so it can change from row to row on the same
        // open bubble.
        MySdkTool::GetInstance()->MobileRewardFirebaseGroup = c.group;
        const engine::Vector2 at = bubble->DragPosition({30, base + c.above});
        EXPECT_FLOAT_EQ(at.x, 30) << c.group;
        EXPECT_NEAR(at.y - base, c.expected, 0.1f) << c.group << " at " << c.above;
    }
    // Never below the banner's reach, whatever the group.
    MySdkTool::GetInstance()->MobileRewardFirebaseGroup = 34;
    // A pointer at -5000 in the undamped group would carry the bubble far down, so it is the lower
    // limit that keeps y above -960.
    EXPECT_GT(bubble->DragPosition({0, -5000}).y, -960);

    // Group 36 cannot be dragged; a tap during a drag opens nothing.
    MySdkTool::GetInstance()->MobileRewardFirebaseGroup = 36;
    const engine::Vector2 before = bubble->Owner()->Transform().anchoredPosition;
    engine::ui::PointerEvent e;
    e.position = {500, 500};
    bubble->OnBeginDrag(e);
    bubble->OnDrag(e);
    EXPECT_EQ(bubble->Owner()->Transform().anchoredPosition, before);
    EXPECT_EQ(bubble->TouchState, 0);
    MySdkTool::GetInstance()->MobileRewardFirebaseGroup = 34;
    bubble->OnBeginDrag(e);
    bubble->OnDrag(e);
    EXPECT_EQ(bubble->TouchState, 1);
    // Sent before the drag ends, while TouchState is still 1, which is what makes the bubble
    // ignore it. Paused staying false shows that nothing was opened.
    bubble->OnClick();
    EXPECT_FALSE(bubble->Paused) << "a tap while dragging is not a tap";
    bubble->OnEndDrag(e);
    EXPECT_EQ(bubble->TouchState, 0);
    MySdkTool::GetInstance()->MobileRewardFirebaseGroup = 0;
}
