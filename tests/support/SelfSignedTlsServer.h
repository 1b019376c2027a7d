#pragma once
// A TLS listener on 127.0.0.1 (a free port) with a freshly made self-signed
// certificate, for tests that a client refuses it. It completes handshakes
// that a client accepts and then closes; it never answers HTTP.

#include <atomic>
#include <string>
#include <thread>

namespace testsupport {

class SelfSignedTlsServer {
  public:
    SelfSignedTlsServer();
    ~SelfSignedTlsServer();
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    // "https://127.0.0.1:<port>"
    std::string BaseUrl() const;
    int Handshakes() const { return handshakes_; }

  private:
    void AcceptLoop();

    void* ctx_ = nullptr;  // SSL_CTX*
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> handshakes_{0};
    std::thread acceptor_;
};

}  // namespace testsupport
