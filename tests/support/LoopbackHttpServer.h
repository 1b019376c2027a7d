#pragma once
// A small HTTP/1.1 server of the tests' own on 127.0.0.1 (a free port). It
// records every request and answers from a script: status and body, or
// silence (the connection stays open, unanswered, until Release or the end).
// Each connection is served by its own thread; all threads are joined on
// destruction.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct RecordedRequest {
    std::string method;
    std::string target;                          // path and query
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct ScriptedAnswer {
    int status = 200;
    std::string body;
    bool silent = false;  // held unanswered until Release (then answered as above)
};

class LoopbackHttpServer {
  public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;

    // Answers for the next requests, in order; when the script is empty the
    // fallback answers (default: 404 with an empty body).
    void Script(ScriptedAnswer answer);
    void SetFallback(ScriptedAnswer answer);
    // Lets every held (silent) answer go out.
    void Release();

    size_t RequestCount() const;
    RecordedRequest Request(size_t index) const;

  private:
    void AcceptLoop();
    void Serve(int fd);

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;  // guards everything below
    std::condition_variable released_;
    bool releasedFlag_ = false;
    std::deque<ScriptedAnswer> script_;
    ScriptedAnswer fallback_{404, "", false};
    std::vector<RecordedRequest> requests_;
    std::vector<std::thread> workers_;
    std::vector<int> openFds_;
    std::thread acceptor_;
};

}  // namespace testsupport
