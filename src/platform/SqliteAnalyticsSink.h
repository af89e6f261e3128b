#pragma once

#include "platform/AnalyticsSink.h"
#include "platform/BackgroundJobs.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace platform {

class SqliteDatabase;
class SqliteStatement;

// The app analytics SDK on the desktop: every event becomes a row of the table "events" (name, the typed
// parameters as a JSON list of {"name", "type" ("int", "real" or "text"), "value"} in their order, time in
// ISO 8601 UTC) of an SQLite file. The table keeps the newest events up to its cap; older ones are deleted.
// The file is opened and written on a worker, so that neither the start nor an event waits for SQLite.
class SqliteAnalyticsSink final : public AnalyticsSink {
public:
    // "analytics.db" in the data folder.
    static std::filesystem::path DefaultFile();

    // The cap on the number of events kept.
    static constexpr std::int64_t kMaxEvents = 10000;

    // Opens (or makes) the database at `file`, keeping at most `maxEvents` events in it.
    explicit SqliteAnalyticsSink(const std::filesystem::path& file, std::int64_t maxEvents = kMaxEvents);
    ~SqliteAnalyticsSink() override;

    // Stamps the event now and hands it to the worker.
    void Send(const std::string& name, const AnalyticsParams& params) override;
    // Returns once every event sent so far is in the file.
    void WaitForWrites() { jobs.Wait(); }

    // The typed JSON list stored for `params`.
    static std::string EncodeParams(const AnalyticsParams& params);

private:
    // Opens the file, prepares the statements and trims the table to the cap; the first job of the worker.
    void Open(const std::filesystem::path& file);

    // Touched by the worker's jobs only.
    std::unique_ptr<SqliteDatabase> database;
    std::unique_ptr<SqliteStatement> insert;
    std::unique_ptr<SqliteStatement> trim;
    const std::int64_t cap;
    // Last, so it goes first: its pending events are written while the statements still exist.
    BackgroundJobs jobs;
};

}  // namespace platform
