/*
 * Wraps one prepared statement so that it can be run many times. Bind sets parameters, Next
 * advances one row at a time and Run goes to the end, discarding rows. The midRun flag marks a
 * statement stopped on a row, which Bind and Run reset first. If preparing failed, Bind does
 * nothing and Next reports failure. Column readers are meant for the row a true Next has just
 * reached.
 */
#include "platform/SqliteStatement.h"

#include "engine/Log.h"

#include <sqlite3.h>

namespace platform {

SqliteStatement::SqliteStatement(sqlite3* openDatabase, std::string_view sql) : database(openDatabase) {
    if (sqlite3_prepare_v3(database, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        engine::Log::Warning("Database statement cannot be prepared: {}", sqlite3_errmsg(database));
        statement = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement);
}

// SQLite refuses to bind while a statement is mid-run. A reset keeps the bound values.
void SqliteStatement::Reset() {
    if (midRun) sqlite3_reset(statement);
    midRun = false;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    Reset();
    if (statement) sqlite3_bind_int64(statement, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    Reset();
    if (statement) sqlite3_bind_double(statement, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    Reset();
    // SQLite copies the text, so the caller's buffer may be gone before the statement runs.
    if (statement) sqlite3_bind_text(statement, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
    return *this;
}

bool SqliteStatement::Next() {
    if (!statement) {
        failed = true;
        return false;
    }
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
        failed = false;
        midRun = true;
        return true;
    }
    midRun = false;
    // Next returns false both at the end and on an error; this flag tells Run which it was.
    failed = result != SQLITE_DONE;
    if (failed) engine::Log::Warning("Database statement failed: {}", sqlite3_errmsg(database));
    sqlite3_reset(statement);
    return false;
}

bool SqliteStatement::Run() {
    Reset();
    while (Next()) {
    }
    return !failed;
}

std::int64_t SqliteStatement::Integer(int column) const {
    return sqlite3_column_int64(statement, column);
}

double SqliteStatement::Real(int column) const {
    return sqlite3_column_double(statement, column);
}

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its byte count, as the fetch may convert the value. Null reads as
    // an empty string; IsNull tells them apart.
    const auto* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(statement, column)))
                : std::string();
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

}  // namespace platform
