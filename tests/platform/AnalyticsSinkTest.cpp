/*
 * Sends events through the two analytics sinks and reads the results back without them, parsing
 * the JSON lines or querying the SQLite table directly, to check content, order, time format and
 * the caps on size. A sink is closed, or waited for, before its file is read. The device tests
 * build a small system tree below a temporary folder and hand it to DeviceInfo as the root, so the
 * model, system name and machine id don't depend on the machine running them. The fixture gives
 * each test a folder of its own.
 */
#include "platform/DeviceInfo.h"
#include "platform/JsonLinesAnalyticsSink.h"
#include "platform/SqliteAnalyticsSink.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

using platform::AnalyticsParams;

class AnalyticsSinkTest : public ::testing::Test {
protected:
    // Declared before the path below, which is initialised from it: members are initialised in the
    // order of their declaration.
    const testing_support::TempFolder folderGuard{"analytics"};
    std::filesystem::path folder = folderGuard.Path();

    // Two events with one parameter of every type and a repeated name.
    void SendBoth(platform::AnalyticsSink& sink) {
        // The repeated name tells the two formats apart: a JSON object can hold "value" once,
        // while the table's list keeps both entries.
        sink.Send("EventOverChoose", {{"value", std::int64_t(120)}, {"value", std::int64_t(120)}});
        sink.Send("EventShowAds", {{"ads_name", std::string("hammer_reward")}, {"ratio", 0.25}});
    }
};

const std::regex kUtcTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");

TEST_F(AnalyticsSinkTest, EngineAnalyticsWriteOneJsonLinePerEvent) {
    // Nothing here creates "deeper", so the sink has to make the missing parent folder itself.
    const auto file = folder / "deeper" / "analytics.jsonl";
    {
        platform::JsonLinesAnalyticsSink sink(file);
        SendBoth(sink);
    }
    platform::JsonLinesAnalyticsSink(file).Send("EventOpenApp", {});
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    // The parser throws on a line that is not complete JSON, so a torn or merged line fails the
    // test here.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u) << "a second sink appends";
    EXPECT_EQ(lines[0]["name"], "EventOverChoose");
    // The inner parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"value", 120}}));
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"ads_name", "hammer_reward"}, {"ratio", 0.25}}));
    EXPECT_TRUE(lines[1]["params"]["ratio"].is_number_float());
    // An event without parameters still carries an empty object, not null and not a missing key.
    EXPECT_EQ(lines[2]["params"], nlohmann::json::object());
    for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), kUtcTime)) << line;
}

TEST_F(AnalyticsSinkTest, AppAnalyticsKeepTypedParametersInOrder) {
    const auto file = folder / "analytics.db";
    {
        platform::SqliteAnalyticsSink sink(file);
        SendBoth(sink);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    // SQL promises no row order without ORDER BY, and the checks below rely on the order of
    // sending.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, params, time FROM events ORDER BY id", -1, &rows, nullptr),
              SQLITE_OK);
    std::vector<std::tuple<std::string, nlohmann::json, std::string>> events;
    // The text pointers SQLite returns are valid only until the next step, so each row is copied
    // or parsed before the loop goes on.
    while (sqlite3_step(rows) == SQLITE_ROW) {
        events.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                            nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1))),
                            reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<0>(events[0]), "EventOverChoose");
    // Parameters are stored as an array of name, type and value. JSON arrays compare in order, so
    // this checks the sequence as well as the repeated entry.
    EXPECT_EQ(std::get<1>(events[0]), nlohmann::json::parse(R"([{"name":"value","type":"int","value":120},
                                                               {"name":"value","type":"int","value":120}])"));
    EXPECT_EQ(std::get<1>(events[1]),
              nlohmann::json::parse(R"([{"name":"ads_name","type":"text","value":"hammer_reward"},
                                                               {"name":"ratio","type":"real","value":0.25}])"));
    EXPECT_TRUE(std::regex_match(std::get<2>(events[1]), kUtcTime));
}

