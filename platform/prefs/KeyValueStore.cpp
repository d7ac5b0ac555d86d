#include "platform/prefs/KeyValueStore.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/MoveAside.h"
#include "platform/prefs/Sqlite.h"

#include <unistd.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>

namespace engine {
namespace {

// Exactly one of the two values is set; which one is the key's kind.
constexpr std::string_view createTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID";
constexpr int layoutVersion = 1;

enum class Failure {
    Unreadable,  // the file is there but is not a store we can read: move it aside
    CannotOpen,  // the file cannot be opened or created at all: leave it alone
};

struct OpenFailure {
    Failure kind;
    std::string reason;
};

bool IsDamage(int resultCode)
{
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenFailure FailureOf(int resultCode, sqlite3* db)
{
    return {IsDamage(resultCode) ? Failure::Unreadable : Failure::CannotOpen, sqlite::ErrorMessage(db)};
}

// While a file is only being read and judged, a failure that is not about reaching or locking it
// ("unsupported file format", a schema SQLite cannot parse) means the file itself is unreadable.
OpenFailure ReadFailureOf(int resultCode, sqlite3* db)
{
    switch (resultCode & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL: return {Failure::CannotOpen, sqlite::ErrorMessage(db)};
    default: return {Failure::Unreadable, sqlite::ErrorMessage(db)};
    }
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

struct KeyValueStore::Impl {
    sqlite::Database db;
    sqlite::Statement select;
    sqlite::Statement upsert;
    sqlite::Statement remove;
    sqlite::Statement removeAll;
    std::filesystem::path file;
    bool persistent = false;
    // Keys whose read problem has been logged already, so a per-frame read logs once.
    mutable std::set<std::string, std::less<>> reported;

    void ReportOnce(std::string_view key, const std::string& line) const
    {
        if (reported.emplace(key).second) Log::Warning(line);
    }
    std::string Where() const { return persistent ? file.string() : std::string("the in-memory store"); }
};

namespace {

using Impl = KeyValueStore::Impl;
using OpenResult = std::variant<std::unique_ptr<Impl>, OpenFailure>;

// Prepares the four statements; they fail only when an existing table has another layout.
std::optional<OpenFailure> PrepareStatements(Impl& store)
{
    sqlite3* db = store.db.get();
    const auto prepare = [&](sqlite::Statement& statement, std::string_view sql) {
        statement = sqlite::Statement::Prepare(db, sql);
        return static_cast<bool>(statement);
    };
    if (prepare(store.select, "SELECT int_value, text_value FROM prefs WHERE key = ?1") &&
        prepare(store.upsert, "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3)") &&
        prepare(store.remove, "DELETE FROM prefs WHERE key = ?1") && prepare(store.removeAll, "DELETE FROM prefs"))
        return std::nullopt;
    return OpenFailure{Failure::Unreadable, "unknown table layout: " + sqlite::ErrorMessage(db)};
}

// The table as SQLite keeps its text: the statement that made it, less "IF NOT EXISTS".
std::string StoredTableText()
{
    std::string text(createTable);
    text.erase(text.find("IF NOT EXISTS "), std::string_view("IF NOT EXISTS ").size());
    return text;
}

// An empty database, this game's store as an earlier build left it (its table, no version yet), or
// the store as this build keeps it.
enum class Kind { Fresh, Unversioned, Current };

// Looks at a database without writing a byte to it: a file that is neither empty nor this game's
// store is refused as it is, so that it can be moved aside untouched.
std::variant<Kind, OpenFailure> Judge(sqlite3* db)
{
    int rc = SQLITE_OK;
    // The first statement reads the file header: a file that is not a database fails here.
    const auto check = sqlite::QueryText(db, "PRAGMA quick_check", &rc);
    if (rc != SQLITE_OK) return ReadFailureOf(rc, db);
    if (check != "ok") return OpenFailure{Failure::Unreadable, "damaged: " + check.value_or("no check result")};
    const auto version = sqlite::QueryText(db, "PRAGMA user_version", &rc);
    if (rc != SQLITE_OK) return ReadFailureOf(rc, db);

    const auto schema = sqlite::Statement::Prepare(db, "SELECT type, name, sql FROM sqlite_schema");
    if (!schema) return ReadFailureOf(sqlite3_errcode(db), db);
    sqlite::Statement::Use rows(schema);
    bool ourTable = false;
    std::string stranger;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        if (rows.Text(1) == "prefs" && rows.Text(0) == "table" && rows.Text(2) == StoredTableText()) ourTable = true;
        else if (stranger.empty()) stranger = rows.Text(0) + " \"" + rows.Text(1) + "\"";
    }
    if (rc != SQLITE_DONE) return ReadFailureOf(rc, db);

    if (!stranger.empty()) return OpenFailure{Failure::Unreadable, "not this game's store: it holds " + stranger};
    if (ourTable && version == std::to_string(layoutVersion)) return Kind::Current;
    if (ourTable && version == "0") return Kind::Unversioned;
    if (!ourTable && version == "0") return Kind::Fresh;
    return OpenFailure{Failure::Unreadable,
                       "not this game's store: layout version " + version.value_or("?") + (ourTable ? "" : " with no table")};
}

// Our table and version in one transaction, so that a kill in between leaves nothing half made.
int Initialise(sqlite3* db)
{
    const std::string sql =
        "BEGIN IMMEDIATE; " + std::string(createTable) + "; PRAGMA user_version = " + std::to_string(layoutVersion) + "; COMMIT";
    const int rc = sqlite::Execute(db, sql);
    if (rc != SQLITE_OK) sqlite::Execute(db, "ROLLBACK");
    return rc;
}

// The store in a file that can be read and written: judged first, then set to the write-ahead
// journal with every commit synced.
OpenResult OpenWritable(const std::string& location)
{
    auto store = std::make_unique<Impl>();
    store->persistent = true;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    store->db.reset(raw);
    if (rc != SQLITE_OK) return FailureOf(rc, raw);
    sqlite3* db = raw;
    // A second copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 2000);

    const auto kind = Judge(db);
    if (const auto* failure = std::get_if<OpenFailure>(&kind)) return *failure;
    // A file the process may read but not write: SQLite opens it for reading only.
    if (sqlite3_db_readonly(db, "main") == 1) return OpenFailure{Failure::CannotOpen, "the file is read-only"};
    sqlite::QueryText(db, "PRAGMA journal_mode = WAL", &rc);
    if (rc != SQLITE_OK) return FailureOf(rc, db);
    if ((rc = sqlite::Execute(db, "PRAGMA synchronous = FULL")) != SQLITE_OK) return FailureOf(rc, db);
    if (std::get<Kind>(kind) != Kind::Current && (rc = Initialise(db)) != SQLITE_OK) return FailureOf(rc, db);
    if (auto failure = PrepareStatements(*store)) return *failure;
    return store;
}

OpenResult OpenMemoryDatabase()
{
    auto store = std::make_unique<Impl>();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    store->db.reset(raw);
    if (rc != SQLITE_OK) return FailureOf(rc, raw);
    if (const int init = Initialise(raw); init != SQLITE_OK) return FailureOf(init, raw);
    if (auto failure = PrepareStatements(*store)) return *failure;
    return store;
}

// A path as a "file:" address: every byte but the unreserved ones and '/' percent-escaped, so no
// name can smuggle in a query of its own.
std::string FileAddress(const std::filesystem::path& file, const char* query)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file:";
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    for (const unsigned char c : (ec ? file : absolute).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 15];
        }
    }
    return address + "?" + query;
}

std::optional<sqlite::Database> OpenForReading(const std::filesystem::path& file, const char* query, std::string& reason)
{
    sqlite3* raw = nullptr;
    const std::string address = FileAddress(file, query);
    const int rc = sqlite3_open_v2(address.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite::Database db(raw);
    if (rc != SQLITE_OK) {
        reason = sqlite::ErrorMessage(raw);
        return std::nullopt;
    }
    const auto kind = Judge(raw);
    if (const auto* failure = std::get_if<OpenFailure>(&kind)) {
        reason = failure->reason;
        return std::nullopt;
    }
    return db;
}

constexpr const char* kNoStoreToRead = "there is no store to read";

// A store that can be read but not written (a read-only file or folder): its values are copied
// into memory for this run, and the file is left exactly as it was.
std::variant<std::unique_ptr<Impl>, std::string> CopyIntoMemory(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::string(kNoStoreToRead);
    std::string reason;
    // With no journal beside it, everything is in the file: it is read as a file that never
    // changes, which leaves no companion file behind. A journal left by a killed run is read
    // through its shared-memory file, as SQLite reads a journalled store.
    const bool journal = std::filesystem::exists(file.native() + "-wal", ec);
    auto source = OpenForReading(file, journal ? "mode=ro" : "immutable=1", reason);
    if (!source) return reason;

    auto memory = OpenMemoryDatabase();
    if (auto* failure = std::get_if<OpenFailure>(&memory)) return failure->reason;
    auto& store = std::get<std::unique_ptr<Impl>>(memory);
    sqlite3_backup* backup = sqlite3_backup_init(store->db.get(), "main", source->get(), "main");
    if (backup == nullptr) return sqlite::ErrorMessage(store->db.get());
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return std::string(sqlite3_errstr(rc));
    // The copy replaced the in-memory database's pages: its statements are prepared afresh.
    if (auto failure = PrepareStatements(*store)) return failure->reason;
    store->file = file;
    return std::move(store);
}

std::size_t CountKeys(sqlite3* db)
{
    const auto count = sqlite::QueryText(db, "SELECT count(*) FROM prefs");
    return count ? static_cast<std::size_t>(std::stoull(*count)) : 0;
}

// A non-empty file that does not begin with SQLite's header is refused before SQLite sees it:
// SQLite would otherwise tidy away companion files of the stranger and we want them kept.
bool StartsLikeADatabase(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) == 0) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;                                // unreadable: SQLite reports why
    static constexpr char header[] = "SQLite format 3";  // 16 bytes with the terminating zero
    char start[sizeof header] = {};
    in.read(start, sizeof start);
    return in.gcount() == static_cast<std::streamsize>(sizeof header) && std::memcmp(start, header, sizeof header) == 0;
}

