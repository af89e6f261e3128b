/*
 * Feeds JSON layers to the settings store, from temporary files or from literal texts, then reads
 * the merged result back through typed getters and checks the captured log for what was refused.
 * Further tests cover where the defaults file is looked for and how one folder can stand in for
 * the program's usual places. Settings, log capture and folder choice are reached through static
 * calls, so they outlive a single test. Tests that read settings therefore load their own layers
 * first, and the folder test undoes its change at the end.
 */
#include "engine/Log.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The stream is a temporary, destroyed at the end of its statement, so the text is flushed and the
// file closed before the path is returned and a test can load it. An existing file is overwritten.
std::filesystem::path Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
}

TEST(SettingsTest, LaterLayersOverrideEarlierOnesKeyByKey) {
    const testing_support::TempFolder folderGuard{"layers"};
    const std::filesystem::path& folder = folderGuard.Path();
    auto defaults = Write(folder / "default.json", R"({"store": {"page": "a", "app": "b"}, "n": 1})");
    auto user = Write(folder / "user.json", R"({"store": {"page": "user"}, "flag": true})");
    // The closing brace is absent, so this layer is dropped with one log line, while the
    // nonexistent file before it in the list is passed over without one.
    auto broken = Write(folder / "broken.json", R"({"n": 5)");
    auto cli = Write(folder / "cli.json", R"({"n": 3})");
    engine::Log::StartCapture();
    // Later entries win: store.page goes from "a" to "user", and n from 1 to 3. store.app is named
    // only in the first layer and keeps "b".
    platform::Settings::Load({defaults, user, folder / "missing.json", broken, cli});
    // Copied before the capture stops, so the checks below do not depend on what stopping does to
    // the captured lines.
    auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    EXPECT_EQ(platform::Settings::GetString("store.page"), "user");
    EXPECT_EQ(platform::Settings::GetString("store.app"), "b") << "a layer replaces keys, not whole objects";
    EXPECT_EQ(platform::Settings::GetInt("n"), 3);
    EXPECT_TRUE(platform::Settings::GetBool("flag"));
    EXPECT_EQ(platform::Settings::GetString("n", "none"), "none") << "a number is not a text";
    // store.page holds a text, so the path cannot continue below it and the fallback comes back.
    EXPECT_EQ(platform::Settings::GetInt("store.page.deeper", -1), -1);
    // Must be an ASSERT: lines[0] is read next, and an empty list would be indexed out of bounds.
    ASSERT_EQ(lines.size(), 1u) << "only the broken layer is reported";
    EXPECT_NE(lines[0].find("broken.json"), std::string::npos);
}

