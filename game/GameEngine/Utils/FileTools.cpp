/*
 * Checks, lists, reads, writes, moves and deletes files and folders through std::filesystem,
 * keeping nothing between calls. The listing methods share List, which filters and sorts. Text and
 * byte writes meet in WriteBytes, which either replaces a whole file or appends to it. Reads go
 * through FileToBytes and StreamToBytes, and the text readers turn those bytes into a string. Most
 * failures reach the caller as exceptions; IsEmptyDirectory, Contains, CopyDirectory and the
 * writing part of Save catch and log them instead.
 */
#include "GameEngine/Utils/FileTools.h"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "logger/Console.h"
#include "logger/Logger.h"
#include "engine/core/AtomicFile.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

// Gives a missing path and a path that names a file the same error, before any iteration starts.
void RequireFolder(const std::string& directoryPath) {
    if (!fs::is_directory(directoryPath))
        throw fs::filesystem_error("folder not found", directoryPath,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
}

// Compares the last path component only, so a pattern cannot select by folder. With FNM_PERIOD a
// leading "." must be matched literally: "*" skips ".cache", while ".*" finds it.
bool Matches(const std::string& pattern, const fs::path& p) {
    return fnmatch(pattern.c_str(), p.filename().c_str(), FNM_PERIOD) == 0;
}

// Entries of the folder (and below it when `deep`) that are files or folders, by `wantFolders`.
std::vector<std::string> List(const std::string& directoryPath, const std::string* pattern, bool deep,
                              bool wantFolders) {
    // Throws before anything is collected, so an empty result means that nothing matched, not that
    // the folder is missing.
    RequireFolder(directoryPath);
    std::vector<std::string> out;
    auto take = [&](const fs::directory_entry& e) {
        // Both type tests follow links, so a link to a folder counts as a folder. A null pattern
        // accepts every name, including names with a leading ".".
        if ((wantFolders ? e.is_directory() : e.is_regular_file()) &&
            (!pattern || Matches(*pattern, e.path())))
            out.push_back(e.path().string());
    };
    // The recursive iterator lists linked folders but does not descend into them, so a link back
    // to a parent cannot make the walk endless.
    if (deep)
        for (const auto& e : fs::recursive_directory_iterator(directoryPath)) take(e);
    else
        for (const auto& e : fs::directory_iterator(directoryPath)) take(e);
    // Directory iteration has no defined order; sorting gives callers the same order on each run.
    std::sort(out.begin(), out.end());
    return out;
}

// Writing ASCII, every character outside it becomes one "?".
std::string ToAscii(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are dropped, so only the lead byte
        // yields a "?". For "é", bytes C3 A9, C3 gives "?" and A9 gives nothing.
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else if ((c & 0xC0) != 0x80)
            out.push_back('?');
    }
    return out;
}

// True for ASCII, false for UTF-8; any other name throws.
bool IsAscii(const std::string& encoding) {
    std::string e = encoding;
    // Upper-casing makes the name case-insensitive, so "utf-8" and "UTF-8" are equal. The lambda
    // takes unsigned char because toupper is undefined for negative char values.
    std::transform(e.begin(), e.end(), e.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (e == "UTF-8" || e == "UTF8") return false;
    if (e == "ASCII" || e == "US-ASCII") return true;
    throw std::invalid_argument("unknown encoding: " + encoding);
}

// UTF-8 text passes through unchanged and its bytes are not validated.
std::string Encode(const std::string& s, const std::string& encoding) {
    return IsAscii(encoding) ? ToAscii(s) : s;
}

// Reading ASCII, every byte outside it becomes "?".
std::string Decode(std::string bytes, const std::string& encoding) {
    if (IsAscii(encoding))
        for (char& c : bytes)
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    return bytes;
}

// A whole-file write replaces the file atomically; an append adds to it in place.
void WriteBytes(const std::string& path, const char* data, size_t n, std::ios::openmode mode) {
    // Callers pass exactly trunc or app; the comparison is for equality, so a combined mode would
    // take the stream branch below.
    if (mode == std::ios::trunc) {
        try {
            // CreateFile passes a null pointer with length 0 to make an empty file; the empty
            // literal stands in for it.
            engine::WriteFileAtomically(path, std::string_view(data ? data : "", n));
        } catch (const std::runtime_error& e) {
            // Rethrown as filesystem_error so that a failed replacement and a failed append look
            // alike to callers, with the path attached.
            throw fs::filesystem_error(e.what(), path, std::make_error_code(std::errc::io_error));
        }
        return;
    }
    // Append mode creates a missing file. Binary mode keeps line breaks as given.
    std::ofstream out(path, std::ios::binary | mode);
    if (!out)
        throw fs::filesystem_error("cannot open for writing", path,
                                   std::make_error_code(std::errc::io_error));
    out.write(data, static_cast<std::streamsize>(n));
    if (!out) throw fs::filesystem_error("write failed", path, std::make_error_code(std::errc::io_error));
}

// The bytes are copied as they are: no line break conversion and no removal of a byte order mark.
std::string ReadText(const std::string& filePath) {
    std::vector<uint8_t> b = FileTools::FileToBytes(filePath);
    return std::string(b.begin(), b.end());
}

}  // namespace

