// The native SDK gateway through the recording desktop stand-in: which native
// method each operation calls with which arguments, how answers convert, the
// version gates, and what happens without the native class.

#include <gtest/gtest.h>

#include <functional>

#include "engine/Application.h"
#include "native/DesktopSdk.h"
#include "sdk/bridge/VNSDK.h"
#include "support/LogLines.h"
#include "support/TestRuntime.h"

namespace {

using engine::NativeArgs;
using engine::NativeStrings;
using engine::NativeValue;
using Strings = std::vector<std::string>;

// The cast fixes the value as a 32-bit integer. The gateway also passes 64-bit integers, as
// vibrate does, so the width is part of what a row states.
NativeValue I(int v) {
    return NativeValue(static_cast<std::int32_t>(v));
}
// Names std::string outright, so the kind of the value does not hang on how a bare char pointer
// would convert.
NativeValue S(const char* v) {
    return NativeValue(std::string(v));
}
// Makes a whole list one single native argument. Expected rows therefore tell a list of two texts,
// A({"x", "y"}), from two separate text arguments.
NativeValue A(Strings v) {
    return NativeValue(NativeStrings(std::move(v)));
}

class VNSDKTest : public testing::Test {
  protected:
    std::shared_ptr<native::DesktopSdk> Sdk() { return native::DesktopSdk::Current(); }
    // Counts all recorded calls, version queries included, so an unchanged count means that the
    // native side was not asked anything.
    size_t CallCount() { return Sdk()->Calls().size(); }
    testsupport::TestRuntime rt;
};

// One row of the call table: call runs the operation and its result is ignored, method is the
// native name it must reach, and args is the complete argument list in order. Empty args mean that
// the method is called with no arguments.
struct CallCase {
    const char* name;
    std::function<void()> call;
    const char* method;
    NativeArgs args;
};

TEST_F(VNSDKTest, EveryOperationCallsItsNativeMethodWithItsArgumentsInOrder) {
    // Several rows pin down arguments that are dropped on the way: loginGoogle loses its client
    // id, reportAchievement keeps just the id, and rateAppPopup sends nothing. Others guard an
    // order that the compiler cannot check, such as the seconds before the placement in
    // showInterstitialGroupInterval. Overloads with a shared name need a row each, because they
    // can differ in method, as with fiE and fiEV, or in arguments, as with the two iCSIG rows.
    const CallCase cases[] = {
        // Ads: the unit inits pass the list and drop the count.
        {"initInterstitial drops count",
         [] {
             // The count of 3 disagrees with the five ids on purpose. All five must arrive, which
             // shows that the list is neither cut to the count nor followed by it.
             VNSDK::initInterstitial({"a", "b", "c", "d", "e"}, 3);
         },
         "iIWA",
         {A({"a", "b", "c", "d", "e"})}},
        {"initInterstitialGroup",
         [] { VNSDK::initInterstitialGroup({"i"}, 1); },
         "iIG",
         {A({"i"})}},
        {"initRewardVideoGroup",
         [] {
             // The group form drops its count in the same way, so the native side sees one
             // argument, the list.
             VNSDK::initRewardVideoGroup({"r1", "r2"}, 2);
         },
         "iRVG",
         {A({"r1", "r2"})}},
        {"initBanner list first",
         [] { VNSDK::initBanner({"b"}, 1, 1, 0); },
         "iB",
         {A({"b"}), I(1), I(1), I(0)}},
        {"initBannerNav",
         [] { VNSDK::initBannerNav({"b"}, 1, 1, 0); },
         "iBNav",
         {A({"b"}), I(1), I(1), I(0)}},
        {"initAmazon", [] { VNSDK::initAmazon("k", "b", "i"); }, "iAzn", {S("k"), S("b"), S("i")}},
        {"initAmazonVideo",
         [] { VNSDK::initAmazonVideo("k", "b", "i", "r"); },
         "iAznVo",
         {S("k"), S("b"), S("i"), S("r")}},
        {"setBannerRefreshSec", [] { VNSDK::setBannerRefreshSec(10); }, "sBrRsSc", {I(10)}},
        {"showBanner", [] { VNSDK::showBanner(); }, "shB", {}},
        {"hideBanner", [] { VNSDK::hideBanner(); }, "hdB", {}},
        {"removeBanner", [] { VNSDK::removeBanner(); }, "rvB", {}},
        {"getBannerHeightPx", [] { VNSDK::getBannerHeightPx(); }, "gBHPx", {}},
        {"isCanShowInterstitialGroup bare",
         [] { VNSDK::isCanShowInterstitialGroup(); },
         "iCSIG",
         {}},
        {"isCanShowInterstitialGroup placement",
         [] { VNSDK::isCanShowInterstitialGroup("pass"); },
         "iCSIG",
         {S("pass")}},
        {"isCanShowRewardVideoGroup",
         [] { VNSDK::isCanShowRewardVideoGroup("rv_coin"); },
         "iCSRVG",
         {S("rv_coin")}},
        {"showInterstitialGroup",
         [] { VNSDK::showInterstitialGroup("pass"); },
         "shIG",
         {S("pass")}},
        {"showInterstitialGroupInterval seconds first",
         [] { VNSDK::showInterstitialGroupInterval(30, "pass"); },
         "shIGI",
         {I(30), S("pass")}},
        {"showRewardVideoGroup",
         [] { VNSDK::showRewardVideoGroup("rv_coin"); },
         "shRVG",
         {S("rv_coin")}},
        {"reachPlacementBanner",
         [] { VNSDK::reachPlacementBanner("home"); },
         "rhPmtBr",
         {S("home")}},
        {"reachPlacementInterstitial",
         [] { VNSDK::reachPlacementInterstitial("p"); },
         "rhPmtIl",
         {S("p")}},
        {"reachPlacementRewardVideo",
         [] { VNSDK::reachPlacementRewardVideo("p"); },
         "rhPmtReo",
         {S("p")}},
        {"triggerPlacementInterstitial",
         [] { VNSDK::triggerPlacementInterstitial("p"); },
         "trPmtInl",
         {S("p")}},
        {"triggerPlacementRewardVideo",
         [] { VNSDK::triggerPlacementRewardVideo("p"); },
         "trPmtReo",
         {S("p")}},
        {"getRewardAdsDay0Ecpm fixed 3 and 1",
         [] { VNSDK::getRewardAdsDay0Ecpm(); },
         "getAsDcEp",
         {I(3), I(1)}},
        {"getRewardVideoToken", [] { VNSDK::getRewardVideoToken(); }, "gtRVTkn", {}},
        // Analytics.
        {"TGAEvent", [] { VNSDK::TGAEvent("e", "{}"); }, "TGE", {S("e"), S("{}")}},
        {"AmazonKDSEvent", [] { VNSDK::AmazonKDSEvent("e", "{}"); }, "AoDE", {S("e"), S("{}")}},
        {"YAMEvent", [] { VNSDK::YAMEvent("e", "{}"); }, "YAME", {S("e"), S("{}")}},
        {"firebaseEvent name", [] { VNSDK::firebaseEvent("e"); }, "fiE", {S("e")}},
        {"firebaseEvent text", [] { VNSDK::firebaseEvent("e", "{}"); }, "fiEV", {S("e"), S("{}")}},
        {"firebaseEventBatch name is the empty text",
         [] { VNSDK::firebaseEventBatch("e"); },
         "fiEBt",
         {S("e"), S("")}},
        {"firebaseEventBatch text",
         [] { VNSDK::firebaseEventBatch("e", "{}"); },
         "fiEBt",
         {S("e"), S("{}")}},
        {"firebaseEventBatchOverride name",
         [] { VNSDK::firebaseEventBatchOverride("e"); },
         "fiEBtOd",
         {S("e"), S("")}},
        {"firebaseSetUserProperty",
         [] { VNSDK::firebaseSetUserProperty("gga_abtest", "0"); },
         "fiSUP",
         {S("gga_abtest"), S("0")}},
        {"tenjinEvent", [] { VNSDK::tenjinEvent("t"); }, "tjE", {S("t")}},
        {"FacebookEvent", [] { VNSDK::FacebookEvent("f"); }, "fE", {S("f")}},
        {"FacebookEventWithValue",
         [] { VNSDK::FacebookEventWithValue("f", 2.5); },
         "fEnWVe",
         {S("f"), NativeValue(2.5)}},
        {"FacebookEventWithValue text",
         [] { VNSDK::FacebookEventWithValue("f", 2.5, "{}"); },
         "fEnWVe",
         {S("f"), NativeValue(2.5), S("{}")}},
        {"setTGADistinctID", [] { VNSDK::setTGADistinctID("id"); }, "stTGDID", {S("id")}},
        {"getTGADistinctID", [] { VNSDK::getTGADistinctID(); }, "gtTGDID", {}},
        {"setTGAUserProperties", [] { VNSDK::setTGAUserProperties("{}"); }, "setTGUP", {S("{}")}},
        {"setTGAUserPropertiesOnce",
         [] { VNSDK::setTGAUserPropertiesOnce("{}"); },
         "setTGUPO",
         {S("{}")}},
        {"addTGAUserProperties", [] { VNSDK::addTGAUserProperties("{}"); }, "addTGUP", {S("{}")}},
        {"setTGAEventPublicProperties",
         [] { VNSDK::setTGAEventPublicProperties("{}"); },
         "setTGEPP",
         {S("{}")}},
        {"AmazonKDSPublicEventProperty",
         [] { VNSDK::AmazonKDSPublicEventProperty("{}"); },
         "AoDPEPr",
         {S("{}")}},
        {"AmazonKDSUserProperty", [] { VNSDK::AmazonKDSUserProperty("{}"); }, "AoDUPr", {S("{}")}},
        {"addDayStartLevel", [] { VNSDK::addDayStartLevel(); }, "aDStLl", {}},
        {"addDayCompleteLevel", [] { VNSDK::addDayCompleteLevel(); }, "aDClLl", {}},
        {"SucPassLevel", [] { VNSDK::SucPassLevel(); }, "SPLl", {}},
        {"gameLoadFinish", [] { VNSDK::gameLoadFinish(); }, "gLFi", {}},
        {"setIsNewUser", [] { VNSDK::setIsNewUser(1); }, "setIsNeUr", {I(1)}},
        // Accounts and leaderboards.
        {"loginGoogle drops the client id", [] { VNSDK::loginGoogle("client-7"); }, "VNLgGg", {}},
        {"loginFacebook", [] { VNSDK::loginFacebook(); }, "VNLgFb", {}},
        {"logoutFacebook", [] { VNSDK::logoutFacebook(); }, "VNLtFb", {}},
        {"logoutGoogle", [] { VNSDK::logoutGoogle(); }, "VNLtGg", {}},
        {"getFacebookUserID", [] { VNSDK::getFacebookUserID(); }, "gFbUId", {}},
        {"getGoogleUserName", [] { VNSDK::getGoogleUserName(); }, "gGgUNa", {}},
        {"reportAchievement keeps the id only",
         [] { VNSDK::reportAchievement("a1", 50, true); },
         "rtAm",
         {S("a1")}},
        {"getVNGlobalLeaderBoard drops count",
         [] { VNSDK::getVNGlobalLeaderBoard({"f"}, 9, 20); },
         "gVNGLBd",
         {A({"f"}), I(20)}},
        {"getVNFriendsLeaderBoard fields, limit, friends",
         [] {
             // Two counts, 9 and 2, are dropped and the limit of 20 ends up between the two lists.
             // Both lists have the same type, so swapping them would still compile; the different
             // contents, "f" against "x" and "y", are what would reveal it.
             VNSDK::getVNFriendsLeaderBoard({"f"}, 9, 20, {"x", "y"}, 2);
         },
         "gVNFLBd",
         {A({"f"}), I(20), A({"x", "y"})}},
        {"JoinActive", [] { VNSDK::JoinActive("{}"); }, "JAc", {S("{}")}},
        {"GetActiveTimeAndRank", [] { VNSDK::GetActiveTimeAndRank(); }, "GATAR", {}},
        {"ActiveUploadScore",
         [] { VNSDK::ActiveUploadScore("arena", 7); },
         "AUdSc",
         {S("arena"), I(7)}},
        {"ClaimReward", [] { VNSDK::ClaimReward(); }, "CmRd", {}},
        {"ActiveModifyProperty", [] { VNSDK::ActiveModifyProperty("{}"); }, "AMdPy", {S("{}")}},
        {"UseRedeem", [] { VNSDK::UseRedeem("CODE"); }, "URdm", {S("CODE")}},
        // Store, rating, mail.
        {"rateAppSystem", [] { VNSDK::rateAppSystem("n", "i"); }, "sRaAp", {S("n"), S("i")}},
        {"rateAppPopup passes nothing", [] { VNSDK::rateAppPopup("n", "i"); }, "sRaApN", {}},
        {"openStoreApp", [] { VNSDK::openStoreApp("pkg"); }, "VNOpSoA", {S("pkg")}},
        {"openGameAppStore shares its method",
         [] { VNSDK::openGameAppStore("pkg"); },
         "VNOpSoA",
         {S("pkg")}},
        {"startFacebook", [] { VNSDK::startFacebook("https://f"); }, "VNSFB", {S("https://f")}},
        {"getEmailBody", [] { VNSDK::getEmailBody(); }, "gElBd", {}},
        {"mailWithMultiAttach",
         [] {
             // The attachments travel as one list in the last argument, not as one argument for
             // each file.
             VNSDK::mailWithMultiAttach("a", "s", "b", {"x", "y"});
         },
         "mlWMA",
         {S("a"), S("s"), S("b"), A({"x", "y"})}},
        // Cloud files and remote values.
        {"uploadFirebaseFile",
         [] { VNSDK::uploadFirebaseFile("g", "p", "m"); },
         "ulFiF",
         {S("g"), S("p"), S("m")}},
        {"forceUploadFirebaseFile",
         [] { VNSDK::forceUploadFirebaseFile("g", "p", "m"); },
         "fUlFiF",
         {S("g"), S("p"), S("m")}},
        {"uploadFirebaseExceptionFile",
         [] { VNSDK::uploadFirebaseExceptionFile("g", "p"); },
         "ulFiEF",
         {S("g"), S("p")}},
        {"downloadFirebaseFile",
         [] { VNSDK::downloadFirebaseFile("g", "f", "t"); },
         "dlFiF",
         {S("g"), S("f"), S("t")}},
        {"forceDownloadFirebaseFile",
         [] { VNSDK::forceDownloadFirebaseFile("g", "f", "t"); },
         "fDlFiF",
         {S("g"), S("f"), S("t")}},
        {"isNeedDownloadFirebaseFile",
         [] { VNSDK::isNeedDownloadFirebaseFile("g", "f"); },
         "iNDlFiF",
         {S("g"), S("f")}},
        {"getFirebaseMetaData",
         [] { VNSDK::getFirebaseMetaData("g", "f", "{}"); },
         "gtFiMD",
         {S("g"), S("f"), S("{}")}},
        {"DeleteFirebaseFile game first",
         [] { VNSDK::DeleteFirebaseFile("flaskwise", "PlayerData.zip"); },
         "deFiFe",
         {S("flaskwise"), S("PlayerData.zip")}},
        {"setFirebaseReplaceDataComplete",
         [] { VNSDK::setFirebaseReplaceDataComplete(); },
         "sFiRpDC",
         {}},
        {"getFireBaseCfgString", [] { VNSDK::getFireBaseCfgString("k"); }, "getFiCS", {S("k")}},
        {"getFireBaseCfgLong", [] { VNSDK::getFireBaseCfgLong("k"); }, "getFiCL", {S("k")}},
        {"getFirebaseTestVaule1", [] { VNSDK::getFirebaseTestVaule1(2); }, "gFiTV1", {I(2)}},
        {"getFirebaseTestVaule2", [] { VNSDK::getFirebaseTestVaule2(1); }, "gFiTV2", {I(1)}},
        // Device and system.
        {"vibrate passes the 64-bit length only",
         [] { VNSDK::vibrate(50, 3); },
         "VNVba",
         {NativeValue(std::int64_t{50})}},
        {"vibrateLight passes nothing", [] { VNSDK::vibrateLight(50, 3); }, "VNHaT", {}},
        {"startNotificationWeek weekday last",
         [] { VNSDK::startNotificationWeek(1, 2, 3, 4, {"t"}, {"c"}, 5); },
         "VNStNcaWk",
         {I(1), I(2), I(3), I(4), A({"t"}), A({"c"}), I(5)}},
        {"goToSet", [] { VNSDK::goToSet(); }, "VNGTSe", {}},
        {"getCountryCode", [] { VNSDK::getCountryCode(); }, "gCnCd", {}},
        {"getRealNetUTCTimeSec", [] { VNSDK::getRealNetUTCTimeSec(); }, "getRNtUTS", {}},
        {"isNetworkConnected", [] { VNSDK::isNetworkConnected(); }, "iNCn", {}},
        {"getVersion", [] { VNSDK::getVersion(); }, "VNgVe", {}},
        {"getVersionName", [] { VNSDK::getVersionName(); }, "VNgVeN", {}},
        {"GetInternalPath", [] { VNSDK::GetInternalPath(); }, "GInPth", {}},
        {"getDeviceID", [] { VNSDK::getDeviceID(); }, "gDID", {}},
        {"getBiDid", [] { VNSDK::getBiDid(); }, "getBiDid", {}},
        {"setGDPRResult", [] { VNSDK::setGDPRResult(1); }, "sGRRlt", {I(1)}},
        {"isGDPRRegion", [] { VNSDK::isGDPRRegion(); }, "isGDPRRegion", {}},
        {"shouldShowAnrDialog", [] { VNSDK::shouldShowAnrDialog(); }, "sdShArDg", {}},
        {"clearVNSDKAllData", [] { VNSDK::clearVNSDKAllData(); }, "crAlDt", {}},
        {"GetAppInstallInfo on the tool class",
         [] { VNSDK::GetAppInstallInfo("pkg"); },
         "GetAppInstallInfo",
         {S("pkg")}},
        {"subscribeCallBackFunctions",
         [] { VNSDK::subscribeCallBackFunctions(5, "o", "m"); },
         "sbUCBFns",
         {I(5), S("o"), S("m")}},
    };
    for (const CallCase& c : cases) {
        // Taken anew for each row, because the record keeps growing through the whole table.
        const size_t before = CallCount();
        c.call();
        // A copy of the record as it stands after the operation. Its last entry is the operation's
        // own call, since a version query, where there is one, comes before it.
        const auto calls = Sdk()->Calls();
        // A gated operation asks for the version first.
        ASSERT_GE(calls.size(), before + 1) << c.name;
        // The count check above is what ties this entry to the current row. openStoreApp and
        // openGameAppStore expect the same method and the same argument, so without it the second
        // row could pass on the record left by the first.
        EXPECT_EQ(calls.back().method, c.method) << c.name;
        EXPECT_EQ(calls.back().args, c.args) << c.name;
    }
}

TEST_F(VNSDKTest, AnswersConvertToTheOperationsKinds) {
    // The readers all widen to 64 bits, so one table can hold yes-or-no, int and 64-bit
    // operations.
    struct Row {
        const char* method;
        NativeValue answer;
        std::function<std::int64_t()> read;
        std::int64_t expected;
    };
    // Turns a yes-or-no result into 1 or 0 for the expected column.
    const auto b = [](bool v) { return static_cast<std::int64_t>(v); };
    // A yes-or-no operation says yes for exactly 1, so 2 and -1 both give no. isIphone is the
    // reverse of the pad answer and holds for exactly 0: 0 gives 1, while 1 and 2 give 0.
    // Operations that return an int do no such narrowing, so 2 stays 2 and -3 stays -3, and a
    // caller that tests them for non-zero would take -3 as yes. The value 1 << 40 does not fit in
    // 32 bits, so passing it through an int on the way would show.
    const Row rows[] = {
        {"isGDPRRegion", I(1), [&] { return b(VNSDK::isGDPRRegion()); }, 1},
        {"isGDPRRegion", I(2), [&] { return b(VNSDK::isGDPRRegion()); }, 0},
        {"isGDPRRegion", I(-1), [&] { return b(VNSDK::isGDPRRegion()); }, 0},
        {"iSFB", I(2), [&] { return b(VNSDK::ifSucFetchBanner()); }, 0},
        {"isTestTmp", I(-1), [&] { return b(VNSDK::isTestAdsID()); }, 0},
        {"iFAlL", I(2), [&] { return b(VNSDK::isFacebookAlreadyLogin()); }, 0},
        {"iGgAlL", I(1), [&] { return b(VNSDK::isGoogleAlreadyLogin()); }, 1},
        {"isPad", I(0), [] { return std::int64_t{VNSDK::isIphone()}; }, 1},
        {"isPad", I(1), [] { return std::int64_t{VNSDK::isIphone()}; }, 0},
        {"isPad", I(2), [] { return std::int64_t{VNSDK::isIphone()}; }, 0},
        // Ints pass unchanged, also when the caller reads them as yes or no.
        {"iCSIG", I(2), [] { return std::int64_t{VNSDK::isCanShowInterstitialGroup("p")}; }, 2},
        {"iNCn", I(-3), [] { return std::int64_t{VNSDK::isNetworkConnected()}; }, -3},
        {"getFiCL", NativeValue(std::int64_t{1} << 40),
         [] { return VNSDK::getFireBaseCfgLong("k"); }, std::int64_t{1} << 40},
        {"getRNtUTS", NativeValue(std::int64_t{1772445600}),
         [] { return VNSDK::getRealNetUTCTimeSec(); }, 1772445600},
    };
    for (const Row& row : rows) {
        // Rows may repeat a method; the answer set last is the one that counts, so it is set right
        // before the read.
        Sdk()->Answer(row.method, row.answer);
        EXPECT_EQ(row.read(), row.expected) << row.method;
    }
    // An answer of another kind fails like any native error.
    Sdk()->Answer("VNgVe", S("seven"));
    // A text where a number is expected raises the same error type as a failed call. It is not
    // turned into 0, so callers cannot mistake it for a real version.
    EXPECT_THROW(VNSDK::getVersion(), engine::NativeCallError);
}

TEST_F(VNSDKTest, VersionsCompareOverTheirCommonParts) {
    // In each row sdk is the version the native side reports, gate is the version asked for, and
    // logs says whether the comparison has to report a part it could not read.
    struct Row {
        const char* sdk;
        const char* gate;
        bool expected;
        bool logs;
    };
    // Parts compare as numbers from the left: 16 beats 4 in 3.7.16 against 3.7.4, where a text
    // comparison would say the opposite. Parts that one side lacks are ignored, so 3.7 passes the
    // gate 3.7.4. The first difference decides, and later parts are not looked at: 3.8.x passes
    // because 8 beats 7, while 3.7.x gets as far as the x, logs and answers no. A small v in front
    // is skipped on either side, a capital V is not, and blanks or a plus sign around a number are
    // accepted.
    const Row rows[] = {
        {"v3.7.16", "3.7.4", true, false},  {"3.7.4", "3.7.16", false, false},
        {"3.7", "3.7.4", true, false},      {"4.1.4", "4.1.4", true, false},
        {"3.8.x", "3.7.4", true, false},    {"3.7.x", "3.7.4", false, true},
        {"", "3.7.4", false, true},         {"V3.7.4", "3.7.4", false, true},
        {"4.2.0", "v2.8.7.0", true, false}, {" +3 . 7 ", "3.7", true, false},
        {"3.7.4", "3.7.y", false, true},
    };
    for (const Row& row : rows) {
        // Made inside the loop, so each row counts its own lines and none from the rows before it.
        testsupport::LogLines log;
        Sdk()->Answer("getSDKVersion", S(row.sdk));
        EXPECT_EQ(VNSDK::isVNSDKVersionUpperEqual(row.gate), row.expected) << row.sdk;
        const std::string gate = row.gate[0] == 'v' ? row.gate + 1 : row.gate;
        const auto lines = log.Containing(
            "-----isVNSDKVersionUpperEqual-----Invalid params on [isVNSDKVersionUpperEqual]:");
        EXPECT_EQ(lines.size(), row.logs ? 1u : 0u) << row.sdk;
        // EXPECT_EQ does not stop the test, so the list can still be empty here and has to be
        // checked before its first line is read.
        if (row.logs && !lines.empty()) {
            // The reported text closes with the gate, not with the version of the SDK: for 3.7.x
            // against 3.7.4 the line ends in :3.7.4.
            EXPECT_TRUE(lines[0].ends_with(":" + gate)) << lines[0];
        }
    }
}

TEST_F(VNSDKTest, GatedOperationsBelowTheirVersionAnswerTheFallbackWithoutACall) {
    // Each version lies below what its operation needs, so the operation has to give its fallback
    // and leave the native method alone.
    struct Row {
        const char* version;
        std::function<bool()> fallback;  // true when the fallback came back
        const char* method;
    };
    // The fallbacks differ by type: -1 for the price, an empty result for the revenue, ANR and
    // campaign rows. FacebookEventWithValue returns nothing, so its rows use the comma operator to
    // yield true, and the missing native call is their real check. Its two overloads have
    // different gates: 3.7.3 is too low for the plain one, and 3.7.4 is still too low for the one
    // with a property text.
    const Row rows[] = {
        {"3.6.3", [] { return VNSDK::getFirstLoadedAdPrice(1) == -1; }, "getFsLddAPe"},
        {"3.6.4", [] { return VNSDK::getAdsDayRevenue(1).empty(); }, "getAsDyRee"},
        {"3.5.1", [] { return VNSDK::getANRResult().empty(); }, "getArRlt"},
        {"4.1.3", [] { return VNSDK::getCmgnmXds().empty(); }, "getCmgnmXds"},
        {"3.7.3", [] { return (VNSDK::FacebookEventWithValue("e", 1.0), true); }, "fEnWVe"},
        {"3.7.4", [] { return (VNSDK::FacebookEventWithValue("e", 1.0, "{}"), true); }, "fEnWVe"},
    };
    for (const Row& row : rows) {
        Sdk()->Answer("getSDKVersion", S(row.version));
        EXPECT_TRUE(row.fallback()) << row.method;
        // CallsOf looks at the record of the whole test, not of one row. Both fEnWVe rows
        // therefore need the method uncalled up to this point, and the call that does go through
        // has to come after the loop.
        EXPECT_TRUE(Sdk()->CallsOf(row.method).empty()) << row.method;
    }
    // At the gate the call is made: 3.7.4 sends the event without a property text.
    VNSDK::FacebookEventWithValue("e", 1.0);
    // The last row left the reported version at 3.7.4, which this call relies on. Adding a row at
    // the end of the table with a lower version would break this check.
    EXPECT_EQ(Sdk()->CallsOf("fEnWVe").size(), 1u);
}

TEST_F(VNSDKTest, FixedAnswersOfThisPlatformAskNothing) {
    // The baseline for the whole list. Version queries are recorded too, so an equal count at the
    // end shows that these operations do not even look at the version.
    const size_t before = CallCount();
    EXPECT_EQ(VNSDK::getAdvertisingId(), "");
    EXPECT_FALSE(VNSDK::isAppleIDAlreadyLogin());
    EXPECT_FALSE(VNSDK::isSupportAppleID());
    EXPECT_EQ(VNSDK::getAppleUserID(), "");
    EXPECT_FALSE(VNSDK::isCanRatePopup());
    // The operations from here on return nothing, so the unchanged call count below is the whole
    // of their check. It covers the two registrations at the end as well: they subscribe no slot.
    VNSDK::loginAppleID();
    VNSDK::logoutAppleID();
    VNSDK::VNSDKDebugLog("x");
    VNSDK::TestAnrEvent("f", 1);
    VNSDK::initNotification();
    VNSDK::setAppleIDLoginCallBack("o", {"a"}, {"b"});
    VNSDK::setShowGDPRDialogCallBack_ios("o", {"a"});
    EXPECT_EQ(CallCount(), before);
}

TEST_F(VNSDKTest, WithoutTheNativeClassCallsFailAndRegistrationsLogEverySlot) {
    // Removed after the fixture's runtime has started, so the calls below meet a class that is
    // gone and not a runtime that was never set up.
    engine::NativeBridge::UnregisterClass(native::DesktopSdk::ClassName);
    EXPECT_THROW(VNSDK::getVersion(), engine::NativeCallError);
    EXPECT_THROW(VNSDK::TGAEvent("e", "{}"), engine::NativeCallError);
    // The version check throws as well and does not answer no. A gated operation that relies on it
    // would therefore fail here instead of quietly returning its fallback.
    EXPECT_THROW(VNSDK::isVNSDKVersionUpperEqual("3.7.4"), engine::NativeCallError);
    testsupport::LogLines log;
    // Registrations catch the failure slot by slot: three handlers give three lines and no
    // exception. Code that sets up many callbacks can therefore carry on without the native class,
    // unlike code that calls an operation directly.
    VNSDK::setAdShowCloseClickCallBack("o", {"a"}, {"b"}, {"c"});
    EXPECT_EQ(log.Containing("Error when BrambletonIAPSDK.subscribeCallBackFunctions:").size(), 3u);
    VNSDK::setJoinActiveCallBack("o", "OnJoin");
    // The log has been collecting since before the first registration, so this is a running total:
    // three lines from above and one for the single slot here.
    EXPECT_EQ(log.Containing("Error when BrambletonIAPSDK.subscribeCallBackFunctions:").size(), 4u);
    VNSDK::emailTo("body");  // no native call: still opens its link
}

TEST_F(VNSDKTest, ARegistrationMissingAHandlerKeepsTheSlotsBeforeIt) {
    testsupport::LogLines log;
    // The handler list for the second slot is empty. The slots are taken in the order 6, 7, 50, so
    // 6 is already subscribed when the missing handler is met.
    VNSDK::setAdShowCloseClickCallBack("Receiver", {"OnShow"}, {}, {"OnClick"});
    EXPECT_EQ(Sdk()->Subscribers(6),
              (std::vector<std::pair<std::string, std::string>>{{"Receiver", "OnShow"}}));
    // The registration stops at the gap and does not undo what came before it. Slot 50 stays empty
    // although its handler was given, because the run does not get that far.
    EXPECT_TRUE(Sdk()->Subscribers(7).empty());
    EXPECT_TRUE(Sdk()->Subscribers(50).empty());
    // Logged once under the name of the registration itself, not under subscribeCallBackFunctions:
    // the failure lies in picking the handler, before a native call for that slot is made.
    EXPECT_EQ(log.Containing("Error when BrambletonIAPSDK.setAdShowCloseClickCallBack:").size(),
              1u);
}

TEST_F(VNSDKTest, MailLinksEscapeSubjectAndBody) {
    std::vector<std::string> opened;
    // The opener belongs to the application and not to this test, and it holds a reference to the
    // local list. It has to be reset before that list goes out of scope, which is why the reset
    // below comes ahead of the ASSERT that could leave the test early.
    engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    VNSDK::emailTo("hi there");
    // An & or = in the body would otherwise read as the start of another field in the link. They
    // must arrive as %26 and %3D, and blanks as %20 and not as a plus sign.
    VNSDK::emailTo("a&b=c", "me@example.org", "Bug & fix");
    engine::Application::SetUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 2u);
    // With the body alone given, the recipient and the subject come from the defaults,
    // FEEDBACK_EMAIL and Feedback.
    EXPECT_EQ(opened[0],
              std::string("mailto:") + VNSDK::FEEDBACK_EMAIL + "?subject=Feedback&body=hi%20there");
    EXPECT_EQ(opened[1], "mailto:me@example.org?subject=Bug%20%26%20fix&body=a%26b%3Dc");
}

TEST_F(VNSDKTest, AnOpenerThatFailsIsLoggedNotThrown) {
    // Stands in for a system that cannot open the link. The text of the exception, "no", has to
    // turn up at the end of the log line.
    engine::Application::SetUrlOpener([](const std::string&) { throw std::runtime_error("no"); });
    testsupport::LogLines log;
    EXPECT_NO_THROW(VNSDK::emailTo("x"));
    // EXPECT_NO_THROW lets the test go on even when it fails, so this reset is reached in both
    // cases and later tests do not inherit the throwing opener.
    engine::Application::SetUrlOpener(nullptr);
    EXPECT_EQ(log.Containing("Error when BrambletonIAPSDK.emailTo:no").size(), 1u);
}

}  // namespace
