/*
 * Wraps preparing, binding, stepping and reading of SQLite statements. A Statement is prepared
 * once and kept; each run goes through a Use, which binds, steps and reads columns, and whose
 * destructor readies the statement for the next run. Parameter indexes count from 1 and column
 * indexes from 0, as in SQLite itself.
 */
#include "platform/prefs/Sqlite.h"

namespace engine::sqlite {

Statement Statement::Prepare(sqlite3* db, std::string_view sql)
{
    // Stays null when preparing fails, which leaves the returned statement empty.
    sqlite3_stmt* raw = nullptr;
    Statement statement;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr) == SQLITE_OK)
        statement.stmt_.reset(raw);
    return statement;
}

Statement::Use::~Use()
{
    sqlite3_reset(stmt_);
    // A reset keeps the bound values, so they are cleared separately; otherwise a parameter left
    // unbound next time would reuse the old one.
    sqlite3_clear_bindings(stmt_);
}

Statement::Use& Statement::Use::Bind(int index, std::string_view text)
{
    // Texts may hold any bytes, a zero byte included; the length says where they end.
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

Statement::Use& Statement::Use::Bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement::Use& Statement::Use::BindNull(int index)
{
    sqlite3_bind_null(stmt_, index);
    return *this;
}

int Statement::Use::Step() { return sqlite3_step(stmt_); }

bool Statement::Use::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::int64_t Statement::Use::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Use::Text(int column) const
{
    const auto* bytes = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    // SQL NULL and a zero-length text both come back as an empty string; IsNull tells them apart.
    if (bytes == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

int Execute(sqlite3* db, std::string_view sql)
{
    // sqlite3_exec reads up to a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    return sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
}

std::optional<std::string> QueryText(sqlite3* db, std::string_view sql, int* resultCode)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    std::optional<std::string> text;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            const auto* value = sqlite3_column_text(raw, 0);
            // A row holding NULL gives an empty string, unlike no row at all, which gives nullopt.
            // The text is copied here because finalizing the statement frees it.
            text = value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(raw);
    if (resultCode != nullptr) *resultCode = rc;
    return text;
}

std::string ErrorMessage(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

}  // namespace engine::sqlite
