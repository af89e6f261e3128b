#include "engine/Log.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
}

TEST(SettingsTest, LaterLayersOverrideEarlierOnesKeyByKey) {
    auto folder = std::filesystem::path(::testing::TempDir()) / ("settings-" + std::to_string(::getpid()));
    auto defaults = Write(folder / "default.json", R"({"store": {"page": "a", "app": "b"}, "n": 1})");
    auto user = Write(folder / "user.json", R"({"store": {"page": "user"}, "flag": true})");
    auto broken = Write(folder / "broken.json", R"({"n": 5)");
    auto cli = Write(folder / "cli.json", R"({"n": 3})");
    engine::Log::StartCapture();
    platform::Settings::Load({defaults, user, folder / "missing.json", broken, cli});
    auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    EXPECT_EQ(platform::Settings::GetString("store.page"), "user");
    EXPECT_EQ(platform::Settings::GetString("store.app"), "b") << "a layer replaces keys, not whole objects";
    EXPECT_EQ(platform::Settings::GetInt("n"), 3);
    EXPECT_TRUE(platform::Settings::GetBool("flag"));
    EXPECT_EQ(platform::Settings::GetString("n", "none"), "none") << "a number is not a text";
    EXPECT_EQ(platform::Settings::GetInt("store.page.deeper", -1), -1);
    ASSERT_EQ(lines.size(), 1u) << "only the broken layer is reported";
    EXPECT_NE(lines[0].find("broken.json"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(SettingsTest, ShippedDefaultsParse) {
    ASSERT_TRUE(std::filesystem::exists(platform::Settings::DefaultFile()));
    platform::Settings::Load({platform::Settings::DefaultFile()});
    EXPECT_GT(platform::Settings::GetInt("window.width"), 0);
    EXPECT_GT(platform::Settings::GetInt("window.height"), platform::Settings::GetInt("window.width"))
        << "the window is portrait";
}

TEST(PathsTest, OneFolderReplacesEveryPlace) {
    platform::Paths::UseSingleFolder("/tmp/sixfold-one");
    EXPECT_EQ(platform::Paths::DataFolder(), "/tmp/sixfold-one");
    EXPECT_EQ(platform::Paths::LogFolder(), "/tmp/sixfold-one");
    EXPECT_EQ(platform::Paths::UserSettingsFile(), "/tmp/sixfold-one/settings.json");
    platform::Paths::UseSingleFolder({});
    EXPECT_EQ(platform::Paths::DataFolder().filename(), "sixfold");
}

}  // namespace
