/*
 * Wraps SQLite's C calls for one prepared statement and its current result row. The header's Query
 * template drives the private steps in a fixed order: bind, step until no row is left, reset. A
 * Statement owns its handle, while a Row only borrows it.
 */
#include "engine/storage/statement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

static_assert(SQLITE_ROW == 100 && SQLITE_DONE == 101);

int Row::Type(int column) const {
    return sqlite3_column_type(stmt_, column);
}

std::int64_t Row::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string_view Row::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    // The length is asked for after the text, because sqlite3_column_text may convert the value
    // and so change its byte count.
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

std::string_view Statement::LastError() const {
    if (!stmt_) return "statement was not prepared";
    return sqlite3_errmsg(sqlite3_db_handle(stmt_));
}

void Statement::Bind(int index, int value) {
    sqlite3_bind_int(stmt_, index, value);
}

void Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}

// SQLITE_STATIC is safe: Query steps and resets before the caller's text can go away.
void Statement::Bind(int index, std::string_view text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

int Statement::Step() {
    return sqlite3_step(stmt_);
}

// Clearing the bindings drops the pointers into the caller's text, which a reset alone would keep.
void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

}  // namespace engine
