// The simulated leaderboard event service of the desktop SDK stand-in: its
// windows, boards, rewards and failures on demand, from its JSON document.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/Files.h"
#include "native/DesktopLeaderboard.h"
#include "support/LogLines.h"
#include "support/TestRuntime.h"

namespace {

using native::DesktopLeaderboard;

// In seconds, like kNow, so the two can be added: kNow + 7 * kDay is 2027-01-08, two days after
// the event "now" ends.
constexpr std::int64_t kDay = 86400;
// 2027-01-01 00:00:00 UTC.
constexpr std::int64_t kNow = 1798761600;

// The windows are set around kNow: "old" ended five days before it with "me" already on its board,
// while "now" runs for five more days and lists just "x".
std::string Doc() {
    return R"({"events":[
        {"gametype":"old","start":"2026-12-20 00:00:00","end":"2026-12-27 00:00:00",
         "rank":[{"AR_SC":8,"AR_UID":"me"},{"AR_SC":9,"AR_UID":"x"}],
         "reward":[{"reward":{"Hint":1},"min":1,"max":9}]},
        {"gametype":"now","start":"2026-12-30 00:00:00","end":"2027-01-06 00:00:00",
         "UnlockLevel":13,"AssetsVersion":2,"rank":[{"AR_SC":4,"AR_UID":"x"}]}],
      "pictures":{"fb-1":"/tmp/fb-1.png"}})";
}

// Takes what follows the first '#': "1#{...}" gives {...}. Without a '#', find returns npos,
// adding 1 wraps to 0 and the whole payload is parsed.
nlohmann::json Json(const DesktopLeaderboard::Answer& a) {
    return nlohmann::json::parse(a.payload.substr(a.payload.find('#') + 1));
}

// The requests share one service and their order matters: the upload changes the row the join
// added, and the new name shows in the board of the next upload.
TEST(DesktopLeaderboard, JoinUploadAndClaimFollowTheWindows) {
    DesktopLeaderboard service;
    ASSERT_TRUE(service.SetDocument(Doc()));

    auto times = service.Request("GATAR", {}, "me", kNow);
    ASSERT_EQ(times.size(), 1u) << "only events not yet ended";
    EXPECT_EQ(times[0].slot, 82);
    EXPECT_EQ(Json(times[0])["gametype"], "now");

    auto join = service.Request("JAc", {R"({"AR_FT":"now","AR_SC":0,"AR_HD":3,"AR_NM":"Ann"})"},
                                "me", kNow);
    ASSERT_EQ(join.size(), 1u);
    EXPECT_EQ(join[0].slot, 83);
    EXPECT_EQ(join[0].payload.rfind("1#", 0), 0u);
    EXPECT_EQ(Json(join[0])["rank"].size(), 2u);

    auto upload = service.Request("AUdSc", {"now", "6"}, "me", kNow);
    const auto rows = Json(upload[0])["rank"];
    // The player's row comes second, after "x", though 6 is above its 4.
    EXPECT_EQ(rows[1]["AR_SC"], 6);
    // Sent as the number 3, given back as text.
    EXPECT_EQ(rows[1]["AR_HD"], "3");
    service.Request("AMdPy", {R"({"AR_NM":"Bea"})"}, "me", kNow);
    EXPECT_EQ(Json(service.Request("AUdSc", {"now", "7"}, "me", kNow)[0])["rank"][1]["AR_NM"],
              "Bea");

    // The player is on the board of "now" as well by this point, but that window is still open.
    auto claim = service.Request("CmRd", {}, "me", kNow);
    EXPECT_EQ(Json(claim[0])["gametype"], "old") << "the ended event the player joined";
    claim = service.Request("CmRd", {}, "me", kNow);
    EXPECT_EQ(claim[0].payload.rfind("0#", 0), 0u) << "claimed once";
    EXPECT_EQ(Json(claim[0])["code"], 0);

    // After the running event's end an upload asks for the time again.
    auto late = service.Request("AUdSc", {"now", "9"}, "me", kNow + 7 * kDay);
    EXPECT_EQ(Json(late[0])["code"], 3);
}

TEST(DesktopLeaderboard, FailuresOnDemandAndPictures) {
    DesktopLeaderboard service;
    service.SetDocument(Doc());
    // Failures for a request queue up and each is spent by one call: code 1, then 4, then a normal
    // answer.
    service.FailNext("GATAR", 1);
    service.FailNext("GATAR", 4);
    EXPECT_EQ(Json(service.Request("GATAR", {}, "me", kNow)[0])["code"], 1);
    EXPECT_EQ(Json(service.Request("GATAR", {}, "me", kNow)[0])["code"], 4);
    EXPECT_EQ(service.Request("GATAR", {}, "me", kNow)[0].payload.rfind("1#", 0), 0u);

    auto picture = service.Request("gFbFdIg", {"fb-1"}, "me", kNow);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].slot, 48);
    // A bare path with no flag or '#', so it is compared whole and not through Json.
    EXPECT_EQ(picture[0].payload, "/tmp/fb-1.png");
    EXPECT_EQ(service.Request("gFbFdIg", {"fb-2"}, "me", kNow)[0].slot, 49);
}

TEST(DesktopLeaderboard, AMissingOrMalformedDocumentAnswersCodeZero) {
    testsupport::TempDir dir;
    DesktopLeaderboard service;
    service.Load(dir.Path());
    EXPECT_EQ(Json(service.Request("GATAR", {}, "me", kNow)[0])["code"], 0);
    ASSERT_TRUE(engine::Files::WriteAtomic(dir.Path() + "/" + DesktopLeaderboard::DocumentFile,
                                           "{not json"));
    // Made before the second Load so that it catches the line that call logs.
    testsupport::LogLines log;
    service.Load(dir.Path());
    EXPECT_EQ(log.Containing("is not a JSON object").size(), 1u);
    EXPECT_EQ(Json(service.Request("CmRd", {}, "me", kNow)[0])["code"], 0);
    // Valid JSON, but an array where an object is expected.
    EXPECT_FALSE(service.SetDocument("[1]"));
}

}  // namespace
