/*
 * Runs a loopback TLS endpoint whose certificate is its own issuer. The constructor makes a P-256
 * key and a certificate valid for an hour, binds a port and then starts a thread that takes
 * connections one at a time, counts the completed handshakes and closes each connection. The
 * context and the socket are set before that thread starts and released after it is joined, so the
 * two threads share just the atomics stopping_ and handshakes_ as changing state.
 */
#include "support/SelfSignedTlsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

SelfSignedTlsServer::SelfSignedTlsServer() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("tls server: key");
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, key);
    // The context holds its own references to both by now.
    X509_free(cert);
    EVP_PKEY_free(key);
    ctx_ = ctx;

    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed sin_port asks the system for a free port, which getsockname reads back below.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 8) != 0)
        throw std::runtime_error("tls server: bind");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
    stopping_ = true;
    acceptor_.join();
    ::close(listenFd_);
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

std::string SelfSignedTlsServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

void SelfSignedTlsServer::AcceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;  // wakes to notice stopping_
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        // Without a receive limit, a client that connects and stays silent would hold SSL_accept,
        // and with it the join in the destructor.
        timeval limit{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) ++handshakes_;
        SSL_free(ssl);
        ::close(fd);
    }
}

}  // namespace testsupport
