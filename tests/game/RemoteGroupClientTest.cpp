// The test-group client against a loopback HTTP server of the test's own: what
// it sends, how it resends, how the answer races the time-out, and the cache.
// Game time runs on the hand-driven clock; frames are stepped with no game
// time while an exchange is on the wire.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "AnalyticsEvents.h"
#include "GameStoreFixture.h"
#include "LevelManagerTestSupport.h"
#include "engine/Preferences.h"
#include "engine/net/WebRequests.h"
#include "native/DesktopAnalytics.h"
#include "remote/RemoteGroupManager.h"
#include "remote/RemoteSettings.h"
#include "remote/VNRemoteGroupHelper.h"
#include "remote/WebRequestHelper.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace VNGameFramework::RemoteGroup;
using ServerFramework::NetHelper::HttpMethodType;
using ServerFramework::NetHelper::HttpReqInfo;
using ServerFramework::NetHelper::WebRequestHelper;
using testsupport::ScriptedAnswer;

// The fixture points the client at a local server through a settings override, so a test can
// script answers, send a query and wait for the callback, which counts deliveries and keeps the
// newest. Waiting on the network steps frames with no game time, so resends and the time-out
// advance when a test runs the clock itself. The server's request list and the log keep growing
// through a test, so loops over cases take a base count first. The cached group lives in a
// preference, with values that differ from the served ones, so a result shows where it came from.
constexpr const char* kToken = "T0ken0123456789abcdeF";
constexpr const char* kAnswer =
    R"({"RepCode":10000,"Error":null,"C":{"bk":7,"bkr":8,"xb":"g^3","xv":9,"xbe":11,)"
    R"("xbv":"21^45","m":"x"},"E":{"bid":false,"country":"US"}})";

// One callback's arguments plus the game time at which it came, which lets a test measure a
// delivery against the moment of its query.
struct Delivery {
    GroupHelperCode code{};
    std::shared_ptr<GroupInfo> info;
    std::shared_ptr<ExtraInfo> extra;
    double at = 0;
};

class RemoteGroupClientTest : public gametest::GameStoreTest {
  protected:
    // Members are built before a constructor's body runs, so the server already has its address
    // here.
    RemoteGroupClientTest() { UseService(server.BaseUrl()); }
    // The override outlives the fixture object, so it is cleared here, or the next test would
    // inherit the address of a server that is gone.
    ~RemoteGroupClientTest() override { remote::RemoteSettings::Override(std::nullopt); }

    void UseService(const std::string& url) {
        remote::RemoteSettings::Override(remote::RemoteSettings::Values{url, kToken, {}});
    }
    VNRemoteGroupHelper* Helper() { return VNRemoteGroupHelper::Instance(); }
    double Now() { return rt->Rt().Time().time; }
    // Frames without game time until the condition holds (the wire needs real time).
    bool Wire(const std::function<bool()>& done) { return rt->StepUntil(done, 0); }
    // A missing web service counts as idle, since nothing can be in flight without one.
    bool Idle() {
        auto* web = rt->Rt().FindService<engine::WebRequests>();
        return !web || web->InFlight() == 0;
    }
    // The closing argument is the time-out of ten game seconds. The default id holds two
    // underscores, so a test can see at which of them it is cut.
    void Query(const std::string& tgadid = "abc_def_1", const std::string& bid = "") {
        Helper()->GetRemoteGroup(
            10003, 7, "android", "dev-1", tgadid, bid, {{"newUser", 1}},
            [this](GroupHelperCode code, std::shared_ptr<GroupInfo> info,
                   std::shared_ptr<ExtraInfo> extra) {
                // Counting rather than setting a flag makes a second delivery for the same query
                // visible.
                ++deliveries;
                last = Delivery{code, std::move(info), std::move(extra), Now()};
            },
            10);
    }
    // Saved, this group reads "1+2+g^1+3+4+21^90+m". Its "g^1" differs from the "g^3" of the
    // scripted answer, so checking xb alone tells cache from server.
    static GroupInfo Cached(const std::string& xb = "g^1") {
        GroupInfo g;
        g.bk = 1;
        g.bkr = 2;
        g.xb = xb;
        g.xv = 3;
        g.xbe = 4;
        g.xbv = "21^90";
        g.m = "m";
        return g;
    }
    // The index counts from the server's first request of the test, not of the current case. A
    // body that is not JSON makes the parser throw, which fails the test.
    nlohmann::json Body(size_t i) { return nlohmann::json::parse(server.Request(i).body); }
    size_t Lines(const char* fragment) { return log.Containing(fragment).size(); }

