#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

class SqliteStatement;

// One of the game's SQLite files, marked as the game's and versioned (application_id and user_version). A
// new file gets its schema in one transaction. A file that is no database, is damaged, or carries another
// program's or a newer schema is kept aside as "<name>.broken-<n>" with one warning and made anew; when
// even that fails, or another copy of the game holds the file, the data lives in memory for this run.
// Commits do not wait for the disk (write-ahead log, normal sync): a crash may lose the last moments, never
// the file. Used from the main thread.
class SqliteDatabase {
public:
    // Opens `file` (made, with its folder, when missing) for a schema of version `schemaVersion` that
    // `createSchema` (SQL statements) makes on an empty database.
    SqliteDatabase(std::filesystem::path file, int schemaVersion, std::string createSchema);
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Prepares a statement on this database.
    std::unique_ptr<SqliteStatement> Prepare(std::string_view sql) const;

    // True when the file could not be used and this run keeps the data in memory only.
    bool InMemory() const { return inMemory; }

    // The marker of the game's databases in their header.
    static constexpr int kApplicationId = 0x53584644;

private:
    // Why an opened file cannot be used, or nothing when it is the game's file at the right version
    // (an empty file gets its schema here).
    enum class Verdict { Usable, Broken, Busy };
    Verdict Check(std::string& reason);
    bool Connect(const std::string& name);
    void Close();
    void OpenInMemory();
    bool Execute(const std::string& sql, std::string& error);

    const std::filesystem::path file;
    const int schemaVersion;
    const std::string createSchema;
    sqlite3* handle = nullptr;
    bool inMemory = false;
};

}  // namespace platform
