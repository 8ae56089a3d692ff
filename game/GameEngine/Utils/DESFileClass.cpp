/*
 * Packs a file into an encrypted container and unpacks it again, piece by piece, so a large file
 * is never held whole in memory. Both directions derive the key with CreateRijndael, push the
 * plain stream through a cipher stream and hash the data bytes on the way. The order of the parts
 * is the format: what EncryptFile writes, DecryptFile must read in the same sequence. Each failure
 * is thrown as an exception. Decrypted data goes to the output before its digest can be compared,
 * so that file counts only once DecryptFile has returned normally.
 */
#include "GameEngine/Utils/DESFileClass.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

// The number of digests in all, the first one over password and salt included. It is part of the
// format: another value gives other keys, and existing containers no longer open.
constexpr int kIterations = 1000;
constexpr size_t kDigestSize = 32;
// The AES block size, which is also the length of the IV and the salt and the spare room in the
// cipher buffers.
constexpr size_t kBlock = 16;

// Lets unique_ptr free the OpenSSL context on every path, including a throw half way through a
// file.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// The key and IV are taken in here, so both must be set in r before the call; changing r later has
// no effect on the context.
CipherCtx NewCipher(const Rijndael& r, bool encrypt) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, r.Key.data(), r.IV.data(),
                                  encrypt ? 1 : 0) != 1)
        throw CryptographicException("cipher: cannot set up AES-256-CBC");
    // Padding always adds 1 to 16 bytes. A plain stream of 148 bytes becomes 160, and one of 160
    // becomes 176.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);  // PKCS #7
    return ctx;
}

// A hash for one use: Update as often as needed, then Final once. The pieces may be cut anywhere
// without changing the digest, so reader and writer need not use the same chunks.
class Sha256 {
  public:
    Sha256() : mCtx(EVP_MD_CTX_new()) {
        if (!mCtx || EVP_DigestInit_ex(mCtx.get(), EVP_sha256(), nullptr) != 1)
            throw CryptographicException("hash: cannot set up SHA-256");
    }
    void Update(const uint8_t* p, size_t n) {
        if (n > 0 && EVP_DigestUpdate(mCtx.get(), p, n) != 1)
            throw CryptographicException("hash: update failed");
    }
    std::vector<uint8_t> Final() {
        std::vector<uint8_t> out(kDigestSize);
        unsigned int len = 0;
        if (EVP_DigestFinal_ex(mCtx.get(), out.data(), &len) != 1 || len != kDigestSize)
            throw CryptographicException("hash: final failed");
        return out;
    }

  private:
    MdCtx mCtx;
};

std::ifstream OpenIn(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open for reading: " + path);
    return in;
}

std::ofstream OpenOut(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open for writing: " + path);
    return out;
}

// The stream buffers, so a full disk may show only at a later write or at close. That is why both
// file methods test the stream again after closing it.
void WriteOut(std::ofstream& out, const uint8_t* p, size_t n, const std::string& path) {
    out.write(reinterpret_cast<const char*>(p), static_cast<std::streamsize>(n));
    if (!out) throw std::runtime_error("write failed: " + path);
}

// Reads the plain stream out of a cipher-text file. A read gives fewer bytes than asked only at the
// end of the plain stream; the padding is checked when the cipher text runs out.
class DecryptingStream {
  public:
    // Holds a reference to the input, which must outlive this object and already stand behind the
    // IV and salt. The output buffer has one block to spare because an update can also release a
    // block held back from the call before.
    DecryptingStream(std::istream& in, const Rijndael& r)
        : mIn(in),
          mCtx(NewCipher(r, false)),
          mInBuf(DESFileClass::BUFFER_SIZE),
          mOutBuf(DESFileClass::BUFFER_SIZE + kBlock) {}