    testsupport::LoopbackHttpServer server;
    leveltest::LogLines log;
    int deliveries = 0;
    std::optional<Delivery> last;
};

TEST_F(RemoteGroupClientTest, TheQueryPostsTheHeadersAndIndentedJsonAndCachesTheAnswer) {
    server.Script({200, kAnswer});
    Query();
    ASSERT_TRUE(Wire([&] { return deliveries == 1; }));

    auto req = server.Request(0);
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.target, "/prod/rgp/sw");
    EXPECT_EQ(req.headers["content-type"], "application/json");
    EXPECT_EQ(req.headers["x-vn-token"], kToken);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and whatever follows the prefix is left open.
    EXPECT_EQ(req.headers["user-agent"].rfind("Mozilla/5.0 (Windows NT 10.0; Win64; x64)", 0), 0u);
    EXPECT_NE(req.body.find("{\n  \""), std::string::npos) << "indented: " << req.body;
    auto body = Body(0);
    EXPECT_EQ(body["Primarykey"], "dev-1");
    EXPECT_EQ(body["ExecuteType"], 0);
    EXPECT_EQ(body["MsgType"], 0);
    // The id is checked by its length alone; the resend test below checks that it stays the same
    // across attempts.
    EXPECT_EQ(body["ExecuteId"].get<std::string>().size(), 32u);
    EXPECT_EQ(body["VNappid"], 10003);
    EXPECT_EQ(body["AppVersion"], 7);
    EXPECT_EQ(body["Platform"], "android");
    // "abc_def_1" is cut at its first underscore; a cut at the last one would give "abc_def".
    EXPECT_EQ(body["TGAdid"], "abc");
    // The query passed an empty bid, which must not go out as an empty string.
    EXPECT_TRUE(body["Bid"].is_null());
    EXPECT_EQ(body["PL"], nlohmann::json({{"newUser", 1}}));

    ASSERT_TRUE(last && last->info && last->extra);
    EXPECT_EQ(last->code, GroupHelperCode::Success);
    EXPECT_EQ(last->info->xb, "g^3");
    EXPECT_EQ(last->info->xbv, "21^45");
    EXPECT_EQ(last->extra->country, "US");
    // The cache joins the fields with "+" in the order bk, bkr, xb, xv, xbe, xbv, m, so the
    // scripted answer becomes these seven pieces.
    EXPECT_EQ(engine::Preferences::GetString("VNRemoteGroup_Local"), "7+8+g^3+9+11+21^45+x");
    // The token and headers never reach the log.
    EXPECT_EQ(Lines(kToken), 0u);
}

TEST_F(RemoteGroupClientTest, ADistinctIdWithoutUnderscoreIsSentWhole) {
    server.Script({200, kAnswer});
    Query("plainid");
    ASSERT_TRUE(Wire([&] { return deliveries == 1; }));
    EXPECT_EQ(Body(0)["TGAdid"], "plainid");
}

