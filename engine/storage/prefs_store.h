#pragma once
// The key-value preference store: integers and strings by key. Reads come from a mirror
// loaded when the store opens, so reading a key every frame touches no disk and allocates
// nothing; every write updates the mirror and goes straight to the database.

#include "engine/storage/database.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, std::string>;

class PrefsStore {
public:
    // Loads every entry of `database`, which must outlive the store.
    explicit PrefsStore(Database& database);

    bool HasKey(std::string_view key) const;
    // The default also when the key holds a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // The default also when the key holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Every entry, in key order.
    void ForEach(
        const std::function<void(const std::string& key, const PrefValue& value)>& fn) const;

private:
    void Load(Database& database);
    void Put(std::string_view key, PrefValue value);

    std::string path_;
    // std::less<> lets a string_view find a key without building a std::string.
    std::map<std::string, PrefValue, std::less<>> mirror_;
    Statement upsert_;
    Statement delete_;
};

}  // namespace engine
