#pragma once
// The file save store: integer maps, integer lists and colours under string identifiers,
// each kept as one row of compact text. A value loads back only as the kind it was saved
// as; anything else, or a row that does not parse, loads as the caller's default. A row the
// database refuses to write is kept here, read back from here, and written by Flush. Before
// the first write after a damaged row was found, the database is copied aside.

#include "engine/base/math.h"
#include "engine/base/value.h"
#include "engine/storage/database.h"
#include "engine/storage/int_map.h"
#include "engine/storage/save_codec.h"

#include <functional>
#include <map>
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

    // Writes every kept row again; the ones still refused stay kept, quietly.
    void Flush();
    std::size_t UnsavedCount() const { return unsaved_.size() + (eraseUnsaved_ ? 1 : 0); }
    // The outermost transaction ended: its rows are saved, or (failed) kept again.
    void StepEnded(bool committed);

    // Every entry in identifier order, as a document for state dumps: a map as an object
    // keyed by its integers in their order, a list as an array, a colour as {r, g, b, a}.
    // A row that does not parse is logged and given as its stored text.
    void ForEach(const std::function<void(const std::string& id, const Value& value)>& fn) const;

private:
    struct KeptRow {
        SaveKind kind;
        std::string text;
    };
    void Write(std::string_view id, SaveKind kind, std::string_view text);
    void CopyAsideIfDamaged();
    template <class T>
    T Read(std::string_view id, SaveKind kind, const T& defaultValue) const;

    Database& database_;
    std::string path_;
    std::string mapText_;  // the last map written, kept for its room
    Statement upsert_;
    Statement eraseAll_;
    // Reads run from const members; running a statement changes only its cursor.
    mutable Statement select_;
    mutable Statement exists_;
    mutable Statement selectAll_;
    std::map<std::string, KeptRow, std::less<>> unsaved_;
    // Rows written in the open transaction: the first inStepCount_ entries, reused from step
    // to step so that a step of play allocates nothing here.
    std::vector<std::pair<std::string, KeptRow>> inStep_;
    std::size_t inStepCount_ = 0;
    bool eraseUnsaved_ = false;
    bool flushing_ = false;
    mutable bool damaged_ = false;  // a damaged row was read; copy the file before writing
    bool copiedAside_ = false;
};

}  // namespace engine
