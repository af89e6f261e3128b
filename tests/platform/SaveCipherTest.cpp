/*
 * Checks that preparing a password's key ahead of time changes no result: what is sealed
 * afterwards opens to the same text, and a file that cannot be opened is still refused with an
 * error. Each test uses its own password, so that neither finds a key the other derived.
 */
#include "platform/SaveCipher.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using platform::SaveCipher;

TEST(SaveCipherTest, AKeyPreparedOnAWorkerSealsWhatItOpens) {
    // A password of its own, so that no earlier test has derived its key already.
    const std::string password = "prepared on a worker";
    SaveCipher::PrepareKey(password, "");
    const auto sealed = SaveCipher::ForNewFile(password).Seal(R"({"TopScore":["int",12]})");
    ASSERT_TRUE(sealed);
    std::string error;
    const auto opened = SaveCipher::OpenFile(password, *sealed, error);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(opened->second, R"({"TopScore":["int",12]})");
    // Preparing the key of that file again costs nothing and changes nothing.
    SaveCipher::PrepareKey(password, *sealed);
    EXPECT_TRUE(SaveCipher::OpenFile(password, *sealed, error));
}

TEST(SaveCipherTest, PreparingForADamagedOrForeignFileIsHarmless) {
    const std::string password = "prepared for a damaged file";
    // Beginnings cut or altered at different depths; the last has the right magic and version but
    // too few bytes after them. PrepareKey must cope with each one and leave the password usable
    // for a new file.
    const std::string starts[] = {"SIXFSAVE", std::string("SIXFSAVE\x09") + std::string(40, 'x'), "{\"plain\":1}",
                                  std::string(SaveCipher::kMagic) + char(SaveCipher::kVersion) + "short"};
    for (const std::string& start : starts) {
        SCOPED_TRACE(start);
        SaveCipher::PrepareKey(password, start);
        std::string error;
        EXPECT_FALSE(SaveCipher::OpenFile(password, start, error));
        EXPECT_FALSE(error.empty());
    }
    const auto sealed = SaveCipher::ForNewFile(password).Seal("{}");
    ASSERT_TRUE(sealed);
    std::string error;
    EXPECT_TRUE(SaveCipher::OpenFile(password, *sealed, error)) << error;
}

}  // namespace