    size_t Read(uint8_t* dst, size_t n) {
        size_t got = 0;
        while (got < n) {
            // Only an emptied buffer is refilled, so a request may span several refills and
            // leftover bytes serve the next Read.
            if (mPos == mLen && !Refill()) break;
            size_t k = std::min(n - got, mLen - mPos);
            std::memcpy(dst + got, mOutBuf.data() + mPos, k);
            mPos += k;
            got += k;
        }
        return got;
    }

    // Reads to the end of the cipher text, so a cut or badly padded last block is reported.
    void Close() {
        // The data left over is thrown away; only the checks Refill makes at the end matter here.
        while (Refill()) {
        }
    }

  private:
    // True means at least one plain byte is ready. False comes only after the final block has been
    // checked, and every later call then returns false again.
    bool Refill() {
        mPos = mLen = 0;
        // One pass may yield nothing: with padding on, decryption holds back the last full block
        // until it knows whether more follows. A final block of pure padding also yields 0 bytes,
        // and the next pass then ends at mDone.
        while (mLen == 0) {
            if (mDone) return false;
            mIn.read(reinterpret_cast<char*>(mInBuf.data()), static_cast<std::streamsize>(mInBuf.size()));
            // The last read is usually short and sets the stream's fail bit, so the byte count
            // decides and only bad() is an error. The read after it gives 0 and leads to the final
            // block.
            std::streamsize r = mIn.gcount();
            if (mIn.bad()) throw CryptographicException("cipher: read error");
            int outl = 0;
            if (r > 0) {
                mCipherBytes += static_cast<uint64_t>(r);
                if (EVP_DecryptUpdate(mCtx.get(), mOutBuf.data(), &outl, mInBuf.data(),
                                      static_cast<int>(r)) != 1)
                    throw CryptographicException("cipher: decryption failed");
            } else {
                mDone = true;
                // Tested ahead of the final call so a cut file gets its own message. No cipher
                // text at all passes this test but fails in EVP_DecryptFinal_ex, which needs a
                // padded block.
                if (mCipherBytes % kBlock != 0)
                    throw CryptographicException("cipher: the data to decrypt has an invalid length");
                if (EVP_DecryptFinal_ex(mCtx.get(), mOutBuf.data(), &outl) != 1)
                    throw CryptographicException("cipher: padding is invalid and cannot be removed");
            }
            mLen = static_cast<size_t>(outl);
        }
        return true;
    }

    std::istream& mIn;
    CipherCtx mCtx;
    std::vector<uint8_t> mInBuf, mOutBuf;
    size_t mPos = 0, mLen = 0;
    uint64_t mCipherBytes = 0;
    bool mDone = false;
};

// Writes a plain stream as cipher text; Close writes the final padded block.
class EncryptingStream {
  public:
    // Keeps references to the file and the path, so both must outlive it. There is no destructor
    // that finishes the job: without Close the last block is missing and the container cannot be
    // read.
    EncryptingStream(std::ofstream& out, const Rijndael& r, const std::string& path)
        : mOut(out), mCtx(NewCipher(r, true)), mBuf(DESFileClass::BUFFER_SIZE + kBlock), mPath(path) {}

    void Write(const uint8_t* p, size_t n) {
        while (n > 0) {
            // The chunk limit keeps the result within mBuf and the length within an int.
            int chunk = static_cast<int>(std::min<size_t>(n, DESFileClass::BUFFER_SIZE));
            int outl = 0;
            if (EVP_EncryptUpdate(mCtx.get(), mBuf.data(), &outl, p, chunk) != 1)
                throw CryptographicException("cipher: encryption failed");
            // Only full blocks come out; the rest waits in the context. After a first Write of 20
            // bytes, 16 are in the file and 4 are joined to the next Write.
            WriteOut(mOut, mBuf.data(), static_cast<size_t>(outl), mPath);
            p += chunk;
            n -= static_cast<size_t>(chunk);
        }
    }
    // Writes the padded last block but leaves the file open; the owner closes it. Nothing may be
    // written through this stream afterwards.
    void Close() {
        int outl = 0;
        if (EVP_EncryptFinal_ex(mCtx.get(), mBuf.data(), &outl) != 1)
            throw CryptographicException("cipher: encryption failed");
        WriteOut(mOut, mBuf.data(), static_cast<size_t>(outl), mPath);
    }