TEST_F(RemoteGroupClientTest, FailuresAreResentThreeTimesOneSecondApartThenTheCacheComes) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
    };
    // An empty body counts as a failure even with status 200, so both cases must go through the
    // same resends.
    const Case cases[] = {{"status 500", {500, "{}"}}, {"empty body", {200, ""}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and log lines of the previous case are still counted, so this case measures
        // from where it starts.
        const size_t base = server.RequestCount();
        const size_t retries = Lines("RequestCurNetErrorMsg");
        deliveries = 0;
        VNRemoteGroupHelper::SaveRemoteGroup(Cached());
        server.SetFallback(c.answer);
        Query();
        // Four requests are expected: the first attempt and three resends. The fourth has no
        // resend after it, so the loop ends there before waiting for another retry line.
        for (size_t k = 1; k <= 4; ++k) {
            ASSERT_TRUE(Wire([&] { return server.RequestCount() == base + k; }));
            if (k == 4) break;
            // The client must have seen the failure before the clock moves. Otherwise game time
            // would pass with the exchange still on the wire, and the second would not be measured
            // from the failure.
            ASSERT_TRUE(Wire([&] { return Lines("RequestCurNetErrorMsg") == retries + k; }));
            // 0.98 s must bring no resend, and the further 0.04 s reaches 1.02 s, so the resend is
            // pinned to the one-second mark within a few hundredths.
            rt->RunFor(0.98);
            EXPECT_EQ(server.RequestCount(), base + k) << "a resend before its second";
            EXPECT_EQ(deliveries, 0);
            rt->RunFor(0.04);
        }
        ASSERT_TRUE(Wire([&] { return deliveries == 1; }));
        EXPECT_EQ(last->code, GroupHelperCode::GetRemoteGroupErr);
        ASSERT_TRUE(last->info);
        EXPECT_EQ(last->info->xb, "g^1");
        EXPECT_FALSE(last->extra);
        // The resends carry the id of the first attempt, so they repeat one request rather than
        // start new ones.
        const auto id = Body(base)["ExecuteId"];
        for (size_t k = 1; k < 4; ++k) EXPECT_EQ(Body(base + k)["ExecuteId"], id);
        // The three waits used about 3.06 s of game time, so 12 more end near 15 s, well past the
        // ten-second mark.
        rt->RunFor(12);  // the pending time-out finds the race over
        EXPECT_EQ(deliveries, 1);
        EXPECT_EQ(server.RequestCount(), base + 4);
    }
}

TEST_F(RemoteGroupClientTest, SilenceGivesTheCacheAtTenSecondsAndALateAnswerIsDropped) {
    VNRemoteGroupHelper::SaveRemoteGroup(Cached());
    // The third field holds the answer back until Release, so the request arrives but stays
    // unanswered while game time runs.
    server.Script({200, kAnswer, true});
    const double start = Now();
    Query();
    ASSERT_TRUE(Wire([&] { return server.RequestCount() == 1; }));
    // 9.9 s must bring nothing and 0.2 s more crosses the limit. The recorded time is then checked
    // to 0.05 s, a closer bound than these two steps give.
    rt->RunFor(9.9);
    EXPECT_EQ(deliveries, 0);
    rt->RunFor(0.2);
    ASSERT_EQ(deliveries, 1);
    EXPECT_NEAR(last->at - start, 10.0, 0.05);
    EXPECT_EQ(last->code, GroupHelperCode::GetRemoteGroupErr);
    EXPECT_EQ(last->info->xb, "g^1");

    server.Release();
    // The exchange has to finish before the check below, or an unchanged count would prove only
    // that the answer had not arrived yet.
    ASSERT_TRUE(Wire([&] { return Idle(); }));
    rt->Run(5);
    EXPECT_EQ(deliveries, 1);
    // The dropped answer must not reach the cache either: the preference still holds the group
    // saved at the start, not "g^3".
    EXPECT_EQ(engine::Preferences::GetString("VNRemoteGroup_Local"), "1+2+g^1+3+4+21^90+m");
}

TEST_F(RemoteGroupClientTest, AnAnswerWithoutAGroupGivesTheCacheWithTheFailureCode) {
    // In order: text that is no JSON, an answer with no "C", a null "C", and a code of the wrong
    // type. The last one does carry a group, "g^5", but the bad code voids the whole record, so
    // the cached "g^1" is expected.
    const char* answers[] = {"not json", R"({"RepCode":10000})",
                             R"({"RepCode":10004,"C":null,"E":{"bid":true}})",
                             R"({"RepCode":"x","C":{"xb":"g^5"}})"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        deliveries = 0;
        VNRemoteGroupHelper::SaveRemoteGroup(Cached());
        server.Script({200, answer});
        Query("abc", "B-1");
        // No game time passes here, so the cached group cannot have come from a one-second resend
        // or the time-out: an unusable 200 answer is settled at once.
        ASSERT_TRUE(Wire([&] { return deliveries == 1; }));
        EXPECT_EQ(last->code, GroupHelperCode::GetRemoteGroupErr);
        ASSERT_TRUE(last->info);
        EXPECT_EQ(last->info->xb, "g^1");
    }
    EXPECT_GE(Lines("DeserializeObject not json"), 1u);
}

