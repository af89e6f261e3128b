#pragma once

#include "platform/AnalyticsSink.h"

#include <filesystem>
#include <memory>

namespace platform {

class SqliteDatabase;
class SqliteStatement;

// The app analytics SDK on the desktop: every event becomes a row of the table "events" (name, the typed
// parameters as a JSON list of {"name", "type" ("int", "real" or "text"), "value"} in their order, time in
// ISO 8601 UTC) of an SQLite file.
class SqliteAnalyticsSink final : public AnalyticsSink {
public:
    // "analytics.db" in the data folder.
    static std::filesystem::path DefaultFile();

    // Opens (or makes) the database at `file`.
    explicit SqliteAnalyticsSink(const std::filesystem::path& file);
    ~SqliteAnalyticsSink() override;

    void Send(const std::string& name, const AnalyticsParams& params) override;

    // The typed JSON list stored for `params`.
    static std::string EncodeParams(const AnalyticsParams& params);

private:
    std::unique_ptr<SqliteDatabase> database;
    std::unique_ptr<SqliteStatement> insert;
};

}  // namespace platform
