/*
 * Replaces a file by filling a sibling with the new bytes and renaming it over the target. The
 * target is untouched until the write, flush and close have all succeeded; a failure after the
 * temporary file is opened removes that file and returns its text.
 */
#include "platform/detail/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform::detail {
namespace fs = std::filesystem;

namespace {
// Reads errno, so callers build the text before close or unlink can change it.
std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}
}  // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) return "cannot create the folder: " + ec.message();
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Errno("cannot create the temporary file");
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    // write may take fewer bytes than asked: of 100 bytes it may take 60, and the next round sends
    // the other 40. An interrupted call is simply repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string err = Errno("cannot write the temporary file");
            ::close(fd);
            ::unlink(tmp.c_str());
            return err;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        std::string err = Errno("cannot flush the temporary file");
        ::close(fd);
        ::unlink(tmp.c_str());
        return err;
    }
    if (::close(fd) != 0) {
        std::string err = Errno("cannot close the temporary file");
        ::unlink(tmp.c_str());
        return err;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string err = Errno("cannot rename the temporary file");
        ::unlink(tmp.c_str());
        return err;
    }
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    // The new file is already in place here, so a folder that cannot be opened or flushed is not
    // reported as a failure.
    if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

}  // namespace platform::detail
