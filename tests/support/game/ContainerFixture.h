#pragma once
// Builders of configuration containers for tests, written independently of DESFileClass so the reader
// is checked against the container layout rather than against its own writer.
#include <openssl/evp.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace container_test {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline Bytes Noise(size_t n, unsigned seed) {
    std::mt19937 g(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(g());
    return b;
}

inline Bytes Sha256(const Bytes& b) {
    Bytes d(32);
    EVP_Digest(b.data(), b.size(), d.data(), nullptr, EVP_sha256(), nullptr);
    return d;
}

// The plain stream: claimed length, tag, data, SHA-256 of the data.
inline Bytes PlainStream(const Bytes& data, int64_t claimed, uint64_t tag) {
    Bytes p;
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<uint8_t>(static_cast<uint64_t>(claimed) >> (8 * i)));
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<uint8_t>(tag >> (8 * i)));
    p.insert(p.end(), data.begin(), data.end());
    Bytes d = Sha256(data);
    p.insert(p.end(), d.begin(), d.end());
    return p;
}

// IV | salt | AES-256-CBC(PKCS #7) of `plain`, keyed by 1000 SHA-256 digests of password then salt.
inline Bytes Seal(const Bytes& plain, const std::string& password) {
    Bytes iv(16, 0x11), salt(16, 0x22);
    Bytes key(password.begin(), password.end());
    key.insert(key.end(), salt.begin(), salt.end());
    for (int i = 0; i < 1000; ++i) key = Sha256(key);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
    Bytes out(32 + plain.size() + 16);
    std::copy(iv.begin(), iv.end(), out.begin());
    std::copy(salt.begin(), salt.end(), out.begin() + 16);
    int n1 = 0, n2 = 0;
    EVP_EncryptUpdate(ctx, out.data() + 32, &n1, plain.data(), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + 32 + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(32 + n1 + n2));
    return out;
}

}  // namespace container_test
