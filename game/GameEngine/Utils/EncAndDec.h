#pragma once
// DES text cipher for short strings, with MD5-derived keys.
//
// Not for new use: DES is broken and needs OpenSSL's legacy provider. Nothing in the game calls it;
// it is kept for texts of the older format. Use the AES container (DESFileClass) for anything new.
#include <string>

class EncAndDec {
  public:
    // Key and IV texts (8 characters each). Settings: the environment variables RIVERTOWN_KEY_64,
    // RIVERTOWN_IV_64, RIVERTOWN_CLIENT_KEY_64 and RIVERTOWN_CLIENT_IV_64, else built-in defaults.
    static const std::string KEY_64;
    static const std::string IV_64;
    static const std::string ClientLocal_KEY_64;
    static const std::string ClientLocal_IV_64;

    static std::string Encode(const std::string& data);
    static std::string Decode(const std::string& data);
    static std::string EncodeClientLocal(const std::string& data);
    static std::string DecodeClientLocal(const std::string& data);

    // Base64 of the DES-CBC (PKCS #7) cipher text of the UTF-8 bytes of `data`.
    static std::string Encode(const std::string& data, const std::string& KEY_64, const std::string& IV_64);
    // Plain text; "" (logged) when `data` is not Base64. A wrong key or padding throws
    // CryptographicException.
    static std::string Decode(const std::string& data, const std::string& KEY_64, const std::string& IV_64);

    // Decodes the text `inFile` with the client-local texts and writes the result, UTF-8, to `outFile`.
    static void DecodeFile(const std::string& inFile, const std::string& outFile);

    // First 8 upper-case hexadecimal digits of the MD5 of the text's bytes.
    static std::string ToMD5(const std::string& KEY);
};
