// The play screen's ad path driven through the SDK facade's own fields.

#include <gtest/gtest.h>

#include "GameLayerTestSupport.h"
#include "events/DailyChallengeManager.h"
#include "native/DesktopSdk.h"
#include "sdk/facade/MySdkTool.h"

namespace playtest {
namespace {

class GameLayerAdPathTest : public GameLayerTest {
  protected:
    native::DesktopSdk& Sdk() { return *native::DesktopSdk::Current(); }
    MySdkTool* Tool() { return MySdkTool::GetInstance(); }
    // A won daily-challenge level at top level 7; answers the game time of the
    // interstitial's request, or -1 when none was asked for.
    double WinDailyLevel(bool adReady) {
        Tool();
        rt.RunFor(1.0);  // the ad units are set up
        Sdk().Answer("iCSIG", std::int32_t{adReady ? 1 : 0});
        Sdk().Answer("shIG", std::string());
        Levels({kOneMove, kOneMove, kOneMove});
        AtLevel(2, 7);
        auto* daily = DailyChallengeManager::GetInstance();
        daily->IsOpenDaliyLevel = true;
        daily->DailyLevelKey = "20260302";
        EXPECT_NE(Open(), nullptr);
        // The shipped daily level may need other bottle templates than the
        // one-move board: the board is rebuilt through the template chain.
        EXPECT_TRUE(lm->InitLevelByString(kOneMove));
        bool built = false;
        View()->InitBottlePrefab([&] {
            View()->InitBottleList(lm->CurLevel.get());
            built = true;
        });
        EXPECT_TRUE(RunUntil([&] { return built; }, 600));
        TapBottle(0);
        TapBottle(1);
        RunUntil([&] { return !Sdk().CallsOf("iCSIG").empty(); }, 600);
        const double asked = Sdk().CallsOf("iCSIG").empty() ? -1 : engine::Time::GameTime();
        RunUntil([&] { return neighbours->Count("DcLevelCompelte") > 0; }, 600);
        daily->IsOpenDaliyLevel = false;
        return asked;
    }
};

TEST_F(GameLayerAdPathTest, AnInterstitialShownAtALevelsEndDelaysTheHandOff) {
    const double asked = WinDailyLevel(true);
    ASSERT_GT(asked, 0);
    EXPECT_EQ(Sdk().CallsOf("shIG").size(), 1u);
    EXPECT_EQ(Tool()->CurBigAdType, MySdkTool::BigAdType::Interstitial);
    EXPECT_NEAR(neighbours->TimeOf("DcLevelCompelte") - asked, 0.25, 0.05);
}

TEST_F(GameLayerAdPathTest, WithoutAnAdTheHandOffFollowsAtOnce) {
    const double asked = WinDailyLevel(false);
    ASSERT_GT(asked, 0);
    EXPECT_TRUE(Sdk().CallsOf("shIG").empty());
    EXPECT_NEAR(neighbours->TimeOf("DcLevelCompelte") - asked, 0.0, 0.02);
}

TEST_F(GameLayerAdPathTest, TheFallbackClearsTheAdByBothFlags) {
    Levels({kOneMove, kOneMove});
    AtLevel(1);
    ASSERT_NE(Open(), nullptr);
    MySdkTool* tool = Tool();
    struct Case {
        MySdkTool::BigAdType kind;
        INTERSTITIAL_INDEX placementAfter;
    };
    for (const Case& c : {Case{MySdkTool::BigAdType::RewardVideo, INTERSTITIAL_INDEX::Reset},
                          Case{MySdkTool::BigAdType::Interstitial, INTERSTITIAL_INDEX::Null}}) {
        tool->CurBigAdType = c.kind;
        tool->CurIntersIndex = INTERSTITIAL_INDEX::Reset;
        tool->IntersEndShowed = false;
        View()->IntersEndReserveFunction();
        EXPECT_EQ(tool->CurBigAdType, MySdkTool::BigAdType::Null);
        EXPECT_EQ(tool->CurIntersIndex, c.placementAfter);
    }
    // A shown ad is left alone; the flag is cleared for the next one.
    tool->CurBigAdType = MySdkTool::BigAdType::Interstitial;
    tool->IntersEndShowed = true;
    View()->IntersEndReserveFunction();
    EXPECT_EQ(tool->CurBigAdType, MySdkTool::BigAdType::Interstitial);
    EXPECT_FALSE(tool->IntersEndShowed);
}

TEST_F(GameLayerAdPathTest, TheFurthestLevelsStartIsReported) {
    Levels({kTwoColours, kTwoColours, kTwoColours});
    AtLevel(3);
    ASSERT_NE(Open(), nullptr);
    const auto events = Events("gga_daygame_start_newLvL");
    ASSERT_EQ(events.size(), 1u);
    const auto& props = events[0]["properties"];
    EXPECT_EQ(props["level"], 3);
    EXPECT_EQ(props["location"], "game");
    EXPECT_EQ(props["tube"], lm->CurLevel->TubeCount);
}

}  // namespace
}  // namespace playtest
