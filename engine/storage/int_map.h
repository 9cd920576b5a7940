#pragma once
// An int -> int map that keeps its entries in the order their keys were first set. Saved
// construction progress is replayed in that order, so the order is part of the value.

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

class IntMap {
public:
    using Entry = std::pair<int, int>;

    IntMap() = default;
    IntMap(std::initializer_list<Entry> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    // Replaces the value in place when the key is present, otherwise appends.
    void Set(int key, int value) {
        if (const std::size_t i = IndexOf(key); i < entries_.size())
            entries_[i].second = value;
        else
            entries_.emplace_back(key, value);
    }
    int Get(int key, int defaultValue = 0) const {
        const std::size_t i = IndexOf(key);
        return i < entries_.size() ? entries_[i].second : defaultValue;
    }
    bool Contains(int key) const { return IndexOf(key) < entries_.size(); }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const IntMap&) const = default;

private:
    // Maps hold a building's items, a few dozen at most: a scan beats hashing.
    std::size_t IndexOf(int key) const {
        std::size_t i = 0;
        while (i < entries_.size() && entries_[i].first != key) ++i;
        return i;
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