bool FileTools::IsExistDirectory(const std::string& directoryPath) {
    return fs::is_directory(directoryPath);
}

// Links are followed, and a folder at this path gives false.
bool FileTools::IsExistFile(const std::string& filePath) {
    return fs::is_regular_file(filePath);
}

bool FileTools::IsEmptyDirectory(const std::string& directoryPath) {
    try {
        RequireFolder(directoryPath);
        // A default-constructed iterator is the end marker, so the two are equal only when the
        // folder has no entries.
        return fs::directory_iterator(directoryPath) == fs::directory_iterator();
    } catch (const std::exception& ex) {
        Logger::LogError("FileUtil:IsEmptyDirectory;Common", ex);
        return true;
    }
}

// Without a pattern, names with a leading "." are listed too; the pattern "*" would leave them
// out.
std::vector<std::string> FileTools::GetFileNames(const std::string& directoryPath) {
    return List(directoryPath, nullptr, false, false);
}

std::vector<std::string> FileTools::GetFileNames(const std::string& directoryPath,
                                                 const std::string& searchPattern, bool isSearchChild) {
    return List(directoryPath, &searchPattern, isSearchChild, false);
}

std::vector<std::string> FileTools::GetDirectories(const std::string& directoryPath) {
    return List(directoryPath, nullptr, false, true);
}

std::vector<std::string> FileTools::GetDirectories(const std::string& directoryPath,
                                                   const std::string& searchPattern, bool isSearchChild) {
    return List(directoryPath, &searchPattern, isSearchChild, true);
}

bool FileTools::Contains(const std::string& directoryPath, const std::string& searchPattern) {
    return Contains(directoryPath, searchPattern, false);
}

bool FileTools::Contains(const std::string& directoryPath, const std::string& searchPattern,
                         bool isSearchChild) {
    try {
        // Only regular files count: a subfolder whose name matches does not make this true.
        return !GetFileNames(directoryPath, searchPattern, isSearchChild).empty();
    } catch (const std::exception& ex) {
        Logger::LogError("FileUtil:Contains();Common", ex);
        return false;
    }
}

void FileTools::CreateDirectory(const std::string& directoryPath) {
    // Creates missing parents as well, and a folder that already exists is not an error.
    fs::create_directories(directoryPath);
}

void FileTools::CreateFile(const std::string& filePath) {
    if (!fs::exists(filePath)) WriteBytes(filePath, nullptr, 0, std::ios::trunc);
}

void FileTools::CreateFile(const std::string& filePath, const std::vector<uint8_t>& buffer) {
    if (!fs::exists(filePath))
        WriteBytes(filePath, reinterpret_cast<const char*>(buffer.data()), buffer.size(), std::ios::trunc);
}

