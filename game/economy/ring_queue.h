#pragma once
// A first-in first-out queue over one ring buffer: once the buffer has grown to the most items
// ever waiting at once, pushing and popping never touch the heap.

#include <cstddef>
#include <utility>
#include <vector>

namespace game {

template <class T>
class RingQueue {
public:
    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }
    void Reserve(std::size_t capacity) {
        if (capacity > ring_.size()) Grow(capacity);
    }
    void Push(T item) {
        if (count_ == ring_.size()) Grow(ring_.empty() ? 8 : ring_.size() * 2);
        ring_[(head_ + count_) % ring_.size()] = std::move(item);
        ++count_;
    }
    // The oldest item; the queue must not be empty.
    T Pop() {
        T item = std::move(ring_[head_]);
        ring_[head_] = T{};
        head_ = (head_ + 1) % ring_.size();
        --count_;
        return item;
    }

private:
    void Grow(std::size_t capacity) {
        std::vector<T> bigger(capacity);
        for (std::size_t i = 0; i < count_; ++i)
            bigger[i] = std::move(ring_[(head_ + i) % ring_.size()]);
        ring_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace game
