#pragma once
// The process-wide progress storage the game's static classes use: one database holding
// the preference store and the file save store, open for the whole run.

#include "engine/storage/prefs_store.h"
#include "engine/storage/save_store.h"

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

    // $XDG_DATA_HOME/brickhaul, or ~/.local/share/brickhaul.
    static std::string DefaultDataDirectory();
};

}  // namespace engine
