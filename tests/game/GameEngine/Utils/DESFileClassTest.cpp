/*
 * Encrypts and decrypts files in a temporary folder and checks the container's size, its contents
 * and the way damaged input is refused. Besides round trips through DESFileClass, containers are
 * built with Seal and PlainStream, which lets a test choose the declared length and the tag
 * freely. DecryptFile reports failure by exception, and it may already have written output by
 * then.
 */
#include "GameEngine/Utils/DESFileClass.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "tests/support/game/ContainerFixture.h"

namespace fs = std::filesystem;

namespace {

using namespace container_test;

const std::string kPassword = "80416257";

class DESFileClassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of its own: several test runs may share the machine.
        std::string tmpl = (fs::temp_directory_path() / "desfile-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and tmpl holds the real name only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string P(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(DESFileClassTest, RoundTripAtChunkBoundariesAndTruncatesOutput) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{131072}, size_t{131073}}) {
        SCOPED_TRACE(n);
        Bytes data = Noise(n, static_cast<unsigned>(n));
        WriteAll(P("plain"), data);
        WriteAll(P("out"), Bytes(300000, 0xEE));  // a longer leftover must not survive
        WriteAll(P("box"), Bytes(300000, 0xEE));
        DESFileClass::EncryptFile(P("plain"), P("box"), kPassword);
        // 32 bytes stand ahead of the cipher text, and the plain stream is 48 bytes longer than
        // the data. Padding adds 1 to 16 bytes, a full block when the stream already fits: n = 0
        // gives 32 + 48 + 16 = 96. For 131072 and 131073 the result is the same, 131168.
        EXPECT_EQ(fs::file_size(P("box")), 32 + (16 + n + 32) / 16 * 16 + 16);
        DESFileClass::DecryptFile(P("box"), P("out"), kPassword);
        EXPECT_EQ(ReadAll(P("out")), data);
    }
}

// Equal data under an equal password must still give different bytes, so whatever varies has to be
// recoverable from the container itself.
TEST_F(DESFileClassTest, ContainersOfTheSameDataDifferAndBothOpen) {
    Bytes data = Noise(5000, 7);
    WriteAll(P("plain"), data);
    DESFileClass::EncryptFile(P("plain"), P("a"), kPassword);
    DESFileClass::EncryptFile(P("plain"), P("b"), kPassword);
    EXPECT_NE(ReadAll(P("a")), ReadAll(P("b")));
    DESFileClass::DecryptFile(P("a"), P("out_a"), kPassword);
    DESFileClass::DecryptFile(P("b"), P("out_b"), kPassword);
    EXPECT_EQ(ReadAll(P("out_a")), data);
    EXPECT_EQ(ReadAll(P("out_b")), data);
}

// A round trip would not notice a layout mistake made the same way in both directions. Sealing the
// container outside EncryptFile does.
TEST_F(DESFileClassTest, ReadsTheFormatAsLaidOut) {
    Bytes data = Noise(140000, 3);
    WriteAll(P("box"),
             Seal(PlainStream(data, static_cast<int64_t>(data.size()), DESFileClass::FC_TAG), kPassword));
    DESFileClass::DecryptFile(P("box"), P("out"), kPassword);
    EXPECT_EQ(ReadAll(P("out")), data);
}

// Damaged stands for CryptoHelpException with its fixed message, CipherError for
// CryptographicException from the cipher layer.
enum class Want { Damaged, CipherError };

TEST_F(DESFileClassTest, RejectsDamagedContainers) {
    Bytes data = Noise(200000, 9);
    WriteAll(P("plain"), data);
    DESFileClass::EncryptFile(P("plain"), P("good"), kPassword);
    const Bytes good = ReadAll(P("good"));
    Bytes flipped = good;
    // One bit in cipher block 100 changes while the file size stays right, so the length cannot
    // give the damage away.
    flipped[32 + 16 * 100] ^= 0x01;
    // Losing 5 bytes breaks the 16-byte alignment. Losing 48 below removes three whole blocks, so
    // the size stays aligned but the padded last block is gone.
    Bytes cut(good.begin(), good.end() - 5);
    Bytes cutAtBlock(good.begin(), good.end() - 48);

    struct Case {
        const char* what;
        Bytes container;
        std::string password;
        Want want;
        // True means the container is refused before any data is written, though the output file
        // is still created or emptied. False leaves the output unchecked, since part of the data
        // may be there already.
        bool writesNothing;
    } cases[] = {
        {"wrong password", good, "12345678", Want::Damaged, true},
        {"wrong tag", Seal(PlainStream(data, 200000, DESFileClass::FC_TAG ^ 1), kPassword), kPassword,
         Want::Damaged, true},
        {"length beyond the stream",
         Seal(PlainStream(data, 200000 + 300000, DESFileClass::FC_TAG), kPassword), kPassword, Want::Damaged,
         false},
        {"huge length", Seal(PlainStream(data, INT64_MAX, DESFileClass::FC_TAG), kPassword), kPassword,
         Want::Damaged, false},
        {"flipped cipher byte", flipped, kPassword, Want::Damaged, false},
        {"cut short", cut, kPassword, Want::CipherError, false},
        {"cut at a block edge", cutAtBlock, kPassword, Want::CipherError, false},
        {"empty file", {}, kPassword, Want::Damaged, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(P("box"), c.container);
        try {
            DESFileClass::DecryptFile(P("box"), P("out"), c.password);
            ADD_FAILURE() << "accepted";
        } catch (const CryptoHelpException& e) {
            EXPECT_EQ(c.want, Want::Damaged);
            EXPECT_STREQ(e.what(), "文件被破坏");
        } catch (const CryptographicException&) {
            EXPECT_EQ(c.want, Want::CipherError);
        }
        // All cases share one output file, so size 0 for the last case also shows that leftovers
        // of earlier ones were cut off.
        if (c.writesNothing) {
            EXPECT_EQ(fs::file_size(P("out")), 0u);
        }
    }
}

}  // namespace
