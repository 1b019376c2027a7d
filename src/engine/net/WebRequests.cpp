#include "engine/net/WebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <mutex>

#include "engine/Log.h"

namespace engine {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view TrimBlank(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

struct WebRequests::Transfer {
    WebRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::function<void(const WebResponse&)> done;
    std::function<bool(std::string_view)> onBody;
    std::function<bool(long, const std::map<std::string, std::string>&)> onHeaders;
    const std::atomic<bool>* abort = nullptr;
    WebResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string setupError;  // set when the request never started
    bool finished = false;
    // Stall watch: the transfer ends when no byte has moved for this long.
    long stallSeconds = 0;
    curl_off_t lastMoved = -1;
    std::chrono::steady_clock::time_point movedAt{};
    bool stalled = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    static size_t OnWrite(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        t->response.bytesReceived += static_cast<std::int64_t>(n);
        if (t->onBody) return t->onBody(std::string_view(data, n)) ? n : 0;
        t->response.body.append(data, n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        std::string_view line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            t->response.headers.clear();  // a new answer (after a 100 or a redirect)
        } else if (TrimBlank(line).empty()) {
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            if (status >= 200 && t->onHeaders && !t->onHeaders(status, t->response.headers))
                return 0;
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            t->response.headers[Lower(TrimBlank(line.substr(0, colon)))] =
                std::string(TrimBlank(line.substr(colon + 1)));
        }
        return n;
    }

    static int OnProgress(void* self, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
        auto* t = static_cast<Transfer*>(self);
        if (t->abort && t->abort->load()) return 1;
        if (t->stallSeconds <= 0) return 0;
        // The library's own low-speed check averages over several seconds;
        // this one ends a transfer the moment it has stood still long enough.
        const auto now = std::chrono::steady_clock::now();
        if (dlnow + ulnow != t->lastMoved) {
            t->lastMoved = dlnow + ulnow;
            t->movedAt = now;
        } else if (now - t->movedAt > std::chrono::seconds(t->stallSeconds)) {
            t->stalled = true;
            return 1;
        }
        return 0;
    }
};

WebRequests::WebRequests(Runtime&) {
    GlobalInit();
    multi_ = curl_multi_init();
}

WebRequests::~WebRequests() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& t : transfers_)
        if (t->easy && t->setupError.empty()) curl_multi_remove_handle(multi, t->easy);
    transfers_.clear();
    if (multi) curl_multi_cleanup(multi);
}

void WebRequests::Configure(Transfer& tr, WebRequestDef& def) {
    Transfer* t = &tr;
    t->onBody = std::move(def.onBody);
    t->onHeaders = std::move(def.onHeaders);
    CURL* easy = curl_easy_init();
    t->easy = easy;
    if (!easy) {
        t->setupError = "the HTTP client could not be created";
        return;
    }
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    if (curl_easy_setopt(easy, CURLOPT_URL, def.url.c_str()) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK) {
        t->setupError = "bad request address";
    }
    // Certificate and host name are always checked against the system's store.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    t->stallSeconds = def.stallTimeoutSeconds;
    if (t->abort || t->stallSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t);
    }
    if (def.timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, def.timeoutSeconds);
    if (def.connectTimeoutSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, def.connectTimeoutSeconds);
    if (!def.range.empty()) curl_easy_setopt(easy, CURLOPT_RANGE, def.range.c_str());

    const std::string& m = def.method;
    if (m == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (m == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (m == "POST" || m == "PUT" || m == "DELETE") {
        if (m != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, m.c_str());
    } else {
        t->setupError = "unknown method " + m;
    }
    if (!def.body.empty() || m == "POST") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(def.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, def.body.c_str());
        if (m != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, m.c_str());
    }
    for (const auto& [name, value] : def.headers) {
        // "Name:" would drop the header; "Name;" sends it with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->headerList = curl_slist_append(t->headerList, line.c_str());
    }
    // A body of any size goes at once; no "Expect: 100-continue" round trip.
    t->headerList = curl_slist_append(t->headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headerList);
}

WebRequestId WebRequests::Send(WebRequestDef def, std::function<void(const WebResponse&)> done) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->done = std::move(done);
    const WebRequestId id = t->id;
    Configure(*t, def);
    if (t->setupError.empty() && !multi_) t->setupError = "the HTTP client could not be created";
    if (t->setupError.empty() &&
        curl_multi_add_handle(static_cast<CURLM*>(multi_), t->easy) != CURLM_OK)
        t->setupError = "the request could not be queued";
    transfers_.push_back(std::move(t));
    return id;
}

WebResponse WebRequests::Perform(WebRequestDef def, const std::atomic<bool>* abort) {
    GlobalInit();
    Transfer t;
    t.abort = abort;
    Configure(t, def);
    if (!t.setupError.empty()) {
        t.response.error = t.setupError;
        return t.response;
    }
    ReadResult(t, curl_easy_perform(t.easy));
    return std::move(t.response);
}

void WebRequests::Cancel(WebRequestId id) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [id](const auto& t) { return t->id == id; });
    if (it == transfers_.end()) return;
    if ((*it)->setupError.empty())
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), (*it)->easy);
    transfers_.erase(it);
}

size_t WebRequests::InFlight() const {
    return transfers_.size();
}

void WebRequests::ReadResult(Transfer& t, int curlCode) {
    WebResponse& r = t.response;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    r.transportOk = curlCode == CURLE_OK;
    if (!r.transportOk) {
        r.error = t.errorBuffer[0] ? std::string(t.errorBuffer)
                                   : curl_easy_strerror(static_cast<CURLcode>(curlCode));
        if (t.stalled)
            r.error = "no data for " + std::to_string(t.stallSeconds) + " s: the transfer stalled";
        if (curlCode == CURLE_OPERATION_TIMEDOUT || status == 0 || t.stalled) r.status = 0;
    }
}

void WebRequests::Finish(Transfer& t, int curlCode) {
    t.finished = true;
    if (!t.setupError.empty()) {
        t.response.error = t.setupError;
        return;
    }
    ReadResult(t, curlCode);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
}

void WebRequests::Tick(FramePhase phase) {
    if (phase != FramePhase::Input || transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    if (multi) curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = multi ? curl_multi_info_read(multi, &left) : nullptr) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto& t : transfers_)
            if (t->easy == msg->easy_handle && !t->finished) Finish(*t, msg->data.result);
    }
    for (auto& t : transfers_)
        if (!t->setupError.empty() && !t->finished) Finish(*t, CURLE_OK);

    // Callbacks may send or cancel requests: take the finished ones out first.
    std::vector<std::unique_ptr<Transfer>> finished;
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if ((*it)->finished) {
            finished.push_back(std::move(*it));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& t : finished) {
        if (!t->setupError.empty()) Log::Error("web request: " + t->setupError);
        if (t->done) t->done(t->response);
    }
}

}  // namespace engine
