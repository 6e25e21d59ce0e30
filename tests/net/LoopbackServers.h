#pragma once
// Servers on 127.0.0.1 for the HTTP tests: a real one (cpp-httplib, plain or TLS with a
// self-signed certificate), one that accepts connections and never answers, and a closed port.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

// A socket bound to a free loopback port; listening is optional.
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listening) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (listening) ::listen(fd_, 8);
    }
    ~LoopbackSocket() { Close(); }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Connections complete in the kernel's backlog, but nobody ever reads or answers.
class SilentServer {
public:
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(socket_.port()) + "/"; }

private:
    LoopbackSocket socket_{true};
};

// A port where nothing listens: connecting is refused.
inline std::string ClosedPortUrl() {
    LoopbackSocket socket(false);
    const int port = socket.port();
    socket.Close();
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

// Runs an httplib server on its own thread; routes are added by the caller before Start().
template <typename ServerType>
class RunningServer {
public:
    template <typename... Args>
    explicit RunningServer(Args&&... args) : server_(std::forward<Args>(args)...) {
        server_.set_keep_alive_max_count(1);
    }
    ~RunningServer() {
        if (!thread_.joinable()) return;
        for (int i = 0; i < 1000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        server_.stop();
        thread_.join();
    }
    ServerType& server() { return server_; }
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    std::string Url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    ServerType server_;
    std::thread thread_;
    int port_ = 0;
};

// Writes a fresh self-signed certificate for 127.0.0.1 and its key as PEM files.
inline bool WriteSelfSignedCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) return false;
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return false;

    FILE* certOut = std::fopen(certFile.c_str(), "w");
    FILE* keyOut = std::fopen(keyFile.c_str(), "w");
    const bool ok = certOut && keyOut && PEM_write_X509(certOut, cert.get()) &&
                    PEM_write_PrivateKey(keyOut, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    if (certOut) std::fclose(certOut);
    if (keyOut) std::fclose(keyOut);
    return ok;
}
