// Rewarded videos and the banner through the facade.

#include <gtest/gtest.h>

#include "MySdkToolTestSupport.h"
#include "ShellTestViews.h"
#include "engine/Application.h"
#include "framework/Messenger.h"
#include "levels/PropManager.h"
#include "remote/MonetizeManager.h"
#include "sdk/bridge/VNSDK.h"
#include "shell/openview/OpenViewManager.h"

namespace gametest {
namespace {

using V = VIDEO_INDEX;
using puzzle::PropType;

class VideoTest : public MySdkToolTest {
  protected:
    VideoTest() {
        // The facade is created before the clock moves, so work it starts on creation has this
        // second to run before a test begins.
        Tool();
        rt->RunFor(1.0);
        Answer("iCSRVG", std::int32_t{1});
        Answer("shRVG", std::string());
        LM()->CurLevelSerial = LM()->MaxLevelSerial = 20;
    }
    // The flag sits on a singleton and one test switches it per case, so it is put back here for
    // the tests that follow.
    ~VideoTest() override { MonetizeManager::GetInstance()->IsRemoveMonetiza = false; }
    // A video started and watched to the end, or broken off.
    void Watch(V index) {
        // The start has to come first: the finish callback carries only a tag, so the placement to
        // reward is the one remembered from this call.
        Tool()->MyShowRewardVideo(index);
        Tool()->FinishRVCallBack("tag");
    }
};

// Hint taps come at 0, 2 and 4 s. The refused tap at 2 s does not restart the three seconds,
// otherwise the one at 4 s would be refused as well.
TEST_F(VideoTest, ATapCountsOncePerPlacementInThreeSeconds) {
    MySdkTool* tool = Tool();
    EXPECT_TRUE(tool->SendVideoTap(V::Hint));
    EXPECT_TRUE(tool->SendVideoTap(V::Undo)) << "another placement in the same second";
    rt->RunFor(2.0);
    EXPECT_FALSE(tool->SendVideoTap(V::Hint));
    rt->RunFor(2.0);
    EXPECT_TRUE(tool->SendVideoTap(V::Hint)) << "4 s after the counted tap";
}

TEST_F(VideoTest, AFinishedVideoGrantsByPlacementAndOnlyOnce) {
    auto* props = PropManager::GetInstance();
    struct Case {
        V index;
        PropType prop;
        bool monetisationRemoved;
        int granted;
    };
    // The amounts come from this table while monetisation is in place. With it removed the
    // expected grants no longer match the table: Undo gives 3 instead of 2 and Faucet 1 instead of
    // 2.
    props->PropRewardDic[PropType::Undo] = 2;
    props->PropRewardDic[PropType::Faucet] = 2;
    props->PropRewardDic[PropType::Hint] = 1;
    const Case cases[] = {
        {V::Undo, PropType::Undo, false, 2},    {V::Undo, PropType::Undo, true, 3},
        {V::Faucet, PropType::Faucet, true, 1}, {V::Hint, PropType::Hint, false, 1},
        {V::End, PropType::Hint, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << PlacementName(c.index) << " " << c.monetisationRemoved);
        MonetizeManager::GetInstance()->IsRemoveMonetiza = c.monetisationRemoved;
        // Cases share one prop store, so only the difference counts. It is read after both
        // callbacks: a second grant for Undo would show as 4, not 2.
        const int before = props->GetCount(c.prop);
        Watch(c.index);
        Tool()->FinishRVCallBack("again");  // a second result for the same video
        EXPECT_EQ(props->GetCount(c.prop) - before, c.granted);
        EXPECT_EQ(Tool()->CurVideoIndex, V::Null);
        EXPECT_EQ(Tool()->RVCallbackTimes, 0);
    }
    // The last case is the End placement, which grants no prop but still sends its finished-video
    // event.
    EXPECT_EQ(Sent("TGE", "gga_video").back(), R"(gga_video {"location": "end"})");
}

TEST_F(VideoTest, TheBubbleVideoAnnouncesItselfBeforeTheSdkIsAsked) {
    // Both listeners note how many native show calls exist when they run, so a zero in the text
    // proves the message came before the call, and the vector proves stop came before init.
    std::vector<std::string> seen;
    GameFrameWork::MsgCallback<> stop(
        [&] { seen.push_back("stop " + std::to_string(CallCount("shRVG"))); });
    GameFrameWork::MsgCallback<> init(
        [&] { seen.push_back("init " + std::to_string(CallCount("shRVG"))); });
    GameFrameWork::Messenger::AddListener("MSG_BUBBLE_VIDEO_STOP", stop);
    GameFrameWork::Messenger::AddListener("MSG_BUBBLE_VIDEO_INIT", init);
    Tool()->MyShowRewardVideo(V::Bubble);
    EXPECT_EQ(seen, (std::vector<std::string>{"stop 0", "init 0"}));
    EXPECT_EQ(CallCount("shRVG"), 1u);
    // No finish callback has been sent here, so the stored count rises on showing a video, not on
    // completing it.
    EXPECT_EQ(Store()->GetIntForKey("RVShowedCount", 0), 1);
    // The callbacks capture local variables by reference, so they must be taken off the messenger
    // before this test returns.
    GameFrameWork::Messenger::RemoveListener("MSG_BUBBLE_VIDEO_STOP", stop);
    GameFrameWork::Messenger::RemoveListener("MSG_BUBBLE_VIDEO_INIT", init);
}

TEST_F(VideoTest, ABrokenOffVideoAnnouncesItsPlacementAndKeepsIt) {
    V announced = V::Null;
    GameFrameWork::MsgCallback<V> heard([&](V index) { announced = index; });
    GameFrameWork::Messenger::AddListener("MSG_NOT_FINISH_RV", heard);
    Tool()->MyShowRewardVideo(V::Add);
    Tool()->NotFinishRVCallBack("tag");
    EXPECT_EQ(announced, V::Add);
    // Unlike a finished video, which resets the placement to Null, a broken-off one keeps it. A
    // set placement therefore does not mean that a video is running, as the late callback below
    // shows.
    EXPECT_EQ(Tool()->CurVideoIndex, V::Add);
    EXPECT_EQ(Tool()->RVCallbackTimes, 0);
    announced = V::Null;
    Tool()->NotFinishRVCallBack("late");
    EXPECT_EQ(announced, V::Null) << "no video runs";
    GameFrameWork::Messenger::RemoveListener("MSG_NOT_FINISH_RV", heard);
}

TEST_F(VideoTest, TheFillWatchReportsWhenAVideoBecomesReady) {
    MySdkTool* tool = Tool();
    tool->CheckVideoShow(V::ShopCoin);
    EXPECT_EQ(Sent("TGE"),
              (std::vector<std::string>{R"(gga_video_should_1 {"location": "shopcoin"})",
                                        R"(gga_video_fill_1 {"location": "shopcoin"})"}));
    EXPECT_FALSE(tool->IsNeedCheckVideoFill);

    // From this check on: not ready at 0 s, ready from 5 s, still unreported at 15 s, reported by
    // 21 s. The single fill event seen at 15 s is the earlier shop one.
    Answer("iCSRVG", std::int32_t{0});
    tool->CheckVideoShow(V::Hint);
    EXPECT_TRUE(tool->IsNeedCheckVideoFill);
    rt->RunFor(5.0);
    Answer("iCSRVG", std::int32_t{1});
    rt->RunFor(10.0);
    EXPECT_TRUE(Sent("TGE", "gga_video_fill_1").size() == 1u) << "checks come every 20 s";
    rt->RunFor(6.0);
    EXPECT_EQ(Sent("TGE", "gga_video_fill_1").back(), R"(gga_video_fill_1 {"location": "hint"})");
    EXPECT_FALSE(tool->IsNeedCheckVideoFill);
    tool->CheckVideoShow(V::Null);
    EXPECT_EQ(tool->NowVideoType, V::Null);
}

// ---- The banner

class BannerTest : public MySdkToolTest {
  protected:
    BannerTest() {
        Tool();
        rt->RunFor(1.0);
        Tool()->CheckGDPRindex = 0;
    }
};

// Consent values 0 and -1 let the banner through, while 1 and -2 stop the request before any
// native call. With consent given, the banner is hidden only when the home screen shows and the
// daily challenge is its page.
TEST_F(BannerTest, TheRuleFollowsConsentAndTheScreensOnTop) {
    MySdkTool* tool = Tool();
    struct Case {
        int consent;
        bool home;          // the home screen is showing
        bool dailyPop;      // the daily challenge is a pop-up, not the home page
        const char* shows;  // "show", "hide" or "none"
    };
    const Case cases[] = {
        {-2, false, false, "none"}, {1, false, false, "none"}, {0, false, false, "show"},
        {0, true, false, "hide"},   {0, true, true, "show"},   {-1, false, true, "show"},
        {-1, true, false, "hide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.consent << " " << c.home << " " << c.dailyPop);
        // Hiding first clears the displayed state left by the previous case, which would swallow
        // the next show. The counters are read afterwards so that this hide is not taken for the
        // result.
        tool->MyHideBanner();
        const size_t shows = CallCount("shB"), hides = CallCount("hdB");
        tool->CheckGDPRindex = c.consent;
        GameFrameWork::GameDef::IS_ON_HOMELAYER = c.home;
        DailyChallengeManager::IsPopWindowMode = c.dailyPop;
        tool->MyShowBanner();
        tool->MyShowBanner();  // a second request without a hide reaches nothing
        const std::string got = CallCount("shB") > shows   ? "show"
                                : CallCount("hdB") > hides ? "hide"
                                                           : "none";
        EXPECT_EQ(got, c.shows);
        EXPECT_LE(CallCount("shB") - shows, 1u);
    }
}

TEST_F(BannerTest, TheSdksBannerPixelsBecomeReferenceUnits) {
    engine::Screen::SetSize(1080, 2400);
    Sdk().Answer("gBHPx", 168);
    // The expected value is 0.8 of the 168 pixels reported for this screen size.
    EXPECT_NEAR(GameFrameWork::GameDef::GetInstance()->GetBannerHeight(VNSDK::getBannerHeightPx()),
                134.4f, 1e-3);
    // The screen size is set through a static call and is not tied to the fixture, so it is
    // changed back here.
    engine::Screen::SetSize(0, 0);
}

TEST_F(BannerTest, TheCallbacksSendTheirEventsToAmazonOnly) {
    Sdk().Fire(67);
    Sdk().Fire(70);
    Sdk().Fire(73);
    rt->Step();
    // Three callbacks produce four events. The trailing blank is there because `Sent` joins name
    // and properties with a space, and these events have no properties.
    EXPECT_EQ(Sent("AoDE"), (std::vector<std::string>{"gga_banner_should ", "gga_banner ",
                                                      "gga_banner_should ", "gga_banner_click "}));
    EXPECT_TRUE(Sent("fiEBt").empty()) << "the game's own events never reach Firebase";
    EXPECT_EQ(Store()->GetIntForKey("bin", 0), 1);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

SHELL_STAND_IN(MapView, "MapSnakeLayer");

class BannerScreensTest : public MySdkToolTest {
  protected:
    BannerScreensTest() {
        // The bundle path must be set before the restart, so that the restarted engine finds the
        // packed map bundle. The facade is fetched after it for the same reason: it has to belong
        // to the new run.
        bundlePath = bundles.Path();
        Restart();
        OpenViewManager::Reset();
        views.Use<MapView>("MapSnakeLayer");
        Tool()->CheckGDPRindex = 0;
    }
    ~BannerScreensTest() override { OpenViewManager::Reset(); }
    PackedBundles bundles{{"mapsnakelayer"}};
    StandIns views;
};

TEST_F(BannerScreensTest, TheMapAboveTheHomeScreenShowsItAndItsCloseHidesIt) {
    // With the home page on top the rule says hide; the open map turns that into show, and closing
    // it brings the hide back.
    OnNewHome(true);
    OpenViewManager::OpenMapSanekLayer();
    rt->Run(3);
    ASSERT_TRUE(OpenViewManager::IsExist("MapSnakeLayer"));
    EXPECT_EQ(CallCount("shB"), 1u);
    EXPECT_TRUE(Tool()->IsBannerDisplay);
    OpenViewManager::CloseMapSnakeLayer();
    rt->Run(3);
    EXPECT_EQ(CallCount("hdB"), 1u) << "the home screen is on top again";
    EXPECT_FALSE(Tool()->IsBannerDisplay);
}

}  // namespace
}  // namespace gametest