// An update needs both a known bid and an answer whose "E" asks for it. The cases leave out one
// condition at a time and then meet both.
TEST_F(RemoteGroupClientTest, TheBidIsUpdatedOnlyWhenAskedForAndKnown) {
    struct Case {
        const char* bid;
        bool asked;
        bool update;
    };
    const Case cases[] = {{"", true, false}, {"B-9", false, false}, {"B-9", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bid) + (c.asked ? " asked" : ""));
        const size_t base = server.RequestCount();
        deliveries = 0;
        server.Script({200, std::string(R"({"RepCode":10000,"C":{"bk":1,"bkr":1,"xb":"g^2",)") +
                                R"("xv":1,"xbe":1,"xbv":"0","m":"m"},"E":{"bid":)" +
                                (c.asked ? "true" : "false") + "}}"});
        if (c.update) server.Script({200, R"({"RepCode":10000})"});
        Query("abc", c.bid);
        // The delivery alone is not enough, because an update may still be on the wire; the
        // request count is final once nothing is in flight.
        ASSERT_TRUE(Wire([&] { return deliveries == 1 && Idle(); }));
        if (c.bid[0]) {
            EXPECT_EQ(Body(base)["Bid"], c.bid);
        }
        ASSERT_EQ(server.RequestCount(), base + (c.update ? 2 : 1));
        if (c.update) {
            auto update = Body(base + 1);
            EXPECT_EQ(update["ExecuteType"], 1);
            EXPECT_EQ(update["Bid"], "B-9");
            EXPECT_EQ(update["Primarykey"], "dev-1");
            // The log covers all three cases, so a count of one also shows that the first two sent
            // no update.
            EXPECT_EQ(Lines("VNRemoteGroupHelper UpdateBid 10000"), 1u);
        }
    }
}

TEST_F(RemoteGroupClientTest, DeliveryReportsTheGroupAndLoadsTheConfigurationAfterAFifthOfASecond) {
    server.Script({200, kAnswer});
    auto* manager = RemoteGroupManager::Instance();
    std::shared_ptr<GroupInfo> heard;
    manager->delGetRemoteGroup.push_back(
        [&](std::shared_ptr<GroupInfo> info, std::shared_ptr<ExtraInfo>) { heard = info; });
    manager->GetRemoteGroup(10003, 7, "android", "dev-1", "abc", "", {}, 3);
    EXPECT_FALSE(manager->ConfigLoaded);
    ASSERT_TRUE(Wire([&] { return heard != nullptr; }));
    EXPECT_EQ(heard->xb, "g^3");
    // 0.19 s is still too early and 0.02 s more makes 0.21 s, which brackets the fifth of a second
    // between delivery and loading.
    rt->RunFor(0.19);
    EXPECT_FALSE(manager->ConfigLoaded);
    rt->RunFor(0.02);
    EXPECT_TRUE(manager->ConfigLoaded);

    // Without this flag the loop would pass silently if no event had been written.
    bool found = false;
    for (const auto& j : gametest::TgaEvents(data.Path(), "gga_group_test")) {
        found = true;
        // The properties are searched as text, so the response code and the xbv value are found
        // whatever property holds them.
        const std::string line = j["properties"].dump();
        EXPECT_NE(line.find("\"range_id\""), std::string::npos);
        EXPECT_NE(line.find("10000"), std::string::npos) << line;
        EXPECT_NE(line.find("21^45"), std::string::npos) << line;
    }
    EXPECT_TRUE(found);
}

