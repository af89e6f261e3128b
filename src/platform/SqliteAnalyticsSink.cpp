/*
 * Stores analytics events as rows through jobs posted to a worker. The constructor posts the
 * opening of the database, and each Send posts an insert followed by a trim, so the opening job
 * has to run before them: it creates the statements they use.
 */
#include "platform/SqliteAnalyticsSink.h"

#include "platform/Paths.h"
#include "platform/SavingProblems.h"
#include "platform/SqliteDatabase.h"
#include "platform/SqliteStatement.h"
#include "platform/WallClock.h"

#include <nlohmann/json.hpp>

#include <array>

namespace platform {
namespace {

// SqliteDatabase moves a file with another version aside and starts an empty one, so raising this
// number gives up the events stored so far.
constexpr int kSchemaVersion = 1;

constexpr const char* kSchema =
    "CREATE TABLE events (id INTEGER PRIMARY KEY, name TEXT NOT NULL, params TEXT NOT NULL, time TEXT NOT NULL)";

// The stored type of each alternative of AnalyticsValue, in its order.
constexpr std::array<const char*, 3> kTypeNames = {"int", "real", "text"};

}  // namespace

std::filesystem::path SqliteAnalyticsSink::DefaultFile() {
    return Paths::DataFolder() / "analytics.db";
}

SqliteAnalyticsSink::SqliteAnalyticsSink(const std::filesystem::path& file, std::int64_t maxEvents) : cap(maxEvents) {
    SavingProblems::OpeningStarted();
    jobs.Post([this, file] {
        Open(file);
        SavingProblems::OpeningDone();
    });
}

void SqliteAnalyticsSink::Open(const std::filesystem::path& file) {
    database = std::make_unique<SqliteDatabase>(file, kSchemaVersion, kSchema);
    insert = database->Prepare("INSERT INTO events (name, params, time) VALUES (?1, ?2, ?3)");
    // Ids only grow, so the newest events are the highest ids; the range on the key is one index walk.
    trim = database->Prepare("DELETE FROM events WHERE id <= (SELECT MAX(id) FROM events) - ?1");
    // Brings a file written under a larger cap down at once. With a cap of 10000 and a highest id
    // of 10250, ids up to 250 go; in an empty table MAX is null and nothing is deleted.
    trim->Bind(1, cap).Run();
}

SqliteAnalyticsSink::~SqliteAnalyticsSink() = default;

std::string SqliteAnalyticsSink::EncodeParams(const AnalyticsParams& params) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& param : params) {
        std::visit(
            [&](const auto& value) {
                list.push_back({{"name", param.name}, {"type", kTypeNames[param.value.index()]}, {"value", value}});
            },
            param.value);
    }
    // The replace handler turns invalid UTF-8 into replacement characters, where the default would
    // throw.
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Parameters are encoded and the time is taken on the calling thread, so the job holds its own
// copies and a busy worker does not shift the timestamp.
void SqliteAnalyticsSink::Send(const std::string& name, const AnalyticsParams& params) {
    jobs.Post([this, name, encoded = EncodeParams(params), time = WallClock::UtcTimestamp()] {
        if (insert->Bind(1, name).Bind(2, encoded).Bind(3, time).Run()) trim->Bind(1, cap).Run();
    });
}

}  // namespace platform
