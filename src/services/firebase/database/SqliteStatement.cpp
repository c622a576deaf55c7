/*
 * Compiles one SQL text and finalizes it on destruction; a failed compile leaves a null statement,
 * and Step then returns the compile error.
 */
#include "services/firebase/database/SqliteStatement.h"

namespace services {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  mPrepareResult = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &mStatement, nullptr);
  if (mPrepareResult != SQLITE_OK) {
    sqlite3_finalize(mStatement);
    mStatement = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(mStatement); }

std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, column));
  // SQL NULL reads as an empty string; the explicit byte count below keeps embedded zero bytes.
  if (!text) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(mStatement, column)));
}

}  // namespace services
