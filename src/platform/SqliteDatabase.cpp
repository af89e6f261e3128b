/*
 * Opens an SQLite file, makes sure it is this game's and intact, and always tries to leave a
 * connection to work with. Connect opens the file and Check reads it, creating the schema in an
 * empty one; the resulting Verdict decides what the constructor does. A busy or unreachable file
 * is left in place and the run works in memory. Only a Broken one is moved aside and replaced,
 * with memory as the last resort.
 */
#include "platform/SqliteDatabase.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/SavingProblems.h"
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

#include <array>
#include <cstring>

namespace platform {
namespace {

// The files SQLite keeps beside a database; they belong to it and go aside with it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

}  // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path databaseFile, int version, std::string schema)
    : file(std::move(databaseFile)), schemaVersion(version), createSchema(std::move(schema)) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::string reason;
    Verdict verdict = Connect(file.string(), reason) ? Check(reason) : Verdict::Unreachable;
    if (verdict == Verdict::Usable) return;
    // The system's word ("No space left on device", "Permission denied") tells the player more than SQLite's.
    const int systemError = handle ? sqlite3_system_errno(handle) : 0;
    const std::string why = systemError != 0 ? std::strerror(systemError) : reason;
    // The error details above belong to the connection, so they are read before it closes. It must
    // be closed before the file is renamed or the handle is reused by the next Connect.
    Close();
    if (verdict == Verdict::Busy) {
        engine::Log::Warning("Database {} is held by another program ({}); this run keeps its data in memory",
                             file.string(), reason);
        OpenInMemory();
        return;
    }
    if (verdict == Verdict::Unreachable) {
        engine::Log::Warning("Database {} cannot be used ({}); it is left as it is and this run keeps its data in "
                             "memory",
                             file.string(), reason);
        SavingProblems::Report(file, why);
        OpenInMemory();
        return;
    }
    // Only a Broken verdict gets this far. An empty path means the move failed, and then no new
    // database may be started over the old file.
    auto aside = engine::AtomicFile::MoveAside(file);
    if (aside.empty()) {
        engine::Log::Warning("Database {} is unusable ({}) and cannot be kept aside; this run keeps its data in memory",
                             file.string(), reason);
        SavingProblems::Report(file, "damaged and cannot be kept aside");
        OpenInMemory();
        return;
    }
    // The companions take the new name plus their own suffix, so the set still opens together, and
    // no old journal is left to be applied to the new database.
    for (const char* suffix : kCompanions) {
        std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, error))
            std::filesystem::rename(companion, aside.string() + suffix, error);
    }
    engine::Log::Warning("Database {} is unusable ({}); kept as {}, starting anew", file.string(), reason,
                         aside.string());
    std::string again;
    // Any verdict but Usable ends in memory here; there is no second attempt to move a file aside.
    if (!Connect(file.string(), again) || Check(again) != Verdict::Usable) {
        Close();
        engine::Log::Warning("Database {} cannot be made anew ({}); this run keeps its data in memory", file.string(),
                             again);
        SavingProblems::Report(file, again);
        OpenInMemory();
    }
}

SqliteDatabase::~SqliteDatabase() {
    Close();
}

// On false the handle may still be set, as SQLite usually returns one even when opening fails, so
// the caller has to Close it.
bool SqliteDatabase::Connect(const std::string& name, std::string& reason) {
    const int result = sqlite3_open_v2(name.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        reason = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(result);
        if (const int system = handle ? sqlite3_system_errno(handle) : 0; system != 0)
            reason += std::string(", ") + std::strerror(system);
        return false;
    }
    // Extended codes carry detail in their upper bits, which VerdictOf masks off.
    sqlite3_extended_result_codes(handle, 1);
    // A lock held by another program is waited for up to 1000 milliseconds before SQLite answers
    // SQLITE_BUSY.
    sqlite3_busy_timeout(handle, 1000);
    // SQLite opens a file it may not write read-only without a word; every later write would fail.
    if (sqlite3_db_readonly(handle, "main") == 1) {
        reason = "the file is read-only";
        return false;
    }
    return true;
}

