#pragma once
// The components a service walks every frame (animators, particle systems, virtual cameras).
// Components add themselves when enabled and remove themselves when disabled, which may happen
// during a walk: a removed entry is skipped at once and dropped after the walk, and an entry
// added during a walk is first walked next time.

#include <algorithm>
#include <span>
#include <vector>

namespace engine {

template <class T>
class ComponentList {
public:
    void Add(T& item) {
        if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
    }

    void Remove(T& item) {
        const auto it = std::find(items_.begin(), items_.end(), &item);
        if (it == items_.end()) return;
        if (walks_ > 0)
            *it = nullptr;
        else
            items_.erase(it);
    }

    template <class Visit>
    void Walk(Visit visit) {
        ++walks_;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* item = items_[i]) visit(*item);
        if (--walks_ == 0) std::erase(items_, nullptr);
    }

    // In the order they were enabled. Outside a walk there are no null entries.
    std::span<T* const> Items() const { return items_; }

private:
    std::vector<T*> items_;
    int walks_ = 0;
};

}  // namespace engine
