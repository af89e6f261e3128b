#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

class SqliteStatement;

// One of the game's SQLite files, marked as the game's and versioned (application_id and user_version). A
// new file gets its schema in one transaction. A file that opens and is no database, fails its integrity
// check, or carries another program's or a newer schema is kept aside as "<name>.broken-<n>" with one warning
// and made anew. A file that cannot be used for any other reason (a full disk, a read-only file or folder,
// one the system will not let the game open) may hold a player's records whole, so it is left as it is and
// reported as not being saved; then, as when even a new file fails or another copy of the game holds the
// file, the data lives in memory for this run.
// Commits do not wait for the disk (write-ahead log, normal sync): a crash may lose the last moments, never
// the file. Used from one thread at a time.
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
    // Whether an opened file can be used: the game's file at the right version (an empty file gets its schema
    // here), damaged (or another program's), held by another connection, or out of reach for now.
    enum class Verdict { Usable, Broken, Busy, Unreachable };
    Verdict Check(std::string& reason);
    // The verdict on a failed SQLite call: only a file that reads as no database or as corrupt is damage.
    static Verdict VerdictOf(int resultCode);
    // A quick integrity check of the whole file, which a file damaged past its header fails.
    Verdict CheckIntegrity(std::string& reason);
    bool Connect(const std::string& name, std::string& reason);
    void Close();
    void OpenInMemory();
    int Execute(const std::string& sql, std::string& error);

    const std::filesystem::path file;
    const int schemaVersion;
    const std::string createSchema;
    sqlite3* handle = nullptr;
    bool inMemory = false;
};

}  // namespace platform
