/*
 * Sends real HTTP requests to a server on the loopback address and checks both ends: what the
 * server saw and what the caller got back. Exchange owns the runtime, the server and the last
 * answer, and its Run steps the runtime until the completion has been called. A test scripts the
 * server's answer first, then sends, then compares. The failure cases tell a transport error, with
 * status 0, from an HTTP error status, which still counts as a completed transfer.
 */
#include "engine/net/WebRequests.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/LoopbackHttpServer.h"
#include "support/TestRuntime.h"

namespace {

using testsupport::LoopbackHttpServer;
using testsupport::ScriptedAnswer;

struct Exchange {
    testsupport::TestRuntime rt;
    LoopbackHttpServer server;
    std::optional<engine::WebResponse> answer;

    engine::WebRequests& Web() { return rt.Rt().Service<engine::WebRequests>(); }
    // Clears the old answer first, or StepUntil would stop at once on the one from the previous
    // call. The checks are EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value. If no answer comes, a default response is returned, so the caller's checks
    // still run.
    engine::WebResponse Run(engine::WebRequestDef def) {
        answer.reset();
        // The callback writes into this Exchange, which therefore has to outlive the request.
        Web().Send(std::move(def), [this](const engine::WebResponse& r) { answer = r; });
        EXPECT_FALSE(answer) << "completion runs in a later tick, never inside Send";
        EXPECT_TRUE(rt.StepUntil([this] { return answer.has_value(); }));
        return answer.value_or(engine::WebResponse{});
    }
};

engine::WebRequestDef Def(std::string method, std::string url) {
    engine::WebRequestDef def;
    def.method = std::move(method);
    def.url = std::move(url);
    def.timeoutSeconds = 5;
    return def;
}

struct MethodCase {
    const char* method;
    const char* body;
};

TEST(WebRequests, SendsMethodHeadersAndBodyAndReadsTheAnswer) {
    // POST appears with and without a body, since an empty one must still go out as a POST.
    const MethodCase cases[] = {
        {"GET", ""}, {"POST", "{\"a\": 1}"}, {"PUT", "x=1"}, {"DELETE", ""}, {"POST", ""}};
    Exchange ex;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // The server is shared by the cases, so its count before sending is also the index of the
        // request about to arrive: in the second case that is 1.
        const size_t before = ex.server.RequestCount();
        ex.server.Script({201, std::string("answer to ") + c.method});
        auto def = Def(c.method, ex.server.BaseUrl() + "/prod/rgp/sw?q=1");
        def.headers = {{"Content-Type", "application/json"}, {"x-vn-token", "t0"}, {"X-Empty", ""}};
        def.body = c.body;
        auto r = ex.Run(def);
        EXPECT_TRUE(r.transportOk);
        EXPECT_EQ(r.status, 201);
        EXPECT_EQ(r.body, std::string("answer to ") + c.method);
        EXPECT_EQ(r.headers["content-type"], "application/json");
        ASSERT_EQ(ex.server.RequestCount(), before + 1);
        auto seen = ex.server.Request(before);
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.target, "/prod/rgp/sw?q=1");
        EXPECT_EQ(seen.headers["content-type"], "application/json");
        EXPECT_EQ(seen.headers["x-vn-token"], "t0");
        // Counted before it is read: indexing a standard map adds an empty value for a missing
        // key, so the comparison below could not tell a lost header from an empty one.
        ASSERT_EQ(seen.headers.count("x-empty"), 1u);
        EXPECT_EQ(seen.headers["x-empty"], "");
        EXPECT_EQ(seen.body, c.body);
        // With an Expect header a client may hold back the body until the server agrees to take
        // it.
        EXPECT_EQ(seen.headers.count("expect"), 0u);
    }
}

TEST(WebRequests, ErrorStatusKeepsTheBodyAndRangeIsSent) {
    Exchange ex;
    ex.server.Script({404, "missing"});
    auto def = Def("GET", ex.server.BaseUrl() + "/f");
    // Only the numbers are given here; the "bytes=" unit is added on the way out.
    def.range = "10-19";
    auto r = ex.Run(def);
    EXPECT_TRUE(r.transportOk);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "missing");
    EXPECT_EQ(ex.server.Request(0).headers["range"], "bytes=10-19");
}

TEST(WebRequests, TransportFailuresReportStatusZeroAndTheErrorText) {
    Exchange ex;
    int closedPort = 0;
    {
        // Opened only to learn a port and closed again at the end of the block, so nothing listens
        // there. The main server is already running and holds a different port.
        LoopbackHttpServer gone;
        closedPort = gone.Port();
    }
    // The https and ftp addresses use the live server's port, so their failure cannot be put down
    // to a refused connection.
    const std::string port = std::to_string(ex.server.Port());
    const std::string urls[] = {
        "http://127.0.0.1:" + std::to_string(closedPort) + "/x",  // refused
        "https://127.0.0.1:" + port + "/x",  // no TLS there: never falls back to plain text
        "ftp://127.0.0.1:" + port + "/x",    // only http and https are spoken
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto r = ex.Run(Def("GET", url));
        EXPECT_FALSE(r.transportOk);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.body.empty());
    }
}

// Run also checks that the failure is not reported from inside Send. The request count of 0 shows
// that the unknown method was never sent.
TEST(WebRequests, UnknownMethodFailsInALaterTick) {
    Exchange ex;
    auto r = ex.Run(Def("BREW", ex.server.BaseUrl() + "/"));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("BREW"), std::string::npos);
    EXPECT_EQ(ex.server.RequestCount(), 0u);
}

TEST(WebRequests, CancelledRequestNeverCompletes) {
    Exchange ex;
    // The last value makes the server hold its answer until Release is called.
    ex.server.Script({200, "late", true});
    bool called = false;
    auto id = ex.Web().Send(Def("GET", ex.server.BaseUrl() + "/"),
                            [&](const engine::WebResponse&) { called = true; });
    // Waits until the server has the request, so that Cancel meets one that is truly under way.
    ASSERT_TRUE(ex.rt.StepUntil([&] { return ex.server.RequestCount() == 1; }));
    ex.Web().Cancel(id);
    EXPECT_EQ(ex.Web().InFlight(), 0u);
    ex.server.Release();
    // Gives the released answer ten ticks in which a completion could still wrongly arrive.
    ex.rt.Run(10);
    EXPECT_FALSE(called);
}

TEST(WebRequests, BodySinkReceivesTheBytes) {
    Exchange ex;
    ex.server.Script({200, "streamed body"});
    std::string sunk;
    auto def = Def("GET", ex.server.BaseUrl() + "/");
    // Appends, because the body may come in more than one piece.
    def.onBody = [&](std::string_view chunk) {
        sunk.append(chunk);
        return true;
    };
    auto r = ex.Run(def);
    EXPECT_EQ(sunk, "streamed body");
    EXPECT_TRUE(r.body.empty());
    // "streamed body" has 13 characters: bytes handed to the sink are counted although the
    // response's own body stays empty.
    EXPECT_EQ(r.bytesReceived, 13);
}

}  // namespace
