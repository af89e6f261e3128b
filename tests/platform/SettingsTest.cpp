/*
 * Checks how JSON settings layers are merged, refused, brought into range and read back, where the
 * shipped defaults are looked for, and that the settings table, the shipped file, the README and
 * the help output agree. Several tests load the shipped defaults, add one layer as text while the
 * log is captured, then read values back and inspect the captured warnings. The settings and the
 * single-folder choice are static state that outlives a test, so tests begin with a load of their
 * own, and those that leave altered values behind mostly reload the defaults at the end.
 */
#include "engine/Log.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/SettingsTable.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The parent folders are made first because an output stream creates a file but no folders. The
// stream is a temporary that closes at the end of its statement, so the text is on file before the
// path is handed back.
std::filesystem::path Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
}

TEST(SettingsTest, LaterLayersOverrideEarlierOnesKeyByKey) {
    const testing_support::TempFolder folderGuard{"layers"};
    const std::filesystem::path& folder = folderGuard.Path();
    auto defaults = Write(folder / "default.json", R"({"store": {"page": "a"}, "ads": {"appId": "b"}, "window": {"width": 600}})");
    auto user = Write(folder / "user.json", R"({"store": {"page": "user"}, "rewards": {"caFile": "c"}})");
    // The closing brace of the outer object is left out, so this layer cannot be parsed and its
    // 700 must never reach window.width.
    auto broken = Write(folder / "broken.json", R"({"window": {"width": 700})");
    auto cli = Write(folder / "cli.json", R"({"window": {"width": 800}})");
    engine::Log::StartCapture();
    // The layers run from weakest to strongest: width goes from 600 to 800, skipping the broken
    // 700. The missing file is passed over without a log line, which is why a single line is
    // expected below.
    platform::Settings::Load({defaults, user, folder / "missing.json", broken, cli});
    auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    EXPECT_EQ(platform::Settings::GetString("store.page"), "user");
    EXPECT_EQ(platform::Settings::GetString("ads.appId"), "b") << "a layer replaces keys, not whole objects";
    EXPECT_EQ(platform::Settings::GetInt("window.width"), 800);
    EXPECT_EQ(platform::Settings::GetString("rewards.caFile"), "c");
    EXPECT_EQ(platform::Settings::GetString("window.width", "none"), "none") << "a number is not a text";
    // store.page holds a text, so a path that goes on through it finds nothing and the fallback
    // comes back.
    EXPECT_EQ(platform::Settings::GetInt("store.page.deeper", -1), -1);
    ASSERT_EQ(lines.size(), 1u) << "only the broken layer is reported";
    EXPECT_NE(lines[0].find("broken.json"), std::string::npos);
}

// The player's settings file and the one named on the command line are outside text: a layer that is not
// a settings file is reported once and the values below it stay.
TEST(SettingsTest, ALayerThatIsNoSettingsFileIsReportedOnceAndIgnored) {
    // A million arrays, each opened and closed, are well-formed JSON, so depth is the only ground
    // for refusing them.
    const std::string deepArray = std::string(1000000, '[') + std::string(1000000, ']');
    std::string deepGroups;
    // Each round opens one more group inside the last, giving {"window":{"window":...1}} once the
    // same number of braces closes it.
    for (int i = 0; i < 100000; ++i) deepGroups += R"({"window":)";
    deepGroups += "1" + std::string(100000, '}');
    // The innermost of n nested arrays under a member of the file's object lies inside n groups.
    auto nested = [](int groups) {
        // For 2 the text has "x": [[]], whose inner array lies inside the outer array and the
        // file's object, two groups in all. This lets the test sit exactly on either side of
        // kMaxDepth.
        std::size_t arrays = std::size_t(groups);
        return R"({"window": {"width": 700}, "x": )" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
    };
    struct Bad {
        std::string name;
        std::string text;
    };
    // Several cases carry a good width of 700 beside the fault, so a layer that was applied in
    // part would read as 700 instead of the shipped 540.
    for (const Bad& bad : {Bad{"empty", ""}, Bad{"truncated", R"({"window": {"width": 700)"},
                           Bad{"a number beyond a double", R"({"window": {"width": 1e400}})"},
                           Bad{"invalid UTF-8", "{\"store\": {\"page\": \"\xc3(\"}, \"window\": {\"width\": 700}}"},
                           Bad{"deep arrays", R"({"window": {"width": 700}, "x": )" + deepArray + "}"},
                           Bad{"deep groups", deepGroups},
                           Bad{"one level too deep", nested(platform::Settings::kMaxDepth + 1)},
                           Bad{"an array", R"([{"window": {"width": 700}}])"}, Bad{"a text", R"("700")"}}) {
        SCOPED_TRACE(bad.name);
        // Loading the defaults anew in each round keeps one case from hiding or causing a failure
        // in the next. It happens before the capture starts, so only lines written by AddLayer are
        // counted.
        platform::Settings::Load({platform::Settings::DefaultFile()});
        engine::Log::StartCapture();
        EXPECT_FALSE(platform::Settings::AddLayer(bad.text, "player.json"));
        auto lines = engine::Log::Captured();
        engine::Log::StopCapture();
        // This has to be an ASSERT, since the checks after it index the first line.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("warning: ")) << lines[0];
        EXPECT_NE(lines[0].find("player.json"), std::string::npos) << lines[0];
        EXPECT_EQ(platform::Settings::GetInt("window.width"), 540);
        EXPECT_EQ(platform::Settings::GetString("save.password"), "PLOVERSUT");
    }
    platform::Settings::Load({platform::Settings::DefaultFile()});
    // Exactly kMaxDepth is still accepted, so the limit is inclusive. The good width beside the
    // deep member takes effect as well, although one level more would have lost the whole layer.
    EXPECT_TRUE(platform::Settings::AddLayer(nested(platform::Settings::kMaxDepth), "player.json"));
    EXPECT_EQ(platform::Settings::GetInt("window.width"), 700);
}

