/*
 * Runs each HTTP exchange as a coroutine: the record's fields are copied into an engine request,
 * the routine waits until the answer is stored, and status and body go back into the same record.
 * Callbacks run after failures as well as successes, so they must read the status from the record.
 * Init has to run first, because every request copies the headers it builds.
 */
#include "remote/WebRequestHelper.h"

#include <optional>

#include "engine/Log.h"
#include "engine/net/WebRequests.h"
#include "remote/RemoteSettings.h"
#include "sdk/facade/MySdkTool.h"

namespace ServerFramework::NetHelper {

void WebRequestHelper::Init() {
    // The token is read once here; a later change in the settings does not reach these headers.
    requestHeader = {
        {"Content-Type", "application/json"},
        {"User-Agent",
         "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
         "Chrome/100.0.4896.127 Safari/537.36"},
        {"x-vn-token", remote::RemoteSettings::Current().groupServiceToken},
    };
}

void WebRequestHelper::Request(std::shared_ptr<HttpReqInfo> info, HttpReqCallBack callback) {
    StartRoutine(RequestUrl(std::move(info), std::move(callback)));
}

namespace {

const char* Verb(HttpMethodType method) {
    switch (method) {
        case HttpMethodType::GET:
            return "GET";
        case HttpMethodType::PUT:
            return "PUT";
        case HttpMethodType::POST:
            return "POST";
        case HttpMethodType::DELETE:
            return "DELETE";
    }
    // Reached only when no case matched; the request then goes out as GET.
    engine::Log::Error("Method null");
    return "GET";
}

// Releases the request when the routine is abandoned before the answer.
struct InFlight {
    engine::WebRequests* web = nullptr;
    engine::WebRequestId id = 0;
    bool done = false;
    // Also runs when the coroutine is destroyed while waiting. The service came from the runtime,
    // so it is touched only while a runtime exists.
    ~InFlight() {
        if (!done && web && engine::Runtime::Current()) web->Cancel(id);
    }
};

}  // namespace

// Both parameters are taken by value so that the coroutine owns them across the wait.
engine::Routine WebRequestHelper::RequestUrl(std::shared_ptr<HttpReqInfo> info,
                                             HttpReqCallBack callback) {
    engine::WebRequestDef def;
    def.method = Verb(info->Method);
    def.url = info->Url;
    def.body = info->JsonContent;
    def.timeoutSeconds = static_cast<long>(info->Timeout);
    def.headers = requestHeader;

    // Shared with the completion lambda, which can then still write its answer after the routine
    // is gone.
    auto answer = std::make_shared<std::optional<engine::WebResponse>>();
    InFlight flight;
    flight.web = &engine::Runtime::Current()->Service<engine::WebRequests>();
    flight.id =
        flight.web->Send(std::move(def), [answer](const engine::WebResponse& r) { *answer = r; });
    auto finished = [&answer] { return answer->has_value(); };
    co_await engine::WaitUntil(finished);
    // From here the destructor must not cancel, as the request has ended.
    flight.done = true;

    const engine::WebResponse& r = **answer;
    info->StatusCode = static_cast<int>(r.status);
    const bool httpError = r.status >= 400;
    if (r.status != 200) {
        // Curl reports no text for an HTTP error status; name the status then.
        std::string error = r.error;
        if (error.empty() && httpError) error = "HTTP/1.1 " + std::to_string(r.status);
        // A 404 without error text becomes "404 -- HTTP/1.1 404".
        const std::string text = std::to_string(r.status) + " -- " + error;
        engine::Log::Info("WebRequestHelper " + text);
        MySdkTool::Instance()->MyTGAEvent("gga_group_status", {"status"}, {text}, true, false);
    }
    // On a transport failure or a status from 400 up, Response is left untouched.
    if (r.transportOk && !httpError) info->Response = r.body;
    // Runs after every attempt, including those that the second callback then chooses to resend.
    if (info->RespCallBack) info->RespCallBack(info);
    if (callback) callback(info);
}

}  // namespace ServerFramework::NetHelper
