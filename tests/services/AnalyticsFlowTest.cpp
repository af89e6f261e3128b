// A whole round through the real flow, read back from the two analytics files the game writes.
#include "state/GameState.h"
#include "support/PlayScene.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using play_testing::PlayScene;

// One event in a shape that fits both files. The params are an object in the JSON lines, but in
// the database an array of entries with name, value and type.
struct Event {
    std::string name;
    nlohmann::json params;
};

// Reads one JSON document per line, in file order. A missing file gives an empty list, which the
// size check in the test reports; a line that is not JSON throws and fails the test.
std::vector<Event> JsonLines(const std::filesystem::path& file) {
    std::vector<Event> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        EXPECT_TRUE(event.contains("time")) << line;
        events.push_back({event["name"], event["params"]});
    }
    return events;
}

std::vector<Event> SqliteRows(const std::filesystem::path& file) {
    std::vector<Event> events;
    sqlite3* db = nullptr;
    // Opened read-only, so a missing database is an error here and is not created empty.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    // SQL promises no row order without ORDER BY, and the test compares the events by position.
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT name, params, time FROM events ORDER BY id", -1, &rows, nullptr),
              SQLITE_OK);
    // If the query could not be prepared, rows is still null and the loop is skipped; the check
    // above has already recorded the failure.
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
        EXPECT_NE(sqlite3_column_text(rows, 2), nullptr);
        // SQLite owns these texts and may free them at the next step, so they are copied or parsed
        // within the same pass.
        events.push_back({reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                          nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)))});
    }
    // The statement goes before the connection, since sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return events;
}

TEST(AnalyticsFlowTest, HomePlayGameOverAndHomeSendEveryEventToBothSinksInOrder) {
    // The files are read after the scene is gone, so the folder outlives it.
    const testing_support::TempFolder dataFolder{"analytics-flow"};
    const std::filesystem::path& folder = dataFolder.Path();
    int score = 0;
    {
        // The inner block ends the scene, and with it the game's use of the two files, before they
        // are read below.
        PlayScene play(1080, 1920, PlayScene::Start::Home, dataFolder.String());
        play.Run("click playButton");
        play.Run("wait 2.6");
        play.Run("dev rest");
        play.PlayLastFigure();
        score = state::GameState::Score();
        play.Run("click homeButton1");
    }
    // With a score of 0 the expected score values would look the same as values that were never
    // filled in.
    ASSERT_GT(score, 0);
    // Without remote pacing the way home shows an uncounted interstitial, so the play count stays 0, which
    // is a multiple of 5 and sends "EventPlayCount".
    const nlohmann::json device = {"platform", "game_ver", "os_ver", "device_type"};
    using Params = std::vector<std::pair<std::string, int>>;
    // The JSON type of the engine field picks the check: four plain strings in braces become an
    // array, read as a list of keys, while a braced name and value pair becomes an object,
    // compared whole. The app parameters are a list because a name may stand twice, as "value"
    // does for "EventOverChoose".
    struct Expected {
        const char* name;
        nlohmann::json engine;  // keys of the engine's dictionary, or the dictionary itself
        Params app;             // the typed parameters, in order
    };
    const Expected expected[] = {
        {"EventOpenApp", device, {}},
        {"EventOpenGameScene", device, {}},
        {"EventOverChoose", {{"value", score}}, {{"value", score}, {"value", score}}},
        {"EventScore", {{"score", score}}, {{"score", score}, {"value", score}}},
        {"EventPlayCount", {{"play_count", 0}}, {{"play_count", 0}, {"value", 0}}},
        {"EventOverHomeBtn", {{"value", 1}}, {{"value", 1}, {"value", 1}}},
    };
    const auto lines = JsonLines(folder / "analytics.jsonl");
    const auto rows = SqliteRows(folder / "analytics.db");
    // These stop the test on a mismatch, as the loop below indexes both lists by the position in
    // the expected one.
    ASSERT_EQ(lines.size(), std::size(expected));
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(lines[i].name, expected[i].name);
        EXPECT_EQ(rows[i].name, expected[i].name);
        // The device values depend on the machine the test runs on, so the keys are checked for
        // presence and only the platform for its value.
        if (expected[i].engine.is_array()) {
            for (const auto& key : expected[i].engine) EXPECT_TRUE(lines[i].params.contains(key)) << key;
            EXPECT_EQ(lines[i].params["platform"], "Linux");
        } else {
            // Compares the whole dictionary, so an extra key fails as well as a wrong number.
            EXPECT_EQ(lines[i].params, expected[i].engine);
        }
        ASSERT_EQ(rows[i].params.size(), expected[i].app.size());
        for (std::size_t k = 0; k < expected[i].app.size(); ++k) {
            EXPECT_EQ(rows[i].params[k]["name"], expected[i].app[k].first);
            EXPECT_EQ(rows[i].params[k]["value"], expected[i].app[k].second);
            EXPECT_EQ(rows[i].params[k]["type"], "int") << "the numbers are typed as integers";
        }
    }
}

}  // namespace
