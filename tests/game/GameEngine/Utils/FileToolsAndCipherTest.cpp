/*
 * Exercises the path, file and folder helpers of FileTools on a temporary folder, and then the
 * string ciphers of EncAndDec. The helpers report trouble in different ways: some return false,
 * some throw, and some log an error and return a default. To see the last kind, the fixture
 * installs a log record that collects error messages in a list the tests inspect.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "GameEngine/Utils/EncAndDec.h"
#include "GameEngine/Utils/FileTools.h"
#include "logger/Logger.h"

namespace fs = std::filesystem;
using Engine::FileTools;

namespace {

// Keeps only errors and drops the other levels. It does not own the vector, which must outlive the
// record.
struct ErrorCapture : IRecord {
    std::vector<std::string>* errors;
    explicit ErrorCapture(std::vector<std::string>* e) : errors(e) {}
    void Log(std::string_view) override {}
    void LogWarn(std::string_view) override {}
    void LogError(std::string_view msg) override { errors->emplace_back(msg); }
};

class UtilFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of its own: several test runs may share the machine.
        std::string tmpl = (fs::temp_directory_path() / "filetools-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        Logger::SetRecord(std::make_unique<ErrorCapture>(&errors));
    }
    void TearDown() override {
        // The logger owns the record, and the record points into this fixture, so it has to be
        // replaced before errors is destroyed.
        Logger::SetRecord(nullptr);
        fs::remove_all(dir);
    }
    std::string P(const std::string& rel) const { return (dir / rel).string(); }
    fs::path dir;
    std::vector<std::string> errors;
};

// The name without extension ends at the first dot, while the extension starts at the last one.
// For save.v1.db3 they give save and .db3, so joining them does not restore the name.
TEST_F(UtilFiles, NamesOfPaths) {
    EXPECT_EQ(FileTools::GetFileNameNoExtension("/a/b/save.v1.db3"), "save");
    EXPECT_EQ(FileTools::GetFileName("/a/b/save.v1.db3"), "save.v1.db3");
    EXPECT_EQ(FileTools::GetExtension("/a/b/save.v1.db3"), ".db3");
    EXPECT_EQ(FileTools::GetExtension("/a/b/README"), "");
    EXPECT_EQ(FileTools::GetDiretoryName("/a/b/"), "b");
}

// Saving no bytes means having no file: nothing is created, an existing file is deleted, and the
// result is still true. A missing parent folder gives false.
TEST_F(UtilFiles, SaveCreateAndMove) {
    EXPECT_TRUE(FileTools::Save(P("none.bin"), {}));
    EXPECT_FALSE(fs::exists(P("none.bin")));
    EXPECT_TRUE(FileTools::Save(P("a.bin"), {1, 2, 3}));
    EXPECT_EQ(FileTools::FileToBytes(P("a.bin")), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(FileTools::Save(P("a.bin"), {}));
    EXPECT_FALSE(fs::exists(P("a.bin")));
    EXPECT_FALSE(FileTools::Save(P("missing/dir/a.bin"), {1}));

    FileTools::CreateFile(P("keep.txt"), std::vector<uint8_t>{'x'});
    FileTools::CreateFile(P("keep.txt"), std::vector<uint8_t>{'y'});  // an existing file stays
    EXPECT_EQ(FileTools::FileToString(P("keep.txt")), "x");
    // Unlike the byte overload above, this one replaces the existing file. Each character outside
    // ASCII becomes one question mark, not one for each of its UTF-8 bytes.
    EXPECT_TRUE(FileTools::CreateFile(P("keep.txt"), "水车 ok", "ASCII"));
    EXPECT_EQ(FileTools::FileToString(P("keep.txt")), "?? ok");

    fs::create_directories(P("to"));
    FileTools::WriteText(P("to/m.txt"), "old");
    FileTools::WriteText(P("m.txt"), "new\r\nline2\nline3");
    // Two line breaks and an unterminated last line make 3; a CR LF pair counts once.
    EXPECT_EQ(FileTools::GetLineCount(P("m.txt")), 3);
    // The second argument is the target folder, not a new file name, and a file of the same name
    // there is overwritten.
    FileTools::Move(P("m.txt"), P("to"));
    EXPECT_FALSE(fs::exists(P("m.txt")));
    EXPECT_EQ(FileTools::FileToString(P("to/m.txt")), "new\r\nline2\nline3");
    FileTools::WriteText(P("n.txt"), "n");
    FileTools::Move(P("n.txt"), P("nowhere"));  // no such folder: nothing happens
    EXPECT_TRUE(fs::exists(P("n.txt")));
    // Neither a move into the file's own folder nor one of a missing source costs the file in place.
    FileTools::Move(P("to/m.txt"), P("to"));
    EXPECT_EQ(FileTools::FileToString(P("to/m.txt")), "new\r\nline2\nline3");
    // A missing source throws, whereas a missing target folder is ignored without a sign.
    EXPECT_THROW(FileTools::Move(P("m.txt"), P("to")), fs::filesystem_error);
    EXPECT_TRUE(fs::exists(P("to/m.txt")));
}

TEST_F(UtilFiles, FoldersAndTheirErrors) {
    fs::create_directories(P("src/sub"));
    FileTools::WriteText(P("src/a.txt"), "a");
    FileTools::WriteText(P("src/sub/b.txt"), "b");
    FileTools::WriteText(P("src/sub/c.dat"), "c");
    // The search stays in the top folder unless the last argument is true: a.txt alone is found
    // there, and b.txt and c.dat only by going into sub.
    EXPECT_EQ(FileTools::GetFileNames(P("src"), "*.txt", true).size(), 2u);
    EXPECT_EQ(FileTools::GetFileNames(P("src")).size(), 1u);
    EXPECT_TRUE(FileTools::Contains(P("src"), "*.dat", true));
    EXPECT_FALSE(FileTools::Contains(P("src"), "*.dat"));
    EXPECT_THROW(FileTools::GetFileNames(P("gone")), fs::filesystem_error);

    FileTools::CopyDirectory(P("src"), P("dst"));
    EXPECT_EQ(FileTools::FileToString(P("dst/sub/b.txt")), "b");
    FileTools::ClearDirectory(P("dst"));
    EXPECT_TRUE(FileTools::IsEmptyDirectory(P("dst")));
    // Links inside the folder go with it; what they point at stays.
    fs::create_directories(P("outside"));
    FileTools::WriteText(P("outside/keep.txt"), "k");
    fs::create_directory_symlink(P("outside"), P("src/link"));
    fs::create_symlink(P("outside/keep.txt"), P("src/file_link"));
    // fs::exists follows links and is false for this one, so a delete that relied on it would
    // leave the link behind and the folder not empty.
    fs::create_symlink(P("gone.txt"), P("src/dangling"));
    FileTools::DeleteDirectory(P("src"));
    EXPECT_FALSE(fs::exists(P("src")));
    EXPECT_EQ(FileTools::FileToString(P("outside/keep.txt")), "k");
    fs::create_directory_symlink(P("outside"), P("top_link"));
    // When the path itself is a link, the link alone is removed and the folder behind it keeps its
    // contents.
    FileTools::DeleteDirectory(P("top_link"));
    EXPECT_FALSE(fs::is_symlink(P("top_link")));
    EXPECT_TRUE(fs::exists(P("outside/keep.txt")));

    // Nothing so far was logged, not even the listing of a missing folder that threw. The three
    // calls below each add one error, in this order, and do not throw.
    EXPECT_TRUE(errors.empty());
    // A missing folder counts as empty, so the result alone cannot tell the two apart.
    EXPECT_TRUE(FileTools::IsEmptyDirectory(P("gone")));
    EXPECT_FALSE(FileTools::Contains(P("gone"), "*"));
    FileTools::CopyDirectory(P("gone"), P("dst2"));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("FileUtil:IsEmptyDirectory;Common", 0), 0u);
    EXPECT_EQ(errors[1].rfind("FileUtil:Contains();Common", 0), 0u);
    EXPECT_EQ(errors[2].rfind("拷贝文件夹出错", 0), 0u);
}

TEST_F(UtilFiles, StringCipher) {
    // The result is the first 8 hex digits of the MD5 digest, not all 32.
    EXPECT_EQ(EncAndDec::ToMD5("abc"), "90015098");
    const std::string text = "水车,12;gold=3";
    const std::string server = EncAndDec::Encode(text), local = EncAndDec::EncodeClientLocal(text);
    EXPECT_NE(server, local);
    EXPECT_EQ(EncAndDec::Decode(server), text);
    EXPECT_EQ(EncAndDec::DecodeClientLocal(local), text);
    EXPECT_THROW(EncAndDec::Decode(local), std::exception);  // the other key fails the padding

    // Text that is not base64 is logged and decodes to an empty string, while a wrong key throws,
    // so callers have two kinds of failure to handle.
    EXPECT_EQ(EncAndDec::Decode("not base64!"), "");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "错误");

    // The first argument is the encoded text itself, in the client-local form, and not a path; the
    // second names the file that receives the plain text.
    EncAndDec::DecodeFile(local, P("plain.txt"));
    EXPECT_EQ(FileTools::FileToString(P("plain.txt")), text);
}

}  // namespace