// sqlite3_close refuses while statements are open, so those made by Prepare must be destroyed
// first. A null handle is accepted.
void SqliteDatabase::Close() {
    sqlite3_close(handle);
    handle = nullptr;
}

// Check finds an empty database and creates the schema, so callers can prepare the same statements
// as on a file. The data lasts only as long as the connection.
void SqliteDatabase::OpenInMemory() {
    inMemory = true;
    std::string ignored;
    if (Connect(":memory:", ignored)) Check(ignored);
}

int SqliteDatabase::Execute(const std::string& sql, std::string& error) {
    char* message = nullptr;
    const int result = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) error = message ? message : sqlite3_errstr(result);
    // The message is allocated by SQLite and must be released by it; null is allowed.
    sqlite3_free(message);
    return result;
}

// The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5, which is SQLITE_BUSY.
// Codes not listed, such as a full disk or an I/O error, count as Unreachable, so a file is moved
// aside only on evidence against its content.
SqliteDatabase::Verdict SqliteDatabase::VerdictOf(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return Verdict::Broken;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Verdict::Busy;
        default: return Verdict::Unreachable;
    }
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
        // Read before sqlite3_finalize, since later calls on the connection can replace the error.
        reason = sqlite3_errmsg(handle);
        result = sqlite3_extended_errcode(handle);
    }
    sqlite3_finalize(header);
    if (result != SQLITE_ROW) return VerdictOf(result);
    // All three must be zero for a file to count as new. A foreign database with no application id
    // but some tables has objects above 0 and is refused by the next branch instead of receiving
    // our schema.
    if (applicationId == 0 && version == 0 && objects == 0) {
        // One transaction covers the tables and both header numbers, so an interrupted creation
        // leaves an empty file that the next start sets up again.
        std::string create = "BEGIN; " + createSchema + "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                             "; PRAGMA user_version = " + std::to_string(schemaVersion) + "; COMMIT;";
        if (const int failed = Execute(create, reason); failed != SQLITE_OK) {
            std::string ignored;
            // Ends the transaction a failed statement leaves open. Its own error goes to a
            // separate string, so the reason of the real failure survives.
            Execute("ROLLBACK", ignored);
            return VerdictOf(failed);
        }
    } else if (applicationId != kApplicationId) {
        reason = "it belongs to another program";
        return Verdict::Broken;
    } else if (version != schemaVersion) {
        reason =
            "its schema version is " + std::to_string(version) + ", this game reads " + std::to_string(schemaVersion);
        return Verdict::Broken;
    } else if (const Verdict integrity = CheckIntegrity(reason); integrity != Verdict::Usable) {
        return integrity;
    }
    std::string ignored;
    // Runs after COMMIT because the journal mode cannot change inside a transaction. A failure
    // costs only the faster journal, so the database stays Usable.
    if (Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", ignored) != SQLITE_OK)
        engine::Log::Warning("Database {} keeps its default journal: {}", file.string(), ignored);
    return Verdict::Usable;
}

// The argument 1 stops the check at its first problem. A row other than "ok" means damage; no row
// means the check itself failed, and the error code then decides, so a locked file is not taken
// for a broken one.
SqliteDatabase::Verdict SqliteDatabase::CheckIntegrity(std::string& reason) {
    sqlite3_stmt* check = nullptr;
    int result = sqlite3_prepare_v2(handle, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(check);
    Verdict verdict = Verdict::Usable;
    if (result == SQLITE_ROW) {
        const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!answer || std::string_view(answer) != "ok") {
            // The answer's text belongs to the statement, so it is copied into the reason before
            // sqlite3_finalize.
            reason = std::string("it fails its integrity check: ") + (answer ? answer : "no answer");
            verdict = Verdict::Broken;
        }
    } else {
        reason = sqlite3_errmsg(handle);
        verdict = VerdictOf(sqlite3_extended_errcode(handle));
    }
    sqlite3_finalize(check);
    return verdict;
}

// The statement works on this connection, file or memory, and must not outlive this object.
std::unique_ptr<SqliteStatement> SqliteDatabase::Prepare(std::string_view sql) const {
    return std::make_unique<SqliteStatement>(handle, sql);
}

}  // namespace platform