bool FileTools::CreateFile(const std::string& filePath, const std::string& s, const std::string& encode) {
    // Encoding comes first, so an unknown encoding name throws before the existing file is
    // touched. Failures are reported by exception; the return value is true whenever the call
    // returns.
    std::string bytes = Encode(s, encode);
    WriteBytes(filePath, bytes.data(), bytes.size(), std::ios::trunc);
    return true;
}

int FileTools::GetLineCount(const std::string& filePath) {
    std::string text = ReadText(filePath);
    int lines = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Steps onto the "\n" of a "\r\n" pair so the pair counts once. "a\r\nb" gives one break
        // here, plus one for the unfinished last line: 2. "a\n" gives 1 and an empty file 0.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\n' || text[i] == '\r') ++lines;
    }
    if (!text.empty() && text.back() != '\n' && text.back() != '\r')
        ++lines;  // a last line without its break
    return lines;
}

int32_t FileTools::GetFileSize(const std::string& filePath) {
    return static_cast<int32_t>(fs::file_size(filePath));
}

double FileTools::GetFileSizeByKB(const std::string& filePath) {
    // Units are 1024 bytes and the fraction is kept: 1536 bytes give 1.5. A missing file throws.
    return static_cast<double>(fs::file_size(filePath)) / 1024;
}

double FileTools::GetFileSizeByMB(const std::string& filePath) {
    return static_cast<double>(fs::file_size(filePath)) / 1024 / 1024;
}

void FileTools::WriteText(const std::string& filePath, const std::string& content) {
    WriteBytes(filePath, content.data(), content.size(), std::ios::trunc);
}

void FileTools::AppendText(const std::string& filePath, const std::string& content) {
    WriteBytes(filePath, content.data(), content.size(), std::ios::app);
}

void FileTools::Copy(const std::string& sourceFilePath, const std::string& destFilePath) {
    // Without overwrite_existing, copy_file would throw when the destination exists. The
    // destination's folder must already be there.
    fs::copy_file(sourceFilePath, destFilePath, fs::copy_options::overwrite_existing);
}

