#pragma once
// A prepared SQLite statement kept for reuse. Every run binds its arguments, steps and
// resets, so no statement is left mid-run holding a read transaction open (which would stop
// the write-ahead log from being checkpointed).

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One result row, valid only inside the callback of Statement::Query.
class Row {
public:
    explicit Row(sqlite3_stmt* stmt) : stmt_(stmt) {}
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int Type(int column) const;
    std::int64_t Int(int column) const;
    std::string_view Text(int column) const;

private:
    sqlite3_stmt* stmt_;
};

class Statement {
public:
    Statement() = default;
    // Takes ownership of a prepared statement (null for one that failed to prepare).
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs to completion with the arguments bound to ?1, ?2, ...; false on an error, and
    // always for a statement that failed to prepare (Database::Prepare logged why).
    template <class... Args>
    bool Execute(const Args&... args) {
        return Query([](const Row&) {}, args...);
    }

    // Runs with the arguments bound and calls onRow for every result row; false on an error.
    template <class OnRow, class... Args>
    bool Query(OnRow&& onRow, const Args&... args) {
        if (!stmt_) return false;
        int index = 0;
        (Bind(++index, args), ...);
        int rc = 0;
        while ((rc = Step()) == kRow) onRow(Row(stmt_));
        Reset();
        return rc == kDone;
    }

    // The connection's message for the last failure.
    std::string_view LastError() const;

private:
    static constexpr int kRow = 100;   // SQLITE_ROW, without pulling sqlite3.h into every user
    static constexpr int kDone = 101;  // SQLITE_DONE

    void Bind(int index, int value);
    void Bind(int index, std::int64_t value);
    void Bind(int index, std::string_view text);
    int Step();
    void Reset();

    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