OpenResult OpenFile(const std::filesystem::path& file)
{
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return OpenFailure{Failure::CannotOpen, "cannot create its folder: " + ec.message()};
    }
    if (!StartsLikeADatabase(file)) return OpenFailure{Failure::Unreadable, "not a database file"};
    // SQLite would open such a store for reading and leave its companion files about: it is read
    // without SQLite writing anything.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) != 0)
        return OpenFailure{Failure::CannotOpen, "the file is read-only"};
    if (::access(folder.c_str(), W_OK) != 0) return OpenFailure{Failure::CannotOpen, "its folder is read-only"};
    auto result = OpenWritable(file.string());
    if (auto* store = std::get_if<std::unique_ptr<Impl>>(&result)) (*store)->file = file;
    return result;
}

std::unique_ptr<Impl> OpenMemory(const std::filesystem::path& file)
{
    auto result = OpenMemoryDatabase();
    auto* store = std::get_if<std::unique_ptr<Impl>>(&result);
    // An in-memory database fails only when memory itself runs out; nothing sensible is left then.
    if (store == nullptr)
        throw std::runtime_error("Prefs: in-memory store cannot be created: " + std::get<OpenFailure>(result).reason);
    (*store)->file = file;
    return std::move(*store);
}

}  // namespace

KeyValueStore KeyValueStore::Open(const std::filesystem::path& file)
{
    const std::string name = file.string();
    auto result = OpenFile(file);
    if (auto* store = std::get_if<std::unique_ptr<Impl>>(&result)) return KeyValueStore(std::move(*store));

    const OpenFailure failure = std::get<OpenFailure>(std::move(result));
    if (failure.kind == Failure::CannotOpen) {
        auto copy = CopyIntoMemory(file);
        if (auto* store = std::get_if<std::unique_ptr<Impl>>(&copy)) {
            Log::Error("Prefs store " + name + " cannot be written (" + failure.reason + "); read its " +
                       std::to_string(CountKeys((*store)->db.get())) +
                       " values, and progress made in this run will not be saved; the file is left as it is");
            return KeyValueStore(std::move(*store));
        }
        const std::string& unread = std::get<std::string>(copy);
        Log::Error("Prefs store " + name + " cannot be opened (" + failure.reason + ")" +
                   (unread == kNoStoreToRead ? std::string() : " nor read (" + unread + ")") +
                   "; keeping values in memory for this run");
        return KeyValueStore(OpenMemory(file));
    }

    auto moved = MoveAside(file, Time::Now());
    if (auto* failed = std::get_if<MoveAsideFailed>(&moved)) {
        Log::Error("Prefs store " + name + " is unreadable (" + failure.reason + ") and cannot be moved aside (" +
                   failed->reason + "); keeping values in memory for this run");
        return KeyValueStore(OpenMemory(file));
    }
    const std::string movedTo = std::get<MovedAside>(moved).to.string();
    auto fresh = OpenFile(file);
    if (auto* store = std::get_if<std::unique_ptr<Impl>>(&fresh)) {
        Log::Warning("Prefs store " + name + " is unreadable (" + failure.reason + "); moved it to " + movedTo +
                     " and started an empty store");
        return KeyValueStore(std::move(*store));
    }
    Log::Error("Prefs store " + name + " is unreadable (" + failure.reason + "), moved it to " + movedTo +
               ", and a new one cannot be created (" + std::get<OpenFailure>(fresh).reason +
               "); keeping values in memory for this run");
    return KeyValueStore(OpenMemory(file));
}

