#include "engine/storage/database.h"

#include "engine/base/fault_log.h"

#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// migrations[v] takes a database from schema version v to v + 1.
constexpr std::array<const char*, Database::kSchemaVersion> kMigrations = {
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
    "CREATE TABLE saves(id TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, data TEXT NOT NULL)"
    " STRICT, WITHOUT ROWID;",
};

// These fail to prepare when a table this build uses is missing or has other columns.
constexpr const char* kSchemaProbes[] = {
    "SELECT key, value FROM prefs LIMIT 0",
    "SELECT id, kind, data FROM saves LIMIT 0",
};

// Opening may wait out another program's checkpoint; once open, a write waits for a foreign
// lock no longer than a frame, and what it could not write is kept and retried.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kWriteBusyTimeoutMs = 15;

struct Closer {
    void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

enum class Outcome { Ready, Corrupt, Newer, Failed };

struct Attempt {
    Handle handle;
    Outcome outcome = Outcome::Ready;
    std::string reason;
};

// Errors that say the file's content is unusable, as opposed to the file being locked,
// read-only or on a failing disk, where moving it aside would lose a good save.
bool IsContentError(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

Attempt Fail(Handle handle, int rc, std::string reason) {
    const char* detail = handle ? sqlite3_errmsg(handle.get()) : sqlite3_errstr(rc);
    return {std::move(handle), IsContentError(rc) ? Outcome::Corrupt : Outcome::Failed,
            fmt::format("{}: {}", reason, detail)};
}

// A failure after the content was found good: never a reason to move the file aside.
Attempt Refuse(Handle handle, std::string reason) {
    Attempt failed = Fail(std::move(handle), SQLITE_ERROR, std::move(reason));
    failed.outcome = Outcome::Failed;
    return failed;
}

// Runs `sql` and keeps the first column of its first row.
int QueryFirst(sqlite3* handle, const char* sql, std::string& first) {
    auto keep = [](void* out, int columns, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        if (text.empty() && columns > 0 && values[0]) text = values[0];
        return 0;
    };
    first.clear();
    return sqlite3_exec(handle, sql, keep, &first, nullptr);
}

Attempt Migrate(Handle handle, int from) {
    int rc = sqlite3_exec(handle.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (std::size_t v = static_cast<std::size_t>(from); rc == SQLITE_OK && v < kMigrations.size();
         ++v)
        rc = sqlite3_exec(handle.get(), kMigrations[v], nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        const std::string setVersion =
            fmt::format("PRAGMA user_version = {}", Database::kSchemaVersion);
        rc = sqlite3_exec(handle.get(), setVersion.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(handle.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {std::move(handle), Outcome::Ready, {}};
    Attempt failed =
        Fail(std::move(handle), rc, fmt::format("cannot be upgraded from schema version {}", from));
    sqlite3_exec(failed.handle.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return failed;
}

Attempt TryOpen(const std::string& path) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Handle handle(raw);
    if (rc != SQLITE_OK)
        return {std::move(handle), Outcome::Failed,
                fmt::format("cannot be opened: {}", sqlite3_errstr(rc))};
    sqlite3_extended_result_codes(handle.get(), 1);
    if (sqlite3_db_readonly(handle.get(), "main") == 1)
        return {std::move(handle), Outcome::Failed, "is read-only"};
    sqlite3_busy_timeout(handle.get(), kOpenBusyTimeoutMs);

    std::string text;
    rc = QueryFirst(handle.get(), "PRAGMA user_version", text);
    if (rc != SQLITE_OK) return Fail(std::move(handle), rc, "is not a readable database");
    const int version = std::atoi(text.c_str());

    rc = QueryFirst(handle.get(), "PRAGMA quick_check", text);
    if (rc != SQLITE_OK) return Fail(std::move(handle), rc, "fails its integrity check");
    if (text != "ok")
        return {std::move(handle), Outcome::Corrupt,
                fmt::format("fails its integrity check: {}", text)};
    if (version < 0)
        return {std::move(handle), Outcome::Corrupt,
                fmt::format("has an invalid schema version {}", version)};
    if (version > Database::kSchemaVersion)
        return {std::move(handle), Outcome::Newer,
                fmt::format("has schema version {}, newer than this build's {}", version,
                            Database::kSchemaVersion)};

    if (version < Database::kSchemaVersion) {
        Attempt migrated = Migrate(std::move(handle), version);
        if (migrated.outcome != Outcome::Ready) return migrated;
        handle = std::move(migrated.handle);
    }
    for (const char* probe : kSchemaProbes) {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(handle.get(), probe, -1, &stmt, nullptr);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK) return Fail(std::move(handle), rc, "has an unreadable schema");
    }

    // Only now, when the file is known to be usable: switching to WAL rewrites its header,
    // and a file that is moved aside must keep the bytes it had.
    rc = QueryFirst(handle.get(), "PRAGMA journal_mode = WAL", text);
    if (rc != SQLITE_OK) return Refuse(std::move(handle), "cannot switch to write-ahead logging");
    if (text != "wal" && path != Database::kInMemory)
        log::Warn("Database {} keeps journal mode {}; writes are slower", path, text);
    rc = sqlite3_exec(handle.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Refuse(std::move(handle), "rejects synchronous = NORMAL");
    sqlite3_busy_timeout(handle.get(), kWriteBusyTimeoutMs);
    return {std::move(handle), Outcome::Ready, {}};
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

constexpr const char* kCompanions[] = {"-wal", "-shm"};

bool AnyExists(const std::string& base) {
    std::error_code ec;
    if (std::filesystem::exists(base, ec)) return true;
    for (const char* suffix : kCompanions)
        if (std::filesystem::exists(base + suffix, ec)) return true;
    return false;
}

// Renames the file and its companions to `path.<tag>-<time>`, adding a counter when that
// name is taken, so an earlier moved-aside file is never overwritten.
bool MoveAside(const std::string& path, std::string_view tag, std::string& movedTo,
               std::string& error) {
    const std::string base = fmt::format("{}.{}-{}", path, tag, Timestamp());
    movedTo = base;
    for (int n = 2; AnyExists(movedTo); ++n) movedTo = fmt::format("{}-{}", base, n);

    std::error_code ec;
    std::filesystem::rename(path, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A stale -wal left beside a fresh file would be replayed into it, so a companion that
    // cannot be moved stops the whole recovery.
    for (const char* suffix : kCompanions) {
        if (!std::filesystem::exists(path + suffix, ec)) continue;
        std::filesystem::rename(path + suffix, movedTo + suffix, ec);
        if (ec) {
            error = fmt::format("{}{}: {}", path, suffix, ec.message());
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<Database> Database::Open(const std::string& path) {
    const bool inMemory = path == kInMemory;
    if (!inMemory) {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (ec) {
            log::Fault("Database {}: cannot create its folder: {}", path, ec.message());
            return nullptr;
        }
    }

    Attempt attempt = TryOpen(path);
    if (!inMemory && (attempt.outcome == Outcome::Corrupt || attempt.outcome == Outcome::Newer)) {
        // Closed before the rename, and without the usual checkpoint, so the -wal moves
        // aside as it was instead of being folded into the file.
        sqlite3_db_config(attempt.handle.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        attempt.handle.reset();
        std::string movedTo;
        std::string error;
        if (!MoveAside(path, attempt.outcome == Outcome::Newer ? "newer" : "corrupt", movedTo,
                       error)) {
            log::Fault("Database {} {}, and moving it aside failed ({}); it is not opened", path,
                       attempt.reason, error);
            return nullptr;
        }
        log::Fault("Database {} {}; moved it to {} and started a fresh database", path,
                   attempt.reason, movedTo);
        attempt = TryOpen(path);
    }
    if (attempt.outcome != Outcome::Ready) {
        log::Fault("Database {} {}", path, attempt.reason);
        return nullptr;
    }
    return std::unique_ptr<Database>(new Database(attempt.handle.release(), path));
}

Database::Database(sqlite3* handle, std::string path)
    : handle_(handle),
      path_(std::move(path)),
      begin_(Prepare("BEGIN IMMEDIATE")),
      commit_(Prepare("COMMIT")),
      rollBackStep_(Prepare("ROLLBACK")) {}

Database::~Database() {
    begin_ = {};
    commit_ = {};
    rollBackStep_ = {};
    sqlite3_close_v2(handle_);
}

void Database::Begin() {
    if (depth_++ > 0) return;
    rollBack_ = false;
    if (refusing_) return;  // the step's writes are kept by the stores
    if (!begin_.Execute())
        log::Fault("Database {}: cannot start a transaction: {}; the step's writes stand alone",
                   path_, sqlite3_errmsg(handle_));
}

bool Database::End(bool rollBack) {
    rollBack_ = rollBack_ || rollBack;
    if (depth_ == 0 || --depth_ > 0) return true;
    // Begin failed: each write stood alone, and the stores kept the ones that failed.
    if (sqlite3_get_autocommit(handle_)) return true;
    if (rollBack_) {
        rollBackStep_.Execute();
        return false;
    }
    if (commit_.Execute()) return true;
    log::Fault("Database {}: a step's writes were not committed: {}; they are kept and retried",
               path_, sqlite3_errmsg(handle_));
    rollBackStep_.Execute();
    return false;
}

// The file and its -wal together hold every committed write; frames of a transaction still
// open carry no commit and are ignored when the copy is opened. Nothing writes meanwhile.
bool Database::CopyTo(std::string_view tag, std::string& copy, std::string& error) {
    const std::string base = fmt::format("{}.{}-{}", path_, tag, Timestamp());
    copy = base;
    for (int n = 2; AnyExists(copy); ++n) copy = fmt::format("{}-{}", base, n);
    std::error_code ec;
    std::filesystem::copy_file(path_, copy, ec);
    if (!ec && std::filesystem::exists(path_ + "-wal", ec))
        std::filesystem::copy_file(path_ + "-wal", copy + "-wal", ec);
    if (ec) error = ec.message();
    return !ec;
}

Statement Database::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK) {
        log::Fault("Database {}: cannot prepare \"{}\": {}", path_, sql, sqlite3_errmsg(handle_));
        sqlite3_finalize(stmt);
        return Statement();
    }
    return Statement(stmt);
}

}  // namespace engine
