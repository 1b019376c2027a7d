// The facade's start: the first-login date, the ad units from "AdConfig", and
// the consent order that holds the first banner back.

#include <gtest/gtest.h>

#include "MySdkToolTestSupport.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Time.h"
#include "framework/store/UserFileData.h"

namespace gametest {
namespace {

using VELUNOR::VNSDKFramework::VNSDKCallBackHelper;

// Checks what the facade does between its creation and the first banner. Tests of stored dates and
// ad tables destroy the instance or clear AdConfigDic to get a fresh start, then compare the store
// and the SDK calls. The consent tests run frames, because the facade keeps a report in
// CheckGDPRindex and GDPRFinished and acts on it frame by frame. The banner call "shB" is their
// measure: it has to wait for the consent report, frame sixty, the loading screen and the old home
// screen, and then come once.
TEST_F(MySdkToolTest, TheFirstLoginDateIsWrittenOnceFromTheStoredInstantOrNow) {
    struct Case {
        std::int64_t firstLoginMs;
        std::string expected;
    };
    const std::string now = engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss");
    // Without a stored instant the present time is written. The other case is in milliseconds:
    // 1700000000123 loses its 123 and reads as 2023-11-14 22:13:20.
    for (const Case& c : {Case{0, now}, Case{1700000000123, "2023-11-14 22:13:20"}}) {
        SCOPED_TRACE(c.firstLoginMs);
        // The date is written only while its text is empty, so each case has to clear what the one
        // before it left.
        Store()->SetStringForKey("AmazonFirstLoginDateStr", "", true);
        Store()->SetLongForKey("FirstLoginTimestamp", c.firstLoginMs, true);
        MySdkTool::DestroyInstance();
        Tool();
        EXPECT_EQ(Store()->GetStringForKey("AmazonFirstLoginDateStr"), c.expected);
        // A second start keeps the text.
        Store()->SetLongForKey("FirstLoginTimestamp", 86400000, true);
        // The stored instant is now one day after the epoch, so a start that wrote the date again
        // would give 1970-01-02 00:00:00.
        MySdkTool::DestroyInstance();
        Tool();
        EXPECT_EQ(Store()->GetStringForKey("AmazonFirstLoginDateStr"), c.expected);
    }
}

TEST_F(MySdkToolTest, TheShippedRowSetsUpTheDesktopUnits) {
    Tool();
    rt->RunFor(1.0);
    // Gives the unit list of the one call to a method. No call or a repeated one gives an empty
    // list, so the comparisons below also fail when a unit is set up twice.
    auto units = [&](const char* method) {
        const auto calls = Sdk().CallsOf(method);
        return calls.size() == 1 ? engine::NativeArg<engine::NativeStrings>(calls[0].args, 0)
                                 : engine::NativeStrings{};
    };
    EXPECT_EQ(units("iBNav"), engine::NativeStrings{"desktop-banner"});
    EXPECT_EQ(units("iIG"), engine::NativeStrings{"desktop-interstitial"});
    EXPECT_EQ(units("iRVG"), engine::NativeStrings{"desktop-video"});
    ASSERT_EQ(CallCount("sBrRsSc"), 1u);
    EXPECT_EQ(engine::NativeArg<std::int32_t>(Sdk().CallsOf("sBrRsSc")[0].args, 0), 10);
    EXPECT_EQ(CallCount("iAzn") + CallCount("iAznVo"), 0u) << "the Amazon columns are null";
    // A "null" cell is kept under its column name as an empty text. The key is still there, so
    // at() finds it.
    EXPECT_EQ(Tool()->AdConfigDic.at("APSAppID"), "");
}

TEST_F(MySdkToolTest, AdConfigTablesSetUpWhatTheirRowNames) {
    const std::string header = "APSAppID,APSBannerSlotID,APSInterSlotID,BannerID,IntersID,RewardID";
    struct Case {
        const char* name;
        std::string table;
        bool readOk;
        size_t bannerInits, interInits, videoInits, fullScreenHandlers;
    };
    // The full-screen handlers come with the interstitial and not with the video, as the second
    // case shows. A repeated column or a missing row stops the reading before any unit is set up.
    // A missing IntersID is noticed later, when the banner has already been set up, so a false
    // answer does not mean that nothing happened.
    const Case cases[] = {
        {"all units", header + "\nnull,null,null,b,i,r\n", true, 1, 1, 1, 1},
        {"no interstitial", header + "\nnull,null,null,b,null,r\n", true, 1, 0, 1, 0},
        {"repeated column", header + ",BannerID\nnull,null,null,b,i,r,c\n", false, 0, 0, 0, 0},
        {"header only", header + "\n\n", false, 0, 0, 0, 0},
        {"missing IntersID", "APSAppID,APSBannerSlotID,APSInterSlotID,BannerID\nnull,null,null,b",
         false, 1, 0, 0, 0},
    };
    auto* helper = VNSDKCallBackHelper::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MySdkTool* tool = Tool();
        // Values of the table before would otherwise still stand in the dictionary and could fill
        // in for a column this table lacks.
        tool->AdConfigDic.clear();
        const size_t banner = CallCount("iBNav"), inter = CallCount("iIG"),
                     video = CallCount("iRVG"), shows = helper->delFullScreenAdShow.size(),
                     closes = helper->delFullScreenAdClose.size();
        EXPECT_EQ(tool->ReadAdConfig(c.table), c.readOk);
        EXPECT_EQ(CallCount("iBNav") - banner, c.bannerInits);
        EXPECT_EQ(CallCount("iIG") - inter, c.interInits);
        EXPECT_EQ(CallCount("iRVG") - video, c.videoInits);
        // The handler lists belong to the shared helper and grow with each table that sets up an
        // interstitial, so the growth is compared and not the size.
        EXPECT_EQ(helper->delFullScreenAdShow.size() - shows, c.fullScreenHandlers);
        EXPECT_EQ(helper->delFullScreenAdClose.size() - closes, c.fullScreenHandlers);
    }
}

TEST_F(MySdkToolTest, AmazonUnitsNeedAllThreeIdsAndTakeTheVideoSlotWhenGiven) {
    MySdkTool* tool = Tool();
    tool->AdConfigDic.clear();
    tool->ReadAdConfig(
        "APSAppID,APSBannerSlotID,APSInterSlotID,APSRVSlotID,BannerID,IntersID,RewardID\n"
        "app,bs,is,rv,null,null,null\n");
    ASSERT_EQ(CallCount("iAznVo"), 1u);
    // The video slot is the fourth argument, and its presence alone chooses "iAznVo" over "iAzn".
    EXPECT_EQ(engine::NativeArg<std::string>(Sdk().CallsOf("iAznVo")[0].args, 3), "rv");
    // Without this the slot "rv" of the first table could still be found, and the second table is
    // meant to have none.
    tool->AdConfigDic.clear();
    tool->ReadAdConfig(
        "APSAppID,APSBannerSlotID,APSInterSlotID,BannerID,IntersID,RewardID\n"
        "app,bs,is,null,null,null\n");
    // One call in total also proves that the first table did not use the plain method beside the
    // video one.
    EXPECT_EQ(CallCount("iAzn"), 1u);
}

// The stand-in reports consent 0 when the callbacks are subscribed.
TEST_F(MySdkToolTest, ReportZeroGivesTheFirstBannerOnceFrameSixtyHasPassed) {
    Tool();
    while (engine::Time::FrameCount() < 59) rt->Step();
    // At frame 59 the report is already in, held as index 0, but nothing has acted on it yet.
    EXPECT_EQ(Tool()->CheckGDPRindex, 0);
    EXPECT_EQ(CallCount("shB"), 0u);
    rt->Run(3);
    EXPECT_EQ(CallCount("shB"), 1u);
    // The index moves to -1 once the report has been used, and the long run after it shows that no
    // second banner follows.
    EXPECT_EQ(Tool()->CheckGDPRindex, -1);
    rt->Run(120);
    EXPECT_EQ(CallCount("shB"), 1u);
}

TEST_F(MySdkToolTest, ReportOneWaitsForTheLoadingScreenAndKeepsTheBannerOff) {
    // Written before the facade exists, since the report comes as soon as its callbacks are
    // subscribed.
    ASSERT_TRUE(engine::Files::WriteAtomic(data.Path() + "/desktop_sdk.json",
                                           R"({"consentReport": "1##"})"));
    MySdkTool* tool = Tool();
    rt->Run(120);
    EXPECT_EQ(tool->CheckGDPRindex, 1);
    EXPECT_TRUE(tool->ATTFinished);
    EXPECT_TRUE(tool->ShowGDPR) << "the consent screen waits for the loading screen's close";
    // The frames run so far are well past sixty, so it is the open consent question that holds
    // back even a direct request.
    tool->MyShowBanner();
    EXPECT_EQ(CallCount("shB"), 0u);
    // The loading screen closes.
    tool->CanShowATT = tool->CanShowGDPR = true;
    rt->Step();
    EXPECT_FALSE(tool->ShowGDPR);
    // The frame uses up both flags, so the consent screen is opened once. Opening it is not an
    // answer, and the banner stays away.
    EXPECT_FALSE(tool->CanShowGDPR);
    EXPECT_EQ(CallCount("shB"), 0u);
    // The player answered; the SDK reports 0.
    tool->OnGDPRShowDialogCallBack(0, "", "");
    // Frame sixty is long past, so a single frame is enough once the answer is in.
    rt->Step();
    EXPECT_EQ(CallCount("shB"), 1u);
}

TEST_F(MySdkToolTest, OnTheNewHomeScreenTheFirstBannerWaits) {
    OnNewHome(true);
    MySdkTool* tool = Tool();
    rt->Run(120);
    // GDPRFinished means that the banner is still owed. It stays set while the new home screen is
    // up and is cleared by the frame that shows the banner.
    EXPECT_TRUE(tool->GDPRFinished);
    EXPECT_EQ(CallCount("shB"), 0u);
    OnNewHome(false);
    rt->Step();
    EXPECT_FALSE(tool->GDPRFinished);
    EXPECT_EQ(CallCount("shB"), 1u);
}

TEST_F(MySdkToolTest, AReportOtherThanZeroOrOneFinishesConsentAndKeepsTheIndex) {
    MySdkTool* tool = Tool();
    // A value that neither a report of 0 or 1 nor a used report leaves behind, so any write to the
    // index would show.
    tool->CheckGDPRindex = -2;
    tool->OnGDPRShowDialogCallBack(7, "", "");
    // No frame is run after the report, so GDPRFinished is seen before a banner could use it up.
    EXPECT_FALSE(tool->ShowGDPR);
    EXPECT_TRUE(tool->GDPRFinished);
    EXPECT_EQ(tool->CheckGDPRindex, -2);
}

}  // namespace
}  // namespace gametest
