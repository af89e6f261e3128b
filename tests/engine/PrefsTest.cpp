/*
 * Checks that the preferences store keeps typed values across a close and reopen, refuses damaged
 * text without losing it, and replaces its file as a whole. The tests use a temporary folder,
 * often write the file by hand first, then open the store and look at the values, the captured log
 * lines and what is left on disk. The store is reached through static calls and outlasts a single
 * test, so the fixture closes it after each one.
 */
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class PrefsTest : public ::testing::Test {
protected:
    const testing_support::TempFolder folderGuard{"prefs"};
    const std::filesystem::path folder = folderGuard.Path();
    std::filesystem::path file = folder / "prefs.json";

    // Runs before the fixture's members are destroyed, so the store is closed while the folder
    // guard still exists.
    void TearDown() override { engine::Prefs::Close(); }
};

TEST_F(PrefsTest, ValuesSurviveARestartOnlyWhenSaved) {
    engine::Prefs::Open(file);
    engine::Prefs::SetInt("version", 18);
    engine::Prefs::SetFloat("volume", 0.25f);
    engine::Prefs::SetString("linkuser", "ab12");
    ASSERT_TRUE(engine::Prefs::Save());
    engine::Prefs::SetInt("unsaved", 1);
    // Close does not write: the value set after Save is gone when the file is opened again.
    engine::Prefs::Close();

    engine::Prefs::Open(file);
    EXPECT_EQ(engine::Prefs::GetInt("version"), 18);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(engine::Prefs::GetString("linkuser"), "ab12");
    EXPECT_FALSE(engine::Prefs::HasKey("unsaved"));
    EXPECT_EQ(engine::Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(engine::Prefs::GetInt("linkuser", -1), -1) << "a text is not an int";
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideWithAWarningAndDefaultsApply) {
    // The first text holds a readable version 18, but nothing from a text that breaks off may be
    // used. [1, 2, 3] is valid JSON and still refused, because the top level has to be an object.
    for (const char* damaged : {"{\"version\": 18", "not json at all", "[1, 2, 3]", ""}) {
        { std::ofstream(file) << damaged; }
        engine::Log::StartCapture();
        engine::Prefs::Open(file);
        auto lines = engine::Log::Captured();
        engine::Log::StopCapture();
        EXPECT_FALSE(engine::Prefs::HasKey("version")) << damaged;
        ASSERT_EQ(lines.size(), 1u) << damaged;
        EXPECT_NE(lines[0].find("warning"), std::string::npos) << lines[0];
        EXPECT_FALSE(std::filesystem::exists(file)) << "the damaged file is no longer read";
        // The player's data is kept beside it, never overwritten.
        bool kept = false;
        // Copies from earlier rounds stay in the folder, so it is enough that one of them holds
        // this round's text.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("prefs.json.broken-")) {
                kept = kept || engine::AtomicFile::Read(entry.path()) == std::string(damaged);
            }
        EXPECT_TRUE(kept) << damaged;
        engine::Prefs::SetInt("version", 18);
        EXPECT_TRUE(engine::Prefs::Save());
        engine::Prefs::Close();
        std::filesystem::remove(file);
    }
}

// Text that is no preferences file at all, as it may be left by another program, a crash of the disk or
// a hand edit: one warning, the file kept aside, defaults, and the game goes on saving.
TEST_F(PrefsTest, TextThatIsNoPreferencesFileIsRefusedWhole) {
    // Well-formed brackets, 100000 levels deep; a parser that recursed once per level could run
    // out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Bad {
        std::string name;
        std::string text;
    };
    // 1e400 is beyond the largest double, about 1.8e308, and the byte 0xff occurs nowhere in
    // UTF-8. A bare text and null are valid JSON but not objects.
    for (const Bad& bad : {Bad{"empty", ""}, Bad{"truncated", R"({"version": 18, "linkuser": "ab)"},
                           Bad{"a number beyond a double", R"({"version": 1e400})"},
                           Bad{"a negative number beyond a double", R"({"version": -1e400})"},
                           Bad{"invalid UTF-8", "{\"linkuser\": \"ab\xff\"}"},
                           Bad{"deep nesting", deep}, Bad{"deep nesting in a value", R"({"version": )" + deep},
                           Bad{"a text", R"("version")"}, Bad{"null", "null"}}) {
        SCOPED_TRACE(bad.name);
        // The text is first loaded from memory, then read as a file, where it must also be moved
        // aside with one warning.
        EXPECT_FALSE(engine::Prefs::Load(bad.text, "memory"));
        EXPECT_FALSE(engine::Prefs::HasKey("version"));
        { std::ofstream(file, std::ios::binary) << bad.text; }
        engine::Log::StartCapture();
        engine::Prefs::Open(file);
        auto lines = engine::Log::Captured();
        engine::Log::StopCapture();
        EXPECT_FALSE(engine::Prefs::HasKey("version"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("warning: ")) << lines[0];
        EXPECT_FALSE(std::filesystem::exists(file));
        engine::Prefs::SetInt("version", 18);
        EXPECT_TRUE(engine::Prefs::Save());
        engine::Prefs::Close();
        // Empties the folder, moved-aside copies included, so that each round starts alike.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
    }
}