  private:
    std::ofstream& mOut;
    CipherCtx mCtx;
    std::vector<uint8_t> mBuf;
    const std::string& mPath;
};

// Shifts instead of copying memory, so the file is the same whatever the byte order of the
// machine: 0x0102 is stored as 02 01 and then zeros.
template <typename T>
void PutLE(uint8_t* p, T v) {
    auto u = static_cast<uint64_t>(v);
    for (size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

template <typename T>
T GetLE(const uint8_t* p) {
    uint64_t u = 0;
    for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<uint64_t>(p[i]) << (8 * i);
    return static_cast<T>(u);
}

}  // namespace

// Only the key is set. Each caller must fill in the IV before it builds a cipher stream. The same
// password and salt always give the same key, which is why the salt travels in the container.
Rijndael DESFileClass::CreateRijndael(const std::string& password, const std::vector<uint8_t>& salt) {
    std::vector<uint8_t> first(password.begin(), password.end());
    first.insert(first.end(), salt.begin(), salt.end());
    Rijndael r;
    unsigned int len = 0;
    if (EVP_Digest(first.data(), first.size(), r.Key.data(), &len, EVP_sha256(), nullptr) != 1)
        throw CryptographicException("hash: SHA-256 failed");
    for (int i = 1; i < kIterations; ++i) {
        // The digest is hashed from a copy, so input and output never share a buffer.
        std::array<uint8_t, kDigestSize> prev = r.Key;
        if (EVP_Digest(prev.data(), prev.size(), r.Key.data(), &len, EVP_sha256(), nullptr) != 1)
            throw CryptographicException("hash: SHA-256 failed");
    }
    return r;
}

std::vector<uint8_t> DESFileClass::GenerateRandomBytes(int count) {
    // A negative count is treated as 0 and gives an empty vector.
    std::vector<uint8_t> out(static_cast<size_t>(std::max(count, 0)));
    if (!out.empty() && RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
        throw CryptographicException("random: the secure generator failed");
    return out;
}

bool DESFileClass::CheckByteArrays(const std::vector<uint8_t>& b1, const std::vector<uint8_t>& b2) {
    return b1 == b2;
}

void DESFileClass::DecryptFile(const std::string& inFile, const std::string& outFile,
                               const std::string& password) {
    // The input is opened first, so a missing container leaves an existing output file untouched.
    // The paths must differ, since opening the output empties it.
    std::ifstream in = OpenIn(inFile);
    std::ofstream out = OpenOut(outFile);

    uint8_t head[2 * kBlock];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() != static_cast<std::streamsize>(sizeof head)) throw CryptoHelpException("文件被破坏");
    std::vector<uint8_t> salt(head + kBlock, head + 2 * kBlock);
    Rijndael r = CreateRijndael(password, salt);
    // The IV goes in after the key derivation, which returns a fresh Rijndael, and before
    // DecryptingStream, which reads it.
    std::copy(head, head + kBlock, r.IV.begin());

    DecryptingStream cs(in, r);
    Sha256 hasher;

    uint8_t plainHead[16];
    if (cs.Read(plainHead, sizeof plainHead) != sizeof plainHead) throw CryptoHelpException("文件被破坏");
    const auto lSize = GetLE<int64_t>(plainHead);
    // A wrong password turns these bytes into noise, so it normally ends here, before any data is
    // written.
    if (GetLE<uint64_t>(plainHead + 8) != FC_TAG) throw CryptoHelpException("文件被破坏");

    std::vector<uint8_t> bytes(BUFFER_SIZE);
    int64_t total = 0;
    auto copy = [&](size_t want) {
        size_t n = cs.Read(bytes.data(), want);
        // A read that gives nothing ends the copy: the stream holds less than its length claims.
        if (n == 0) throw CryptoHelpException("文件被破坏");
        WriteOut(out, bytes.data(), n, outFile);
        hasher.Update(bytes.data(), n);
        total += static_cast<int64_t>(n);
    };
    // Full buffers first, then the rest: a length of 300000 is 2 chunks of 131072 and one of
    // 37856. Length 0 copies nothing. A negative length copies nothing either and is refused by
    // the later checks.
    for (int64_t i = 0, chunks = lSize / BUFFER_SIZE; i < chunks; ++i) copy(BUFFER_SIZE);
    if (lSize % BUFFER_SIZE > 0) copy(static_cast<size_t>(lSize % BUFFER_SIZE));

    std::vector<uint8_t> computed = hasher.Final();
    out.flush();
    // Closed before the stream is tested, so an error in the last buffered bytes is not missed.
    out.close();
    if (!out) throw std::runtime_error("write failed: " + outFile);

    std::vector<uint8_t> stored(kDigestSize);
    // The digest follows the data directly. Shrinking to what was really read makes a stream that
    // ends early fail the size test.
    stored.resize(cs.Read(stored.data(), kDigestSize));
    if (stored.size() < kDigestSize || !CheckByteArrays(stored, computed))
        throw CryptoHelpException("文件被破坏");
    // The digest may be complete before the last cipher block has been looked at; this reads on so
    // the padding is checked too.
    cs.Close();
    if (total != lSize) throw CryptoHelpException("文件大小不匹配");
}

void DESFileClass::EncryptFile(const std::string& inFile, const std::string& outFile,
                               const std::string& password) {
    std::ifstream in = OpenIn(inFile);
    // The length stands at the front of the plain stream, so it must be known before any data is
    // read. The input must not change in size until the copy is done.
    in.seekg(0, std::ios::end);
    const auto lSize = static_cast<int64_t>(in.tellg());
    in.seekg(0, std::ios::beg);
    if (lSize < 0 || !in) throw std::runtime_error("cannot read: " + inFile);
    std::ofstream out = OpenOut(outFile);

    // Both are new for each container, so the same file under the same password never gives the
    // same bytes twice in practice. They are stored unencrypted because the reader needs them to
    // start.
    std::vector<uint8_t> iv = GenerateRandomBytes(kBlock);
    std::vector<uint8_t> salt = GenerateRandomBytes(kBlock);
    Rijndael r = CreateRijndael(password, salt);
    std::copy(iv.begin(), iv.end(), r.IV.begin());
    WriteOut(out, iv.data(), iv.size(), outFile);
    WriteOut(out, salt.data(), salt.size(), outFile);

    EncryptingStream cs(out, r, outFile);
    Sha256 hasher;
    uint8_t plainHead[16];
    PutLE(plainHead, lSize);
    PutLE(plainHead + 8, FC_TAG);
    cs.Write(plainHead, sizeof plainHead);

    std::vector<uint8_t> bytes(BUFFER_SIZE);
    while (true) {
        in.read(reinterpret_cast<char*>(bytes.data()), BUFFER_SIZE);
        auto n = static_cast<size_t>(in.gcount());
        if (in.bad()) throw std::runtime_error("read failed: " + inFile);
        // The loop goes by the byte count: the last partial read already puts the stream in a
        // failed state, yet its bytes still have to be written.
        if (n == 0) break;
        cs.Write(bytes.data(), n);
        hasher.Update(bytes.data(), n);
    }
    // Covers the data only, not the length and tag, just as the reader hashes it.
    std::vector<uint8_t> digest = hasher.Final();
    cs.Write(digest.data(), digest.size());
    // The cipher stream closes before the file, as it still has a block to write. With 100 data
    // bytes the plain stream is 16 + 100 + 32 = 148, padded to 160, and the file has 192 bytes.
    cs.Close();
    out.close();
    if (!out) throw std::runtime_error("write failed: " + outFile);
}
