// What the facade calls elsewhere: the tracking step's release, the consent
// string's classification, the ad pause marks and the exposure milestones.

#include <gtest/gtest.h>

#include "MySdkToolTestSupport.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "sdk/consent/AttManager.h"
#include "sdk/consent/GDPRTcfTools.h"
#include "sdk/session/SesionEventManager.h"

namespace gametest {
namespace {

TEST_F(MySdkToolTest, TheTrackingStepIsReleasedOnceAtAMultipleOfSixtyFrames) {
    MySdkTool* tool = Tool();
    // Checks every frame up to 59, so a release before the first multiple of sixty fails on the
    // exact frame. The two frames after the loop then pass frame 60.
    while (engine::Time::FrameCount() < 59) {
        rt->Step();
        ASSERT_FALSE(tool->ATTFinished) << engine::Time::FrameCount();
    }
    rt->Run(2);
    EXPECT_TRUE(tool->ATTFinished);
    EXPECT_FALSE(tool->ShowATT) << "nothing asks for the guide screen on this platform";
    tool->ATTFinished = false;
    // 120 frames pass two more multiples of sixty, so a release that repeated would set the flag
    // again.
    rt->Run(120);
    EXPECT_FALSE(tool->ATTFinished) << "released once";
}

// The request lives in the preference canshowatt: opening writes 1, and the next frame shows the
// screen and sets it back to 0. Clearing ShowATT by hand then reveals whether a later frame would
// show it again.
TEST_F(MySdkToolTest, TheGuideScreenRequestIsStoredAndOpensTheTrackingScreenOnce) {
    MySdkTool* tool = Tool();
    auto* att = MyATT::ATTController::GetInstance();
    att->SetIsOpenAtt(true);
    EXPECT_EQ(engine::Preferences::GetInt("canshowatt", -1), 1) << "kept for the next start";
    rt->Step();
    EXPECT_TRUE(tool->ShowATT);
    EXPECT_EQ(engine::Preferences::GetInt("canshowatt", -1), 0);
    tool->ShowATT = false;
    rt->Run(3);
    EXPECT_FALSE(tool->ShowATT) << "shown once";
    // A request left by an earlier run is honoured while the prompt is wanted.
    engine::Preferences::SetInt("canshowatt", 1);
    rt->Step();
    EXPECT_TRUE(tool->ShowATT);
}

// The text pairs a version with a value. The value counts when the version is the given 1.0 or
// all: 1.0#3 gives 3. For another version the result is the number its first part starts with, so
// 2.0#5 gives 2 and not 5. Empty parts are dropped, as in #all#5, and text that is no number gives
// 0.
TEST(ATTController, RemoteValuesByVersion) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"2.0#5", 2}, {"all#5", 5},  {"ALL#x", 0}, {"1.0#3", 3},   {"all", 0},
        {"", 0},      {"#all#5", 5}, {"a#b#c", 0}, {"1.0#-7", -7},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(MyATT::ATTController::ParseVersionedLong(text, "1.0"), value) << text;
}

// Bit texts of the consent string's core segment.
std::string Bits(std::initializer_list<size_t> ones) {
    // The positions are not range-checked, so each one has to stay below 200.
    std::string bits(200, '0');
    for (size_t i : ones) bits[i] = '1';
    return bits;
}

// Accept All needs every listed position set; clearing only 185 turns the answer into Confirm
// choice. Position 107 alone means Continue, but with 106 beside it the answer is again Confirm
// choice.
TEST_F(MySdkToolTest, TheConsentChoiceIsClassifiedAndSentOnce) {
    std::initializer_list<size_t> all = {140, 152, 153, 154, 155, 156, 157, 158, 159, 160,
                                         161, 177, 178, 180, 181, 182, 183, 184, 185};
    std::string allBits = Bits(all);
    std::string missing = allBits;
    missing[185] = '0';
    struct Case {
        std::string bits;
        const char* button;
    };
    const Case cases[] = {
        {Bits({107}), "Continue"},
        {allBits, "Accept All"},
        {missing, "Confirm choice"},
        {Bits({106, 107}), "Confirm choice"},
    };
    Tool();
    for (const Case& c : cases) {
        // The direct call sends each time, whatever was sent before. The once-per-install rule is
        // kept by HandleGDPRAbout, which goes by the stored mark checked below.
        GDPRTcfTools::GetInstance()->SendPrivacyEvent(c.bits);
        EXPECT_EQ(Sent("TGE", "gga_GDPR_TCF").back(),
                  std::string(R"(gga_GDPR_TCF {"button": ")") + c.button + "\"}");
    }
    EXPECT_EQ(engine::Preferences::GetInt("GDPR_TCF_HAVE_SEND", 0), 1);
    const size_t sent = Sent("TGE", "gga_GDPR_TCF").size();
    GDPRTcfTools::GetInstance()->HandleGDPRAbout();
    EXPECT_EQ(Sent("TGE", "gga_GDPR_TCF").size(), sent) << "once per install";
}

