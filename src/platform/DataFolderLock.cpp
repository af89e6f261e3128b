/*
 * Claims a folder by holding an exclusive flock on an open descriptor for the object's lifetime.
 * Take opens or creates the lock file, tries the lock without waiting and hands the descriptor to
 * the new object. The destructor closes it, which drops the lock but leaves the file in place.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string& error,
                                                     bool& folderRefusesFiles) {
    folderRefusesFiles = false;
    const std::filesystem::path file = folder / "sixfold.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Saved at once, since the calls below may overwrite errno.
        const int reason = errno;
        std::error_code ignored;
        // An existing lock file leaves the flag false, even on EACCES. symlink_status does not
        // follow links, so a dangling link counts as existing.
        folderRefusesFiles = (reason == EACCES || reason == EROFS || reason == ENOSPC || reason == EDQUOT) &&
                             !std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
        error = fmt::format("Sixfold cannot start: the lock file {} cannot be opened ({}).", file.string(),
                            std::strerror(reason));
        return nullptr;
    }
    int result = 0;
    // Only a call interrupted by a signal is repeated; a lock held elsewhere fails immediately
    // with EWOULDBLOCK.
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int reason = errno;
        ::close(fd);
        error = reason == EWOULDBLOCK
                    ? fmt::format("Sixfold is already running with the data folder {}. Close it first, or give this "
                                  "copy a folder of its own with --data-dir.",
                                  folder.string())
                    : fmt::format("Cannot lock {}: {}", file.string(), std::strerror(reason));
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd); }

}  // namespace platform