// Code reads each setting as the kind its default has; a layer that gives another kind, or a whole number
// an int cannot hold, is refused value by value with one warning, and the defaults stay.
TEST(SettingsTest, ValuesOfAnotherKindThanTheDefaultAreRefused) {
    platform::Settings::Load({platform::Settings::DefaultFile()});
    engine::Log::StartCapture();
    // AddLayer returns true although six values here are refused: a layer that parses counts as
    // added, and its values are judged one by one. The height of 5000000000 is a whole number but
    // exceeds the 2147483647 a 32-bit int can hold, and save is a text where the defaults have a
    // group.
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
    // One line gathers the unknown keys and a second the refused ones, however many of each there
    // are. The unknown names come sorted, so extra.list precedes extra.ratio although the layer
    // gives them the other way round.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("unknown extra.count, extra.list, extra.ratio"), std::string::npos)
        << "a key the game never reads is told, as a typo would be: " << lines[0];
    // Each refused key is searched for on its own, so their order within the line is left open.
    for (const char* refused : {"window.width", "window.height", "save", "store.page", "remoteConfig.url",
                                "gameService.achievements"})
        EXPECT_NE(lines[1].find(refused), std::string::npos) << refused << " in " << lines[1];
    for (const auto& line : lines) EXPECT_EQ(line.find("PLOVERSUT"), std::string::npos) << "values are never logged";
    EXPECT_EQ(platform::Settings::GetInt("window.width"), 540);
    EXPECT_EQ(platform::Settings::GetInt("window.height"), 960);
    // Had the text given for save replaced the whole group, this key beneath it would be gone.
    EXPECT_EQ(platform::Settings::GetString("save.password"), "PLOVERSUT");
    EXPECT_EQ(platform::Settings::GetString("store.page"), "https://sixfold.example/store");
    EXPECT_EQ(platform::Settings::GetString("remoteConfig.url", "none"), "");
    // The list offered for achievements did not replace the group either, as an entry inside it
    // can still be read by its dotted path.
    EXPECT_EQ(platform::Settings::GetString("gameService.achievements.10"), "faces-10");
    EXPECT_EQ(platform::Settings::GetString("gameService.leaderboardId"), "best") << "good values beside still count";
    EXPECT_DOUBLE_EQ(platform::Settings::GetNumber("extra.ratio"), 0.5) << "new keys take any kind";
    // The same stored value answers both readers: the int reader falls back to -1, while the
    // double reader returns 5e9 exactly.
    EXPECT_EQ(platform::Settings::GetInt("extra.count", -1), -1) << "a whole number beyond an int is no int";
    EXPECT_DOUBLE_EQ(platform::Settings::GetNumber("extra.count"), 5e9);
    platform::Settings::Load({platform::Settings::DefaultFile()});
}

