#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace testing_support {

TempFolder::TempFolder(const std::string& purpose) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests have a slash in their names; the folder stays one level below the temporary folder.
    std::string name = std::string("sixfold-") + info->test_suite_name() + "-" + info->name() + "-" + purpose + "-" +
                       std::to_string(::getpid());
    std::replace(name.begin(), name.end(), '/', '-');
    path = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    // A test may have made parts of the folder unwritable; what cannot be removed is no failure of the test.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace testing_support
