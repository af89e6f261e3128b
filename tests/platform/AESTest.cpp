/*
 * Checks the game's AES-CBC cipher against the openssl program as an outside reference, by opening
 * again what it sealed, and with keys and texts it must refuse. The reference is made by writing
 * the plain text to a temporary folder, running openssl on it and putting its Base64 into the "@"
 * alphabet. Results are optionals with the reason in an error string, so a refusal shows as an
 * empty result together with a message.
 */
#include "platform/AES.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

// The cipher text the openssl command line makes of `plain` under the key text `key`, with the zero vector
// and the "@" alphabet of the reward service: an outside reference the game's cipher must match byte for byte.
std::string OpensslReference(const std::string& plain, const std::string& key) {
    const testing_support::TempFolder folder("aes-reference");
    const auto input = folder.Path() / "plain.bin";
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before openssl opens it.
    std::ofstream(input, std::ios::binary) << plain;
    std::string hexKey;
    // openssl takes the key as hex, so the key's characters are spelled out as bytes: "3F" is
    // passed as 3346, and 32 characters as 64 digits.
    for (unsigned char byte : key) hexKey += fmt::format("{:02x}", byte);
    const std::string cipher = key.size() == 16 ? "aes-128-cbc" : key.size() == 24 ? "aes-192-cbc" : "aes-256-cbc";
    const auto result = testing_support::RunProgram("openssl enc -" + cipher + " -K " + hexKey +
                                                    " -iv 00000000000000000000000000000000 -base64 -A -in " +
                                                    input.string());
    // ASSERT macros need a function returning void, so a failed run is only recorded here and the
    // caller still gets a text.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::string text = result.out;
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    std::replace(text.begin(), text.end(), '+', '@');
    return text;
}

const std::string kKey32 = "3F9A07C2B1D64E58A0C7E19B24D3F6A8";
const std::string kKey24 = "0123456789ABCDEF01234567";
const std::string kKey16 = "FEDCBA9876543210";

struct Vector {
    const char* name;
    std::string plain;
    std::string key;
};

TEST(AESTest, MatchesTheOpensslCommandLineByteForByte) {
    // The lengths exercise the padding: the empty text becomes one block of padding alone, and the
    // fourteen three-byte syllables, 42 bytes, are filled up to 48.
    const Vector vectors[] = {
        {"sixteen bytes", "0123456789abcdef", kKey32},
        {"empty", "", kKey32},
        {"hangul", "<b>3 포인트</b>를 획득하셨습니다.", kKey32},
        {"24-byte key", R"({"dAccountSN":100001,"auk":"K"})", kKey24},
        {"16-byte key", "가나다라마바사아자차카타파하", kKey16},
        {"a record", std::string(R"({"cSN":7001,"gSN":7104,"gameAccountType":0,"gameAccountTypeID":")") +
                         std::string(150, 'f') + R"(","id":0,"data":null})",
         kKey32},
    };
    for (const auto& vector : vectors) {
        SCOPED_TRACE(vector.name);
        std::string error;
        const auto sealed = platform::AES::AESEncrypt256(vector.plain, vector.key, error);
        ASSERT_TRUE(sealed) << error;
        EXPECT_EQ(*sealed, OpensslReference(vector.plain, vector.key));
        EXPECT_EQ(sealed->find('+'), std::string::npos);
        const auto opened = platform::AES::AESDecrypt256(*sealed, vector.key, error);
        ASSERT_TRUE(opened) << error;
        EXPECT_EQ(*opened, vector.plain);
    }
}

// A text that exactly fills its block gains a whole block of padding, so 16 bytes become 32.
// Base64 makes 44 characters of these, ending in one "=" because 32 divided by 3 leaves 2.
TEST(AESTest, SixteenBytesBecomeTwoBlocksAndPaddingShows) {
    std::string error;
    const auto sealed = platform::AES::AESEncrypt256("0123456789abcdef", kKey32, error);
    ASSERT_TRUE(sealed);
    std::string standard = *sealed;
    std::replace(standard.begin(), standard.end(), '@', '+');
    EXPECT_EQ(platform::AES::Base64Decode(standard).value_or("").size(), 32u);
    EXPECT_TRUE(sealed->ends_with("="));
}

