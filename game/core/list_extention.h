#pragma once
// Look-ups over keyed lists and list-to-stack conversions. Keyed lists hold either component
// pointers (null entries from level data are skipped) or records by value.

#include <deque>
#include <iterator>
#include <map>
#include <stack>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

class ListExtention {
public:
    // The first element whose key equals `key`, or null. Searched from the start every call.
    template <class List, class TKey>
    static auto Get(List& list, const TKey& key) {
        for (auto& element : list) {
            auto* item = Address(element);
            if (item != nullptr && item->Key() == key) return item;
        }
        return decltype(Address(*std::begin(list))){nullptr};
    }

    // A map from key to element; when elements share a key the first one in the list wins.
    template <class List>
    static auto ConvertToDict(List& list) {
        using Item = decltype(Address(*std::begin(list)));
        using Key = std::remove_cvref_t<decltype(std::declval<Item>()->Key())>;
        std::map<Key, Item> dict;
        for (auto& element : list) {
            Item item = Address(element);
            if (item != nullptr) dict.try_emplace(item->Key(), item);
        }
        return dict;
    }

    // Pushed in list order: the last element is on top.
    template <class T>
    static std::stack<T> ToStack(const std::vector<T>& list) {
        return std::stack<T>(std::deque<T>(list.begin(), list.end()));
    }

    // Pushed in reverse order: the first element is on top.
    template <class T>
    static std::stack<T> ToRevStack(const std::vector<T>& list) {
        return std::stack<T>(std::deque<T>(list.rbegin(), list.rend()));
    }

private:
    template <class E>
    static auto Address(E& element) {
        if constexpr (std::is_pointer_v<std::remove_cv_t<E>>)
            return element;
        else
            return &element;
    }
};

}  // namespace game
