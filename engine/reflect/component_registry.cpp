/*
 * Keeps the process-wide table of component types, with an index by name beside it. Register fills
 * both, Find goes through the index, and Suggest ranks the whole table by edit distance.
 */
#include "engine/reflect/component_registry.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

std::vector<ComponentRegistry::Entry>& Entries() {
    // A function-local static exists from its first use, so registrations made during static
    // initialisation work in whatever order the source files run.
    static std::vector<ComponentRegistry::Entry> entries;
    return entries;
}

// Positions in Entries() by name: the loader looks a type up for every component it reads.
std::unordered_map<std::string_view, std::size_t>& ByName() {
    static std::unordered_map<std::string_view, std::size_t> byName;
    return byName;
}

// Levenshtein distance in a single row: `diagonal` holds the previous row's value at j - 1, which
// row[j - 1] has already lost. "Nod" to "Node" gives 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0u : 1u)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

void ComponentRegistry::Register(Entry entry) {
    // The index is taken before the push, so it is the new entry's position.
    ByName().emplace(entry.name, Entries().size());
    Entries().push_back(std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    const auto it = ByName().find(name);
    return it == ByName().end() ? nullptr : &Entries()[it->second];
}

const std::vector<ComponentRegistry::Entry>& ComponentRegistry::All() {
    return Entries();
}

std::string ComponentRegistry::Suggest(std::string_view name) {
    std::vector<std::pair<std::size_t, std::string_view>> scored;
    for (const Entry& e : Entries()) scored.emplace_back(EditDistance(name, e.name), e.name);
    // Pairs sort by distance, then by name, so ties come out alphabetically.
    std::sort(scored.begin(), scored.end());
    std::string out;
    for (std::size_t i = 0; i < scored.size() && i < 3; ++i) {
        if (i) out += ", ";
        out += scored[i].second;
    }
    return out;
}

}  // namespace engine
