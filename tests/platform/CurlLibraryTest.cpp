// libcurl is no library the game needs at its start: it is opened at the first transfer, which it then serves.

#include "platform/CurlLibrary.h"
#include "platform/RemoteConfig.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

const std::string kBinary = SIXFOLD_BINARY;

// Looks for the name in the memory map of this test process, so it sees libraries loaded by code
// called from the test, not those of a game started as a separate program.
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
    // Finding a library that must be listed proves that the output was read properly. Without it,
    // an empty list would pass the check for libcurl below.
    ASSERT_NE(needed.out.find("libsqlite3"), std::string::npos) << "the list of needed libraries is read";
    EXPECT_EQ(needed.out.find("libcurl"), std::string::npos) << needed.out;

    const testing_support::TempFolder folder("curl-library");
    std::ofstream(folder.Path() / "served.json") << R"({"AOS_version": 19})";
    // A file address takes the transfer through libcurl without a network or a server.
    platform::RemoteConfig config(folder.Path() / "cache.json", "file://" + (folder.Path() / "served.json").string());
    config.Fetch();
    // The result must be in before the library is looked for and before a second object reads the
    // cache.
    config.WaitForFetch();
    EXPECT_TRUE(Mapped("libcurl")) << "the fetch opened the library";
    // The address names a file that was never written, and this object fetches nothing. So 19 can
    // only come from the cache the first object left; a missing value would give the default 0.
    platform::RemoteConfig next(folder.Path() / "cache.json", "file://" + (folder.Path() / "unused.json").string());
    EXPECT_EQ(next.GetInt("AOS_version", 0), 19) << "and the library fetched the file";
}

// Each option is set through the call of its kind: one of another kind would hand libcurl a value it reads as
// a different type (a number taken for an address), so it is refused before it reaches the library.
TEST(CurlLibraryTest, AnOptionIsSetOnlyThroughTheCallOfItsKind) {
    const platform::CurlLibrary::Calls* curl = platform::CurlLibrary::Open();
    ASSERT_NE(curl, nullptr) << "libcurl opens";
    // The handle is released by the cleanup call from the same table that made it, also when an
    // ASSERT leaves the test early.
    const std::unique_ptr<CURL, void (*)(CURL*)> handle(curl->easyInit(), curl->easyCleanup);
    ASSERT_NE(handle, nullptr);
    CURL* transfer = handle.get();
    // Starts at a value the library should not report, so the 0 expected at the end shows that the
    // call really wrote it.
    long number = -1;
    char message[CURL_ERROR_SIZE] = {};
    struct Case {
        const char* call;
        // Holds the call back until the loop below runs it, so that each result is reported with
        // its own description.
        std::function<CURLcode()> run;
        CURLcode expected;
    };
    // The first five rows match option and call and must be accepted. The next six pair an option
    // with a call of another kind, and the last has the right kind but no handle. The lambdas
    // capture by reference, so they must run while the locals above are alive.
    const Case cases[] = {
        {"a number option as a number", [&] { return curl->setLong(transfer, CURLOPT_TIMEOUT_MS, 5000L); }, CURLE_OK},
        {"a text option as text", [&] { return curl->setText(transfer, CURLOPT_URL, "https://a.invalid/"); }, CURLE_OK},
        {"a size option as a size", [&] { return curl->setOffset(transfer, CURLOPT_MAXFILESIZE_LARGE, 10); }, CURLE_OK},
        {"a pointer option as a pointer", [&] { return curl->setPointer(transfer, CURLOPT_ERRORBUFFER, message); },
         CURLE_OK},
        {"a number read as a number", [&] { return curl->getLong(transfer, CURLINFO_RESPONSE_CODE, &number); },
         CURLE_OK},
        {"a text option as a number", [&] { return curl->setLong(transfer, CURLOPT_URL, 1L); },
         CURLE_BAD_FUNCTION_ARGUMENT},
        {"a number option as text", [&] { return curl->setText(transfer, CURLOPT_TIMEOUT_MS, "5"); },
         CURLE_BAD_FUNCTION_ARGUMENT},
        {"a number option as a size", [&] { return curl->setOffset(transfer, CURLOPT_TIMEOUT_MS, 5); },
         CURLE_BAD_FUNCTION_ARGUMENT},
        {"a size option as a pointer", [&] { return curl->setPointer(transfer, CURLOPT_MAXFILESIZE_LARGE, message); },
         CURLE_BAD_FUNCTION_ARGUMENT},
        {"a function option as a pointer", [&] { return curl->setPointer(transfer, CURLOPT_WRITEFUNCTION, message); },
         CURLE_BAD_FUNCTION_ARGUMENT},
        {"text read as a number", [&] { return curl->getLong(transfer, CURLINFO_EFFECTIVE_URL, &number); },
         CURLE_BAD_FUNCTION_ARGUMENT},
        {"an option of no transfer", [&] { return curl->setLong(nullptr, CURLOPT_TIMEOUT_MS, 5000L); },
         CURLE_BAD_FUNCTION_ARGUMENT},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.call;
    // The refused read of a text comes after the accepted read and uses the same variable, so this
    // also shows that the refusal left it unchanged.
    EXPECT_EQ(number, 0) << "no reply has a status before a transfer";
}

}  // namespace
