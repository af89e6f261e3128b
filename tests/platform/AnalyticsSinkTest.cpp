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
    const testing_support::TempFolder folderGuard{"analytics"};
    std::filesystem::path folder = folderGuard.Path();

    // Two events with one parameter of every type and a repeated name.
    void SendBoth(platform::AnalyticsSink& sink) {
        sink.Send("EventOverChoose", {{"value", std::int64_t(120)}, {"value", std::int64_t(120)}});
        sink.Send("EventShowAds", {{"ads_name", std::string("hammer_reward")}, {"ratio", 0.25}});
    }
};

const std::regex kUtcTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");

TEST_F(AnalyticsSinkTest, EngineAnalyticsWriteOneJsonLinePerEvent) {
    const auto file = folder / "deeper" / "analytics.jsonl";
    {
        platform::JsonLinesAnalyticsSink sink(file);
        SendBoth(sink);
    }
    platform::JsonLinesAnalyticsSink(file).Send("EventOpenApp", {});
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u) << "a second sink appends";
    EXPECT_EQ(lines[0]["name"], "EventOverChoose");
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"value", 120}}));
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"ads_name", "hammer_reward"}, {"ratio", 0.25}}));
    EXPECT_TRUE(lines[1]["params"]["ratio"].is_number_float());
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
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, params, time FROM events ORDER BY id", -1, &rows, nullptr),
              SQLITE_OK);
    std::vector<std::tuple<std::string, nlohmann::json, std::string>> events;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        events.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                            nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1))),
                            reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<0>(events[0]), "EventOverChoose");
    EXPECT_EQ(std::get<1>(events[0]), nlohmann::json::parse(R"([{"name":"value","type":"int","value":120},
                                                               {"name":"value","type":"int","value":120}])"));
    EXPECT_EQ(std::get<1>(events[1]),
              nlohmann::json::parse(R"([{"name":"ads_name","type":"text","value":"hammer_reward"},
                                                               {"name":"ratio","type":"real","value":0.25}])"));
    EXPECT_TRUE(std::regex_match(std::get<2>(events[1]), kUtcTime));
}

TEST_F(AnalyticsSinkTest, DeviceFactsComeFromTheSystemFilesAndHideTheMachineId) {
    const std::string raw = "0123456789abcdef0123456789abcdef";
    std::filesystem::create_directories(folder / "sys/class/dmi/id");
    std::filesystem::create_directories(folder / "etc");
    std::ofstream(folder / "sys/class/dmi/id/product_name") << "  ThinkPad X1 Carbon\n";
    std::ofstream(folder / "etc/os-release") << "NAME=Debian\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n";
    std::ofstream(folder / "etc/machine-id") << raw << "\n";
    auto device = platform::DeviceInfo::Read(folder);
    EXPECT_EQ(device.model, "ThinkPad X1 Carbon");
    EXPECT_TRUE(device.operatingSystem.starts_with("Debian GNU/Linux 12 (bookworm) / ")) << device.operatingSystem;
    EXPECT_EQ(device.machineId, "12043a7564edd7598d81f2e2050d3b609bb13ff7c0ce168e8d0b2045c22b87e1");
    EXPECT_FALSE(device.appVersion.empty());

    auto bare = platform::DeviceInfo::Read(folder / "nothing-here");
    EXPECT_EQ(bare.model, "desktop");
    EXPECT_EQ(bare.machineId, "");
    EXPECT_FALSE(bare.operatingSystem.empty()) << "the kernel is still known";
}

}  // namespace