void FileTools::Move(const std::string& sourceFilePath, const std::string& descDirectoryPath) {
    if (!fs::is_directory(descDirectoryPath)) return;
    const fs::path target = fs::path(descDirectoryPath) / fs::path(sourceFilePath).filename();
    // The file already there goes only once the move can happen: never for a missing source, nor
    // when it is the source itself.
    if (!fs::exists(sourceFilePath))
        throw fs::filesystem_error("cannot move", sourceFilePath, target,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    if (fs::exists(target)) {
        // When the source already lies in the folder, target is the same file, and the removal
        // below would delete the only copy.
        if (fs::equivalent(sourceFilePath, target)) return;
        fs::remove(target);
    }
    std::error_code ec;
    fs::rename(sourceFilePath, target, ec);
    // A rename cannot cross file systems, so the file is copied instead. A failed copy throws,
    // which leaves the source in place because its removal comes second.
    if (ec == std::errc::cross_device_link) {
        fs::copy_file(sourceFilePath, target);
        fs::remove(sourceFilePath);
    } else if (ec) {
        throw fs::filesystem_error("cannot move", sourceFilePath, target, ec);
    }
}

std::string FileTools::GetFileName(const std::string& filePath) {
    return fs::path(filePath).filename().string();
}

std::string FileTools::GetExtension(const std::string& filePath) {
    std::string name = GetFileName(filePath);
    size_t dot = name.rfind('.');
    // The result includes the dot and starts at the last one: "a.tar.gz" gives ".gz". A name
    // without a dot, or ending in one, gives "".
    return dot == std::string::npos || dot + 1 == name.size() ? "" : name.substr(dot);
}

std::string FileTools::GetFileNameNoExtension(const std::string& filePath) {
    std::string name = GetFileName(filePath);
    // Cuts at the first dot, whereas GetExtension looks for the last: "a.tar.gz" gives "a", and
    // ".config" gives "". Without a dot, find returns npos and the whole name stays.
    return name.substr(0, name.find('.'));
}

std::string FileTools::GetDiretoryName(const std::string& filePath) {
    fs::path p(filePath);
    if (!p.has_filename()) p = p.parent_path();  // "a/b/" names b
    return p.filename().string();
}

void FileTools::DeleteFile(const std::string& filePath) {
    // A folder or a missing path is left alone without an error.
    if (fs::is_regular_file(filePath)) fs::remove(filePath);
}

void FileTools::ClearFile(const std::string& filePath) {
    // The removal is needed because CreateFile leaves an existing file as it is. Removing a
    // missing file is no error, so the call ends with an empty file either way.
    fs::remove(filePath);
    CreateFile(filePath);
}

void FileTools::ClearDirectory(const std::string& directoryPath) {
    if (!fs::is_directory(directoryPath)) return;
    // Empties the folder but keeps the folder itself. remove_all deletes a link without touching
    // its target.
    for (const auto& e : fs::directory_iterator(directoryPath)) fs::remove_all(e.path());
}

void FileTools::DeleteDirectory(const std::string& directoryPath) {
    if (!fs::is_directory(directoryPath)) return;
    // A link is removed itself, never followed: what it points at lies outside the folder.
    if (fs::is_symlink(directoryPath)) {
        fs::remove(directoryPath);
        return;
    }
    for (const auto& e : fs::directory_iterator(directoryPath)) {
        // Must come before the folder test: is_directory follows links, so a linked folder would
        // otherwise be entered and its contents deleted.
        if (e.is_symlink()) {
            fs::remove(e.path());
        } else if (e.is_directory()) {
            DeleteDirectory(e.path().string());
        } else {
            // Adds the owner's read and write bits and keeps the others, so a read-only file is
            // made writable before it is removed.
            fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
            fs::remove(e.path());
        }
    }
    // remove takes only an empty folder, so this has to follow the loop.
    fs::remove(directoryPath);
}

void FileTools::CopyDirectory(const std::string& from, const std::string& to) {
    try {
        std::string target = to;
        // Names are appended as plain text below; without the separator, "out" and "a.txt" would
        // become "outa.txt".
        if (target.empty() || target.back() != fs::path::preferred_separator)
            target += fs::path::preferred_separator;
        fs::create_directories(target);
        // Each level of the recursion has its own try block: an error inside a subfolder ends that
        // subfolder's copy, and the loop of its parent goes on.
        for (const auto& e : fs::directory_iterator(from)) {
            const std::string dest = target + e.path().filename().string();
            if (e.is_directory())
                CopyDirectory(e.path().string(), dest);
            else
                fs::copy_file(e.path(), dest, fs::copy_options::overwrite_existing);
        }
    } catch (const std::exception& ex) {
        Logger::LogError(std::string("拷贝文件夹出错") + ex.what());
    }
}

void FileTools::MoveFileOrDirectory(const std::string& /*from*/, const std::string& /*to*/) {}

std::vector<uint8_t> FileTools::StreamToBytes(std::ifstream& stream) {
    struct Closer {
        std::ifstream& s;
        // The destructor closes the caller's stream on a normal return and on an exception alike.
        ~Closer() { s.close(); }
    } closer{stream};
    // Stream buffer iterators read raw bytes from the current position and do not skip white
    // space.
    std::vector<uint8_t> out{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) throw std::runtime_error("read failed");
    return out;
}

std::vector<uint8_t> FileTools::FileToBytes(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in)
        throw fs::filesystem_error("cannot open", filePath,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    return StreamToBytes(in);
}

std::string FileTools::FileToString(const std::string& filePath) {
    return ReadText(filePath);
}

std::string FileTools::FileToString(const std::string& filePath, const std::string& encoding) {
    return Decode(ReadText(filePath), encoding);
}

bool FileTools::Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        // The deletion runs outside the try block, so an error from it reaches the caller instead
        // of becoming false.
        DeleteFile(path);
        return true;
    }
    try {
        WriteBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), std::ios::trunc);
        return true;
    } catch (const std::exception& ex) {
        Console::Write(Console::Level::Error, ex.what());
        return false;
    }
}

}  // namespace Engine
