// libcurl is no library the game needs at its start: it is opened at the first transfer, which it then serves.

#include "platform/RemoteConfig.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kBinary = SIXFOLD_BINARY;

bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(library) != std::string::npos;
}

TEST(CurlLibraryTest, TheGameStartsWithoutLibcurlAndOpensItForATransfer) {
    if (testing_support::RunProgram("command -v readelf").exitCode != 0) GTEST_SKIP() << "readelf is missing";
    const auto needed = testing_support::RunProgram("readelf -d " + kBinary);
    ASSERT_EQ(needed.exitCode, 0) << needed.err;
    ASSERT_NE(needed.out.find("libsqlite3"), std::string::npos) << "the list of needed libraries is read";
    EXPECT_EQ(needed.out.find("libcurl"), std::string::npos) << needed.out;

    const testing_support::TempFolder folder("curl-library");
    std::ofstream(folder.Path() / "served.json") << R"({"AOS_version": 19})";
    platform::RemoteConfig config(folder.Path() / "cache.json", "file://" + (folder.Path() / "served.json").string());
    config.Fetch();
    config.WaitForFetch();
    EXPECT_TRUE(Mapped("libcurl")) << "the fetch opened the library";
    platform::RemoteConfig next(folder.Path() / "cache.json", "file://" + (folder.Path() / "unused.json").string());
    EXPECT_EQ(next.GetInt("AOS_version", 0), 19) << "and the library fetched the file";
}

}  // namespace
