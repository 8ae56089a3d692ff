#pragma once
// The encrypted file container of the configuration database.
//
// Container: IV (16 bytes) | salt (16 bytes) | AES-256-CBC cipher text with PKCS #7 padding.
// Plain stream: length L (int64 LE) | FC_TAG (uint64 LE) | L data bytes | SHA-256 of the data.
// Key: SHA-256 over (password UTF-8 bytes | salt), hashed again until 1000 digests have been made.
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A container that fails its tag, digest or length checks.
class CryptoHelpException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An error of the cipher itself (bad padding, cipher text of a wrong length, a failed read).
class CryptographicException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// AES-256 in CBC mode with PKCS #7 padding; the caller sets the IV.
struct Rijndael {
    static constexpr int KeySize = 256;
    static constexpr int BlockSize = 128;
    std::array<uint8_t, 32> Key{};
    std::array<uint8_t, 16> IV{};
};

class DESFileClass {
  public:
    static constexpr int BUFFER_SIZE = 0x20000;
    // Shared by writer and reader; a container whose decrypted tag differs is rejected.
    static constexpr uint64_t FC_TAG = 0x5254434647424431ull;

    // Reads the container `inFile` and writes its data to `outFile` (truncated first).
    static void DecryptFile(const std::string& inFile, const std::string& outFile,
                            const std::string& password);
    // Writes a container holding the bytes of `inFile` to `outFile` (truncated first).
    static void EncryptFile(const std::string& inFile, const std::string& outFile,
                            const std::string& password);

    static Rijndael CreateRijndael(const std::string& password, const std::vector<uint8_t>& salt);
    // Bytes from the process-wide secure generator.
    static std::vector<uint8_t> GenerateRandomBytes(int count);
    static bool CheckByteArrays(const std::vector<uint8_t>& b1, const std::vector<uint8_t>& b2);
};
