#pragma once
// The process-wide progress storage the game's static classes use: one database holding
// the preference store and the file save store, open for the whole run.

#include "engine/storage/prefs_store.h"
#include "engine/storage/save_store.h"

#include <cstddef>
#include <string>

namespace engine {

class Storage {
public:
    Storage() = delete;

    // Opens the database file at `path`, closing whatever was open. False, with the reason
    // logged, when it cannot be opened; nothing is open then.
    static bool Open(const std::string& path);
    // A fresh store that lasts until Close (tests, and runs that must not touch the disk).
    static void OpenInMemory();
    static void Close();
    static bool IsOpen();

    // Used before anything is open, these open an in-memory store and log that progress
    // will not be kept, so a caller never finds them missing.
    static PrefsStore& Prefs();
    static SaveStore& Saves();

    // The grouping behind StorageTransaction: the outermost Begin opens a transaction, the
    // matching End commits it, or rolls it back when `rollBack`. Nothing when no store is open.
    static void Begin();
    static void End(bool rollBack);

    // Writes the database refused (disk full, a foreign lock, a read-only file), kept in
    // memory; RetryUnsaved writes them again as one transaction.
    static std::size_t UnsavedCount();
    static void RetryUnsaved();

    // $XDG_DATA_HOME/brickhaul, or ~/.local/share/brickhaul.
    static std::string DefaultDataDirectory();
};

}  // namespace engine
