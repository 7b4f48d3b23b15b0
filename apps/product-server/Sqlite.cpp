/*
 * Turns failures to open, prepare, bind and run into exceptions, and ties connections and
 * statements to object lifetimes. A Database opens its handle, sets the per-connection options and
 * then compiles statements, one-off or cached by their text. A statement is bound, stepped and
 * read, and must be reset before it takes new parameters; a loan from the cache does that when it
 * ends. ReadTransaction borrows BEGIN and COMMIT from the same cache, so it has to end before its
 * Database does.
 */
#include "apps/product-server/Sqlite.h"

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>

namespace ProductServer {
namespace {

// A locked database is waited for this long before a statement gives up, so that an admin
// command writing while the server reads does not fail a request.
constexpr int kBusyTimeoutMs = 2000;

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// SQLite counts every allocation in global statistics behind one process-wide mutex (and this
// build has no lookaside memory, so every row allocates): the server's workers, each reading on
// its own connection, would queue on it. Nothing here reads the statistics. Has to happen
// before the first connection opens.
void ConfigureOnce() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // On failure SQLite leaves stmt_ null, so throwing here leaks nothing. Only the first
    // statement in sql is compiled; a second one after it would be ignored.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
        Fail(db, "cannot prepare statement");
    }
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    // Finalizing a null statement does nothing, so the emptied source can be destroyed without
    // freeing the statement twice.
    other.stmt_ = nullptr;
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "cannot bind");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) Fail(db_, "cannot bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before the
    // statement runs.
    if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(db_, "cannot bind");
    }
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_, "cannot bind");
    return *this;
}

bool Statement::HasParameter(const char* name) const {
    return ParameterIndex(name) > 0;
}

int Statement::ParameterIndex(const char* name) const {
    return sqlite3_bind_parameter_index(stmt_, name);
}

int Statement::ParameterCount() const {
    return sqlite3_bind_parameter_count(stmt_);
}

const char* Statement::ParameterName(int index) const {
    return sqlite3_bind_parameter_name(stmt_, index);
}

bool Statement::Step() {
    const int result = sqlite3_step(stmt_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    Fail(db_, "statement failed");
}

void Statement::Run() {
    while (Step()) {
    }
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    // A reset alone keeps the old values; clearing makes every parameter NULL, so a forgotten Bind
    // cannot reuse a value from the previous run.
    sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

const char* Statement::ColumnName(int index) const {
    return sqlite3_column_name(stmt_, index);
}

bool Statement::IsNull(int index) const {
    return sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

std::int64_t Statement::Int(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

double Statement::Real(int index) const {
    return sqlite3_column_double(stmt_, index);
}

std::string Statement::Text(int index) const {
    // The text is asked for before its byte count because that call may convert the value, and the
    // count must be that of the converted text. NULL comes back as an empty string; IsNull tells
    // the two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, index)));
}

Database::Database(const std::string& path, Mode mode) {
    ConfigureOnce();
    // SQLITE_OPEN_NOMUTEX drops SQLite's own lock on the connection, so no two threads may use it
    // at once.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::CreateIfMissing) flags |= SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close.
        std::string message = "cannot open database " + path + ": " + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error(message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    Execute("PRAGMA foreign_keys = ON");
}

Database::~Database() {
    // Cached statements are finalized first: sqlite3_close refuses a connection that still has
    // some, and the cache member itself would be destroyed only after this body.
    cache_.clear();
    sqlite3_close(db_);
}

void Database::Execute(std::string_view sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("sql failed: " + message);
    }
}

Statement Database::Prepare(std::string_view sql) {
    return Statement(db_, sql);
}

// Two loans of the same text share one Statement, so the first has to end before the text is asked
// for again. A statement that fails to prepare throws before it is inserted.
CachedStatement Database::Cached(std::string_view sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        auto statement = std::make_unique<Statement>(db_, sql);
        it = cache_.emplace(std::string(sql), std::move(statement)).first;
    }
    return CachedStatement(*it->second);
}

ReadTransaction::ReadTransaction(Database& db) : db_(db) {
    // A plain BEGIN fixes no snapshot yet; the first query that reads does.
    db_.Cached("BEGIN")->Run();
}

ReadTransaction::~ReadTransaction() {
    // A read transaction has nothing to lose; ending it cannot fail once its queries are reset.
    try {
        db_.Cached("COMMIT")->Run();
    } catch (const std::exception&) {
    }
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::Changes() const {
    return sqlite3_changes(db_);
}

}  // namespace ProductServer