// The player's settings file and the one named on the command line are outside text: a layer that is not
// a settings file is reported once and the values below it stay.
TEST(SettingsTest, ALayerThatIsNoSettingsFileIsReportedOnceAndIgnored) {
    // The brackets balance, so depth is the reason for refusal, not syntax. A parser that recursed
    // once per level could exhaust the stack here.
    const std::string deepArray = std::string(1000000, '[') + std::string(1000000, ']');
    std::string deepGroups;
    for (int i = 0; i < 100000; ++i) deepGroups += R"({"window":)";
    deepGroups += "1" + std::string(100000, '}');
    // The innermost of n nested arrays under a member of the file's object lies inside n groups.
    auto nested = [](int groups) {
        // With 2 groups the text ends in "x": [[]]}: the inner array lies inside the file's object
        // and the outer array, which makes 2.
        std::size_t arrays = std::size_t(groups);
        return R"({"window": {"width": 700}, "x": )" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
    };
    struct Bad {
        std::string name;
        std::string text;
    };
    // Texts that set window.width use 700 or 1e400, never the default 540, so a layer applied in
    // part would show. 1e400 exceeds the largest double, about 1.8e308; \xc3 opens a two-byte
    // UTF-8 sequence that "(" cannot continue; the last two are valid JSON whose root is not an
    // object.
    for (const Bad& bad : {Bad{"empty", ""}, Bad{"truncated", R"({"window": {"width": 700)"},
                           Bad{"a number beyond a double", R"({"window": {"width": 1e400}})"},
                           Bad{"invalid UTF-8", "{\"store\": {\"page\": \"\xc3(\"}, \"window\": {\"width\": 700}}"},
                           Bad{"deep arrays", R"({"window": {"width": 700}, "x": )" + deepArray + "}"},
                           Bad{"deep groups", deepGroups},
                           Bad{"one level too deep", nested(platform::Settings::kMaxDepth + 1)},
                           Bad{"an array", R"([{"window": {"width": 700}}])"}, Bad{"a text", R"("700")"}}) {
        SCOPED_TRACE(bad.name);
        // Reloading before the capture starts drops what an earlier case may have left and keeps
        // messages from this load out of the count.
        platform::Settings::Load({platform::Settings::DefaultFile()});
        engine::Log::StartCapture();
        EXPECT_FALSE(platform::Settings::AddLayer(bad.text, "player.json"));
        auto lines = engine::Log::Captured();
        engine::Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("warning: ")) << lines[0];
        EXPECT_NE(lines[0].find("player.json"), std::string::npos) << lines[0];
        EXPECT_EQ(platform::Settings::GetInt("window.width"), 540);
        EXPECT_EQ(platform::Settings::GetString("save.password"), "PLOVERSUT");
    }
    platform::Settings::Load({platform::Settings::DefaultFile()});
    // The exact limit is accepted, while one level more was refused above; together they pin the
    // boundary.
    EXPECT_TRUE(platform::Settings::AddLayer(nested(platform::Settings::kMaxDepth), "player.json"));
    EXPECT_EQ(platform::Settings::GetInt("window.width"), 700);
}

// Code reads each setting as the kind its default has; a layer that gives another kind, or a whole number
// an int cannot hold, is refused value by value with one warning, and the defaults stay.
TEST(SettingsTest, ValuesOfAnotherKindThanTheDefaultAreRefused) {
    platform::Settings::Load({platform::Settings::DefaultFile()});
    engine::Log::StartCapture();
    // True although several values are refused: the text itself is a valid settings object, so its
    // good values still apply.
    EXPECT_TRUE(platform::Settings::AddLayer(R"({
        "window": {"width": "wide", "height": 5000000000},
        "save": "PLOVERSUT",
        "store": {"page": 7},
        "remoteConfig": {"url": null},
        "gameService": {"leaderboardId": "best", "achievements": ["faces-10"]},
        "extra": {"count": 5000000000, "ratio": 0.5, "list": [1, 2]}
    })", "player.json"));
    auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    // A refused value is named by its full path. "save" appears without a child because the layer
    // puts a text where the default has a whole group; height is too large for an int, whose
    // maximum is 2147483647.
    for (const char* refused : {"window.width", "window.height", "save", "store.page", "remoteConfig.url",
                                "gameService.achievements"})
        EXPECT_NE(lines[0].find(refused), std::string::npos) << refused << " in " << lines[0];
    EXPECT_EQ(lines[0].find("PLOVERSUT"), std::string::npos) << "values are never logged";
    EXPECT_EQ(platform::Settings::GetInt("window.width"), 540);
    EXPECT_EQ(platform::Settings::GetInt("window.height"), 960);
    EXPECT_EQ(platform::Settings::GetString("save.password"), "PLOVERSUT");
    EXPECT_EQ(platform::Settings::GetString("store.page"), "https://sixfold.example/store");
    EXPECT_EQ(platform::Settings::GetString("remoteConfig.url", "none"), "");
    EXPECT_EQ(platform::Settings::GetString("gameService.achievements.10"), "faces-10");
    EXPECT_EQ(platform::Settings::GetString("gameService.leaderboardId"), "best") << "good values beside still count";
    EXPECT_DOUBLE_EQ(platform::Settings::GetNumber("extra.ratio"), 0.5) << "new keys take any kind";
    // extra.count has no default to disagree with, so it is kept, but GetInt falls back because
    // 5000000000 does not fit; GetNumber reads the same value as a double.
    EXPECT_EQ(platform::Settings::GetInt("extra.count", -1), -1) << "a whole number beyond an int is no int";
    EXPECT_DOUBLE_EQ(platform::Settings::GetNumber("extra.count"), 5e9);
    // Removes the "extra" keys and the changed leaderboardId, which would otherwise stay loaded
    // for later tests.
    platform::Settings::Load({platform::Settings::DefaultFile()});
}