TEST(SettingsTest, ShippedDefaultsParse) {
    // Existence is asserted first because a missing layer is skipped without a report, and the
    // checks below would then fail without showing why.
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
    // Only the places matter here, so the files hold an empty object and the programs named below
    // are never created.
    Write(folder / "prefix/share/sixfold/default.json", "{}");
    Write(folder / "build/share/sixfold/default.json", "{}");
    // For prefix/bin/sixfold the share folder is one folder above the program's own; for
    // build/sixfold it is right beside it; for build/tests/sixfold_tests it is one up again.
    EXPECT_EQ(platform::Settings::DefaultFileFor(folder / "prefix/bin/sixfold"),
              folder / "prefix/share/sixfold/default.json");
    EXPECT_EQ(platform::Settings::DefaultFileFor(folder / "build/sixfold"), folder / "build/share/sixfold/default.json");
    EXPECT_EQ(platform::Settings::DefaultFileFor(folder / "build/tests/sixfold_tests"),
              folder / "build/share/sixfold/default.json");
    // Nothing was made under elsewhere, so the search falls through to the install data folder.
    // Its leading part is not fixed by this test, hence only the last three names are compared.
    const auto installed = platform::Settings::DefaultFileFor(folder / "elsewhere/bin/sixfold");
    EXPECT_EQ(installed.filename(), "default.json");
    EXPECT_EQ(installed.parent_path().filename(), "sixfold");
    EXPECT_EQ(installed.parent_path().parent_path().filename(), "share") << installed;
    EXPECT_EQ(installed.string().find(SIXFOLD_SOURCE_DIR), std::string::npos) << installed;
    // An empty program path has no neighbours to search and must give the same fallback.
    EXPECT_EQ(platform::Settings::DefaultFileFor({}), installed);
}

TEST(PathsTest, OneFolderReplacesEveryPlace) {
    platform::Paths::UseSingleFolder("/tmp/sixfold-one");
    EXPECT_EQ(platform::Paths::DataFolder(), "/tmp/sixfold-one");
    EXPECT_EQ(platform::Paths::LogFolder(), "/tmp/sixfold-one");
    EXPECT_EQ(platform::Paths::CacheFolder(), "/tmp/sixfold-one");
    EXPECT_EQ(platform::Paths::UserSettingsFile(), "/tmp/sixfold-one/settings.json");
    // An empty path takes the replacement back. Without this call later tests in the same process
    // would go on using the single folder.
    platform::Paths::UseSingleFolder({});
    EXPECT_EQ(platform::Paths::DataFolder().filename(), "sixfold");
}

}  // namespace

namespace {

// A number outside its setting's range once hung the game (no time-out, an advert that never closes) or put
// the figures off the screen; each is brought to the range's nearest end with a warning naming the key.
TEST(SettingsTest, NumbersAreBroughtWithinTheirRangesNamingTheKey) {
    // The given number stays text because it is pasted into the layer as written and later
    // converted for comparison; kept is the value expected after the range check.
    struct Case {
        std::string key;
        std::string given;
        double kept;
    };
    // Values below and above a range go to its nearer end, so -5 becomes 0.1 and 1e300 becomes 120
    // for rewards.timeoutSeconds. The last four cases are already in range and must pass
    // unchanged, with 0.1 and 120 showing that both ends belong to it.
    for (const Case& c : {Case{"rewards.timeoutSeconds", "0", 0.1}, Case{"rewards.timeoutSeconds", "-5", 0.1},
                          Case{"rewards.timeoutSeconds", "1e300", 120.0},
                          Case{"rewards.connectTimeoutSeconds", "0.05", 0.1},
                          Case{"ads.interstitialSeconds", "1e9", 60.0}, Case{"ads.rewardedSeconds", "-1", 0.0},
                          Case{"ads.loadSeconds", "61", 60.0}, Case{"ads.fillRate", "2", 1.0},
                          Case{"window.width", "10", 270.0}, Case{"ads.bannerHeight", "-7", -1.0},
                          Case{"rewards.timeoutSeconds", "0.1", 0.1}, Case{"rewards.timeoutSeconds", "120", 120.0},
                          Case{"ads.interstitialSeconds", "0", 0.0}, Case{"ads.bannerHeight", "960", 960.0}}) {
        SCOPED_TRACE(c.key + " " + c.given);
        platform::Settings::Load({platform::Settings::DefaultFile()});
        // The key is cut at its dot to build the nested layer: ads.fillRate with 2 becomes {"ads":
        // {"fillRate": 2}}. A key with more than one dot would need deeper nesting than this
        // makes.
        const auto dot = c.key.find('.');
        const std::string layer =
            "{\"" + c.key.substr(0, dot) + "\": {\"" + c.key.substr(dot + 1) + "\": " + c.given + "}}";
        engine::Log::StartCapture();
        EXPECT_TRUE(platform::Settings::AddLayer(layer, "player.json"));
        const auto lines = engine::Log::Captured();
        engine::Log::StopCapture();
        EXPECT_DOUBLE_EQ(platform::Settings::GetNumber(c.key), c.kept);
        // Equality means the value was in range. Exact comparison of doubles works because both
        // sides come from the same decimal, such as 0.1. The message may call front() on the lines
        // since it is evaluated only when the check fails, and then there is a line.
        if (std::stod(c.given) == c.kept) {
            EXPECT_TRUE(lines.empty()) << "a value in range is taken quietly: " << lines.front();
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.key), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("player.json"), std::string::npos) << lines[0];
        }
    }
    platform::Settings::Load({platform::Settings::DefaultFile()});
}

