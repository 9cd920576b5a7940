#pragma once
// The key-value preference store: integers and strings by key. Reads come from a mirror
// loaded when the store opens, so reading a key every frame touches no disk and allocates
// nothing; every write updates the mirror and goes straight to the database. A write the
// database refuses (disk full, a foreign lock, a read-only file) stays in the mirror as
// unsaved until Flush writes it.

#include "engine/storage/database.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, std::string>;

class PrefsStore {
public:
    // Loads every entry of `database`, which must outlive the store.
    explicit PrefsStore(Database& database);

    bool HasKey(std::string_view key) const;
    // The default also when the key holds a string, which is logged once with its key.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // The default also when the key holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Makes the first write of a key not yet held allocate nothing, for a write that comes in
    // the middle of play. The key still reads as absent and nothing is written.
    void ReserveKey(std::string_view key);

    // Every entry, in key order.
    void ForEach(
        const std::function<void(const std::string& key, const PrefValue& value)>& fn) const;

    // Writes every unsaved key again; the ones still refused stay unsaved, quietly.
    void Flush();
    std::size_t UnsavedCount() const { return unsaved_.size(); }
    // The outermost transaction ended: its keys are saved, or (failed) unsaved again.
    void StepEnded(bool committed);

private:
    void Load(Database& database);
    void Put(std::string_view key, PrefValue value);
    // Writes the mirror's entry for `key` (a deletion when it has none).
    void Store(std::string_view key);

    Database& database_;

    std::string path_;
    // std::less<> lets a string_view find a key without building a std::string.
    std::map<std::string, PrefValue, std::less<>> mirror_;
    // Entries made ahead for reserved keys, moved into the mirror by their first write.
    std::map<std::string, PrefValue, std::less<>> reserved_;
    Statement upsert_;
    Statement delete_;
    std::set<std::string, std::less<>> unsaved_;
    // Keys written in the open transaction: the first inStepCount_ entries. The strings are
    // reused from step to step, so a step of play allocates nothing here.
    std::vector<std::string> inStep_;
    std::size_t inStepCount_ = 0;
    bool flushing_ = false;
    mutable std::set<std::string, std::less<>> textReported_;
};

}  // namespace engine