// A well-formed file with values of the wrong kind or range: those values read as missing, the rest is kept.
TEST_F(PrefsTest, ValuesOfTheWrongKindOrRangeGiveTheFallback) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    { std::ofstream(file) << R"({"version": 18, "linkuser": "ab12", "volume": 0.5, "asText": "18",
        "beyondInt": 5000000000, "belowInt": -5000000000, "fraction": 1.5, "beyondFloat": 1e300,
        "flag": true, "list": [18], "group": {"version": 18}, "nothing": null, "deep": )" << deep << "}"; }
    engine::Log::StartCapture();
    engine::Prefs::Open(file);
    auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    // One line covers flag, list, group, nothing and deep. Numbers out of range and the fraction
    // are not counted: they are stored, and fail only when read as a type that cannot hold them.
    ASSERT_EQ(lines.size(), 1u) << "the values of kinds the store does not keep are reported together";
    EXPECT_NE(lines[0].find("5 values"), std::string::npos) << lines[0];
    EXPECT_TRUE(std::filesystem::exists(file)) << "a readable file is no damaged file";
    EXPECT_EQ(engine::Prefs::GetInt("version"), 18);
    EXPECT_EQ(engine::Prefs::GetString("linkuser"), "ab12");
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("volume"), 0.5f);
    struct Read {
        const char* key;
        bool asInt;
    };
    // An int read neither rounds nor clips: 1.5 and 5000000000 both give the fallback. 1e300 fits
    // a double but not a float, which ends at about 3.4e38. The text "18" is converted to neither
    // type.
    for (Read read : {Read{"asText", true}, Read{"beyondInt", true}, Read{"belowInt", true}, Read{"fraction", true},
                      Read{"beyondFloat", false}, Read{"flag", true}, Read{"list", true}, Read{"group", false},
                      Read{"nothing", false}, Read{"deep", true}, Read{"asText", false}}) {
        SCOPED_TRACE(read.key);
        if (read.asInt)
            EXPECT_EQ(engine::Prefs::GetInt(read.key, -7), -7);
        else
            EXPECT_EQ(engine::Prefs::GetFloat(read.key, -7.0f), -7.0f);
    }
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("beyondInt"), 5e9f) << "a whole number is still a float";
}

// Texts may come from a service's reply; bytes that are not UTF-8 must not make every later save fail.
TEST_F(PrefsTest, TextsThatAreNotUtf8StillSave) {
    engine::Prefs::Open(file);
    engine::Prefs::SetString("linkuser", "ab\xff\xfe");
    engine::Prefs::SetInt("version", 18);
    ASSERT_TRUE(engine::Prefs::Save());
    engine::Prefs::Close();
    engine::Log::StartCapture();
    engine::Prefs::Open(file);
    EXPECT_TRUE(engine::Log::Captured().empty());
    engine::Log::StopCapture();
    EXPECT_EQ(engine::Prefs::GetInt("version"), 18);
    // A replacement takes three bytes, so the text grows from 4 bytes to 8.
    EXPECT_EQ(engine::Prefs::GetString("linkuser"), "ab\xef\xbf\xbd\xef\xbf\xbd") << "each bad byte is U+FFFD";
}

TEST_F(PrefsTest, AFailingSaveIsReportedOnceNotAtEverySave) {
    std::ofstream(folder / "blocker") << "a file where the folder should be";
    // The parent of this path is a plain file, so no save can succeed until it is removed.
    engine::Prefs::Open(folder / "blocker" / "prefs.json");
    engine::Log::StartCapture();
    for (int i = 0; i < 20; ++i) {
        engine::Prefs::SetInt("version", i);
        EXPECT_FALSE(engine::Prefs::Save());
    }
    std::filesystem::remove(folder / "blocker");
    // With the blocker gone, the missing folder is created and the save works. Success adds no
    // line, so one warning stands for all 21 saves.
    EXPECT_TRUE(engine::Prefs::Save());
    auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("warning: ")) << lines[0];
}

TEST_F(PrefsTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    ASSERT_TRUE(engine::AtomicFile::Write(file, "first version, rather long", true));
    // Shorter than the first text, so writing over the old bytes in place would leave a tail
    // behind.
    ASSERT_TRUE(engine::AtomicFile::Write(file, "second"));
    EXPECT_EQ(engine::AtomicFile::Read(file), "second");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 1);
    engine::Log::StartCapture();
    EXPECT_FALSE(engine::AtomicFile::Write(file / "inside-a-file", "y")) << "a failed write says so";
    engine::Log::StopCapture();
    EXPECT_EQ(engine::AtomicFile::Read(file), "second") << "and leaves the old file as it was";
}

}  // namespace
