#pragma once
// One SQLite connection holding the player's progress: the preference table and the save
// table. Opened in write-ahead-log mode with synchronous=NORMAL, so a write survives a crash
// of the game as soon as it returns and costs microseconds, not a disk sync.

#include "engine/storage/statement.h"

#include <memory>
#include <string>
#include <string_view>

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

    // Nesting transaction scopes: the outermost Begin starts a transaction and its End commits
    // it (or rolls it back when `rollBack`, or when an inner scope asked to). A failure is
    // logged; the writes then stand as they were made.
    void Begin();
    // False when the outermost scope's commit failed (the step's writes are not stored).
    bool End(bool rollBack);
    bool InTransaction() const { return depth_ > 0; }
    // Set by a store whose write was refused: until the stores' next retry, writes go straight
    // to their unsaved lists, so a foreign lock costs one wait per retry, not one per write.
    void SetRefusing(bool refusing) { refusing_ = refusing; }
    bool Refusing() const { return refusing_; }
    int Depth() const { return depth_; }

    // Writes a consistent copy of the database to `path.<tag>-<time>` (never over an older
    // copy), naming it in `copy`; false with the reason in `error`.
    bool CopyTo(std::string_view tag, std::string& copy, std::string& error);

    // A statement for reuse; an invalid one, with the error logged, when `sql` does not
    // prepare. Statements must not outlive their database.
    Statement Prepare(const char* sql);

private:
    Database(sqlite3* handle, std::string path);

    sqlite3* handle_;
    std::string path_;
    // Prepared once: a step of play opens and commits a transaction, often several a frame.
    Statement begin_;
    Statement commit_;
    Statement rollBackStep_;
    int depth_ = 0;
    bool rollBack_ = false;
    bool refusing_ = false;
};

}  // namespace engine