KeyValueStore KeyValueStore::InMemory() { return KeyValueStore(OpenMemory({})); }

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;
KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::SetInt(std::string_view key, std::int32_t value)
{
    sqlite::Statement::Use use(impl_->upsert);
    use.Bind(1, key).Bind(2, std::int64_t{value}).BindNull(3);
    if (use.Step() != SQLITE_DONE)
        Log::Error("Prefs: cannot write " + Quoted(key) + " to " + impl_->Where() + ": " + sqlite::ErrorMessage(impl_->db.get()));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value)
{
    sqlite::Statement::Use use(impl_->upsert);
    use.Bind(1, key).BindNull(2).Bind(3, value);
    if (use.Step() != SQLITE_DONE)
        Log::Error("Prefs: cannot write " + Quoted(key) + " to " + impl_->Where() + ": " + sqlite::ErrorMessage(impl_->db.get()));
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    sqlite::Statement::Use use(impl_->select);
    use.Bind(1, key);
    const int rc = use.Step();
    if (rc == SQLITE_DONE) return defaultValue;
    if (rc != SQLITE_ROW) {
        impl_->ReportOnce(
            key, "Prefs: cannot read " + Quoted(key) + " from " + impl_->Where() + ": " + sqlite::ErrorMessage(impl_->db.get()));
        return defaultValue;
    }
    if (use.IsNull(0)) {
        impl_->ReportOnce(key, "Prefs: " + Quoted(key) + " holds a text, not an integer; reading the default");
        return defaultValue;
    }
    const std::int64_t value = use.Int(0);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        impl_->ReportOnce(key,
                          "Prefs: " + Quoted(key) + " holds " + std::to_string(value) + ", outside 32 bits; reading the default");
        return defaultValue;
    }
    return static_cast<std::int32_t>(value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    sqlite::Statement::Use use(impl_->select);
    use.Bind(1, key);
    const int rc = use.Step();
    if (rc == SQLITE_DONE) return std::string(defaultValue);
    if (rc != SQLITE_ROW) {
        impl_->ReportOnce(
            key, "Prefs: cannot read " + Quoted(key) + " from " + impl_->Where() + ": " + sqlite::ErrorMessage(impl_->db.get()));
        return std::string(defaultValue);
    }
    if (use.IsNull(1)) {
        impl_->ReportOnce(key, "Prefs: " + Quoted(key) + " holds an integer, not a text; reading the default");
        return std::string(defaultValue);
    }
    return use.Text(1);
}

bool KeyValueStore::HasKey(std::string_view key) const
{
    sqlite::Statement::Use use(impl_->select);
    use.Bind(1, key);
    const int rc = use.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        impl_->ReportOnce(
            key, "Prefs: cannot read " + Quoted(key) + " from " + impl_->Where() + ": " + sqlite::ErrorMessage(impl_->db.get()));
    return rc == SQLITE_ROW;
}

void KeyValueStore::DeleteKey(std::string_view key)
{
    sqlite::Statement::Use use(impl_->remove);
    use.Bind(1, key);
    if (use.Step() != SQLITE_DONE)
        Log::Error("Prefs: cannot delete " + Quoted(key) + " from " + impl_->Where() + ": " +
                   sqlite::ErrorMessage(impl_->db.get()));
}

void KeyValueStore::DeleteAll()
{
    sqlite::Statement::Use use(impl_->removeAll);
    if (use.Step() != SQLITE_DONE)
        Log::Error("Prefs: cannot clear " + impl_->Where() + ": " + sqlite::ErrorMessage(impl_->db.get()));
}

bool KeyValueStore::IsPersistent() const { return impl_->persistent; }

const std::filesystem::path& KeyValueStore::File() const { return impl_->file; }

}  // namespace engine
