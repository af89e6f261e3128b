#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class PrefsTest : public ::testing::Test {
protected:
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                   ("prefs-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path file = folder / "prefs.json";

    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        engine::Prefs::Close();
        std::filesystem::remove_all(folder);
    }
};

TEST_F(PrefsTest, ValuesSurviveARestartOnlyWhenSaved) {
    engine::Prefs::Open(file);
    engine::Prefs::SetInt("version", 18);
    engine::Prefs::SetFloat("volume", 0.25f);
    engine::Prefs::SetString("linkuser", "ab12");
    ASSERT_TRUE(engine::Prefs::Save());
    engine::Prefs::SetInt("unsaved", 1);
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

TEST_F(PrefsTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    ASSERT_TRUE(engine::AtomicFile::Write(file, "first version, rather long", true));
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
