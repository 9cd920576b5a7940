/*
 * Stores encoded values by id in the saves table and keeps the rows the database refused, so they
 * can be read and retried. Save encodes and passes the text to Write, which either stores it,
 * notes it for the open transaction or keeps it in unsaved_. StepEnded settles the noted rows once
 * the transaction's outcome is known, and Flush retries the kept ones. Reads look at unsaved_
 * before the table, and an erase still owed makes the table count as empty for Load and Exists. A
 * damaged row found while reading makes the next Write copy the database aside first.
 */
#include "engine/storage/save_store.h"

#include "engine/base/fault_log.h"
#include "engine/storage/storage_transaction.h"

#include <optional>
#include <utility>

namespace engine {
namespace {

// Converts a stored row for ForEach, which knows no type in advance and so goes by the stored kind
// name. Nothing is returned, with the reason in `error`, for an unknown kind or text that does not
// decode.
std::optional<Value> ToValue(std::string_view kindName, std::string_view text, std::string& error) {
    const std::optional<SaveKind> kind = SaveKindFromName(kindName);
    if (!kind) {
        error = fmt::format("its kind '{}' is unknown", kindName);
        return std::nullopt;
    }
    switch (*kind) {
        case SaveKind::IntMap: {
            IntMap map;
            if (!DecodeSave(text, map, error)) return std::nullopt;
            Value value = Value::MakeObject();
            // Object keys are strings, so the map entry 3:1 becomes "3" with the value 1.
            for (const auto& [key, count] : map) value.Set(std::to_string(key), count);
            return value;
        }
        case SaveKind::IntList: {
            std::vector<int> list;
            if (!DecodeSave(text, list, error)) return std::nullopt;
            Value value = Value::MakeArray();
            for (int item : list) value.Push(item);
            return value;
        }
        case SaveKind::Color: {
            Color color;
            if (!DecodeSave(text, color, error)) return std::nullopt;
            Value value = Value::MakeObject();
            value.Set("r", color.r);
            value.Set("g", color.g);
            value.Set("b", color.b);
            value.Set("a", color.a);
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

SaveStore::SaveStore(Database& database)
    : database_(database),
      path_(database.Path()),
      upsert_(database.Prepare("INSERT INTO saves(id, kind, data) VALUES(?1, ?2, ?3)"
                               " ON CONFLICT(id) DO UPDATE SET kind = excluded.kind,"
                               " data = excluded.data")),
      eraseAll_(database.Prepare("DELETE FROM saves")),
      select_(database.Prepare("SELECT kind, data FROM saves WHERE id = ?1")),
      exists_(database.Prepare("SELECT 1 FROM saves WHERE id = ?1")),
      selectAll_(database.Prepare("SELECT id, kind, data FROM saves ORDER BY id")) {}

void SaveStore::Write(std::string_view id, SaveKind kind, std::string_view text) {
    // Must come before the upsert, which could overwrite the very row that is damaged.
    CopyAsideIfDamaged();
    // While an erase is owed, the table's rows are stale: rows wait here until it is made.
    const bool ok =
        !eraseUnsaved_ && !database_.Refusing() && upsert_.Execute(id, SaveKindName(kind), text);
#ifdef BRICKHAUL_STORAGE_FAULTS
    storage_faults::RunAfterWrite();
#endif
    if (!ok) {
        if (!flushing_ && !eraseUnsaved_ && !database_.Refusing())
            log::Fault("Saved '{}' was not written to {}: {}; it is kept and retried", id, path_,
                       upsert_.LastError());
        database_.SetRefusing(true);
        // The text itself is kept, since there is no mirror to fetch it from later. A newer write
        // of the same id replaces the older one.
        unsaved_.insert_or_assign(std::string(id), KeptRow{kind, std::string(text)});
    } else if (database_.InTransaction()) {
        if (inStepCount_ == inStep_.size()) inStep_.emplace_back();
        // Slots are reused from step to step, and assigning into their strings keeps the room they
        // already have.
        auto& [keptId, row] = inStep_[inStepCount_++];
        keptId.assign(id);
        row.kind = kind;
        row.text.assign(text);
    } else if (const auto was = unsaved_.find(id); was != unsaved_.end()) {
        unsaved_.erase(was);
    }
}

void SaveStore::StepEnded(bool committed) {
    for (std::size_t i = 0; i < inStepCount_; ++i) {
        const auto& [id, row] = inStep_[i];
        if (committed) {
            // A kept row with other text is a different write and stays owed: if "3:1" was
            // committed but a later "3:2" was refused, "3:2" must still be retried.
            if (const auto was = unsaved_.find(id);
                was != unsaved_.end() && was->second.text == row.text)
                unsaved_.erase(was);
        } else {
            // Rows are handled in the order they were written, so when an id occurs twice in the
            // step its last text is the one kept.
            unsaved_.insert_or_assign(id, row);
        }
    }
    inStepCount_ = 0;
}

void SaveStore::Flush() {
    flushing_ = true;
    // The rows are taken out before EraseAll, which clears unsaved_ and would drop them. The owed
    // erase runs before they are written, or it would delete them from the table again. If it
    // fails once more, Write puts each row back into unsaved_.
    std::map<std::string, KeptRow, std::less<>> rows = std::move(unsaved_);
    unsaved_.clear();
    if (eraseUnsaved_) EraseAll();
    for (const auto& [id, row] : rows) Write(id, row.kind, row.text);
    flushing_ = false;
}

// The damaged file is kept as it was found, so a later look (or a tool) can still recover
// what the row held.
void SaveStore::CopyAsideIfDamaged() {
    // damaged_ is set only by a read that met a bad row, so damage nobody has read yet triggers no
    // copy. An in-memory database has no file to preserve.
    if (!damaged_ || copiedAside_ || path_ == Database::kInMemory) return;
    // Set before the attempt, so a failed copy is not tried again on each later write.
    copiedAside_ = true;
    std::string copy;
    std::string error;
    if (database_.CopyTo("damaged", copy, error))
        log::Fault("Saved values in {} are damaged; the database was copied to {} before writing",
                   path_, copy);
    else
        log::Fault("Saved values in {} are damaged, and copying it aside failed: {}", path_, error);
}

template <class T>
T SaveStore::Read(std::string_view id, SaveKind kind, const T& defaultValue) const {
    bool found = false;
    std::string storedKind;
    std::string text;
    // A kept row is newer than the table's, so it decides the answer alone: if its kind differs or
    // it does not decode, the default is returned without asking the table.
    if (const auto kept = unsaved_.find(id); kept != unsaved_.end()) {
        T value{};
        std::string error;
        if (kept->second.kind == kind && DecodeSave(kept->second.text, value, error)) return value;
        return defaultValue;
    }
    // The table still holds rows that were meant to be erased; reading them would bring them back.
    if (eraseUnsaved_) return defaultValue;
    const bool ok = select_.Query(
        [&](const Row& row) {
            found = true;
            // Copied into strings because SQLite's column text does not outlive the row, and
            // decoding happens after the query.
            storedKind = row.Text(0);
            text = row.Text(1);
        },
        id);
    if (!ok) {
        log::Fault("Saved '{}' cannot be read from {}: {}; it loads as the default", id, path_,
                   select_.LastError());
        return defaultValue;
    }
    if (!found) return defaultValue;
    // A different kind is only a warning and does not set damaged_, since the text may be
    // perfectly good for its own kind.
    if (storedKind != SaveKindName(kind)) {
        log::Warn("Saved '{}' is stored as {}, not {}; it loads as the default", id, storedKind,
                  SaveKindName(kind));
        return defaultValue;
    }
    T value{};
    std::string error;
    if (!DecodeSave(text, value, error)) {
        // Remembered from this const read so that the next Write copies the file before changing
        // it.
        damaged_ = true;
        log::Fault("Saved '{}' in {} is damaged: {}; it loads as the default", id, path_, error);
        return defaultValue;
    }
    return value;
}

void SaveStore::Save(std::string_view id, const IntMap& value) {
    // mapText_ is a member so that its room is reused by the next map save; Write copies the text
    // wherever it has to keep it.
    EncodeSave(value, mapText_);
    Write(id, SaveKind::IntMap, mapText_);
}

void SaveStore::Save(std::string_view id, const std::vector<int>& value) {
    Write(id, SaveKind::IntList, EncodeSave(value));
}

void SaveStore::Save(std::string_view id, Color value) {
    Write(id, SaveKind::Color, EncodeSave(value));
}

IntMap SaveStore::Load(std::string_view id, const IntMap& defaultValue) const {
    return Read(id, SaveKind::IntMap, defaultValue);
}

std::vector<int> SaveStore::Load(std::string_view id, const std::vector<int>& defaultValue) const {
    return Read(id, SaveKind::IntList, defaultValue);
}

Color SaveStore::Load(std::string_view id, Color defaultValue) const {
    return Read(id, SaveKind::Color, defaultValue);
}

bool SaveStore::Exists(std::string_view id) const {
    // Asks only whether a row is there, without decoding it, so an id can exist while Load returns
    // the default. A failed lookup is logged and counts as absent.
    if (unsaved_.contains(id)) return true;
    if (eraseUnsaved_) return false;
    bool found = false;
    if (!exists_.Query([&](const Row&) { found = true; }, id))
        log::Fault("Saved '{}' cannot be looked up in {}: {}", id, path_, exists_.LastError());
    return found;
}

void SaveStore::EraseAll() {
    // Kept rows go at once, even if the table cannot be erased yet, because they were written
    // before this erase and must not return.
    unsaved_.clear();
    // Read before SetRefusing below, so the log can tell a new refusal from one already in force.
    // While the database is refusing, the statement is not run and the erase is simply owed.
    const bool refusing = database_.Refusing();
    eraseUnsaved_ = refusing || !eraseAll_.Execute();
    if (!eraseUnsaved_) return;
    if (!refusing && !flushing_)
        log::Fault("Saved values in {} were not erased: {}; retried later", path_,
                   eraseAll_.LastError());
    database_.SetRefusing(true);
}

void SaveStore::ForEach(
    const std::function<void(const std::string& id, const Value& value)>& fn) const {
    // Collected first, so fn may use the store while it runs.
    std::vector<std::pair<std::string, Value>> entries;
    const bool ok = selectAll_.Query([&](const Row& row) {
        const std::string_view id = row.Text(0);
        std::string error;
        std::optional<Value> value = ToValue(row.Text(1), row.Text(2), error);
        if (!value) {
            damaged_ = true;
            log::Fault("Saved '{}' in {} is damaged: {}", id, path_, error);
            // A damaged row is still listed, with its raw text as the value, so fn sees the id and
            // what was stored.
            value = Value(row.Text(2));
        }
        entries.emplace_back(std::string(id), std::move(*value));
    });
    if (!ok) log::Fault("Saved values in {} cannot be listed: {}", path_, selectAll_.LastError());
    for (const auto& [id, value] : entries) fn(id, value);
}

}  // namespace engine
