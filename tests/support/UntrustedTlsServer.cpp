/*
 * Runs an HTTPS server on a loopback port with a self-signed certificate made afresh for each
 * instance. Building Impl creates a temporary folder, writes the key and certificate there and
 * loads them into the server. The constructor then binds a port, starts the listening thread and
 * waits until the server runs, so BaseUrl() can be used at once. The destructor stops the server
 * and joins the thread before it removes the folder.
 */
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "tests/support/LoopbackServer.h"

namespace testsupport {
namespace {

// Writes a key and a self-signed certificate for 127.0.0.1 into dir.
void MakeCertificate(const std::filesystem::path& dir) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("tls server: no key");
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Offsets count seconds from now, so the certificate lasts one hour.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer equals subject, and the same key signs below: that makes it self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    // Signing comes last because the signature covers the fields and the extension set above.
    X509_sign(cert, key, EVP_sha256());

    FILE* f = std::fopen((dir / "key.pem").c_str(), "w");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    f = std::fopen((dir / "cert.pem").c_str(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
}

std::filesystem::path MakeDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "rt-tls-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("tls server: no temporary folder");
    MakeCertificate(tmpl);
    return tmpl;
}

}  // namespace

struct UntrustedTlsServer::Impl {
    // Members initialise in declaration order: dir must precede server, which reads both PEM files
    // from it.
    std::filesystem::path dir = MakeDir();
    httplib::SSLServer server{(dir / "cert.pem").c_str(), (dir / "key.pem").c_str()};
    std::thread thread;
    int port = 0;
};

UntrustedTlsServer::UntrustedTlsServer() : impl_(std::make_unique<Impl>()) {
    Impl* impl = impl_.get();
    impl->server.Get(
        ".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    impl->server.set_keep_alive_max_count(1);
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) throw std::runtime_error("tls server: no free port");
    // The thread holds a raw Impl pointer, valid because the destructor joins before impl_ is
    // released.
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    while (!impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

UntrustedTlsServer::~UntrustedTlsServer() {
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    // With an error code, a failed removal is ignored instead of throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(impl_->dir, ec);
}

std::string UntrustedTlsServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(impl_->port);
}

}  // namespace testsupport
