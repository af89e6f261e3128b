/*
 * Owns one temporary folder per process, named by process id so that parallel runs stay apart.
 */
#include "ScratchFolder.h"

#include <unistd.h>

#include <string>

namespace fuzzing {

ScratchFolder::ScratchFolder()
    : folder(std::filesystem::temp_directory_path() / ("sixfold-fuzz-" + std::to_string(getpid()))) {}

ScratchFolder::~ScratchFolder() {
    // Takes the error instead of an exception, which would end the program if it left a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

const std::filesystem::path& ScratchFolder::Fresh() {
    static ScratchFolder scratch;
    std::filesystem::remove_all(scratch.folder);
    std::filesystem::create_directories(scratch.folder);
    return scratch.folder;
}

}  // namespace fuzzing
