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
#include <optional>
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

// How the server behaves as a content host (ServeFiles / ServeFolder).
struct ContentSwitches {
    bool md5Header = true;      // "x-amz-meta-vnmd5" carries the file's MD5
    bool ignoreRanges = false;  // the whole file with 200, whatever was asked
    int failNext = 0;           // the next N requests answer 503
    bool cutBody = false;       // declares the whole length, sends half, closes
    bool noLength = false;      // no Content-Length: the body ends with the connection
    bool endlessBody = false;   // 200 without a length, then bytes until the client stops
    bool redirect = false;      // every answer is a 302 to "/portal" with a small page
    bool captivePage = false;   // every answer is 200 with a sign-in page and no digest
    long long declaredLength = -1;  // >= 0: the Content-Length sent, whatever the body
    int stallNext = 0;              // the next N answers send half the body, then hold
    bool trickle = false;           // the body goes in 20 pieces, 60 ms apart
};

class LoopbackHttpServer {
  public:
    // Listens on 127.0.0.1 at `port` (0: a free one).
    explicit LoopbackHttpServer(int port = 0);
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
    // Answers GET and HEAD from these files (request path to bytes) when the
    // script is empty; "Range: bytes=L-T" is honoured (T inclusive, clipped).
    void ServeFiles(std::map<std::string, std::string> files);
    // As ServeFiles, from the files under a folder, read at each request. In
    // ".csv" files "@HOST@" becomes BaseUrl() and "@MD5 /path@" the MD5 of the
    // file served at /path, so a content tree can name its own address.
    void ServeFolder(std::string folder);
    void SetSwitches(ContentSwitches switches);
    // The lower-case hexadecimal MD5 of the bytes.
    static std::string Md5Hex(const std::string& bytes);

    // Lets every held (silent) answer go out.
    void Release();

    size_t RequestCount() const;
    RecordedRequest Request(size_t index) const;

  private:
    // How a content answer goes out after its head.
    enum class Delivery { Whole, Endless, Stall, Trickle };
    // False when the content host does not hold the path.
    bool ContentAnswer(const RecordedRequest& req, std::string& reply, Delivery& delivery);
    void Deliver(int fd, const std::string& reply, Delivery delivery);
    std::optional<std::string> FolderFile(const std::string& path, int depth) const;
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
    std::map<std::string, std::string> files_;
    std::string folder_;
    ContentSwitches switches_;
    std::vector<std::thread> workers_;
    std::vector<int> openFds_;
    std::thread acceptor_;
};

}  // namespace testsupport
