/*
 * Keeps preferences in an in-memory map and carries each change on to the prefs table. A setter
 * changes the mirror first and then calls Store, which looks the key up again and upserts or
 * deletes its row. Only keys are remembered for a retry, never values, so a retry writes whatever
 * the mirror holds by then. Keys written inside a transaction wait in the step list until
 * StepEnded tells whether the commit held; failed ones join unsaved_, which Flush sends through
 * Store again.
 */
#include "engine/storage/prefs_store.h"

#include "engine/base/fault_log.h"
#include "engine/storage/storage_transaction.h"

#include <sqlite3.h>

#include <limits>

namespace engine {
namespace {

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
    " ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Load asks only for types it refuses, so integer and text have no name here.
std::string_view SqlTypeName(int type) {
    switch (type) {
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_BLOB:
            return "blob";
        case SQLITE_NULL:
            return "null";
        default:
            return "unknown";
    }
}

// Starting room, not limits: a ninth key in one step appends a slot, and a key longer than 48
// characters grows its string.
constexpr std::size_t kStepRoom = 8;
constexpr std::size_t kKeyRoom = 48;

// Does nothing unless BRICKHAUL_STORAGE_FAULTS is defined. Store calls it after refused writes as
// well as successful ones.
void AfterWrite() {
#ifdef BRICKHAUL_STORAGE_FAULTS
    storage_faults::RunAfterWrite();
#endif
}

}  // namespace

PrefsStore::PrefsStore(Database& database)
    : database_(database),
      path_(database.Path()),
      upsert_(database.Prepare(kUpsert)),
      delete_(database.Prepare("DELETE FROM prefs WHERE key = ?1")) {
    Load(database);
    // A step's keys have room before the first step, so that step (often a reward paid in
    // play) does not grow the list.
    inStep_.resize(kStepRoom);
    // The slots exist now, but inStepCount_ stays 0, so StepEnded ignores them until Store fills
    // them.
    for (std::string& slot : inStep_) slot.reserve(kKeyRoom);
}

// An entry this build cannot represent is left in the database untouched (a later write
// of the key replaces it) and reads as absent.
void PrefsStore::Load(Database& database) {
    Statement all = database.Prepare("SELECT key, value FROM prefs");
    const bool ok = all.Query([&](const Row& row) {
        const std::string_view key = row.Text(0);
        const int type = row.Type(1);
        if (type == SQLITE_TEXT) {
            mirror_.emplace(std::string(key), std::string(row.Text(1)));
        } else if (type != SQLITE_INTEGER) {
            log::Fault(
                "Preference '{}' in {} holds a {} value, not an integer or a string; "
                "it reads as absent",
                key, path_, SqlTypeName(type));
        } else if (const std::int64_t value = row.Int(1); value < std::numeric_limits<int>::min() ||
                                                          value > std::numeric_limits<int>::max()) {
            log::Fault(
                "Preference '{}' in {} holds {}, outside the integer range; it reads as "
                "absent",
                key, path_, value);
        } else {
            // The range check above makes this cast exact: a stored 3000000000 has already been
            // logged and left out.
            mirror_.emplace(std::string(key), static_cast<int>(value));
        }
    });
    if (!ok)
        log::Fault("Preferences in {} cannot be read: {}; they read as defaults", path_,
                   all.LastError());
}

bool PrefsStore::HasKey(std::string_view key) const {
    return mirror_.find(key) != mirror_.end();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = mirror_.find(key);
    if (it == mirror_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    // Said once per key: a number read every frame would say it every frame.
    if (textReported_.find(key) == textReported_.end()) {
        // The set is mutable so that this const read can remember the key. Nothing clears it, so a
        // key is reported at most once in the store's lifetime.
        textReported_.emplace(key);
        log::Fault(
            "Preference '{}' in {} holds text \"{}\" where a number is expected; it reads "
            "as {}",
            key, path_, std::get<std::string>(it->second), defaultValue);
    }
    return defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = mirror_.find(key);
    // A missing key and an integer both give null and so the default; unlike GetInt, the mismatch
    // is not logged.
    const std::string* value =
        it == mirror_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Put(key, value);
    Store(key);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
    Store(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
    // The entry must leave the mirror before Store runs, because its absence is what makes Store
    // delete. A key the mirror lacks goes on too, which also removes a row that Load skipped as
    // unreadable.
    if (const auto it = mirror_.find(key); it != mirror_.end()) mirror_.erase(it);
    Store(key);
}

void PrefsStore::ReserveKey(std::string_view key) {
    // The 0 is a placeholder that Put overwrites. Holding it outside mirror_ keeps HasKey and the
    // getters from seeing it.
    if (mirror_.find(key) == mirror_.end() && reserved_.find(key) == reserved_.end())
        reserved_.emplace(std::string(key), 0);
}

void PrefsStore::Store(std::string_view key) {
    const auto it = mirror_.find(key);
    bool ok = false;
    if (database_.Refusing())
        ok = false;
    else if (it == mirror_.end())
        ok = delete_.Execute(key);
    else if (const int* number = std::get_if<int>(&it->second))
        ok = upsert_.Execute(key, *number);
    else
        ok = upsert_.Execute(key, std::get<std::string>(it->second));
    AfterWrite();
    if (!ok) {
        // Tested before the flag is set below, so the first refusal is logged and the writes that
        // follow it stay quiet, as do retries from Flush.
        if (!flushing_ && !database_.Refusing())
            log::Fault("Preference '{}' was not saved to {}: {}; it is kept and retried", key,
                       path_, it == mirror_.end() ? delete_.LastError() : upsert_.LastError());
        database_.SetRefusing(true);
        unsaved_.emplace(key);
    } else if (database_.InTransaction()) {
        // A key written twice in a step takes two slots, which is harmless because StepEnded
        // applies them to a set. An older unsaved_ entry stays until the commit is known, since a
        // rollback would undo this write.
        if (inStepCount_ < inStep_.size())
            inStep_[inStepCount_].assign(key);
        else
            inStep_.emplace_back(key);
        ++inStepCount_;
    } else if (const auto was = unsaved_.find(key); was != unsaved_.end()) {
        // Outside a transaction the write already stands, so the key owes nothing more.
        unsaved_.erase(was);
    }
}

void PrefsStore::StepEnded(bool committed) {
    for (std::size_t i = 0; i < inStepCount_; ++i)
        if (committed) {
            if (const auto was = unsaved_.find(inStep_[i]); was != unsaved_.end())
                unsaved_.erase(was);
        } else {
            unsaved_.insert(inStep_[i]);
        }
    // Only the count is reset; the strings keep their room for the next step.
    inStepCount_ = 0;
}

void PrefsStore::Flush() {
    flushing_ = true;
    // Moved out first because Store puts refused keys back into unsaved_ while the loop runs. The
    // database's refusing flag must be cleared before Flush is called, or Store returns each key
    // here without trying it.
    const std::set<std::string, std::less<>> keys = std::move(unsaved_);
    unsaved_.clear();
    for (const std::string& key : keys) Store(key);
    flushing_ = false;
}

void PrefsStore::ForEach(
    const std::function<void(const std::string& key, const PrefValue& value)>& fn) const {
    for (const auto& [key, value] : mirror_) fn(key, value);
}

void PrefsStore::Put(std::string_view key, PrefValue value) {
    if (const auto it = mirror_.find(key); it != mirror_.end()) {
        it->second = std::move(value);
    } else if (const auto ahead = reserved_.find(key); ahead != reserved_.end()) {
        // Extracting the node and inserting it into the mirror reuses its memory and its key
        // string, so no map entry is allocated in the middle of play.
        auto entry = reserved_.extract(ahead);
        entry.mapped() = std::move(value);
        mirror_.insert(std::move(entry));
    } else {
        mirror_.emplace(std::string(key), std::move(value));
    }
}

}  // namespace engine
