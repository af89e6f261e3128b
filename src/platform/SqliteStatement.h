#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One prepared SQL statement with bound parameters (outside values never go into the SQL text). It can be
// run again and again: each run starts from the first row. Errors are logged once per run and reported.
class SqliteStatement {
public:
    // Prepares `sql` on `database`; a statement that does not prepare is logged and every run of it fails.
    SqliteStatement(sqlite3* database, std::string_view sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Binds parameter `index` (1 for ?1) for the next run; a run left in the middle starts over.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, std::string_view value);

    // Steps to the next row; false at the end or on an error (see Failed), and then the next call starts over.
    bool Next();

    // Runs the statement to its end; false on an error.
    bool Run();

    // Whether the last run stopped on an error.
    bool Failed() const { return failed; }

    // A column of the current row.
    std::int64_t Integer(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

    // Ends a run before its last row, so that the statement holds no read open.
    void Reset();

private:
    sqlite3* database;
    sqlite3_stmt* statement = nullptr;
    bool failed = false;
    bool midRun = false;
};

}  // namespace platform
