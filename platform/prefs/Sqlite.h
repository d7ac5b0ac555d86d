#pragma once
// Thin RAII over the SQLite handles the store uses. Internal to the prefs folder.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sqlite {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// A prepared statement. Each use binds, steps and is reset by its Use guard, so a statement
// never holds a read transaction open between calls.
class Statement {
public:
    Statement() = default;
    // Returns an empty statement when the text does not prepare; the caller reads the error.
    static Statement Prepare(sqlite3* db, std::string_view sql);

    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_.get(); }

    class Use {
    public:
        explicit Use(const Statement& statement) : stmt_(statement.get()) {}
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

        Use& Bind(int index, std::string_view text);
        Use& Bind(int index, std::int64_t value);
        Use& BindNull(int index);
        int Step();  // SQLITE_ROW, SQLITE_DONE or an error code

        bool IsNull(int column) const;
        std::int64_t Int(int column) const;
        std::string Text(int column) const;

    private:
        sqlite3_stmt* stmt_;
    };

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

// Runs statements that return nothing of interest; returns the result code.
int Execute(sqlite3* db, std::string_view sql);

// The first column of the first row of a query, as text; empty when there is no row or it fails.
std::optional<std::string> QueryText(sqlite3* db, std::string_view sql, int* resultCode = nullptr);

std::string ErrorMessage(sqlite3* db);

}  // namespace engine::sqlite
