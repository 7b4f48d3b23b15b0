// Thin RAII layer over the SQLite C interface. Every value reaches SQL through a bound
// parameter; text is never pasted into a statement.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace ProductServer {

// A prepared statement. Parameters are numbered from 1 or named (":id"); columns from 0.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    ~Statement();

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);
    Statement& BindNull(int index);
    // Binds by parameter name; returns false when the statement has no such parameter.
    bool HasParameter(const char* name) const;
    int ParameterIndex(const char* name) const;
    int ParameterCount() const;
    const char* ParameterName(int index) const;

    // Advances to the next row; false when the statement is done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    int ColumnCount() const;
    const char* ColumnName(int index) const;
    bool IsNull(int index) const;
    std::int64_t Int(int index) const;
    double Real(int index) const;
    std::string Text(int index) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A cached statement on loan: resets on destruction, so that no finished query keeps its
// read transaction (and with it an old snapshot of the database) open.
class CachedStatement {
  public:
    explicit CachedStatement(Statement& statement) : statement_(statement) {}
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;
    ~CachedStatement() { statement_.Reset(); }
    Statement* operator->() { return &statement_; }
    Statement& operator*() { return statement_; }

  private:
    Statement& statement_;
};

class Database;

// One read transaction around the queries of a request: they read one snapshot, and the
// database's read lock is taken once, not once per query. Ends (commits) when it goes.
class ReadTransaction {
  public:
    explicit ReadTransaction(Database& db);
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;
    ~ReadTransaction();

  private:
    Database& db_;
};

// One open connection with a cache of prepared statements, so that hot queries are parsed once.
class Database {
  public:
    enum class Mode { OpenExisting, CreateIfMissing };

    Database(const std::string& path, Mode mode);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Runs one or more statements without parameters (schema, pragmas, transactions).
    void Execute(std::string_view sql);
    // A fresh statement for one-off use.
    Statement Prepare(std::string_view sql);
    // A cached statement, ready for new parameters; it is reset when the loan ends.
    CachedStatement Cached(std::string_view sql);
    std::int64_t LastInsertId() const;
    int Changes() const;

  private:
    // Looked up by the statement's text without copying it.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Statement>, TextHash, std::equal_to<>> cache_;
};

}  // namespace ProductServer
