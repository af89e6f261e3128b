#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh empty folder under the test temporary folder, named after the running test, its purpose and the
// process, so that tests running side by side never share one; the folder and everything in it go with the
// guard, so a run leaves nothing behind.
class TempFolder {
public:
    // Makes the folder, emptying what an earlier process of the same id may have left under its name.
    explicit TempFolder(const std::string& purpose);
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Removes the folder with everything in it.
    ~TempFolder();

    // The folder.
    const std::filesystem::path& Path() const { return path; }
    // The folder as text, for command lines and script lines.
    std::string String() const { return path.string(); }

private:
    std::filesystem::path path;
};

}  // namespace testing_support
