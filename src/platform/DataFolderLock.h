#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// The claim of one running copy of the game on a data folder. A second copy on the same folder would
// replace the first one's saves and databases under it and rotate its log away, so it is refused instead.
// The claim is an advisory lock on a file in the folder, which the system drops when the process ends,
// however it ends, so a crash leaves no stale claim behind.
class DataFolderLock {
public:
    // Claims `folder` (which must exist); nullptr, with a message for the player in `error`, when another
    // process holds it or the lock file cannot be opened. `folderRefusesFiles` tells the one failure the game
    // can run through: no lock file yet and a folder that takes no new file (read-only, full), where no copy of
    // the game can save anything either.
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, std::string& error,
                                                bool& folderRefusesFiles);

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    // Gives the folder up.
    ~DataFolderLock();

private:
    explicit DataFolderLock(int descriptor) : fd(descriptor) {}
    int fd;
};

}  // namespace platform
