#pragma once
// One SQLite connection holding the player's progress: the preference table and the save
// table. Opened in write-ahead-log mode with synchronous=NORMAL, so a write survives a crash
// of the game as soon as it returns and costs microseconds, not a disk sync.

#include "engine/storage/statement.h"

#include <memory>
#include <string>

struct sqlite3;

namespace engine {

class Database {
public:
    // The schema this build reads and writes, kept in PRAGMA user_version.
    static constexpr int kSchemaVersion = 1;
    static constexpr const char* kInMemory = ":memory:";

    // Opens the database file at `path` (its folder is created when missing) or kInMemory.
    // A file that is not a usable database, or comes from a newer schema, is moved aside
    // with its -wal and -shm files, the reason is logged, and a fresh database takes its
    // place. Null, with the reason logged, when no database can be opened at all; then
    // nothing on disk was changed.
    static std::unique_ptr<Database> Open(const std::string& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& Path() const { return path_; }

    // A statement for reuse; an invalid one, with the error logged, when `sql` does not
    // prepare. Statements must not outlive their database.
    Statement Prepare(const char* sql);

private:
    Database(sqlite3* handle, std::string path) : handle_(handle), path_(std::move(path)) {}

    sqlite3* handle_;
    std::string path_;
};

}  // namespace engine