// The JSON-lines file stays under its cap across sends and across runs, dropping whole lines, oldest first.
TEST_F(AnalyticsSinkTest, EngineAnalyticsDropTheOldestLinesAtTheirCap) {
    const auto file = folder / "analytics.jsonl";
    // Counted in bytes. The 24-character times of 100 lines alone exceed it, so the first run must
    // already drop lines.
    constexpr std::uintmax_t kCap = 2000;
    auto send = [](platform::AnalyticsSink& sink, int from, int to) {
        for (int i = from; i < to; ++i) sink.Send("EventScore", {{"score", std::int64_t(i)}});
    };
    {
        platform::JsonLinesAnalyticsSink sink(file, kCap);
        send(sink, 0, 100);
    }
    platform::JsonLinesAnalyticsSink(file, kCap).Send("EventScore", {{"score", std::int64_t(100)}});
    EXPECT_LE(std::filesystem::file_size(file), kCap);
    std::ifstream in(file);
    std::vector<std::int64_t> scores;
    for (std::string line; std::getline(in, line);)
        scores.push_back(nlohmann::json::parse(line)["params"]["score"].get<std::int64_t>());
    ASSERT_GT(scores.size(), 10u) << "trimming keeps a good part of the cap";
    // Scores 0 to 100 were sent, so the kept ones must run up to 100 without a gap. With 20 lines
    // kept, the first is 101 - 20 = 81 and the last 101 - 1 = 100.
    for (std::size_t i = 0; i < scores.size(); ++i) EXPECT_EQ(scores[i], 101 - std::int64_t(scores.size() - i));

    // Replaces the file by a single line of 6000 characters, three times the cap, so trimming also
    // meets a line that cannot be kept whole.
    std::ofstream(file, std::ios::binary) << std::string(3 * kCap, 'x') << '\n';
    platform::JsonLinesAnalyticsSink(file, kCap).Send("EventScore", {{"score", std::int64_t(7)}});
    EXPECT_LE(std::filesystem::file_size(file), kCap) << "a file over its cap is trimmed when opened";
}

// The table keeps the newest events up to its cap, also when a run starts over a larger table.
TEST_F(AnalyticsSinkTest, AppAnalyticsKeepTheNewestEventsUpToTheirCap) {
    const auto file = folder / "analytics.db";
    auto send = [](platform::AnalyticsSink& sink, int from, int to) {
        for (int i = from; i < to; ++i) sink.Send("EventScore", {{"score", std::int64_t(i)}});
    };
    auto scores = [&file] {
        sqlite3* db = nullptr;
        std::vector<std::int64_t> kept;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return kept;
        sqlite3_stmt* rows = nullptr;
        // The parameters are an array, so the path takes the value of its first entry, the score.
        sqlite3_prepare_v2(db, "SELECT json_extract(params, '$[0].value') FROM events ORDER BY id", -1, &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) kept.push_back(sqlite3_column_int64(rows, 0));
        sqlite3_finalize(rows);
        sqlite3_close(db);
        return kept;
    };
    {
        // This cap counts events, not bytes: of the scores 0 to 119 the newest 50 stay, 70 to 119.
        platform::SqliteAnalyticsSink sink(file, 50);
        send(sink, 0, 120);
    }
    std::vector<std::int64_t> expected;
    for (int i = 70; i < 120; ++i) expected.push_back(i);
    EXPECT_EQ(scores(), expected);
    platform::SqliteAnalyticsSink smaller(file, 10);
    // This sink is still open when the table is read, so the test waits here where the run above
    // relied on the end of its scope. Nothing was sent: opening alone must cut the table to 110 to
    // 119.
    smaller.WaitForWrites();
    expected.assign(expected.end() - 10, expected.end());
    EXPECT_EQ(scores(), expected);
}

