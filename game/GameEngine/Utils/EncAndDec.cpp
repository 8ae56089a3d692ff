/*
 * Turns text into DES-CBC cipher text written as Base64, and back. Encode runs Crypt and then
 * ToBase64; Decode runs FromBase64 and then Crypt. Crypt shortens key and IV with ToMD5 to the
 * size DES takes. There are two pairs of key and IV, one of them for the client-local methods, and
 * a text can be read only with the pair that wrote it. The pairs are filled once during static
 * initialisation, so a later change of the environment has no effect.
 */
#include "GameEngine/Utils/EncAndDec.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "GameEngine/Utils/DESFileClass.h"
#include "GameEngine/Utils/FileTools.h"
#include "logger/Logger.h"

namespace {

// A variable that is set but empty counts as not set.
std::string Setting(const char* env, const char* fallback) {
    const char* v = std::getenv(env);
    return v != nullptr && *v != '\0' ? v : fallback;
}

// DES lives in OpenSSL's legacy provider; it is loaded into a library context of its own so the rest
// of the program keeps the default one untouched.
struct DesCipher {
    OSSL_LIB_CTX* ctx = nullptr;
    OSSL_PROVIDER* legacy = nullptr;
    OSSL_PROVIDER* base = nullptr;
    EVP_CIPHER* cipher = nullptr;
    // Each step runs only if the one before worked, so a non-null cipher proves the whole chain.
    // The default provider is named too, because loading one explicitly stops OpenSSL from loading
    // it by itself in this context.
    DesCipher() {
        ctx = OSSL_LIB_CTX_new();
        if (ctx) legacy = OSSL_PROVIDER_load(ctx, "legacy");
        if (legacy) base = OSSL_PROVIDER_load(ctx, "default");
        if (base) cipher = EVP_CIPHER_fetch(ctx, "DES-CBC", nullptr);
    }
    // Taken down in reverse order: the cipher belongs to a provider, and the providers to the
    // context.
    ~DesCipher() {
        EVP_CIPHER_free(cipher);
        if (base) OSSL_PROVIDER_unload(base);
        if (legacy) OSSL_PROVIDER_unload(legacy);
        OSSL_LIB_CTX_free(ctx);
    }
    DesCipher(const DesCipher&) = delete;
    DesCipher& operator=(const DesCipher&) = delete;
    static const EVP_CIPHER* Get() {
        // Built on the first call, once even with several threads. A failed load is kept as well,
        // so every later call throws too.
        static DesCipher des;
        if (!des.cipher)
            throw CryptographicException("cipher: DES is not available (OpenSSL legacy provider)");
        return des.cipher;
    }
};

std::string Crypt(const std::string& in, const std::string& key, const std::string& iv, bool encrypt) {
    // Eight characters each, exactly the 8 bytes DES-CBC reads for its key and its IV; settings of
    // any length are therefore accepted.
    const std::string k = EncAndDec::ToMD5(key), v = EncAndDec::ToMD5(iv);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> c(EVP_CIPHER_CTX_new(),
                                                                      EVP_CIPHER_CTX_free);
    if (!c || EVP_CipherInit_ex(c.get(), DesCipher::Get(), nullptr,
                                reinterpret_cast<const unsigned char*>(k.data()),
                                reinterpret_cast<const unsigned char*>(v.data()), encrypt ? 1 : 0) != 1)
        throw CryptographicException("cipher: cannot set up DES");
    // Padding adds 1 to 8 bytes, so 16 spare bytes are enough; 5 bytes encrypt to 8. The resize
    // below cuts the string to what was really written.
    std::string out(in.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(c.get(), o, &n1, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(c.get(), o + n1, &n2) != 1)
        throw CryptographicException(encrypt ? "cipher: encryption failed"
                                             : "cipher: padding is invalid and cannot be removed");
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

std::string ToBase64(const std::string& bytes) {
    // Every started group of 3 bytes gives 4 characters, and EVP_EncodeBlock adds a closing zero
    // byte, hence the + 1. 8 bytes need 12 + 1, and the resize drops the zero.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// False when `text` is not Base64 (white space is ignored, padding only at the end).
bool FromBase64(const std::string& text, std::string& bytes) {
    std::string s;
    for (char ch : text)
        if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') s.push_back(ch);
    if (s.size() % 4 != 0) return false;
    size_t pad = 0;
    while (pad < 2 && pad < s.size() && s[s.size() - 1 - pad] == '=') ++pad;
    // The first = must lie within the counted padding, so "QQ==" passes while "Q=QQ" and "Q===" do
    // not.
    if (s.find('=') < s.size() - pad) return false;
    bytes.assign(s.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                            reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    if (n < 0) return false;
    // EVP_DecodeBlock counts 3 bytes for every group, padded or not. "QQ==" returns 3, and less 2
    // for the padding leaves 1 byte.
    bytes.resize(static_cast<size_t>(n) - pad);
    return true;
}

}  // namespace

// Code in the static initialisers of other source files must not use these, as the order between
// source files is not fixed.
const std::string EncAndDec::KEY_64 = Setting("RIVERTOWN_KEY_64", "rvK64srv");
const std::string EncAndDec::IV_64 = Setting("RIVERTOWN_IV_64", "rvI64srv");
const std::string EncAndDec::ClientLocal_KEY_64 = Setting("RIVERTOWN_CLIENT_KEY_64", "rvK64loc");
const std::string EncAndDec::ClientLocal_IV_64 = Setting("RIVERTOWN_CLIENT_IV_64", "rvI64loc");

std::string EncAndDec::Encode(const std::string& data) {
    return Encode(data, KEY_64, IV_64);
}
std::string EncAndDec::Decode(const std::string& data) {
    return Decode(data, KEY_64, IV_64);
}
std::string EncAndDec::EncodeClientLocal(const std::string& data) {
    return Encode(data, ClientLocal_KEY_64, ClientLocal_IV_64);
}
std::string EncAndDec::DecodeClientLocal(const std::string& data) {
    return Decode(data, ClientLocal_KEY_64, ClientLocal_IV_64);
}

std::string EncAndDec::Encode(const std::string& data, const std::string& KEY_64, const std::string& IV_64) {
    return ToBase64(Crypt(data, KEY_64, IV_64, true));
}

// Fails in two ways: text that is not Base64 is logged and gives an empty string, while a wrong
// key or damaged cipher text normally makes Crypt throw. Empty input takes the second way, since
// it lacks even a padding block.
std::string EncAndDec::Decode(const std::string& data, const std::string& KEY_64, const std::string& IV_64) {
    std::string bytes;
    if (!FromBase64(data, bytes)) {
        Logger::LogError("错误");
        return "";
    }
    return Crypt(bytes, KEY_64, IV_64, false);
}

void EncAndDec::DecodeFile(const std::string& inFile, const std::string& outFile) {
    Engine::FileTools::CreateFile(outFile, DecodeClientLocal(inFile), "UTF-8");
}

// Returns only the first 4 of the 16 digest bytes, as 8 upper-case hex digits. Length and case
// both go into the DES key, so changing either makes texts encoded before unreadable.
std::string EncAndDec::ToMD5(const std::string& KEY) {
    unsigned char d[16];
    unsigned int n = 0;
    EVP_Digest(KEY.data(), KEY.size(), d, &n, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 4; ++i) {
        out.push_back(kHex[d[i] >> 4]);
        out.push_back(kHex[d[i] & 0xF]);
    }
    return out;
}