TEST(AESTest, TheAtSignStandsForPlusBothWays) {
    // Some payload among these makes a "+" in standard Base64; its text carries "@" instead and opens again.
    bool sawAt = false;
    for (int i = 0; i < 64 && !sawAt; ++i) {
        std::string error;
        const std::string plain = "payload " + std::to_string(i);
        const auto sealed = platform::AES::AESEncrypt256(plain, kKey32, error);
        ASSERT_TRUE(sealed);
        if (sealed->find('@') == std::string::npos) continue;
        sawAt = true;
        EXPECT_EQ(platform::AES::AESDecrypt256(*sealed, kKey32, error).value_or("<refused>"), plain);
    }
    // Without this the test would pass having compared nothing, if no payload gave an "@".
    EXPECT_TRUE(sawAt);
}

TEST(AESTest, KeysOfOtherLengthsAreRefusedClearly) {
    const std::string keys[] = {"", "short", "0123456789ABCDEF0", std::string(33, 'A'), "가나다라마바"};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::string error;
        EXPECT_FALSE(platform::AES::AESEncrypt256("text", key, error));
        EXPECT_NE(error.find("not 16, 24 or 32"), std::string::npos) << error;
        // Emptied so that the message checked below must come from the decryption, not from the
        // refused encryption before it.
        error.clear();
        EXPECT_FALSE(platform::AES::AESDecrypt256("AAAAAAAAAAAAAAAAAAAAAA==", key, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AESTest, DamagedCipherTextsAreErrorsNeverGarbage) {
    std::string error;
    const std::string good = *platform::AES::AESEncrypt256("a text worth keeping", kKey32, error);
    const std::string invalidUtf8 = *platform::AES::AESEncrypt256("\xff\xfe\xc0\x80", kKey32, error);
    struct Case {
        const char* name;
        std::string text;
        std::string key;
    };
    // The cases fail at different stages. The 44 characters of the good text lose their "=" or get
    // a blank in place of the fifth; 15 bytes are valid Base64 but no whole block; the other key
    // has a proper length and differs in its last character; the invalid UTF-8 was sealed
    // correctly and is refused only once opened.
    const Case cases[] = {
        {"not base64", "this is not base64!", kKey32},
        {"cut base64", good.substr(0, good.size() - 1), kKey32},
        {"blank inside", good.substr(0, 4) + " " + good.substr(5), kKey32},
        {"empty", "", kKey32},
        {"not whole blocks", platform::AES::Base64Encode(std::string(15, 'x')), kKey32},
        {"another key", good, kKey32.substr(0, 31) + "0"},
        {"bad padding", platform::AES::Base64Encode(std::string(32, '\0')), kKey32},
        {"invalid UTF-8", invalidUtf8, kKey32},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        error.clear();
        EXPECT_FALSE(platform::AES::AESDecrypt256(damaged.text, damaged.key, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AESTest, Utf8CheckRefusesOverlongSurrogateAndCutForms) {
    // In order: the accepted forms go up to four bytes; c0 80 is an overlong zero, ed a0 80 the
    // surrogate U+D800, f4 90 80 80 is U+110000, just past the last code point, e3 81 lacks its
    // third byte, and 80 continues nothing.
    const std::pair<std::string, bool> cases[] = {
        {"plain ascii", true},     {"포인트", true},          {"\xf0\x9f\x8e\xb2", true}, {"\xc0\x80", false},
        {"\xed\xa0\x80", false},   {"\xf4\x90\x80\x80", false}, {"\xe3\x81", false},      {"\x80", false},
    };
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(platform::AES::IsUtf8(bytes), valid) << bytes;
}

}  // namespace
