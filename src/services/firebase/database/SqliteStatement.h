#pragma once
// Internal to the embedded store (never included by interface headers): a
// prepared SQLite statement that finalizes itself. Every value reaches SQL
// through a bound parameter; statement texts are fixed strings.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace services {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool IsPrepared() const { return mStatement != nullptr; }
  int PrepareResult() const { return mPrepareResult; }

  // Parameters count from 1, as in SQL.
  void BindInt(int index, std::int64_t value) { sqlite3_bind_int64(mStatement, index, value); }
  void BindDouble(int index, double value) { sqlite3_bind_double(mStatement, index, value); }
  void BindText(int index, std::string_view text) {
    sqlite3_bind_text(mStatement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void BindNull(int index) { sqlite3_bind_null(mStatement, index); }

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return mStatement ? sqlite3_step(mStatement) : mPrepareResult; }
  void Reset() {
    sqlite3_reset(mStatement);
    sqlite3_clear_bindings(mStatement);
  }

  int ColumnType(int column) const { return sqlite3_column_type(mStatement, column); }
  std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(mStatement, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(mStatement, column); }
  std::string ColumnText(int column) const;

 private:
  sqlite3_stmt* mStatement = nullptr;
  int mPrepareResult = SQLITE_OK;
};

}  // namespace services