TEST_F(AnalyticsSinkTest, DeviceFactsComeFromTheSystemFilesAndHideTheMachineId) {
    const std::string raw = "0123456789abcdef0123456789abcdef";
    std::filesystem::create_directories(folder / "sys/class/dmi/id");
    std::filesystem::create_directories(folder / "etc");
    // The blanks and the line end must be trimmed from the model name.
    std::ofstream(folder / "sys/class/dmi/id/product_name") << "  ThinkPad X1 Carbon\n";
    std::ofstream(folder / "etc/os-release") << "NAME=Debian\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n";
    std::ofstream(folder / "etc/machine-id") << raw << "\n";
    auto device = platform::DeviceInfo::Read(folder);
    EXPECT_EQ(device.model, "ThinkPad X1 Carbon");
    // Only the start is compared, since what follows the slash comes from the system the test runs
    // on.
    EXPECT_TRUE(device.operatingSystem.starts_with("Debian GNU/Linux 12 (bookworm) / ")) << device.operatingSystem;
    // HMAC-SHA256 keyed by the game's key (openssl dgst -sha256 -hmac KEY), not a plain hash of the id.
    EXPECT_EQ(device.machineId, "9aea8fad5d1f6a73b5d3079769ddc9fb944e7c347cad1f5766405b6fe9afc5dc");
    EXPECT_EQ(platform::DeviceInfo::Read(folder).machineId, device.machineId) << "stable across runs";
    EXPECT_FALSE(device.appVersion.empty());

    // The root does not exist, so every fact needs its fallback. With no machine id to hash, a
    // data folder is given for the made one.
    auto bare = platform::DeviceInfo::Read(folder / "nothing-here", folder / "data");
    EXPECT_EQ(bare.model, "desktop");
    EXPECT_FALSE(bare.operatingSystem.empty()) << "the kernel is still known";
}

// Without a machine id every installation would share one id, and with it one reward account.
TEST_F(AnalyticsSinkTest, AMachineWithoutAnIdGetsARandomOneKeptInItsDataFolder) {
    const std::filesystem::path bare = folder / "bare";
    std::filesystem::create_directories(bare / "etc");
    std::ofstream(bare / "etc/machine-id") << "\n";
    // A missing machine-id file and one holding just a line end must both count as having no id.
    for (const std::filesystem::path& root : {folder / "no-files", bare}) {
        SCOPED_TRACE(root.string());
        const std::string first = platform::DeviceInfo::Read(root, root / "dataA").machineId;
        // The made id has the length of a SHA-256 in hex, the same as a hashed machine id.
        EXPECT_EQ(first.size(), 64u) << first;
        EXPECT_EQ(platform::DeviceInfo::Read(root, root / "dataA").machineId, first) << "kept across runs";
        EXPECT_TRUE(std::filesystem::exists(root / "dataA" / platform::DeviceInfo::kOwnIdFile));
        EXPECT_NE(platform::DeviceInfo::Read(root, root / "dataB").machineId, first) << "each folder its own";
    }
    const std::filesystem::path damaged = folder / "damaged";
    std::filesystem::create_directories(damaged);
    std::ofstream(damaged / platform::DeviceInfo::kOwnIdFile) << "not an id\n";
    const std::string made = platform::DeviceInfo::Read(bare, damaged).machineId;
    EXPECT_EQ(made.size(), 64u);
    // Getting the same id again shows that the new one was written over the damaged file, not made
    // afresh at each read.
    EXPECT_EQ(platform::DeviceInfo::Read(bare, damaged).machineId, made) << "a damaged id is replaced once";
    // Opening the stream empties the file first, so the blank line from above is gone. The kept id
    // still lies in the data folder, which makes the two compete.
    std::ofstream(bare / "etc/machine-id") << "0123456789abcdef0123456789abcdef\n";
    EXPECT_EQ(platform::DeviceInfo::Read(bare, damaged).machineId,
              platform::DeviceInfo::HashMachineId("0123456789abcdef0123456789abcdef"))
        << "a machine id wins over the kept one";
}

}  // namespace