TEST(SettingsTest, ShippedDefaultsParse) {
    // Load passes over a nonexistent file silently, so without this check a lost defaults file
    // would only appear as wrong window sizes.
    ASSERT_TRUE(std::filesystem::exists(platform::Settings::DefaultFile()));
    platform::Settings::Load({platform::Settings::DefaultFile()});
    EXPECT_GT(platform::Settings::GetInt("window.width"), 0);
    EXPECT_GT(platform::Settings::GetInt("window.height"), platform::Settings::GetInt("window.width"))
        << "the window is portrait";
}

// Where a program finds the shipped defaults: beside it or one folder up (a build folder, a moved install),
// else only the install data folder; the source tree is never consulted.
TEST(SettingsTest, DefaultsComeFromBesideTheProgramElseTheInstallDataFolder) {
    const testing_support::TempFolder folderGuard{"defaults"};
    const std::filesystem::path& folder = folderGuard.Path();
    // The lookup goes by the file's existence and place, so an empty object is enough. The program
    // files named below are never created.
    Write(folder / "prefix/share/sixfold/default.json", "{}");
    Write(folder / "build/share/sixfold/default.json", "{}");
    // Nothing lies under prefix/bin, so the search goes one folder up and finds prefix/share. The
    // next check finds the file directly beside the program, and the one for build/tests goes up
    // again.
    EXPECT_EQ(platform::Settings::DefaultFileFor(folder / "prefix/bin/sixfold"),
              folder / "prefix/share/sixfold/default.json");
    EXPECT_EQ(platform::Settings::DefaultFileFor(folder / "build/sixfold"), folder / "build/share/sixfold/default.json");
    EXPECT_EQ(platform::Settings::DefaultFileFor(folder / "build/tests/sixfold_tests"),
              folder / "build/share/sixfold/default.json");
    const auto installed = platform::Settings::DefaultFileFor(folder / "elsewhere/bin/sixfold");
    EXPECT_EQ(installed.filename(), "default.json");
    EXPECT_EQ(installed.parent_path().filename(), "sixfold");
    EXPECT_EQ(installed.parent_path().parent_path().filename(), "share") << installed;
    EXPECT_EQ(installed.string().find(SIXFOLD_SOURCE_DIR), std::string::npos) << installed;
    // An empty program path gives the same install folder as a program with no defaults near it.
    EXPECT_EQ(platform::Settings::DefaultFileFor({}), installed);
}

TEST(PathsTest, OneFolderReplacesEveryPlace) {
    platform::Paths::UseSingleFolder("/tmp/sixfold-one");
    EXPECT_EQ(platform::Paths::DataFolder(), "/tmp/sixfold-one");
    EXPECT_EQ(platform::Paths::LogFolder(), "/tmp/sixfold-one");
    EXPECT_EQ(platform::Paths::CacheFolder(), "/tmp/sixfold-one");
    EXPECT_EQ(platform::Paths::UserSettingsFile(), "/tmp/sixfold-one/settings.json");
    // An empty path ends the replacement. Left in place, it would redirect the folders for later
    // tests in the same process; the name "sixfold" differs from "sixfold-one", so the check shows
    // that it is gone.
    platform::Paths::UseSingleFolder({});
    EXPECT_EQ(platform::Paths::DataFolder().filename(), "sixfold");
}

}  // namespace
