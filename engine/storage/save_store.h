#pragma once
// The file save store: integer maps, integer lists and colours under string identifiers,
// each kept as one row of compact text. A value loads back only as the kind it was saved
// as; anything else, or a row that does not parse, loads as the caller's default.

#include "engine/base/math.h"
#include "engine/base/value.h"
#include "engine/storage/database.h"
#include "engine/storage/int_map.h"
#include "engine/storage/save_codec.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SaveStore {
public:
    // `database` must outlive the store.
    explicit SaveStore(Database& database);

    void Save(std::string_view id, const IntMap& value);
    void Save(std::string_view id, const std::vector<int>& value);
    void Save(std::string_view id, Color value);

    IntMap Load(std::string_view id, const IntMap& defaultValue) const;
    std::vector<int> Load(std::string_view id, const std::vector<int>& defaultValue) const;
    Color Load(std::string_view id, Color defaultValue) const;

    bool Exists(std::string_view id) const;
    void EraseAll();

    // Every entry in identifier order, as a document for state dumps: a map as an object
    // keyed by its integers in their order, a list as an array, a colour as {r, g, b, a}.
    // A row that does not parse is logged and given as its stored text.
    void ForEach(const std::function<void(const std::string& id, const Value& value)>& fn) const;

private:
    void Write(std::string_view id, SaveKind kind, std::string_view text);
    template <class T>
    T Read(std::string_view id, SaveKind kind, const T& defaultValue) const;

    std::string path_;
    std::string mapText_;  // the last map written, kept for its room
    Statement upsert_;
    Statement eraseAll_;
    // Reads run from const members; running a statement changes only its cursor.
    mutable Statement select_;
    mutable Statement exists_;
    mutable Statement selectAll_;
};

}  // namespace engine
