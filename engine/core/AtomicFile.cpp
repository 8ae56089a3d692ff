/*
 * Both writers end alike: fsync the temporary file, rename it over the target, fsync the folder.
 * Syncing before the rename matters, as a crash could otherwise leave the target's name on data
 * that never reached the disk. Error paths save errno before close and unlink, which may overwrite
 * it.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& p, int err) {
    throw std::runtime_error(what + " " + p.string() + ": " + std::strerror(err));
}

// The rename is a change to the folder, so the folder needs its own fsync. Failure here is
// ignored: the target is already replaced. A bare file name has an empty parent, hence ".".
void SyncFolder(const fs::path& file) {
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path TempPathFor(const fs::path& target) {
    // Appends rather than replacing the extension: "a.json" gives "a.json.tmp". Staying in the
    // target's folder keeps the rename within one folder.
    return fs::path(target) += ".tmp";
}

void WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    const fs::path tmp = TempPathFor(target);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot write", tmp, errno);
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part: if 4096 of 10000 bytes go, the next call starts at 4096 with
        // 5904 left.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so a full disk is reported instead.
            int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(tmp.c_str());
            Fail("cannot write", tmp, err);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        Fail("cannot write", tmp, err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        Fail("cannot write", tmp, err);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        Fail("cannot move into place", target, err);
    }
    SyncFolder(target);
}

void ReplaceFileAtomically(const fs::path& tmp, const fs::path& target) {
    int fd = ::open(tmp.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        Fail("cannot open", tmp, err);
    }
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    if (rc != 0 || ::rename(tmp.c_str(), target.c_str()) != 0) {
        // The saved errno belongs to fsync; when that succeeded, the failure came from rename.
        if (rc == 0) err = errno;
        ::unlink(tmp.c_str());
        Fail("cannot move into place", target, err);
    }
    SyncFolder(target);
}

}  // namespace engine