TEST(GDPRTcfTools, TheCoreSegmentDecodesToBitsMostSignificantFirst) {
    // Only the part before the first dot is decoded. A and Q are the six-bit values 0 and 16,
    // giving 000000 010000, of which the first whole byte is 00000001.
    EXPECT_EQ(GDPRTcfTools::String2Unicode("AQ.rest"), "00000001");
    // URL-safe characters, padding to whole bytes: "/+8=" decodes to two bytes.
    EXPECT_EQ(GDPRTcfTools::String2Unicode("_-8"), "1111111111101111");
    EXPECT_EQ(GDPRTcfTools::String2Unicode("A*"), "") << "not base64";
}

// The reason has to be set with the request, before the ad covers the game. The reward request
// replaces the interstitial reason left by the one before, and each placement name reaches its own
// native call.
TEST_F(MySdkToolTest, AdRequestsMarkTheComingPauseAsAnAdPause) {
    Tool();
    auto* session = SesionEventManager::GetInstance();
    Tool()->Test_show_Placement_Interstitial("end");
    EXPECT_EQ(session->pauseReason, SesionEventManager::ToPauseReason::Interstitial);
    EXPECT_TRUE(session->stopSesionLengthNoAdsCount);
    Tool()->Test_Show_Placement_RewardVideo("hint");
    EXPECT_EQ(session->pauseReason, SesionEventManager::ToPauseReason::Reward);
    ASSERT_EQ(CallCount("shIG"), 1u);
    EXPECT_EQ(engine::NativeArg<std::string>(Sdk().CallsOf("shIG")[0].args, 0), "end");
    EXPECT_EQ(engine::NativeArg<std::string>(Sdk().CallsOf("shRVG")[0].args, 0), "hint");
}

TEST_F(MySdkToolTest, ExposureMilestonesGoOutOnceInTheFirstDays) {
    MySdkTool* tool = Tool();
    // The counters are written straight to the store to stand just below a mark; the next call
    // adds its own ad before weighing, which takes 26 to 27.
    Store()->SetIntForKey("LoginDays", 2, true);
    Store()->SetIntForKey("iin", 11, true);
    tool->m_iin_bin_63(MySdkTool::MaiLingType::banner);
    EXPECT_TRUE(Sent("fiEBt", "m_iin_ssn_12").empty()) << "11 x 0.456 is below 12";
    Store()->SetIntForKey("iin", 26, true);
    tool->m_iin_bin_63(MySdkTool::MaiLingType::interstitial);  // 27 x 0.456 reaches 12
    tool->m_iin_bin_63(MySdkTool::MaiLingType::interstitial);
    EXPECT_EQ(Sent("fiEBt", "m_iin_ssn_12").size(), 1u);
    Store()->SetIntForKey("bin", 100, true);
    Store()->SetIntForKey("LoginDays", 4, true);
    tool->m_iin_bin_63(MySdkTool::MaiLingType::banner);
    EXPECT_TRUE(Sent("fiEBt", "m_iin_bin_63").empty()) << "past the third login day";
    Store()->SetIntForKey("LoginDays", 3, true);
    // About a hundred banners alone would not do, since 128 are too few in the banner-only test;
    // the interstitials counted above make up the rest.
    tool->m_iin_bin_63(MySdkTool::MaiLingType::banner);
    EXPECT_EQ(Sent("fiEBt", "m_iin_bin_63").size(), 1u);
}

}  // namespace
}  // namespace gametest
