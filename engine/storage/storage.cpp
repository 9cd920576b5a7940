/*
 * Keeps one database and its two stores in a single static slot. Prefs and Saves fill an empty
 * slot with an in-memory store, while Begin, End and RetryUnsaved do nothing then. Opening or
 * closing destroys the stores, so references obtained earlier must not be used afterwards.
 */
#include "engine/storage/storage.h"

#include "engine/base/fault_log.h"

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

// The database is declared first, so it is built before the stores that refer to it and destroyed
// after them.
struct OpenStorage {
    explicit OpenStorage(std::unique_ptr<Database> db)
        : database(std::move(db)), prefs(*database), saves(*database) {}

    std::unique_ptr<Database> database;
    PrefsStore prefs;
    SaveStore saves;
};

std::unique_ptr<OpenStorage>& Current() {
    static std::unique_ptr<OpenStorage> current;
    return current;
}

OpenStorage& Ensure() {
    if (!Current()) {
        log::Fault("Storage was used before it was opened; progress is kept in memory only");
        Storage::OpenInMemory();
    }
    return *Current();
}

}  // namespace

bool Storage::Open(const std::string& path) {
    Close();
    std::unique_ptr<Database> database = Database::Open(path);
    if (!database) return false;
    Current() = std::make_unique<OpenStorage>(std::move(database));
    return true;
}

void Storage::OpenInMemory() {
    Close();
    // An in-memory database has no file that could be missing or damaged.
    Current() = std::make_unique<OpenStorage>(Database::Open(Database::kInMemory));
}

void Storage::Close() {
    Current().reset();
}

bool Storage::IsOpen() {
    return Current() != nullptr;
}

void Storage::Begin() {
    if (Current()) Current()->database->Begin();
}

void Storage::End(bool rollBack) {
    if (!Current()) return;
    OpenStorage& open = *Current();
    // Read before End closes the level: at depth 1 this call ends the outermost transaction, and
    // only then are the stores told whether it committed.
    const bool outermost = open.database->Depth() == 1;
    const bool committed = open.database->End(rollBack);
    if (!outermost) return;
    open.prefs.StepEnded(committed);
    open.saves.StepEnded(committed);
}

std::size_t Storage::UnsavedCount() {
    return Current() ? Current()->prefs.UnsavedCount() + Current()->saves.UnsavedCount() : 0;
}

void Storage::RetryUnsaved() {
    // Also covers the closed state, where the count is 0, so Current() is not null below.
    if (UnsavedCount() == 0) return;
    Current()->database->SetRefusing(false);
    Begin();
    Current()->prefs.Flush();
    Current()->saves.Flush();
    End(false);
}

PrefsStore& Storage::Prefs() {
    return Ensure().prefs;
}

SaveStore& Storage::Saves() {
    return Ensure().saves;
}

std::string Storage::DefaultDataDirectory() {
    // Relative values are to be ignored, as the XDG base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // For example, /data gives /data/brickhaul, while a relative value such as data is skipped and
    // HOME decides.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/brickhaul";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/brickhaul";
    return "brickhaul";  // no home at all: beside the working directory
}

}  // namespace engine
