/*
 * Accepts loopback connections on one thread and serves each on a worker of its own, which reads
 * one request, records it, answers and closes. An answer comes from the script first, then from
 * the content files or folder, then from the fallback. The script, switches, records and
 * descriptor list are shared between the test's thread and the workers under one mutex, which is
 * let go while bytes are sent or an answer is held. Shutting down depends on order: sleepers are
 * woken first, then the acceptor is joined, then the workers.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 may be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Text made only of blanks gives an empty string; the check on b also keeps npos out of the length
// sum.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// One send may take only part of the data, so it repeats from where it stopped. MSG_NOSIGNAL turns
// a client that has gone into a false result instead of a SIGPIPE that would end the test process.
bool SendAll(int fd, std::string_view data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// For HEAD the body is dropped but Content-Length still gives the page's size, as HTTP allows.
// Each line in extra must bring its own line end.
std::string Page(int status, const char* reason, const std::string& extra,
                 const std::string& html, bool head) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extra +
           "Content-Type: text/html\r\nContent-Length: " + std::to_string(html.size()) +
           "\r\nConnection: close\r\n\r\n" + (head ? std::string() : html);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(int port) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0 || ::pipe(wakePipe_) != 0) throw std::runtime_error("test server: socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("test server: bind");
    // With port 0 the system picks the port at bind, so the real number has to be read back before
    // BaseUrl can name it.
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, when the socket, pipe and port are all set, because the loop uses them at
    // once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Set before anyone is woken, so that a worker leaving its wait sees it and sends nothing
    // more.
    stopping_ = true;
    {
        std::lock_guard lock(lock_);
        releasedFlag_ = true;
        // Shutdown makes a blocked recv or send return but leaves the descriptor open; closing it
        // stays with the worker that serves it.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    released_.notify_all();
    char b = 1;
    // The acceptor sleeps in poll without a time limit, and this byte is what wakes it.
    [[maybe_unused]] auto w = ::write(wakePipe_[1], &b, 1);
    // Joined before the workers are collected, since the acceptor is the one that adds to that
    // list.
    acceptor_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(lock_);
        // Moved out under the lock but joined without it: a worker takes the same lock to finish,
        // so joining while holding it would deadlock.
        workers.swap(workers_);
    }
    for (auto& t : workers) t.join();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

std::string LoopbackHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackHttpServer::Script(ScriptedAnswer answer) {
    std::lock_guard lock(lock_);
    script_.push_back(std::move(answer));
}

void LoopbackHttpServer::SetFallback(ScriptedAnswer answer) {
    std::lock_guard lock(lock_);
    fallback_ = std::move(answer);
}

void LoopbackHttpServer::ServeFiles(std::map<std::string, std::string> files) {
    std::lock_guard lock(lock_);
    files_ = std::move(files);
}

void LoopbackHttpServer::ServeFolder(std::string folder) {
    std::lock_guard lock(lock_);
    folder_ = std::move(folder);
}

// Replaces the whole set, including the failNext and stallNext countdowns, so whatever was left of
// them is lost.
void LoopbackHttpServer::SetSwitches(ContentSwitches switches) {
    std::lock_guard lock(lock_);
    switches_ = switches;
}

std::string LoopbackHttpServer::Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High half first, then low: the byte 0xAF gives "af".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// Called with lock_ held.
std::optional<std::string> LoopbackHttpServer::FolderFile(const std::string& path,
                                                          int depth) const {
    // The depth limit ends files that name each other, or themselves, in MD5 marks: the sixth
    // level gives nothing, and its mark becomes empty text.
    if (folder_.empty() || path.find("..") != std::string::npos || depth > 4) return std::nullopt;
    std::ifstream in(folder_ + path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::string bytes = text.str();
    if (path.size() < 4 || path.substr(path.size() - 4) != ".csv") return bytes;
    // Runs before the MD5 marks are resolved, and also in each nested file, so a digest covers the
    // bytes as they are served and not as they lie on disk. The search restarts from the beginning
    // each time and ends because the address holds no mark.
    for (size_t at; (at = bytes.find("@HOST@")) != std::string::npos;)
        bytes.replace(at, 6, BaseUrl());
    for (size_t at; (at = bytes.find("@MD5 ")) != std::string::npos;) {
        // In "@MD5 /a@" the mark starts at 0 and the path at 5; the closing sign is found at 7, so
        // the path is "/a" and 8 characters are replaced. A mark without a closing sign is left as
        // it stands.
        const size_t end = bytes.find('@', at + 5);
        if (end == std::string::npos) break;
        auto other = FolderFile(bytes.substr(at + 5, end - at - 5), depth + 1);
        bytes.replace(at, end - at + 1, other ? Md5Hex(*other) : std::string());
    }
    return bytes;
}

// Called with lock_ held, since it reads the files and counts the switches down. It returns false
// only when neither files nor a folder is set; a path that is not found is still answered here,
// with 404, and does not reach the fallback. The order of the checks ranks the switches: redirect,
// sign-in page, endless body, then failNext.
bool LoopbackHttpServer::ContentAnswer(const RecordedRequest& req, std::string& reply,
                                       Delivery& delivery) {
    if (files_.empty() && folder_.empty()) return false;
    delivery = Delivery::Whole;
    const bool head = req.method == "HEAD";
    if (switches_.redirect) {
        reply = Page(302, "Found", "Location: " + BaseUrl() + "/portal\r\n",
                     "<html><body>Moved</body></html>", head);
        return true;
    }
    if (switches_.captivePage) {
        reply = Page(200, "OK", "", "<html><body>Sign in to use this network</body></html>", head);
        return true;
    }
    if (switches_.endlessBody) {
        reply = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        if (!head) delivery = Delivery::Endless;
        return true;
    }
    std::string path = req.target.substr(0, req.target.find('?'));
    std::string bytes;
    bool found = false;
    // The map is asked first, so a file given through ServeFiles hides one of the same path in the
    // folder.
    if (auto it = files_.find(path); it != files_.end()) {
        bytes = it->second;
        found = true;
    } else if (auto file = FolderFile(path, 0)) {
        bytes = *file;
        found = true;
    }
    // Comes before the 404 check, so a request for an unknown path uses up one of the failures
    // too.
    if (switches_.failNext > 0) {
        --switches_.failNext;
        reply = "HTTP/1.1 503 Busy\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        return true;
    }
    if (!found) {
        reply = "HTTP/1.1 404 Missing\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        return true;
    }
    // Taken from the whole file even when only a range is sent, so a client can check a download
    // it has put together from pieces.
    const std::string md5 = Md5Hex(bytes);
    int status = 200;
    std::string body = bytes;
    std::string extra;
    if (auto r = req.headers.find("range");
        r != req.headers.end() && !switches_.ignoreRanges && r->second.rfind("bytes=", 0) == 0) {
        const std::string range = r->second.substr(6);
        const size_t dash = range.find('-');
        size_t from = std::stoul(range.substr(0, dash));
        // For a file of 10 bytes, "bytes=2-5" sends the 4 bytes 2 to 5 with "2-5/10". An open end
        // such as "bytes=4-" starts out as 10 and is clipped below to 9, the last index.
        size_t to = dash + 1 < range.size() ? std::stoul(range.substr(dash + 1)) : bytes.size();
        if (bytes.empty())
            to = 0;
        else
            to = std::min(to, bytes.size() - 1);
        if (from < bytes.size()) {
            status = 206;
            body = bytes.substr(from, to - from + 1);
            extra = "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(to) +
                    "/" + std::to_string(bytes.size()) + "\r\n";
        } else {
            body.clear();
        }
    }
    reply = "HTTP/1.1 " + std::to_string(status) + " Content\r\n" + extra;
    if (switches_.md5Header) reply += "x-amz-meta-vnmd5: " + md5 + "\r\n";
    // The length is fixed before cutBody halves the body, which is how the client comes to be
    // promised more than it gets.
    const std::string length = switches_.declaredLength >= 0
                                   ? std::to_string(switches_.declaredLength)
                                   : std::to_string(body.size());
    if (!switches_.noLength) reply += "Content-Length: " + length + "\r\n";
    reply += "Connection: close\r\n\r\n";
    // HEAD gets the same headers as GET and leaves before the stall countdown, so it does not use
    // one up.
    if (head) return true;
    reply += switches_.cutBody ? body.substr(0, body.size() / 2) : body;
    if (switches_.stallNext > 0) {
        --switches_.stallNext;
        delivery = Delivery::Stall;
    } else if (switches_.trickle) {
        delivery = Delivery::Trickle;
    }
    return true;
}

// Runs without the lock, so a slow delivery does not hold up other connections. The reply must
// contain a complete head, because the split between head and body is found by its blank line.
void LoopbackHttpServer::Deliver(int fd, const std::string& reply, Delivery delivery) {
    const size_t headEnd = reply.find("\r\n\r\n") + 4;
    const std::string_view all(reply);
    switch (delivery) {
        case Delivery::Whole:
            SendAll(fd, all);
            break;
        case Delivery::Endless: {
            // Bounded all the same: a client without a limit meets one here.
            const std::string block(64 * 1024, 'x');
            if (!SendAll(fd, all)) break;
            // The bound is 16384 blocks of 64 KiB, 1 GiB in all; a client that closes or a server
            // that stops ends it sooner.
            for (int i = 0; i < 16 * 1024 && !stopping_; ++i)
                if (!SendAll(fd, block)) break;
            break;
        }
        case Delivery::Stall: {
            // The head goes out whole with half the body: 5 bytes of 10. The connection then stays
            // open until Release, the end of the server or 30 seconds.
            const size_t half = headEnd + (reply.size() - headEnd) / 2;
            if (!SendAll(fd, all.substr(0, half))) break;
            std::unique_lock lock(lock_);
            released_.wait_for(lock, std::chrono::seconds(30),
                               [this] { return releasedFlag_ || stopping_.load(); });
            break;
        }
        case Delivery::Trickle: {
            if (!SendAll(fd, all.substr(0, headEnd))) break;
            // Adding 1 keeps the step above zero for bodies shorter than 20 bytes, where the loop
            // would otherwise not advance. A body of 100 bytes goes in steps of 6, which makes 17
            // pieces.
            const size_t body = reply.size() - headEnd, piece = body / 20 + 1;
            for (size_t at = headEnd; at < reply.size() && !stopping_; at += piece) {
                if (!SendAll(fd, all.substr(at, std::min(piece, reply.size() - at)))) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
            }
            break;
        }
    }
}

// The flag is set under the lock so that a worker about to wait cannot miss it. Nothing sets it
// back, so silent answers and stalls that come later are not held either.
void LoopbackHttpServer::Release() {
    {
        std::lock_guard lock(lock_);
        releasedFlag_ = true;
    }
    released_.notify_all();
}

size_t LoopbackHttpServer::RequestCount() const {
    std::lock_guard lock(lock_);
    return requests_.size();
}

// Returns a copy, as the list may grow while the caller reads. An index past the end gives an
// empty record.
RecordedRequest LoopbackHttpServer::Request(size_t index) const {
    std::lock_guard lock(lock_);
    return index < requests_.size() ? requests_[index] : RecordedRequest{};
}

void LoopbackHttpServer::AcceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (stopping_ || (fds[1].revents & POLLIN)) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        // Held while the descriptor is listed and the worker is stored, so the new worker cannot
        // take itself off the list in between.
        std::lock_guard lock(lock_);
        openFds_.push_back(fd);
        workers_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LoopbackHttpServer::Serve(int fd) {
    std::string data;
    char buf[4096];
    size_t headerEnd = std::string::npos;
    // The head may arrive in several pieces, so the blank line is searched for in everything
    // received so far.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (data[0] == '\x16') break;  // a TLS hello: this server speaks plain HTTP only
    }
    RecordedRequest req;
    if (headerEnd != std::string::npos) {
        std::string head = data.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, which leaves the 6 characters
        // "/a?b=1" as the target.
        size_t s1 = first.find(' '), s2 = first.rfind(' ');
        req.method = first.substr(0, s1);
        req.target = first.substr(s1 + 1, s2 - s1 - 1);
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t e = head.find("\r\n", pos);
            if (e == std::string::npos) e = head.size();
            std::string line = head.substr(pos, e - pos);
            // Lower-case names let the later lookups of "range" and "content-length" match however
            // the client wrote them. A repeated header keeps its last value.
            if (size_t c = line.find(':'); c != std::string::npos)
                req.headers[Lower(Trim(line.substr(0, c)))] = Trim(line.substr(c + 1));
            pos = e + 2;
        }
        size_t length = 0;
        if (auto it = req.headers.find("content-length"); it != req.headers.end())
            length = static_cast<size_t>(std::stoul(it->second));
        // The read that completed the head may already have brought part of the body, so only the
        // rest is fetched. Without a Content-Length no more is read.
        req.body = data.substr(headerEnd + 4);
        while (req.body.size() < length) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.body.append(buf, static_cast<size_t>(n));
        }
    }
    // A connection that ended before a full head is closed without being recorded, so it does not
    // add to RequestCount.
    if (headerEnd == std::string::npos) {
        std::lock_guard lock(lock_);
        openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
        ::close(fd);
        return;
    }
    ScriptedAnswer answer;
    std::string reply;
    bool fromContent = false;
    Delivery delivery = Delivery::Whole;
    {
        std::unique_lock lock(lock_);
        // Recorded before any wait, so a test can see that a silent request has arrived while it
        // is still held.
        requests_.push_back(req);
        // A waiting script entry wins over the content, and because of the short circuit it leaves
        // the switch countdowns untouched.
        if (script_.empty() && ContentAnswer(req, reply, delivery)) {
            fromContent = true;
        } else if (!script_.empty()) {
            answer = script_.front();
            script_.pop_front();
        } else {
            answer = fallback_;
        }
        // Waiting gives up the lock, so other requests are served meanwhile and Release can get
        // in.
        if (answer.silent) released_.wait(lock, [this] { return releasedFlag_; });
    }
    if (!stopping_ && fromContent) {
        Deliver(fd, reply, delivery);
    } else if (!stopping_) {
        reply = "HTTP/1.1 " + std::to_string(answer.status) + " Scripted\r\n" +
                "Content-Type: application/json\r\nContent-Length: " +
                std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body;
        SendAll(fd, reply);
    }
    std::lock_guard lock(lock_);
    // Taken off the list and closed under one lock: the destructor therefore cannot shut down a
    // number that the system has since given to something else.
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    ::close(fd);
}

}  // namespace testsupport
