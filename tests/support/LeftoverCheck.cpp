// After every run of the test program: nothing the tests made is left in the temporary folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// Fails the run when a folder that TempFolder names after this process appeared during it and is still
// there at the end, so a test that keeps its files (or a helper that forgets its guard) is caught where it
// runs. Folders of an earlier process with the same id are not this run's doing and are left out.
class LeftoverCheck : public ::testing::Environment {
public:
    void SetUp() override { before = Ours(); }
    void TearDown() override {
        for (const auto& name : Ours())
            if (!before.contains(name)) ADD_FAILURE() << "left behind in the temporary folder: " << name;
    }

private:
    static std::set<std::string> Ours() {
        const std::string suffix = "-" + std::to_string(::getpid());
        std::set<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(::testing::TempDir(), error)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("sixfold-") && name.ends_with(suffix)) names.insert(std::move(name));
        }
        return names;
    }

    std::set<std::string> before;
};

[[maybe_unused]] ::testing::Environment* const kLeftoverCheck = ::testing::AddGlobalTestEnvironment(new LeftoverCheck);

}  // namespace
