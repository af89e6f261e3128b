#pragma once

#include <filesystem>

namespace fuzzing {

// This process's own scratch data folder under the system's temporary folder; removed at exit. Inputs run
// one after another, each in the folder freshly emptied, so no run sees files of an earlier one.
class ScratchFolder {
public:
    // The folder, emptied.
    static const std::filesystem::path& Fresh();

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    ScratchFolder();
    ~ScratchFolder();

    std::filesystem::path folder;
};

}  // namespace fuzzing
