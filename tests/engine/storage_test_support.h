#pragma once
// Shared by the storage tests: a scratch folder removed afterwards, whole-file reads and
// writes, a capture of the log's error lines, and a raw SQLite connection for looking at
// (or planting) rows behind the stores' backs.

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace storage_test {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brickhaul-storage-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(std::string_view name) const { return (path_ / name).string(); }

    // Names of the files in the folder that start with `prefix`.
    std::vector<std::string> FilesStartingWith(std::string_view prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) names.push_back(std::move(name));
        }
        return names;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Collects error lines while it lives, with console output off.
class ErrorLog {
public:
    ErrorLog() : wasEnabled_(engine::log::IsEnabled()) {
        engine::log::SetObserver(&Observe, this);
        engine::log::SetEnabled(false);
    }
    ~ErrorLog() {
        engine::log::SetObserver(nullptr, nullptr);
        engine::log::SetEnabled(wasEnabled_);
    }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    // Whether one line contains every fragment.
    bool Has(std::initializer_list<std::string_view> fragments) const {
        for (const std::string& line : lines_) {
            bool all = true;
            for (std::string_view fragment : fragments)
                all = all && line.find(fragment) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

private:
    static void Observe(engine::log::Level level, std::string_view line, void* self) {
        if (level >= engine::log::Level::Error)
            static_cast<ErrorLog*>(self)->lines_.emplace_back(line);
    }

    bool wasEnabled_;
    std::vector<std::string> lines_;
};

// A second connection to a database file, independent of the stores.
class RawDb {
public:
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Leaves the -wal file in place on close, as a crash would.
    void KeepWalOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }
    // Runs `sql`; the error message, empty on success.
    std::string Exec(const std::string& sql) {
        char* message = nullptr;
        sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        std::string error = message ? message : "";
        sqlite3_free(message);
        return error;
    }
    // The first column of the first row as text; "<none>" when there is no row.
    std::string QueryText(const std::string& sql) {
        std::string result = "<none>";
        auto keep = [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "<null>";
            return 1;  // one row is enough
        };
        sqlite3_exec(db_, sql.c_str(), keep, &result, nullptr);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace storage_test