// The serial numbers are decimal text so that every 64-bit value stays exact; a whole number is taken too.
TEST(SettingsTest, ASerialIsTakenAsTextOrAsAWholeNumber) {
    struct Case {
        std::string given;
        std::string read;
        bool refused;
    };
    // 9007199254740993 is 2^53 + 1, which a double would round to ...992, and 18446744073709551615
    // is 2^64 - 1, the largest unsigned 64-bit value. Both must come back digit for digit. A
    // fraction or a boolean is refused with one warning and the default 7001 stays.
    for (const Case& c : {Case{"\"7002\"", "7002", false}, Case{"7002", "7002", false},
                          Case{"9007199254740993", "9007199254740993", false},
                          Case{"18446744073709551615", "18446744073709551615", false}, Case{"70.5", "7001", true},
                          Case{"true", "7001", true}}) {
        SCOPED_TRACE(c.given);
        platform::Settings::Load({platform::Settings::DefaultFile()});
        engine::Log::StartCapture();
        EXPECT_TRUE(platform::Settings::AddLayer(R"({"rewards": {"csn": )" + c.given + "}}", "player.json"));
        const auto lines = engine::Log::Captured();
        engine::Log::StopCapture();
        EXPECT_EQ(platform::Settings::GetString("rewards.csn"), c.read);
        EXPECT_EQ(lines.size(), c.refused ? 1u : 0u);
    }
    platform::Settings::Load({platform::Settings::DefaultFile()});
}

// The reference is printed from the table the loader checks against; the shipped defaults, the README and the
// command's output must all say what the table says.
TEST(SettingsTest, TheReferenceTheDefaultsAndTheReadmeAgree) {
    std::ifstream shippedFile(platform::Settings::DefaultFile());
    const auto shipped = nlohmann::json::parse(shippedFile);
    std::vector<std::string> leaves;
    // Collects dotted names of everything that is not an object, so {"window": {"width": 540}}
    // yields window.width; an array would count as one leaf. The lambda receives itself as an
    // argument in order to recurse, and needs its return type written out because it calls itself
    // before one could be deduced.
    const auto walk = [&](const auto& self, const nlohmann::json& group, const std::string& prefix) -> void {
        for (const auto& [key, value] : group.items()) {
            const std::string name = prefix.empty() ? key : prefix + "." + key;
            if (value.is_object())
                self(self, value, name);
            else
                leaves.push_back(name);
        }
    };
    walk(walk, shipped, "");
    for (const std::string& key : leaves) {
        SCOPED_TRACE(key);
        const auto* entry = platform::SettingsTable::Find(key);
        ASSERT_NE(entry, nullptr) << "every shipped setting is in the table";
        // The dotted name becomes a JSON pointer, window.width turning into /window/width. This
        // holds as long as no single key contains a dot, a slash or a tilde.
        const auto& value = shipped.at(nlohmann::json::json_pointer("/" + std::regex_replace(key, std::regex("\\."), "/")));
        EXPECT_TRUE(platform::SettingsTable::Fits(*entry, value));
        // An entry ending in .* stands for a set of keys, so it has no one default to compare; the
        // kind of each value was still checked just above.
        if (!entry->key.ends_with(".*")) {
            EXPECT_EQ(entry->shipped, value) << "the table's default is the shipped one";
        }
    }
    // The opposite direction: the loop above would not notice a table entry that default.json
    // lacks.
    for (const auto& entry : platform::SettingsTable::Entries()) {
        if (entry.key.ends_with(".*")) continue;
        EXPECT_NE(std::find(leaves.begin(), leaves.end(), std::string(entry.key)), leaves.end())
            << entry.key << " is shipped in default.json";
    }

    // The built program is run, so the comparison covers the option's handling and its exact
    // output, not only the function that makes the text.
    const auto help = testing_support::RunProgram(std::string(SIXFOLD_BINARY) + " --settings-help");
    ASSERT_EQ(help.exitCode, 0) << help.err;
    EXPECT_EQ(help.out, platform::SettingsTable::Reference());
    std::ostringstream readme;
    readme << std::ifstream(std::string(SIXFOLD_SOURCE_DIR) + "/README.md").rdbuf();
    const std::string text = readme.str();
    // The README must contain the reference as one unbroken run of text, so a change to the table
    // calls for pasting the new output there. An unreadable README gives an empty text and fails
    // here too.
    EXPECT_NE(text.find(platform::SettingsTable::Reference()), std::string::npos)
        << "README.md shows the output of sixfold --settings-help";
    for (const char* secret : {"PLOVERSUT", "3FADBD195D59F4A435423F580235EBFB"})
        EXPECT_EQ(help.out.find(secret), std::string::npos) << "secrets are not printed";
}

}  // namespace