TEST_F(RemoteGroupClientTest, WithoutAServiceAddressTheCacheComesAtOnce) {
    // Replaces the address set by the constructor; the request count of zero below shows that
    // nothing is sent anywhere.
    UseService("");
    VNRemoteGroupHelper::SaveRemoteGroup(Cached());
    Query();
    rt->Run(3);
    ASSERT_EQ(deliveries, 1);
    EXPECT_EQ(last->code, GroupHelperCode::GetRemoteGroupErr);
    EXPECT_EQ(last->info->xb, "g^1");
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(RemoteGroupClientTest, TheCacheReadsBackOnlyWellFormedGroups) {
    struct Case {
        const char* stored;
        bool valid;
    };
    // A stored group needs seven pieces with numbers where numbers belong. "21^9+0" splits into an
    // eighth piece, and a missing last field leaves six. "1++2" still passes, because the empty
    // piece between the signs is not counted.
    const Case cases[] = {
        {"1+2+g^1+3+4+21^90+m", true},  {"1+2+g^1+3+4+21^9+0+m", false},  // "+" in the value
        {"1+2+g^1+3+4+21^90", false},   {"x+2+g^1+3+4+21^90+m", false},
        {"1++2+g^1+3+4+21^90+m", true}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Preferences::SetString("VNRemoteGroup_Local", c.stored);
        EXPECT_EQ(VNRemoteGroupHelper::GetLocalRemoteGroup() != nullptr, c.valid);
    }
    GroupInfo plus = Cached();
    // A value that itself holds "+" does not survive the round trip: reading gives null rather
    // than a group with shifted fields.
    plus.xbv = "21^90+US_21^30";
    VNRemoteGroupHelper::SaveRemoteGroup(plus);
    EXPECT_EQ(VNRemoteGroupHelper::GetLocalRemoteGroup(), nullptr);
}

TEST_F(RemoteGroupClientTest, RecordsReadMembersByNameRegardlessOfCase) {
    // The unknown member "extra" is ignored and the absent "E" stays null, while names match in
    // either case.
    auto r = GetRemoteGroupResponse::DeserializeObject(
        R"({"repcode":10003,"extra":1,"c":{"XB":"g^4","bk":5}})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->RepCode, 10003);
    ASSERT_TRUE(r->C);
    EXPECT_EQ(r->C->xb, "g^4");
    EXPECT_EQ(r->C->bk, 5);
    EXPECT_FALSE(r->E);
    // One member of the wrong kind rejects the whole record: an array at the top, a number for
    // "C", a fraction for the code, or no text at all.
    for (const char* bad : {"[1]", R"({"C":5})", R"({"RepCode":1.5})", ""})
        EXPECT_EQ(GetRemoteGroupResponse::DeserializeObject(bad), nullptr) << bad;
}

TEST_F(RemoteGroupClientTest, TheRequestHelperReportsStatusesOtherThan200) {
    struct Case {
        ScriptedAnswer answer;
        HttpMethodType method;
        const char* verb;
        bool event;
        const char* response;
    };
    // The 404 leaves the response at its earlier "before", while the 201 stores its body yet still
    // raises the event, since any status but 200 does. A method value of 0 falls back to GET and
    // logs "Method null".
    const Case cases[] = {
        {{404, "gone"}, HttpMethodType::GET, "GET", true, "before"},
        {{200, ""}, HttpMethodType::DELETE, "DELETE", false, ""},
        {{201, "made"}, HttpMethodType::PUT, "PUT", true, "made"},
        {{200, "ok"}, static_cast<HttpMethodType>(0), "GET", false, "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verb);
        const size_t base = server.RequestCount();
        const size_t events = Lines("gga_group_status");
        server.Script(c.answer);
        auto info = std::make_shared<HttpReqInfo>();
        info->Url = server.BaseUrl() + "/x";
        info->Method = c.method;
        // A preset text separates a response that was never written from one written as empty, as
        // with the DELETE case.
        info->Response = "before";
        info->Timeout = 5.9f;
        bool done = false;
        WebRequestHelper::Instance()->Request(info, [&](const auto&) { done = true; });
        ASSERT_TRUE(Wire([&] { return done; }));
        EXPECT_EQ(server.Request(base).method, c.verb);
        EXPECT_EQ(server.Request(base).body, "");
        EXPECT_EQ(server.Request(base).headers["content-type"], "application/json");
        EXPECT_EQ(info->StatusCode, c.answer.status);
        EXPECT_EQ(info->Response, c.response);
        EXPECT_EQ(Lines("gga_group_status") > events, c.event);
    }
    EXPECT_EQ(Lines("Method null"), 1u);
    EXPECT_EQ(Lines("404 -- HTTP/1.1 404"), 2u) << "the log line and the event";
}

}  // namespace
