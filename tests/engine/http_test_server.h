#pragma once
/// An HTTP server on the loopback interface, run on its own thread for the length of a test, and
/// a self-signed certificate for the HTTPS one.
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "core/loop.h"

namespace Korvane::Testing {

template <class Server>
class ServerThread {
public:
    template <class... A>
    explicit ServerThread(A&&... args) : server(std::forward<A>(args)...) {}
    ~ServerThread() { Stop(); }

    /// Binds a free port of 127.0.0.1 once the routes are set; connections queue from then on.
    void Start() {
        // Stopping waits for open keep-alive connections: keep that wait short.
        server.set_keep_alive_timeout(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    void Stop() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
    }

    Server server;
    int port = 0;
    std::thread thread;
};

/// Writes a key and a self-signed certificate for 127.0.0.1 into two files.
inline void WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    std::FILE* c = std::fopen(certPath.c_str(), "wb");
    PEM_write_X509(c, cert);
    std::fclose(c);
    std::FILE* k = std::fopen(keyPath.c_str(), "wb");
    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
}

/// Runs the main loop's passes until `done` holds or the time is up.
template <class F>
bool PumpUntil(F done, int maxMs = 8000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Engine::Loop::Main().RunPosted();
        Engine::Loop::Main().RunWaits();
        Engine::Loop::Main().RunReady();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Korvane::Testing
