/*
 * Opens one SQLite file and settles, within the constructor, on the connection used for the whole
 * run. Connect opens it, and Check reads its marks, creates the schema if it is empty and gives a
 * verdict. A broken file is renamed and a new one tried once; a busy file stays untouched; the
 * last resort is a database in memory. Prepared statements use the raw handle, so they must be
 * destroyed before this object.
 */
#include "platform/SqliteDatabase.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

#include <array>

namespace platform {
namespace {

// The files SQLite keeps beside a database; they belong to it and go aside with it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

}  // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path databaseFile, int version, std::string schema)
    : file(std::move(databaseFile)), schemaVersion(version), createSchema(std::move(schema)) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::string reason = "it cannot be opened";
    Verdict verdict = Connect(file.string()) ? Check(reason) : Verdict::Broken;
    if (verdict == Verdict::Usable) return;
    // The connection must be closed before the rename below, or it would go on using the moved
    // file.
    Close();
    if (verdict == Verdict::Busy) {
        engine::Log::Warning("Database {} is held by another program ({}); this run keeps its data in memory",
                             file.string(), reason);
        OpenInMemory();
        return;
    }
    auto aside = engine::AtomicFile::MoveAside(file);
    if (aside.empty()) {
        engine::Log::Warning("Database {} is unusable ({}) and cannot be kept aside; this run keeps its data in memory",
                             file.string(), reason);
        OpenInMemory();
        return;
    }
    // A companion takes the new name plus its suffix ("x.db.broken-1-wal"), so SQLite still pairs
    // it with the kept file and does not take it for the new database's own log.
    for (const char* suffix : kCompanions) {
        std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, error))
            std::filesystem::rename(companion, aside.string() + suffix, error);
    }
    engine::Log::Warning("Database {} is unusable ({}); kept as {}, starting anew", file.string(), reason,
                         aside.string());
    std::string again;
    // There is no second rename: if the fresh file fails as well, the run goes on in memory.
    if (!Connect(file.string()) || Check(again) != Verdict::Usable) {
        Close();
        OpenInMemory();
    }
}

SqliteDatabase::~SqliteDatabase() {
    Close();
}

// A failed open can still leave a handle that needs closing, so callers run Close after a false
// result too.
bool SqliteDatabase::Connect(const std::string& name) {
    if (sqlite3_open_v2(name.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, 1000);
    return true;
}

void SqliteDatabase::Close() {
    sqlite3_close(handle);
    // With a null handle, the destructor's later Close does nothing.
    handle = nullptr;
}

void SqliteDatabase::OpenInMemory() {
    inMemory = true;
    std::string ignored;
    if (Connect(":memory:")) Check(ignored);
}

bool SqliteDatabase::Execute(const std::string& sql, std::string& error) {
    char* message = nullptr;
    const int result = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) error = message ? message : sqlite3_errstr(result);
    sqlite3_free(message);
    return result == SQLITE_OK;
}

SqliteDatabase::Verdict SqliteDatabase::Check(std::string& reason) {
    // Reading the header is the first access to the file: a file that is no database fails here.
    sqlite3_stmt* header = nullptr;
    sqlite3_int64 applicationId = 0, version = 0, objects = 0;
    int result =
        sqlite3_prepare_v2(handle,
                           "SELECT (SELECT application_id FROM pragma_application_id), "
                           "(SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_schema)",
                           -1, &header, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(header);
    if (result == SQLITE_ROW) {
        applicationId = sqlite3_column_int64(header, 0);
        version = sqlite3_column_int64(header, 1);
        objects = sqlite3_column_int64(header, 2);
    } else {
        reason = sqlite3_errmsg(handle);
    }
    sqlite3_finalize(header);
    if (result != SQLITE_ROW) {
        // Extended codes carry the primary code in their low byte: 261 (busy during recovery) &
        // 0xff gives 5, SQLITE_BUSY.
        const int code = result & 0xff;
        return code == SQLITE_BUSY || code == SQLITE_LOCKED ? Verdict::Busy : Verdict::Broken;
    }
    // All three must be zero for a file to count as new. One with tables but no marks, such as 0,
    // 0, 3, falls to the next branch and is left unchanged here.
    if (applicationId == 0 && version == 0 && objects == 0) {
        // Schema and marks commit together, so a process killed midway leaves an empty database
        // that the next opening sets up again.
        std::string create = "BEGIN; " + createSchema + "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                             "; PRAGMA user_version = " + std::to_string(schemaVersion) + "; COMMIT;";
        if (!Execute(create, reason)) {
            // Execution stops at the first failing statement with the transaction still open. The
            // rollback's own error is dropped to keep the first reason.
            std::string ignored;
            Execute("ROLLBACK", ignored);
            return Verdict::Broken;
        }
    } else if (applicationId != kApplicationId) {
        reason = "it belongs to another program";
        return Verdict::Broken;
    } else if (version != schemaVersion) {
        // Any difference counts, older or newer: there is no migration, so raising the version
        // sets existing files aside.
        reason =
            "its schema version is " + std::to_string(version) + ", this game reads " + std::to_string(schemaVersion);
        return Verdict::Broken;
    }
    // Comes after the commit because the journal mode cannot change inside a transaction.
    std::string ignored;
    if (!Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", ignored))
        engine::Log::Warning("Database {} keeps its default journal: {}", file.string(), ignored);
    return Verdict::Usable;
}

std::unique_ptr<SqliteStatement> SqliteDatabase::Prepare(std::string_view sql) const {
    return std::make_unique<SqliteStatement>(handle, sql);
}

}  // namespace platform
