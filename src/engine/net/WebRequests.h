#pragma once
// HTTP requests that never block the frame: libcurl's multi interface, driven
// once per frame by the runtime (phase Input), so a request resumes on later
// frames and its completion runs on the main thread inside that tick.
//
// Certificate and host checks stay on for every request; nothing here turns
// them off. Header values are never logged (they may carry tokens).
//
//   auto& web = runtime.Service<engine::WebRequests>();
//   engine::WebRequestDef def; def.method = "POST"; def.url = url; def.body = json;
//   web.Send(std::move(def),
//            [](const engine::WebResponse& r) { ... });

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Runtime.h"

namespace engine {

struct WebRequestDef {
    std::string method = "GET";  // GET, PUT, POST, DELETE, HEAD
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
    std::string body;                                          // raw body; empty sends none
    long timeoutSeconds = 0;                                   // whole transfer; 0: no limit
    long connectTimeoutSeconds = 0;
    std::string range;  // "from-to" byte range; empty: the whole resource
    // Aborts once no byte has moved for this many seconds (real time); 0: never.
    long stallTimeoutSeconds = 0;
    // Runs once the final answer's status line and headers are in, before any
    // body byte (names in lower case); answering false aborts the transfer.
    std::function<bool(long status, const std::map<std::string, std::string>& headers)> onHeaders;
    // When set, body bytes go here instead of into WebResponse::body; answering
    // false aborts the transfer (reported as a transport error).
    std::function<bool(std::string_view chunk)> onBody;
};

struct WebResponse {
    long status = 0;           // HTTP status; 0 when no answer arrived
    bool transportOk = false;  // the exchange completed at transport level
    std::string error;         // the transport's error text; empty when none
    std::string body;
    std::map<std::string, std::string> headers;  // response headers, names in lower case
    std::int64_t bytesReceived = 0;
};

// Identifies a request for Cancel; 0 is none.
using WebRequestId = std::uint64_t;

class WebRequests final : public FrameSystem {
  public:
    explicit WebRequests(Runtime& runtime);
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Starts a request; `done` runs once on the main thread in a later tick,
    // never inside this call. A request that cannot even be set up (bad URL
    // scheme, unknown method) also completes in a later tick, with an error.
    WebRequestId Send(WebRequestDef def, std::function<void(const WebResponse&)> done);
    // Abandons a request: its transfer is released and `done` never runs.
    // Unknown or finished ids are ignored.
    void Cancel(WebRequestId id);
    // Requests still in flight.
    size_t InFlight() const;

    // The same request, blocking the calling thread until it ends; for worker
    // threads that must not touch the frame loop. Setting `*abort` from any
    // thread ends the transfer soon after, as a transport error.
    static WebResponse Perform(WebRequestDef def, const std::atomic<bool>* abort = nullptr);

    void Tick(FramePhase phase) override;

  private:
    struct Transfer;
    static void Configure(Transfer& t, WebRequestDef& def);
    static void ReadResult(Transfer& t, int curlCode);
    void Finish(Transfer& t, int curlCode);
    void* multi_ = nullptr;  // CURLM*, owned
    std::vector<std::unique_ptr<Transfer>> transfers_;
    WebRequestId nextId_ = 1;
};

}  // namespace engine
