/*
 * Handles whole files through POSIX descriptors and std::filesystem. A replacement is written in
 * full to a uniquely named temporary beside the target, optionally flushed, closed and then
 * renamed over it, so the target's name never refers to a half-written file. Failures come back as
 * return values and error strings; only the shorter Write and MoveAside also log. The cleanup of
 * leftovers depends on the temporary's name pattern, so the two must change together.
 */
#include "engine/AtomicFile.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// The flags let one helper flush both files and folders, as a folder has to be opened with
// O_DIRECTORY. The result of fsync is kept before the descriptor is closed.
bool SyncDescriptor(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// One write may take fewer bytes than asked, so this goes on from where the last one ended: with
// 10 bytes to write and 4 taken, the next call offers the remaining 6. Empty contents succeed
// without any call.
bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal arrived before anything was written; the same bytes are offered again.
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= std::size_t(written);
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, bool sync) {
    std::string error;
    if (Write(path, contents, sync, error)) return true;
    Log::Warning("{}", error);
    return false;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, bool sync, std::string& error) {
    std::error_code code;
    // An error here is not checked, because a folder that could not be made shows up as a failure
    // of mkostemp just below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), code);
    // A name of its own for every write, in the same folder so that the rename stays on one file system: two
    // writers of one file (two threads, or two copies of the game) never write into each other's temporary.
    std::string name = path.string() + ".tmp-XXXXXX";
    // mkostemp replaces the six X in place, so `name` holds the real file name only after this
    // call.
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("Cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    const std::filesystem::path temporary = name;
    bool ok = WriteAll(fd, contents);
    // The data is flushed before the rename; otherwise a power cut could leave the new name on a
    // file whose contents never reached the disk.
    if (ok && sync) ok = ::fsync(fd) == 0;
    // Saved at once, since close and the calls after it may overwrite errno before the message is
    // built.
    int savedErrno = errno;
    ::close(fd);
    if (!ok) {
        error = fmt::format("Cannot write {}: {}", temporary.string(), std::strerror(savedErrno));
        std::filesystem::remove(temporary, code);
        return false;
    }
    std::filesystem::rename(temporary, path, code);
    if (code) {
        error = fmt::format("Cannot replace {}: {}", path.string(), code.message());
        std::filesystem::remove(temporary, code);
        return false;
    }
    // The rename is a change to the folder, so the folder needs a flush of its own.
    if (sync && path.has_parent_path()) SyncDescriptor(path.parent_path(), O_RDONLY | O_DIRECTORY);
    return true;
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& folder) {
    // The names Write makes: the file's own name, ".tmp-" and the six letters or digits mkostemp chose.
    constexpr std::string_view kMark = ".tmp-";
    constexpr std::size_t kUnique = 6;
    auto leftover = [&](const std::string& name) {
        // At least one character must stand before the mark, which also keeps the subtraction
        // below from wrapping round.
        if (name.size() <= kMark.size() + kUnique) return false;
        // For "save.tmp-a1B2c3", 15 characters long, this gives 15 - 6 - 5 = 4, where ".tmp-"
        // begins.
        const std::size_t mark = name.size() - kUnique - kMark.size();
        if (name.compare(mark, kMark.size(), kMark) != 0) return false;
        return std::all_of(name.end() - std::ptrdiff_t(kUnique), name.end(),
                           [](unsigned char c) { return std::isalnum(c) != 0; });
    };
    int removed = 0;
    std::error_code code;
    // A folder that cannot be opened sets `code` and ends the loop at once, giving 0.
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        std::error_code kind;
        if (!it->is_regular_file(kind) || !leftover(it->path().filename().string())) continue;
        std::error_code gone;
        if (std::filesystem::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

bool AtomicFile::Sync(const std::filesystem::path& path) {
    bool ok = SyncDescriptor(path, O_RDONLY);
    // The call stands before `&& ok` so that the folder is flushed even when the file's flush
    // failed.
    if (path.has_parent_path()) ok = SyncDescriptor(path.parent_path(), O_RDONLY | O_DIRECTORY) && ok;
    return ok;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::string ignored;
    return Read(path, ignored);
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string contents;
    std::array<char, std::size_t{64} * 1024> buffer;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        // Zero bytes mean the end of the file; an empty file therefore gives an empty string, not
        // nullopt.
        if (got == 0) break;
        contents.append(buffer.data(), std::size_t(got));
    }
    ::close(fd);
    return contents;
}

std::filesystem::path AtomicFile::MoveAside(const std::filesystem::path& path) {
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = path;
        aside += ".broken-" + std::to_string(n);
        std::error_code error;
        // Takes the first free number, so earlier broken copies are kept: with ".broken-1" present
        // the file becomes ".broken-2". When all 999 are taken the result is an empty path.
        if (std::filesystem::exists(aside, error)) continue;
        std::filesystem::rename(path, aside, error);
        if (error) {
            Log::Warning("Cannot move {} aside: {}", path.string(), error.message());
            return {};
        }
        return aside;
    }
    return {};
}

}  // namespace engine
